// A request to stop the running program, made asynchronously (by a signal
// handler or a console control handler) and polled by the interpreter
// between statements, so that a run can end cleanly, its output flushed.
#pragma once

namespace runner {

// Records that the program should stop; safe to call from a signal handler.
// sig is the signal's number (SIGINT, SIGTERM), kept for the exit code.
void RequestInterrupt(int sig) noexcept;

// The signal of a request not yet cleared, or 0 when there is none.
int PendingInterrupt() noexcept;

// Forgets a request (the prompt goes on after an interrupted statement).
void ClearInterrupt() noexcept;

}  // namespace runner
