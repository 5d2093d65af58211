// The rational value, greatest common divisor and overflow guards.
//
// Every routine is defined for magnitudes up to 2^31 - 1. A stored -2^31
// (outside that domain) is taken as magnitude 2^31, so every operation that
// would need it reports overflow, and every operation terminates.
//
// The guards decide in integer arithmetic alone. The logarithm tests that
// define them (ln|a| + ln|b| < ln 2^31, |n| ln|base| < ln 2^31) are their
// reference, in tests/support/guard_reference.h: guard_check proves the two
// equal for every 32-bit pair, on each C runtime the plug-in is built with.
//
// The reduction and the sum, difference and product guards run several
// times in every operation, so they are defined here, to be inlined.
#pragma once

#include <bit>
#include <cstdint>

namespace fraction {

// Instance data of Fraction: the sign sits in num; den is not negative but
// for -2^31, which only a constructor can store.
struct FractionData {
  int32_t num;
  int32_t den;
};
static_assert(sizeof(FractionData) == 8);

// Greatest common divisor of |a| and |b|, positive (|b| when a is 0, |a|
// when b is 0). The one divisor that does not fit, 2^31 (-2^31 with itself
// or with 0), comes back as -2^31. Every reduction takes its divisor here.
inline int32_t BinaryGcd(int32_t a, int32_t b);

// Divides p and q by their greatest common divisor and returns it; returns 1
// and changes neither when either is 0, or when the divisor would be 2^31.
inline int32_t ReducePair(int32_t& p, int32_t& q);

// Whether the result's magnitude is at most 2^31 - 1. Asked before the
// operation is formed; none of them forms it.
inline bool SumFits(int32_t a, int32_t b);
inline bool DifferenceFits(int32_t a, int32_t b);
inline bool ProductFits(int32_t a, int32_t b);
bool PowerFits(int32_t base, int32_t n);  // |base| ^ |n|

// ---- Definitions of the inlined routines -----------------------------------

inline constexpr int32_t kLargest = INT32_MAX;  // results fit up to this
// -2^31, outside the domain: its negation does not fit.
inline constexpr int32_t kSmallest = INT32_MIN;

// |x| with -2^31 taken as 2^31, so that nothing that needs it can fit.
inline uint32_t Magnitude(int32_t x) {
  return x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x);
}

// Greatest common divisors of the magnitudes below 128, and the quotient of
// the first by it, formed at compile time (16 KiB each). Fields of a few
// decimal digits are the usual case, and most divisors that the arithmetic
// asks for have at least one such operand; the sums of small operands take
// their quotients from the second table.
inline constexpr uint32_t kSmallBound = 128;

struct SmallGcdTable {
  uint8_t gcd[kSmallBound][kSmallBound];
  uint8_t quotient[kSmallBound][kSmallBound];  // a / gcd(a, b); 0 for 0, 0
};

constexpr SmallGcdTable MakeSmallGcdTable() {
  SmallGcdTable t{};
  for (uint32_t a = 0; a < kSmallBound; ++a) {
    for (uint32_t b = 0; b < kSmallBound; ++b) {
      uint32_t x = a;
      uint32_t y = b;
      while (y != 0) {
        const uint32_t r = x % y;
        x = y;
        y = r;
      }
      t.gcd[a][b] = static_cast<uint8_t>(x);
      t.quotient[a][b] = static_cast<uint8_t>(x == 0 ? 0 : a / x);
    }
  }
  return t;
}

inline constexpr SmallGcdTable kSmallGcd = MakeSmallGcdTable();

// Quotients and remainders by a divisor below 128 without a division, for
// dividends below 2^24 (Lemire's direct computation): with c = ceil(2^31 /
// d), c * n is n / d in fixed point with 31 bits after the point, so its
// high bits are the quotient, and its low 31 bits, times d, carry the
// remainder above the point. 31 bits are enough for 24-bit dividends and
// 7-bit divisors, d = 1 included (c = 2^31). tests/fraction/value_test.cpp
// checks both against the division for every dividend and divisor of the
// domain.
inline constexpr uint32_t kSmallDividendBound = uint32_t{1} << 24;

struct SmallReciprocalTable {
  uint32_t c[kSmallBound];
};

constexpr SmallReciprocalTable MakeSmallReciprocalTable() {
  SmallReciprocalTable t{};
  for (uint32_t d = 1; d < kSmallBound; ++d) {
    t.c[d] = static_cast<uint32_t>(((uint64_t{1} << 31) + d - 1) / d);
  }
  return t;
}

inline constexpr SmallReciprocalTable kSmallReciprocal =
    MakeSmallReciprocalTable();

// n / d and n mod d for n < kSmallDividendBound and 1 <= d < kSmallBound.
// 2n in place of n puts the quotient, and the remainder's product with d,
// in the high word of a 32 by 32-bit product: one multiplication each on a
// 32-bit target, with no shift across a register pair.
inline uint32_t SmallQuotient(uint32_t n, uint32_t d) {
  const uint32_t twice = 2 * n;
  return static_cast<uint32_t>((uint64_t{kSmallReciprocal.c[d]} * twice) >> 32);
}

