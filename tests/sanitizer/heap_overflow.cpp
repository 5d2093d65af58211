// Reads one byte past a heap block: AddressSanitizer and memcheck must report
// it; AddressSanitizer must stop the program there.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** /*argv*/) {
  auto* block = static_cast<char*>(std::calloc(8, 1));
  volatile int index = 7 + argc;  // argc is 1: one past the end
  const char c = block[index];
  std::printf("still running after the fault: %d\n", c);
  std::free(block);
  return 0;
}
