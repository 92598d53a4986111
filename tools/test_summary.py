#!/usr/bin/env python3
"""Closing summary of a test.sh run, from the JUnit files ctest wrote.

    test_summary.py RESULTS_DIR

RESULTS_DIR holds one STAGE.xml per ctest run and, where failed tests were
run once more, STAGE-retry.xml. Prints every test that was retried (its name,
the end of its first failure's output and how the retry went) and every
GoogleTest case that was skipped, so neither a flaky test nor a skipped one
goes unseen. Prints nothing when there is nothing to tell.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

FIRST_FAILURE_LINES = 25
# Printed for each skipped case by the tests' main (and by GoogleTest itself
# without --gtest_brief): "[  SKIPPED ] Suite.Name" and maybe a reason.
SKIPPED_CASE = re.compile(r"^\[  SKIPPED \] ([A-Za-z_][\w/]*\.[\w/]+)(.*)$")
# Printed by the end-to-end harness whenever it runs a command once more.
HARNESS_RETRY = re.compile(r"^retrying .*$")


def cases(path):
    """(name, status, output) of each test in one JUnit file."""
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        print(f"test summary: cannot read {path}: {error}")
        return []
    return [(case.get("name"), case.get("status", ""), case.findtext("system-out") or "")
            for case in root.iter("testcase")]


def tail(text, lines):
    kept = text.rstrip("\n").splitlines()
    cut = len(kept) > lines
    return (["..."] if cut else []) + kept[-lines:]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    results = Path(sys.argv[1])
    retried, skipped, harness_retries = [], [], []
    for path in sorted(results.glob("*.xml")):
        stage = path.stem
        if stage.endswith("-retry"):
            continue
        retry_path = results / f"{stage}-retry.xml"
        retry = {name: status for name, status, _ in cases(retry_path)} if retry_path.exists() else {}
        for name, status, output in cases(path):
            if status == "fail" and name in retry:
                retried.append((stage, name, retry[name], output))
            if status in ("notrun", "disabled", "skipped"):
                skipped.append((stage, name, "not run by ctest"))
            seen = set()
            for line in output.splitlines():
                if HARNESS_RETRY.match(line):
                    harness_retries.append((stage, name, line))
                match = SKIPPED_CASE.match(line)
                if match and match.group(1) not in seen:
                    seen.add(match.group(1))
                    skipped.append((stage, f"{name}: {match.group(1)}", match.group(2).strip(" :")))
    if retried:
        print(f"Retried tests ({len(retried)}): each failed once; a flaky test is to be mended, not kept.")
        for stage, name, outcome, output in retried:
            verdict = "passed on its retry" if outcome != "fail" else "failed again"
            print(f"  [{stage}] {name}: {verdict}. First failure, last lines:")
            for line in tail(output, FIRST_FAILURE_LINES):
                print(f"      {line}")
    if harness_retries:
        print(f"Commands the end-to-end harness ran once more ({len(harness_retries)}):")
        for stage, name, line in harness_retries:
            print(f"  [{stage}] {name}: {line}")
    if skipped:
        print(f"Skipped tests ({len(skipped)}):")
        for stage, name, reason in skipped:
            print(f"  [{stage}] {name}" + (f" ({reason})" if reason else ""))
    if not (retried or harness_retries or skipped):
        print("No test was retried or skipped, and the harness ran no command twice.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
