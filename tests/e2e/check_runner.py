"""The command line every end-to-end check script shares: one named check
per run, in a session the script opens; exit 0 when it passed, 1 with the
reason and the lines it failed at when it did not."""

import argparse
import contextlib
import fcntl
import os
import subprocess
import sys
import traceback
from pathlib import Path

from service_harness import Timeout


class Checks(dict):
    """The checks of a script by name; use an instance as a decorator."""

    def __call__(self, function):
        self[function.__name__] = function
        return function


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def failed_lines(failure):
    """Where in the check scripts a failure was raised."""
    where = traceback.extract_tb(failure.__traceback__)
    return ", ".join(f"line {frame.lineno} ({frame.name})" for frame in where if frame.filename.endswith(".py"))


def enter_wine_session():
    """Under a ctest run with a resource file (test.sh), the check runs in the
    Wine session ctest gave it: that session's prefix and display, exported
    by tools/wine-env.sh's korvex_wine_sessions_up. Otherwise in WINEPREFIX
    and DISPLAY as they are."""
    # ctest names a count (0 for a test that asks for no session) whenever it
    # was given a resource file.
    if int(os.environ.get("CTEST_RESOURCE_GROUP_COUNT", "0")) == 0:
        return
    given = dict(field.split(":", 1) for field in os.environ["CTEST_RESOURCE_GROUP_0_WINE_SESSION"].split(","))
    session = given["id"]
    os.environ["WINEPREFIX"] = os.environ[f"KORVEX_WINE_SESSION_{session}_PREFIX"]
    os.environ["DISPLAY"] = os.environ[f"KORVEX_WINE_SESSION_{session}_DISPLAY"]
    print(f"Wine session {session}: {os.environ['WINEPREFIX']} on display {os.environ['DISPLAY']}", flush=True)


@contextlib.contextmanager
def session_to_myself():
    """Holds the Wine session (its prefix, and with it the service, the data
    folder and the display) for this check: a second check started in the
    same session, say by `ctest -j` without test.sh's sessions, waits."""
    with open(Path(os.environ["WINEPREFIX"]) / ".korvex-e2e-lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def run_check(description, checks, open_session):
    """Parses --dist, --helpers, --screenshots, --keep and the check's name,
    runs the check in `open_session(args)` and returns the exit status."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dist", required=True)
    parser.add_argument("--helpers", required=True)
    parser.add_argument("--screenshots", default="build/screenshots")
    parser.add_argument("--keep", action="store_true", help="keep the session's work folder")
    parser.add_argument("check", choices=sorted(checks))
    args = parser.parse_args()
    enter_wine_session()
    try:
        with session_to_myself(), open_session(args) as session:
            checks[args.check](session)
            if args.keep:
                print(f"work folder: {session.work}")
            else:
                session.remove_work_folder_at_exit = True
    except (AssertionError, Timeout) as failure:
        print(f"FAILED {args.check}: {failure}\n  at {failed_lines(failure)}", file=sys.stderr)
        return 1
    except subprocess.CalledProcessError as failure:
        # A helper command or script that failed: its own words say why.
        command = " ".join(str(part) for part in failure.cmd)
        words = failure.stderr.decode(errors="replace") if isinstance(failure.stderr, bytes) else failure.stderr
        print(f"FAILED {args.check}: {command} ended with exit {failure.returncode}\n"
              f"  its stderr: {(words or '').strip() or '(nothing)'}\n  at {failed_lines(failure)}", file=sys.stderr)
        return 1
    print(f"passed {args.check}")
    return 0
