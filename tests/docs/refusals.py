#!/usr/bin/env python3
"""Proves that fragments.py refuses what it must: runs it on FIXTURE, in
which a line "refused: WORDS" before a program block says that the
block must be reported at its first line with WORDS in the report, and a
line "runs" that it must not be reported.

usage: refusals.py FRAGMENTS_PY RUNNER FIXTURE
"""
import pathlib
import re
import subprocess
import sys


def main():
    script, runner, fixture = sys.argv[1:]
    path = pathlib.Path(fixture)
    done = subprocess.run([sys.executable, script, "--runner", runner, path],
                          text=True, capture_output=True)
    reports = {}  # line -> report text
    for report in re.split(rf"^(?={re.escape(str(path))}:)", done.stderr,
                           flags=re.MULTILINE):
        found = re.match(rf"{re.escape(str(path))}:(\d+): ", report)
        if found:
            reports[int(found.group(1))] = report
    wrong = []
    if done.returncode != 1:
        wrong.append(f"exit code {done.returncode}, expected 1")
    want = None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if line.startswith("refused: ") or line == "runs":
            want = line
        elif line.startswith("```") and want is not None:
            report = reports.pop(number + 1, None)
            if want == "runs" and report:
                wrong.append(f"line {number + 1} was refused:\n{report}")
            elif want != "runs" and (report is None or
                                     want[len("refused: "):] not in report):
                wrong.append(f"line {number + 1}: no report with "
                             f"'{want[len('refused: '):]}'; got {report}")
            want = None
    wrong += [f"unexpected report:\n{r}" for r in reports.values()]
    for line in wrong:
        print(line, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
