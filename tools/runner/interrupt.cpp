#include "interrupt.h"

#include <csignal>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace runner {

namespace {

#if defined(_WIN32)
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;
  }
  if (PendingInterrupt() != 0) {
    return FALSE;  // the second one: the default handler ends the process
  }
  RequestInterrupt(SIGINT);
  return TRUE;
}
#else
extern "C" void OnSignal(int sig) { RequestInterrupt(sig); }

// Whether each signal was ignored when the runner started (a program
// started in the background by a shell ignores SIGINT, and should go on
// doing so).
bool gIgnored[2] = {false, false};
bool gLooked = false;
#endif

}  // namespace

void RequestInterrupt(int sig) noexcept {
  gPendingInterrupt.store(sig, std::memory_order_relaxed);
}

void ClearInterrupt() noexcept {
  gPendingInterrupt.store(0, std::memory_order_relaxed);
}

void CatchInterrupts() noexcept {
#if defined(_WIN32)
  static bool installed = false;
  if (!installed) {
    installed = SetConsoleCtrlHandler(&OnConsoleControl, TRUE) != 0;
  }
#else
  const int signals[2] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) {
    struct sigaction action = {};
    if (!gLooked) {
      struct sigaction old = {};
      sigaction(signals[i], nullptr, &old);
      gIgnored[i] = old.sa_handler == SIG_IGN;  // NOLINT: the C API's union
    }
    if (gIgnored[i]) {
      continue;
    }
    action.sa_handler = &OnSignal;  // NOLINT: the C API's union
    sigemptyset(&action.sa_mask);
    // Writes to a pipe restart rather than fail and lose output; a read
    // that must react polls with a timeout (see the prompt's reader). One
    // request per handler (SA_RESETHAND), as described above.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    sigaction(signals[i], &action, nullptr);
  }
  gLooked = true;
#endif
}

int InterruptedExitCode(int sig) noexcept { return 128 + sig; }

}  // namespace runner
