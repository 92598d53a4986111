"""The command line every end-to-end check script shares: one named check
per run, in a session the script opens; exit 0 when it passed, 1 with the
reason and the lines it failed at when it did not."""

import argparse
import sys
import traceback

from service_harness import Timeout


class Checks(dict):
    """The checks of a script by name; use an instance as a decorator."""

    def __call__(self, function):
        self[function.__name__] = function
        return function


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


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
    try:
        with open_session(args) as session:
            checks[args.check](session)
            if args.keep:
                print(f"work folder: {session.work}")
            else:
                session.remove_work_folder_at_exit = True
    except (AssertionError, Timeout) as failure:
        where = traceback.extract_tb(failure.__traceback__)
        lines = ", ".join(f"line {frame.lineno} ({frame.name})" for frame in where if frame.filename.endswith(".py"))
        print(f"FAILED {args.check}: {failure}\n  at {lines}", file=sys.stderr)
        return 1
    print(f"passed {args.check}")
    return 0
