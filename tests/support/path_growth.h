// How the path counters of a test build (QUILLON_PATH_PROBES) are read: by
// how much one grew while a piece of code ran.
#pragma once

#include <cstdint>

namespace support {

template <class F>
uint64_t Growth(const uint64_t& counter, F f) {
  const uint64_t before = counter;
  f();
  return counter - before;
}

}  // namespace support
