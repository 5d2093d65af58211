// The rational value, greatest common divisor and overflow guards.
//
// Every routine is defined for magnitudes up to 2^31 - 1. A stored -2^31
// (outside that domain) is taken as magnitude 2^31, so every operation that
// would need it reports overflow, and every operation terminates.
#pragma once

#include <cstdint>

// Instance data of Fraction: the sign sits in num; den is not negative but
// for -2^31, which only a constructor can store.
struct FractionData {
  int32_t num;
  int32_t den;
};
static_assert(sizeof(FractionData) == 8);

// ln 2^31 to 15 significant digits: two units in the last place below the
// double nearest 31 ln 2, which makes the logarithm tests exact.
inline constexpr double LogLimit = 21.4875625973583;

// Greatest common divisor of |a| and |b|, positive. Both are nonzero. The
// one divisor that does not fit, 2^31 (both -2^31), comes back as -2^31.
int32_t BinaryGcd(int32_t a, int32_t b);

// Divides p and q by their greatest common divisor and returns it; returns 1
// and changes neither when either is 0, or when the divisor would be 2^31.
int32_t ReducePair(int32_t& p, int32_t& q);

// Whether the result's magnitude is at most 2^31 - 1. Asked before the
// operation is formed; none of them forms it.
bool SumFits(int32_t a, int32_t b);
bool DifferenceFits(int32_t a, int32_t b);
bool ProductFits(int32_t a, int32_t b);
bool PowerFits(int32_t base, int32_t n);  // |base| ^ |n|

// The logarithm tests alone: ln|a| + ln|b| < LogLimit, and
// |n| ln|base| < LogLimit (a NaN answers false). ProductFits and PowerFits
// answer exactly as these do; they decide the plainly fitting operands in
// integer arithmetic first, and leave the rest to these.
bool ProductFitsByLogarithm(int32_t a, int32_t b);
bool PowerFitsByLogarithm(int32_t base, int32_t n);
