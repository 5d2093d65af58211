// Reads a local of a frame that has returned. AddressSanitizer sees this only
// with detect_stack_use_after_return=1, so the check fails when the test
// preset's options do not reach the tests.
#include <cstdio>

namespace {

__attribute__((noinline)) int* Escape() {
  int local = 7;
  int* volatile address = &local;
  return address;
}

}  // namespace

int main() {
  int* dangling = Escape();
  std::printf("still running after the fault: %d\n", *dangling);
  return 0;
}
