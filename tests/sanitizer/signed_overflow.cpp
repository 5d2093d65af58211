// Overflows a signed int: UndefinedBehaviorSanitizer must report it and stop
// the program there.
#include <climits>
#include <cstdio>

int main(int argc, char** /*argv*/) {
  volatile int largest = INT_MAX;
  const int sum = largest + argc;  // argc is 1: INT_MAX + 1
  std::printf("still running after the fault: %d\n", sum);
  return 0;
}
