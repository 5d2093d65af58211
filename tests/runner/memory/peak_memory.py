#!/usr/bin/env python3
"""Runs `RUNNER --check PROGRAM` and fails unless the run agrees with the
program's expectations and its peak resident memory stays within LIMIT KiB.

    peak_memory.py RUNNER PROGRAM LIMIT_KIB
"""
import resource
import subprocess
import sys


def main() -> int:
    runner, program, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
    run = subprocess.run([runner, "--check", program], capture_output=True,
                         text=True, check=False)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss  # KiB
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        print(f"peak_memory: the run did not agree (exit code {run.returncode})")
        return 1
    verdict = "within" if peak <= limit else "over"
    print(f"peak_memory: {program}: {peak} KiB at its peak, {verdict} "
          f"{limit} KiB")
    return 0 if peak <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
