// The logarithm tests that define the overflow guards: |a b| fits when
// ln|a| + ln|b| < LogLimit (true when either is 0), and |base|^|n| fits when
// |n| ln|base| < LogLimit (true when base is 0), a NaN answering false. The
// guards of fraction/value.h decide in integer arithmetic alone and answer
// exactly as these do: guard_check proves it for every 32-bit pair, on each
// C runtime the plug-in is built with, and the unit tests and the
// arithmetic fuzzer check it on their pairs. Nothing in a plug-in calls
// them.
#pragma once

#include <cmath>
#include <cstdint>

#include "fraction/value.h"

namespace fraction {

// ln 2^31 to 15 significant digits: two units in the last place below the
// double nearest 31 ln 2, which makes the logarithm tests exact.
inline constexpr double LogLimit = 21.4875625973583;

// The pieces the logarithm tests are made of, for the check that proves the
// guards equal to them: ln m of a magnitude of 1 or more, and the two
// comparisons with the limit.
inline double LogOfMagnitude(uint32_t m) {
  return std::log(static_cast<double>(m));
}
inline bool LogSumFits(double lnA, double lnB) { return lnB + lnA < LogLimit; }
inline bool LogPowerFits(double lnBase, uint32_t e) {
  return static_cast<double>(e) * lnBase < LogLimit;
}

inline bool ProductFitsByLogarithm(int32_t a, int32_t b) {
  if (a == 0 || b == 0) {
    return true;
  }
  return LogSumFits(LogOfMagnitude(Magnitude(a)), LogOfMagnitude(Magnitude(b)));
}

inline bool PowerFitsByLogarithm(int32_t base, int32_t n) {
  if (base == 0) {
    return true;
  }
  return LogPowerFits(LogOfMagnitude(Magnitude(base)), Magnitude(n));
}

}  // namespace fraction
