#include "value.h"

namespace fraction {
namespace {

// The largest base whose e-th power fits, for e = 1 to 31: 2^31 - 1, 46340,
// 1290, ..., 2 (e = 30) and 1 (e = 31). Every base of 2 or more overflows
// at the exponent 31 and beyond.
constexpr uint32_t kMaxExponent = 31;

struct LargestBases {
  uint32_t base[kMaxExponent + 1];
};

constexpr bool PowerAtMostLargest(uint64_t b, uint32_t e) {
  uint64_t p = 1;
  for (uint32_t i = 0; i < e; ++i) {
    p *= b;
    if (p > static_cast<uint64_t>(kLargest)) {
      return false;
    }
  }
  return true;
}

constexpr LargestBases MakeLargestBases() {
  LargestBases t{};
  t.base[0] = static_cast<uint32_t>(kLargest);
  t.base[1] = static_cast<uint32_t>(kLargest);
  for (uint32_t e = 2; e <= kMaxExponent; ++e) {
    uint32_t b = 1;
    while (PowerAtMostLargest(b + 1, e)) {
      ++b;
    }
    t.base[e] = b;
  }
  return t;
}

constexpr LargestBases kLargestBase = MakeLargestBases();
static_assert(kLargestBase.base[2] == 46340 && kLargestBase.base[3] == 1290 &&
              kLargestBase.base[19] == 3 && kLargestBase.base[30] == 2 &&
              kLargestBase.base[31] == 1);

// The tables, filled as the library is loaded: a constant initializer
// would put their 32 KiB in the file.
[[maybe_unused]] const bool kSmallGcdFilled = [] {
  FillSmallGcdTable();
  return true;
}();

}  // namespace

// Row by row: gcd(a, b) = gcd(b, a mod b), whose row b < a is filled
// already, so each entry takes one remainder and one quotient.
void FillSmallGcdTable() {
  for (uint32_t a = 0; a < kSmallBound; ++a) {
    for (uint32_t b = 0; b < kSmallBound; ++b) {
      uint32_t g = 0;
      if (b == 0) {
        g = a;
      } else if (a == 0) {
        g = b;
      } else if (b < a) {
        g = smallGcd.gcd[b][a % b];
      } else {
        g = smallGcd.gcd[a][b % a];
      }
      smallGcd.gcd[a][b] = static_cast<uint8_t>(g);
      smallGcd.quotient[a][b] = static_cast<uint8_t>(g == 0 ? 0 : a / g);
    }
  }
}

bool PowerFits(int32_t base, int32_t n) {
  const uint32_t b = Magnitude(base);
  const uint32_t e = Magnitude(n);
  if (b <= 1 || e == 0) {
    return true;  // 0, 1 or a zeroth power
  }
  return e <= kMaxExponent && b <= kLargestBase.base[e];
}

}  // namespace fraction
