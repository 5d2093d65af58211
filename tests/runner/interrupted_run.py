#!/usr/bin/env python3
"""Interrupts a run that writes to a pipe, with SIGINT and then SIGTERM, and
checks that everything it printed comes through.

    interrupted_run.py RUNNER PROGRAM

PROGRAM prints 1, 2, 3, ... a line each, forever. Once its first output
has come through the pipe, the run is sent the signal; what arrives must
be those lines, consecutive from 1 and ending with a whole line, standard
error must say where the run was interrupted, and the exit code must be
128 plus the signal's number.
"""
import os
import re
import signal
import subprocess
import sys


def run(runner, program, sig):
    folder, name = os.path.split(program)
    # Signals ignored where the test started (a background job) are not
    # ignored for the run.
    child = subprocess.Popen(
        [runner, name], cwd=folder, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    first = os.read(child.stdout.fileno(), 1)  # once the run writes out
    child.send_signal(sig)
    rest, errors = child.communicate(timeout=60)
    out = (first + rest).decode()
    problems = []
    lines = out.split("\n")
    if not out.endswith("\n"):
        problems.append(f"the output ends inside a line: {lines[-1]!r}")
    numbers = lines[:-1]
    if numbers != [str(n) for n in range(1, len(numbers) + 1)]:
        problems.append("the output is not 1, 2, 3, ... line by line")
    if not re.fullmatch(rb"count_forever\.bas:[0-9]+: interrupted\n", errors):
        problems.append(f"standard error is {errors!r}")
    if child.returncode != 128 + sig:
        problems.append(f"exit code {child.returncode}, expected {128 + sig}")
    for p in problems:
        print(f"{signal.Signals(sig).name}: {p}")
    if not problems:
        print(f"{signal.Signals(sig).name}: {len(numbers)} lines, exit code "
              f"{child.returncode}")
    return not problems


def main():
    runner, program = (os.path.abspath(a) for a in sys.argv[1:3])
    ok = [run(runner, program, sig) for sig in (signal.SIGINT, signal.SIGTERM)]
    sys.exit(0 if all(ok) else 1)


if __name__ == "__main__":
    main()
