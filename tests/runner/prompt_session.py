#!/usr/bin/env python3
"""Types a session into the runner's prompt through a pseudo-terminal and
compares what the terminal showed (CR LF read as LF) with a transcript.

    prompt_session.py RUNNER SESSION TRANSCRIPT

Each line of SESSION is typed once the runner shows a prompt ('> ' or
'... ') after what came before and its line editor has taken the terminal
(which then echoes nothing itself), so the transcript is the same however
loaded the machine is. Lines that begin with '#' act instead:

    #wait TEXT   wait until TEXT has been shown since the last line typed
    #ctrl-c      press Ctrl-C now (while a statement runs, after a #wait;
                 the terminal must echo it as ^C)
    #ctrl-c-and-sigterm   the same, with SIGTERM sent to the runner too
                 before it goes on, so that both come during the statement
    #ctrl-c-at-prompt   press Ctrl-C once a prompt shows
    #ctrl-d      press Ctrl-D once a prompt shows
    #exit N      the runner must end with exit code N (else 0); with a
                 code other than 0 it ends by itself

At the end of SESSION, Ctrl-D once a prompt shows, unless the runner ends
by itself.

In TRANSCRIPT, {N} stands for any line number: where a Ctrl-C stops a
loop depends on the moment it comes.
"""
import os
import pty
import re
import select
import signal
import sys
import termios
import time

TIMEOUT = 60.0


def main():
    runner, session_file, transcript_file = sys.argv[1:4]
    with open(session_file, encoding="utf-8") as f:
        steps = f.read().splitlines()
    with open(transcript_file, encoding="utf-8") as f:
        want = f.read()

    env = dict(os.environ, TERM="dumb", HOME="/nonexistent")
    pid, fd = pty.fork()
    if pid == 0:
        # SIGINT is the runner's even where the test was started in the
        # background, which ignores it.
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        os.execve(runner, [runner], env)

    shown = bytearray()
    deadline = time.monotonic() + TIMEOUT
    ended = False

    def pump(until):
        nonlocal ended
        while not until():
            if ended:
                fail("the runner ended while waiting")
            left = deadline - time.monotonic()
            if left <= 0:
                fail("timed out waiting")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                try:
                    data = os.read(fd, 4096)
                except OSError:
                    data = b""
                if not data:
                    ended = True
                shown.extend(data)

    def fail(why):
        sys.stderr.write(f"{why}; the terminal showed:\n"
                         f"{shown.decode('utf-8', 'replace')}\n")
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass
        sys.exit(1)

    def prompted(since):
        def check():
            tail = bytes(shown[since:])
            return (tail.endswith(b"> ") or tail.endswith(b"... ")) and (
                since == 0 or b"\n" in tail)
        return check

    def ready(since):
        # The prompt shows a moment before the line editor switches the
        # terminal out of canonical mode; a line typed in between would be
        # echoed twice.
        pump(prompted(since))
        while termios.tcgetattr(fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                fail("timed out waiting for the line editor")
            time.sleep(0.001)

    mark = 0
    code_wanted = 0
    sent_end = False
    for step in steps:
        if step.startswith("#wait "):
            text = step[len("#wait "):].encode()
            pump(lambda: text in shown[mark:])
        elif step in ("#ctrl-c", "#ctrl-c-and-sigterm"):
            # The terminal echoes "^C" a moment after it sends SIGINT: the
            # runner is held still until the echo has come, so that what
            # it says next comes after it.
            os.kill(pid, signal.SIGSTOP)
            os.waitpid(pid, os.WUNTRACED)
            mark = len(shown)
            os.write(fd, b"\x03")
            pump(lambda: b"^C" in shown[mark:])
            if step == "#ctrl-c-and-sigterm":
                os.kill(pid, signal.SIGTERM)
            os.kill(pid, signal.SIGCONT)
            mark = len(shown)
        elif step == "#ctrl-c-at-prompt":
            ready(mark)
            mark = len(shown)
            os.write(fd, b"\x03")
        elif step == "#ctrl-d":
            ready(mark)
            mark = len(shown)
            os.write(fd, b"\x04")
            sent_end = True
        elif step.startswith("#exit "):
            code_wanted = int(step.split()[1])
        else:
            ready(mark)
            mark = len(shown)
            os.write(fd, step.encode() + b"\r")
    if not sent_end and code_wanted == 0:
        ready(mark)
        os.write(fd, b"\x04")
    pump(lambda: ended)
    _, status = os.waitpid(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    got = shown.decode("utf-8", "replace").replace("\r\n", "\n")
    pattern = "[0-9]+".join(re.escape(part) for part in want.split("{N}"))
    if not re.fullmatch(pattern, got, re.DOTALL) or code != code_wanted:
        sys.stderr.write(f"exit code {code}, expected {code_wanted}\n"
                         f"-- the terminal showed:\n{got}"
                         f"-- expected:\n{want}")
        sys.exit(1)


if __name__ == "__main__":
    main()
