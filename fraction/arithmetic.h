// Sums, differences, products, quotients, squares and integer powers of
// fractions, each answering true when its result fits and false on overflow.
// The result is always a FractionData other than the operands.
#pragma once

#include "value.h"

namespace fraction {

inline bool FractionAdd(FractionData& result, const FractionData& x,
                        const FractionData& y);
inline bool FractionSubtract(FractionData& result, const FractionData& x,
                             const FractionData& y);
bool FractionMultiply(FractionData& result, const FractionData& x,
                      const FractionData& y);
// y.num is not 0.
bool FractionDivide(FractionData& result, const FractionData& x,
                    const FractionData& y);
bool FractionSquare(FractionData& result, const FractionData& x);
// n is not 0; x.num is not 0 when n < 0.
bool FractionPower(FractionData& result, const FractionData& x, int32_t n);
// NaN when den is 0.
double FractionToDouble(const FractionData& x);

// -1, 0 or 1: the sign of x - y, exact for denominators of either sign: the
// sign of x.num * y.den - y.num * x.den, formed exactly in 64 bits, turned
// when exactly one denominator is negative (left as it is when either is 0).
// For denominators of at least 0 that is always the sign of the numerator
// FractionSubtract(x, y) writes (its reductions divide by positive factors
// only), and it needs no guard, so it also answers where the difference
// would overflow.
int32_t FractionCompare(const FractionData& x, const FractionData& y);

// ---- Sums and differences ---------------------------------------------------
// Small operands (denominators 1 to 127, numerators of magnitude below 2^16),
// which programs meet most, take a path inlined into each caller, with the
// divisors from the tables and no division; every other pair takes the general
// steps, out of line. Both give the same result, byte for byte, and the same
// answer (tests/fraction/sum_equivalence_test.cpp).

inline constexpr int32_t kSmallNumeratorBound = 1 << 16;

// Whether x op y takes the small path.
inline bool SmallSumOperands(const FractionData& x, const FractionData& y) {
  constexpr uint32_t kDens = kSmallBound - 1;  // 1 .. 127
  constexpr auto kNums = static_cast<uint32_t>(2 * kSmallNumeratorBound - 1);
  constexpr auto kShift = static_cast<uint32_t>(kSmallNumeratorBound - 1);
  return (static_cast<uint32_t>(x.den) - 1 < kDens) &
         (static_cast<uint32_t>(y.den) - 1 < kDens) &
         (static_cast<uint32_t>(x.num) + kShift < kNums) &
         (static_cast<uint32_t>(y.num) + kShift < kNums);
}

// The general steps, for any pair: x + y, or x - y when subtract.
bool CombineSteps(FractionData& result, const FractionData& x,
                  const FractionData& y, bool subtract);

// x +- y for small operands: the steps of CombineSteps with every
// intermediate known to fit. g = gcd(xd, yd), and xd, yd lose it; the
// numerator n = xn*yd +- yn*xd (|n| < 2 * 2^16 * 127 < 2^24) loses
// gcd(xn, xd) * gcd(yn, yd) (1 for operands in lowest terms) and then
// h = gcd(n, g), which g loses too. The result is n over g*xd*yd. Each
// divisor of a pair below 128 is gcd(a, b mod a), and a's quotient by it
// the table's: only remainders and quotients by a divisor below 128 are
// formed, by multiplications.
//
// The lookups are arranged so that few wait on one another, as each may
// miss the cache in a program that does other work between sums: the
// operands' own divisors are asked of the denominators as given (gcd(xn,
// xd) is 1 exactly when gcd(xn, xd / g) is, for operands in lowest terms),
// and |n| / h is (|n| div g) * (g / h) + (|n| mod g) / h, both quotients
// the table's, since h = gcd(|n| mod g, g).
template <bool kSubtract>
inline void SmallCombine(FractionData& result, const FractionData& x,
                         const FractionData& y) {
  QUILLON_PATH_TAKEN(smallSums);
  const int32_t xn = x.num;
  const int32_t yn = y.num;
  const auto xd0 = static_cast<uint32_t>(x.den);
  const auto yd0 = static_cast<uint32_t>(y.den);
  uint32_t g = smallGcd.gcd[xd0][yd0];
  uint32_t xd = smallGcd.quotient[xd0][yd0];
  uint32_t yd = smallGcd.quotient[yd0][xd0];
  const int32_t p = xn * static_cast<int32_t>(yd);
  const int32_t q = static_cast<int32_t>(xd) * yn;
  const int32_t n = kSubtract ? p - q : p + q;
  if (n != 0) {
    // The sign goes by a mask, not a branch: it is as often - as +.
    const uint32_t sign = n < 0 ? ~0u : 0u;
    uint32_t m = (static_cast<uint32_t>(n) ^ sign) - sign;
    const uint32_t cx = smallGcd.gcd[xd0][SmallRemainder(Magnitude(xn), xd0)];
    const uint32_t cy = smallGcd.gcd[yd0][SmallRemainder(Magnitude(yn), yd0)];
    if ((cx | cy) != 1) {  // operands not in lowest terms
      const uint32_t rx = SmallRemainder(Magnitude(xn), xd);
      const uint32_t ry = SmallRemainder(Magnitude(yn), yd);
      m = SmallQuotient(SmallQuotient(m, smallGcd.gcd[xd][rx]),
                        smallGcd.gcd[yd][ry]);
      xd = smallGcd.quotient[xd][rx];
      yd = smallGcd.quotient[yd][ry];
    }
    const uint32_t r = SmallRemainder(m, g);
    const uint32_t share = smallGcd.quotient[g][r];  // g / h
    m = SmallQuotient(m, g) * share + smallGcd.quotient[r][g];
    g = share;
    result.num = static_cast<int32_t>((m ^ sign) - sign);
  } else {
    result.num = 0;
  }
  result.den = static_cast<int32_t>(g * xd * yd);
}

template <bool kSubtract>
inline bool SumOrDifference(FractionData& result, const FractionData& x,
                            const FractionData& y) {
  if (SmallSumOperands(x, y)) {
    SmallCombine<kSubtract>(result, x, y);
    return true;
  }
  return CombineSteps(result, x, y, kSubtract);
}

inline bool FractionAdd(FractionData& result, const FractionData& x,
                        const FractionData& y) {
  return SumOrDifference<false>(result, x, y);
}

inline bool FractionSubtract(FractionData& result, const FractionData& x,
                             const FractionData& y) {
  return SumOrDifference<true>(result, x, y);
}

}  // namespace fraction
