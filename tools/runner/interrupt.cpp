#include "interrupt.h"

#include <csignal>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace runner {

namespace {

#if defined(_WIN32)
// Every Ctrl-C and Ctrl-Break is taken: the console's default handler
// would end the process without writing what the program printed.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;
  }
  RequestInterrupt(SIGINT);
  return TRUE;
}
#else
extern "C" void OnSignal(int sig) { RequestInterrupt(sig); }
#endif

}  // namespace

namespace {

// The bit of signal sig among a request's signals; 0 for a number beyond
// them.
unsigned SignalBit(int sig) {
  return sig > 0 && sig < 24 ? 1u << (8 + sig) : 0;
}

}  // namespace

void RequestInterrupt(int sig) noexcept {
  const unsigned first = static_cast<unsigned>(sig) & kFirstSignalMask;
  unsigned request = gInterrupt.load(std::memory_order_relaxed);
  unsigned next = 0;
  do {
    next = request | SignalBit(sig);
    if ((request & kFirstSignalMask) == 0) {
      next |= first;
    }
  } while (!gInterrupt.compare_exchange_weak(request, next,
                                             std::memory_order_relaxed));
}

bool InterruptReceived(int sig) noexcept {
  return (gInterrupt.load(std::memory_order_relaxed) & SignalBit(sig)) != 0;
}

bool ClearInterrupt(int sig) noexcept {
  return (gInterrupt.exchange(0, std::memory_order_relaxed) & SignalBit(sig)) !=
         0;
}

void CatchInterrupts() noexcept {
#if defined(_WIN32)
  static bool installed = false;
  if (!installed) {
    installed = SetConsoleCtrlHandler(&OnConsoleControl, TRUE) != 0;
  }
#else
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  for (const int sig : {SIGINT, SIGTERM}) {
    struct sigaction old = {};
    if (sigaction(sig, nullptr, &old) != 0 ||
        old.sa_handler == SIG_IGN) {  // NOLINT: the C API's union
      continue;
    }
    struct sigaction action = {};
    action.sa_handler = &OnSignal;  // NOLINT: the C API's union
    // Each handler runs with both signals held back, so that of two that
    // come at once the first is recorded first (a later one would
    // otherwise run inside it, and be taken for the first).
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // A write to a slow pipe that the signal cuts into restarts rather
    // than failing and losing output; a read that must react polls with a
    // timeout (see the prompt's reader). No SA_RESETHAND: the handler
    // stays for every later signal.
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
  }
#endif
}

int InterruptedExitCode(int sig) noexcept { return 128 + sig; }

}  // namespace runner
