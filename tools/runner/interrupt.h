// A request to stop the running program, made asynchronously (by a signal
// handler or a console control handler) and polled by the interpreter
// between statements and inside long built-ins, so that a run can end
// cleanly, its output flushed.
#pragma once

#include <atomic>
#include <string_view>

namespace runner {

// The run error of a run that a request stopped.
inline constexpr std::string_view kInterruptedError = "interrupted";

// The pending request, in one word so that it is read and forgotten in
// one step: its first signal in the low byte (0 for none), and a bit for
// every signal that came since it was last cleared (1 << (8 + signal)).
// Set by a signal handler or by the console's control thread, so a
// lock-free atomic: safe in a handler and between threads. Inline, as the
// interpreter reads it at every statement.
inline std::atomic<unsigned> gInterrupt{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);
inline constexpr unsigned kFirstSignalMask = 0xFF;

// Records that the program should stop; safe to call from a signal handler
// or from another thread. sig is the signal's number (SIGINT, SIGTERM). The
// first signal of a request stays its signal, for the exit code; later ones
// are only recorded as received.
void RequestInterrupt(int sig) noexcept;

// The first signal of a request not yet cleared, or 0 when there is none.
inline int PendingInterrupt() noexcept {
  return static_cast<int>(gInterrupt.load(std::memory_order_relaxed) &
                          kFirstSignalMask);
}

// Whether signal sig came since the request was last cleared (the prompt
// goes on after a SIGINT, but not after a SIGTERM that came with it).
bool InterruptReceived(int sig) noexcept;

// Thrown where long work (a built-in on a long String) finds a request
// pending: the run stops there, as at a statement.
struct Interrupted {};

// Stops the work in hand when a request is pending.
inline void StopIfInterrupted() {
  if (PendingInterrupt() != 0) {
    throw Interrupted{};
  }
}

// Forgets a request (the prompt goes on after an interrupted statement),
// saying whether signal sig was among its signals: read and forgotten in
// one step, so that no signal that comes meanwhile is lost.
bool ClearInterrupt(int sig = 0) noexcept;

// Makes SIGINT and SIGTERM (on Windows, Ctrl-C and Ctrl-Break at the
// console) request an interrupt instead of ending the process, for as long
// as the process lives: a second signal before the run stops changes
// nothing, so that what the program printed is never lost. (timeout(1)
// sends its signal to the program and then to its process group.) A
// signal that was ignored when the runner started stays ignored, as a
// background job of a shell expects. Call it once, before any thread
// starts.
void CatchInterrupts() noexcept;

// The exit code of a run that a request of signal sig ended (130 for
// SIGINT, 143 for SIGTERM).
int InterruptedExitCode(int sig) noexcept;

}  // namespace runner
