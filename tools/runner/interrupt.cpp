#include "interrupt.h"

#include <csignal>

namespace runner {

namespace {
// Written by a signal handler, so of the one type such a handler may write.
volatile std::sig_atomic_t gPending = 0;
}  // namespace

void RequestInterrupt(int sig) noexcept { gPending = sig; }

int PendingInterrupt() noexcept { return gPending; }

void ClearInterrupt() noexcept { gPending = 0; }

}  // namespace runner
