// Leaks one block: LeakSanitizer and memcheck must report it as definitely
// lost and fail the program at exit.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The only pointer to the block, overwritten below.
void* volatile gBlock = nullptr;

// Allocates in a frame of its own, so no copy of the pointer survives on the
// stack that the leak check scans.
__attribute__((noinline)) void Allocate() {
  gBlock = std::malloc(48);
  std::memset(gBlock, 1, 48);
}

// Overwrites the dead frames below, where a copy might linger.
__attribute__((noinline)) void ScrubStack() {
  volatile char area[4096];
  for (size_t i = 0; i < sizeof area; ++i) {
    area[i] = 0;
  }
}

}  // namespace

int main() {
  Allocate();
  gBlock = nullptr;
  ScrubStack();
  std::puts("block dropped");
  return 0;
}
