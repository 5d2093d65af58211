// The operand streams the fraction benchmarks and timing programs share:
// fixed, seeded, the same on every build.
//
// FittingStream: pairs whose sum, difference, product and quotient all fit
// (no operation on it overflows), as boost::rational checks no overflow and
// would overflow a signed integer on any other pair. Every operand is in
// lowest terms with a positive denominator, as boost::rational keeps its
// values, so both sides do the same work. Nine operands in ten are small
// (|num|, den <= 100); the rest near 46341, near 2^30 or anywhere in 32 bits.
//
// OverflowingStream: the same operands, a quarter of the pairs chosen so
// that their sum overflows: the guards' worst case, for our code alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "fraction/arithmetic.h"

namespace bench {

struct OperandPair {
  fraction::FractionData x;
  fraction::FractionData y;
};

inline fraction::FractionData StreamOperand(std::mt19937& rng) {
  auto in = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  int32_t num = 0;
  int32_t den = 1;
  if (in(0, 9) != 0) {
    num = in(-100, 100);
    den = in(1, 100);
  } else {
    switch (in(0, 3)) {
      case 0:
        num = in(46330, 46350);
        den = in(1, 100);
        break;
      case 1:
        num = in(1, 100);
        den = in(46330, 46350);
        break;
      case 2:
        num = (1 << 30) + in(-1000, 1000);
        den = in(1, 3);
        break;
      default:
        num = in(1, INT32_MAX);
        den = in(1, INT32_MAX);
        break;
    }
    num = in(0, 1) == 0 ? num : -num;
  }
  const int32_t g = std::gcd(num, den);
  return {num / g, den / g};
}

inline bool EveryOperationFits(const OperandPair& p) {
  fraction::FractionData r{};
  return p.y.num != 0 && fraction::FractionAdd(r, p.x, p.y) &&
         fraction::FractionSubtract(r, p.x, p.y) &&
         fraction::FractionMultiply(r, p.x, p.y) &&
         fraction::FractionDivide(r, p.x, p.y);
}

inline std::vector<OperandPair> FittingStream(size_t pairs) {
  std::vector<OperandPair> s;
  std::mt19937 rng(20240611);
  while (s.size() < pairs) {
    const OperandPair p{StreamOperand(rng), StreamOperand(rng)};
    if (EveryOperationFits(p)) {
      s.push_back(p);
    }
  }
  return s;
}

// Every fourth pair's sum overflows; the others are as in FittingStream.
inline std::vector<OperandPair> OverflowingStream(size_t pairs) {
  std::vector<OperandPair> s;
  std::mt19937 rng(20240612);
  while (s.size() < pairs) {
    const bool overflow = s.size() % 4 == 3;
    const OperandPair p{StreamOperand(rng), StreamOperand(rng)};
    fraction::FractionData r{};
    if (overflow ? p.y.num != 0 && !fraction::FractionAdd(r, p.x, p.y)
                 : EveryOperationFits(p)) {
      s.push_back(p);
    }
  }
  return s;
}

}  // namespace bench
