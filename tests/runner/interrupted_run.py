#!/usr/bin/env python3
"""Interrupts runs with SIGINT and SIGTERM, one or several, and checks that
each keeps everything it printed.

    interrupted_run.py RUNNER FOLDER

FOLDER holds count_forever.bas, which prints 1, 2, 3, ... a line each,
forever, and long_replace.bas, which prints 1 to 100 and "replacing", then
replaces every byte of a String of 128 MiB (a second or more). Each case
sends its signals once the run has shown what it waits for; what arrives
must be those lines, consecutive from 1 and ending with a whole line,
standard error must say where the run was interrupted, and the exit code
must be 128 plus the first signal that the runner takes.
"""
import fcntl
import os
import pty
import re
import select
import signal
import subprocess
import sys
import termios
import time

TIMEOUT = 60.0
INT, TERM = signal.SIGINT, signal.SIGTERM

# name, program, what the run's standard output is, whether SIGINT is
# ignored when the runner starts, the signals (between two, a number is the
# seconds from one to the next, and TAKEN waits until the runner has taken
# the one before), the exit code, the line of "interrupted" (None: any),
# how many runs.
#
# "pipe": the signals go once the first output has come through a pipe.
# "full pipe": a pipe of one page that the test does not read until the
#   signals are sent, so that the run is blocked writing into it and
#   cannot stop: the write must go on once a signal is handled, not fail
#   and lose output, and a later signal must not end the run.
# "terminal": a pseudo-terminal, where each line shows as it is printed;
#   the signals go once "replacing" has shown.
TAKEN = "taken"
CASES = [
    ("SIGINT", "count_forever", "pipe", False, [INT], 130, None, 1),
    ("SIGTERM", "count_forever", "pipe", False, [TERM], 143, None, 1),
    # timeout(1) sends its signal to the program, then to its group.
    ("two SIGTERMs at once", "count_forever", "pipe", False, [TERM, TERM],
     143, None, 3),
    ("SIGINT then SIGTERM at once", "count_forever", "pipe", False,
     [INT, TERM], 130, None, 5),
    # A background job of a shell: SIGINT stays ignored, SIGTERM ends it.
    ("SIGINT ignored at start, then SIGTERM", "count_forever", "pipe", True,
     [INT, TERM], 143, None, 3),
    ("SIGINT while blocked writing to a full pipe", "count_forever",
     "full pipe", False, [INT], 130, None, 5),
    ("a second SIGTERM while the run cannot stop", "count_forever",
     "full pipe", False, [TERM, TAKEN, TERM], 143, None, 3),
    ("SIGINT, then SIGTERM while the run cannot stop", "count_forever",
     "full pipe", False, [INT, TAKEN, TERM], 130, None, 3),
    # The replace notices the signal itself: the run stops on its line.
    ("two SIGTERMs 10 ms apart during a long ReplaceAll", "long_replace",
     "terminal", False, [TERM, 0.01, TERM], 143, 11, 1),
    ("SIGINT then SIGTERM 10 ms apart during a long ReplaceAll",
     "long_replace", "terminal", False, [INT, 0.01, TERM], 130, 11, 1),
]


def start(runner, program, output, ignore_int):
    """The child, and the file descriptor its standard output is read from."""
    folder, name = os.path.split(program)
    # SIGINT as the case wants it, whatever the test was started with (a
    # background job ignores it).
    disposition = signal.SIG_IGN if ignore_int else signal.SIG_DFL
    if output == "terminal":
        read_end, write_end = pty.openpty()
        mode = termios.tcgetattr(write_end)
        mode[1] &= ~termios.OPOST  # bytes as written: no CR before each LF
        termios.tcsetattr(write_end, termios.TCSANOW, mode)
    else:
        read_end, write_end = os.pipe()
        if output == "full pipe":
            fcntl.fcntl(read_end, fcntl.F_SETPIPE_SZ, 4096)
    child = subprocess.Popen(
        [runner, name], cwd=folder, stdin=subprocess.DEVNULL,
        stdout=write_end, stderr=subprocess.PIPE,
        preexec_fn=lambda: signal.signal(signal.SIGINT, disposition))
    os.close(write_end)
    return child, read_end


