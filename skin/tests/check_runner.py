"""Runs every public method of a checks object as one check and prints a summary.

Each check prints "ok" or "FAIL" with its error; a failing check does not stop
the others. The last line is "N passed, M failed"; the return value is the exit
status (1 when any check failed).
"""

import sys
import traceback
import xml.etree.ElementTree as ElementTree

# Errors a check reports as its finding; anything else also prints its traceback.
EXPECTED_ERRORS = (AssertionError, OSError, ElementTree.ParseError, UnicodeDecodeError)


def run_checks(checks):
    names = [name for name in vars(type(checks)) if not name.startswith("_")]
    failed = 0
    for name in names:
        try:
            getattr(checks, name)()
            print(f"ok   {name}")
        except Exception as error:  # a broken input fails its check, not the run
            failed += 1
            print(f"FAIL {name}: {error}")
            if not isinstance(error, EXPECTED_ERRORS):
                traceback.print_exc(file=sys.stdout)
    print(f"{len(names) - failed} passed, {failed} failed")
    return 1 if failed else 0
