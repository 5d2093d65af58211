#include "value.h"

#include <cmath>

using fraction_value::kLargest;
using fraction_value::Magnitude;

bool ProductFitsByLogarithm(int32_t a, int32_t b) {
  if (a == 0 || b == 0) {
    return true;
  }
  const double s = std::log(static_cast<double>(Magnitude(b))) +
                   std::log(static_cast<double>(Magnitude(a)));
  return s < LogLimit;  // false for a NaN
}

bool PowerFitsByLogarithm(int32_t base, int32_t n) {
  if (base == 0) {
    return true;
  }
  const double p = static_cast<double>(Magnitude(n)) *
                   std::log(static_cast<double>(Magnitude(base)));
  return p < LogLimit;  // false for a NaN
}

bool PowerFits(int32_t base, int32_t n) {
  const uint32_t b = Magnitude(base);
  const uint32_t e = Magnitude(n);
  if (b <= 1 || e == 0) {
    return true;  // 0, 1 or a zeroth power
  }
  if (e < 32) {  // 2^31 > 2^31 - 1 bounds every fitting power with b >= 2
    uint64_t p = 1;
    for (uint32_t i = 0; i < e && p <= static_cast<uint64_t>(kLargest); ++i) {
      p *= b;
    }
    if (p <= static_cast<uint64_t>(kLargest)) {
      return true;
    }
  }
  return PowerFitsByLogarithm(base, n);
}
