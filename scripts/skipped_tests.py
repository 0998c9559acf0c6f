#!/usr/bin/env python3
"""Names each test a ctest run skipped, with the reason it gave, after
ctest's own summary, so that a skip shows without ctest -V.

Usage: skipped_tests.py REPORT   (REPORT: ctest --output-junit's file)

A GoogleTest case gives its reason after "FILE:LINE: Skipped"; a test that
skips by its exit status (SKIP_RETURN_CODE) gives it as its last line of
output. A test executable that ctest runs as one test (the cross builds',
under an emulator) passes with its skipped cases inside its output: those
are named too. Prints nothing when nothing was skipped.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

SKIP_AT = re.compile(r": Skipped$")
SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")


def gtest_skips(output):
    """(case, reason) for each GoogleTest case the output shows skipped."""
    reason = None
    for line in output.splitlines():
        if SKIP_AT.search(line):
            reason = []
        elif (match := SKIPPED.match(line)) is not None:
            yield match.group(1), " ".join(reason or [])
            reason = None
        elif reason is not None and line.strip():
            reason.append(line.strip())


def main():
    skipped = []
    for case in ElementTree.parse(sys.argv[1]).getroot().iter("testcase"):
        output = case.findtext("system-out") or ""
        inside = list(gtest_skips(output))
        if inside:
            skipped += inside
        elif case.find("skipped") is not None:
            lines = [line.strip() for line in output.splitlines()
                     if line.strip()]
            skipped.append((case.get("name"), lines[-1] if lines else ""))
    if skipped:
        print("Skipped, and why:")
        for name, reason in skipped:
            print(f"  {name}: {reason or 'no reason given'}")


if __name__ == "__main__":
    main()
