// A fraction's two fields as the tests write, compare and print them: num,
// then den, in the order the instance data holds them.
#pragma once

#include <cstdint>
#include <ostream>

namespace support {

struct Frac {
  int32_t num;
  int32_t den;
  friend bool operator==(const Frac&, const Frac&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Frac& f) {
    return os << f.num << "/" << f.den;
  }
};

}  // namespace support
