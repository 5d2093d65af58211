// A request to stop the running program, made asynchronously (by a signal
// handler or a console control handler) and polled by the interpreter
// between statements, so that a run can end cleanly, its output flushed.
#pragma once

#include <atomic>

namespace runner {

// The signal of the pending request, 0 for none. Set by a signal handler or
// by the console's control thread, so a lock-free atomic: safe in a handler
// and between threads. Inline, as the interpreter reads it at every
// statement.
inline std::atomic<int> gPendingInterrupt{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Records that the program should stop; safe to call from a signal handler
// or from another thread. sig is the signal's number (SIGINT, SIGTERM),
// kept for the exit code.
void RequestInterrupt(int sig) noexcept;

// The signal of a request not yet cleared, or 0 when there is none.
inline int PendingInterrupt() noexcept {
  return gPendingInterrupt.load(std::memory_order_relaxed);
}

// Forgets a request (the prompt goes on after an interrupted statement).
void ClearInterrupt() noexcept;

// Makes SIGINT and SIGTERM (on Windows, Ctrl-C and Ctrl-Break at the
// console) request an interrupt instead of ending the process. A handler
// serves one request: a second signal before CatchInterrupts is called
// again ends the process at once, for a program that does not stop. A
// signal that was ignored when the runner started stays ignored.
void CatchInterrupts() noexcept;

// The exit code of a run that a request of signal sig ended (130 for
// SIGINT, 143 for SIGTERM).
int InterruptedExitCode(int sig) noexcept;

}  // namespace runner