def read_some(fd, deadline):
    """What fd gives next; b"" at its end."""
    left = deadline - time.monotonic()
    if left <= 0 or not select.select([fd], [], [], left)[0]:
        raise TimeoutError("no output in time")
    try:
        return os.read(fd, 65536)
    except OSError:  # a pseudo-terminal whose other end has closed
        return b""


def wait_until_full(fd, deadline):
    """Returns once the pipe holds all it can: its writer is blocked."""
    capacity = fcntl.fcntl(fd, fcntl.F_GETPIPE_SZ)
    held = bytearray(4)
    while True:
        fcntl.ioctl(fd, termios.FIONREAD, held)
        if int.from_bytes(held, sys.byteorder) >= capacity:
            return
        if time.monotonic() > deadline:
            raise TimeoutError("the pipe never filled")
        time.sleep(0.001)


def wait_taken(pid, sig, deadline):
    """Returns once sig is no longer pending for the process: it has been
    delivered (its handler has run, or is running)."""
    bit = 1 << (sig - 1)
    while True:
        with open(f"/proc/{pid}/status") as f:
            status = dict(line.split(":", 1) for line in f if ":" in line)
        if not int(status["ShdPnd"], 16) & bit:
            return
        if time.monotonic() > deadline:
            raise TimeoutError(f"{signal.Signals(sig).name} was never taken")
        time.sleep(0.001)


def run_once(runner, folder, case):
    name, program, output, ignore_int, signals, code, line, _ = case
    child, fd = start(runner, os.path.join(folder, program + ".bas"), output,
                      ignore_int)
    deadline = time.monotonic() + TIMEOUT
    out = bytearray()
    try:
        if output == "pipe":
            out += read_some(fd, deadline)
        elif output == "full pipe":
            wait_until_full(fd, deadline)
        else:
            while b"replacing\n" not in out:
                more = read_some(fd, deadline)
                if not more:
                    break
                out += more
        last = None
        for s in signals:
            if s == TAKEN:
                wait_taken(child.pid, last, deadline)
            elif isinstance(s, float):
                time.sleep(s)
            else:
                child.send_signal(s)
                last = s
        while more := read_some(fd, deadline):
            out += more
        errors = child.communicate(timeout=TIMEOUT)[1]
    except (TimeoutError, subprocess.TimeoutExpired) as e:
        child.kill()
        child.wait()
        return [str(e)]
    finally:
        os.close(fd)

    problems = []
    text = out.decode()
    lines = text.split("\n")
    if not text.endswith("\n"):
        problems.append(f"the output ends inside a line: {lines[-1][-40:]!r}")
    numbers = lines[:-1]
    if program == "long_replace" and numbers[-1:] == ["replacing"]:
        numbers.pop()
    if numbers != [str(n) for n in range(1, len(numbers) + 1)]:
        problems.append("the output is not 1, 2, 3, ... line by line")
    at = "[0-9]+" if line is None else str(line)
    if not re.fullmatch(f"{program}\\.bas:{at}: interrupted\n".encode(),
                        errors):
        problems.append(f"standard error is {errors!r}")
    if child.returncode != code:
        problems.append(f"exit code {child.returncode}, expected {code}")
    if not problems:
        problems = None
        print(f"{name}: {len(numbers)} lines, exit code {child.returncode}")
    return problems


def main():
    runner, folder = (os.path.abspath(a) for a in sys.argv[1:3])
    failed = 0
    for case in CASES:
        for _ in range(case[-1]):
            problems = run_once(runner, folder, case)
            if problems:
                failed += 1
                for p in problems:
                    print(f"{case[0]}: {p}")
                break
    print(f"{len(CASES) - failed} of {len(CASES)} cases keep every line")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