inline uint32_t SmallRemainder(uint32_t n, uint32_t d) {
  const uint32_t twice = 2 * n;
  const uint32_t fraction = kSmallReciprocal.c[d] * twice;  // mod 2^32
  return static_cast<uint32_t>((uint64_t{fraction} * d) >> 32);
}

// With small operands the table answers; with one, a remainder first brings
// the other below it. Otherwise Stein's method, stripping runs of zero bits
// at once (the same result as halving one bit at a time, in fewer steps):
// each step replaces the larger of two odd numbers by their difference
// stripped of its zero bits, formed alongside the minimum with no branch but
// the loop's. When one number is far larger than the other, one remainder
// first spares the steps that would shave a bit or two off it at a time.
//
// This mixed form is kept because, of the forms bench/fraction_gcd_bench.cpp
// times, it is the fastest overall: well ahead of Euclid's remainders and of
// Stein's method alone on the pairs the parse reduces, and ahead of taking a
// remainder first whatever the ratio on the pairs a sum reduces, which every
// sum and difference meets (that variant wins only on the parse's pairs).
inline int32_t BinaryGcd(int32_t a, int32_t b) {
  uint32_t u = Magnitude(a);
  uint32_t v = Magnitude(b);
  if ((u | v) < kSmallBound) {
    return kSmallGcd.gcd[u][v];
  }
  if (u > v) {
    const uint32_t t = u;
    u = v;
    v = t;
  }
  // Only a divisor of 2^31 (-2^31 with itself or with 0) does not fit; it
  // wraps to -2^31, which every guard rejects.
  if (u < kSmallBound) {
    if (u <= 1) {
      return u == 1 ? 1 : static_cast<int32_t>(v);
    }
    return kSmallGcd.gcd[u][v % u];
  }
  if ((v >> 8) > u) {
    v %= u;
    if (v == 0) {
      return static_cast<int32_t>(u);
    }
  }
  const int shift = std::countr_zero(u | v);
  u >>= std::countr_zero(u);
  v >>= std::countr_zero(v);
  if (u == 1 || v == 1) {
    return static_cast<int32_t>(1u << shift);  // an odd part of 1: no steps
  }
  for (;;) {
    const uint32_t d = v - u;  // wraps when v < u; its trailing zeros do not
    if (d == 0) {
      return static_cast<int32_t>(u << shift);
    }
    const int zeros = std::countr_zero(d);
    const uint32_t larger = u < v ? v : u;
    u = u < v ? u : v;
    v = (larger - u) >> zeros;
  }
}

inline int32_t ReducePair(int32_t& p, int32_t& q) {
  if (p == 0 || q == 0) {
    return 1;
  }
  const int32_t g = BinaryGcd(p, q);
  // A factor of 2^31 (p = q = -2^31, given as -2^31) could not be handed
  // back as a positive 32-bit divisor; the pair stays as it is, and the
  // -2^31 left in it makes every guard that meets it answer overflow.
  if (g <= 1) {
    return 1;
  }
  // Exact divisions by a positive g that fits; every quotient fits, -2^31
  // included.
  p /= g;
  q /= g;
  return g;
}

// Each guard asks whether the exact result lies in [-(2^31 - 1), 2^31 - 1]:
// the 32-bit operation does not overflow (the builtins form it as if in
// unbounded precision, with no undefined behaviour) and does not give -2^31.
// That is exact for every pair, -2^31 included, and costs one instruction
// and a flag where a 64-bit result would take several on a 32-bit target.
// For operands of one sign in the domain, |a + b| <= 2^31 - 1 is
// |a| + |b| <= 2^31 - 1. The Fitting forms also hand back the result they
// tested, so that an operation forms it once.
inline bool FittingSum(int32_t a, int32_t b, int32_t& r) {
  return !__builtin_add_overflow(a, b, &r) && r != INT32_MIN;
}

inline bool FittingDifference(int32_t a, int32_t b, int32_t& r) {
  return !__builtin_sub_overflow(a, b, &r) && r != INT32_MIN;
}

// |a b| <= 2^31 - 1, for every pair.
inline bool FittingProduct(int32_t a, int32_t b, int32_t& r) {
  return !__builtin_mul_overflow(a, b, &r) && r != INT32_MIN;
}

inline bool SumFits(int32_t a, int32_t b) {
  int32_t r = 0;
  return FittingSum(a, b, r);
}

inline bool DifferenceFits(int32_t a, int32_t b) {
  int32_t r = 0;
  return FittingDifference(a, b, r);
}

inline bool ProductFits(int32_t a, int32_t b) {
  int32_t r = 0;
  return FittingProduct(a, b, r);
}

}  // namespace fraction
