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

// Test builds only (QUILLON_PATH_PROBES; the plug-in's build leaves it out):
// counts how often each fast path is taken, so that a test can tell one
// that is never taken from the general path it stands in for, which gives
// the same results.
#if defined(QUILLON_PATH_PROBES)
#define QUILLON_PATH_TAKEN(counter) (++::fraction::arithmeticPathCounts.counter)
#else
#define QUILLON_PATH_TAKEN(counter) static_cast<void>(0)
#endif

namespace fraction {

#if defined(QUILLON_PATH_PROBES)
struct ArithmeticPathCounts {
  uint64_t gcdOddPartOne;     // BinaryGcd answered with no step of Stein's
  uint64_t smallSums;         // sums and differences of the small path
  uint64_t generalSums;       // of the general steps
  uint64_t narrowSums;        // of those, the ones with every field below 2^16
  uint64_t knownSumOperands;  // wide ones with an operand the last result
};
inline ArithmeticPathCounts arithmeticPathCounts{};
#endif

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
// the first by it (16 KiB each). Fields of a few decimal digits are the
// usual case, and most divisors that the arithmetic asks for have at least
// one such operand; the sums of small operands take their quotients from
// the second table. They are filled once, as the library (or any program
// built with these sources) is loaded, before any of its code runs
// (FillSmallGcdTable, about 0.1 ms), in memory that starts zeroed, so that
// the library carries no table and no call asks whether they are filled.
inline constexpr uint32_t kSmallBound = 128;

struct SmallGcdTable {
  uint8_t gcd[kSmallBound][kSmallBound];
  uint8_t quotient[kSmallBound][kSmallBound];  // a / gcd(a, b); 0 for 0, 0
};

inline SmallGcdTable smallGcd{};

// Fills smallGcd. Run as the library is loaded; running it again changes
// nothing.
void FillSmallGcdTable();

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

// Stein's method on two odd numbers below 2^31, stripping runs of zero bits
// at once (the same result as halving one bit at a time, in fewer steps):
// each step replaces the larger by their difference stripped of its zero
// bits, formed alongside the minimum with no branch but the loop's.
inline uint32_t OddGcd(uint32_t u, uint32_t v) {
  for (;;) {
    const uint32_t d = v - u;  // wraps when v < u; its trailing zeros do not
    if (d == 0) {
      return u;
    }
    const int zeros = std::countr_zero(d);
    const uint32_t larger = u < v ? v : u;
    u = u < v ? u : v;
    v = (larger - u) >> zeros;
  }
}

// With small operands the table answers; with one, a remainder first brings
// the other below it. Otherwise Stein's method on runs of bits (OddGcd),
// with one remainder first when one number is far larger than the other (it
// spares the steps that would shave a bit or two off it at a time). Of the
// forms bench/fraction_gcd_bench.cpp times (Euclid's remainders, Stein's
// method one bit or one run at a time, a remainder first whatever the
// ratio), this one measures best on the pairs the arithmetic meets.
inline int32_t BinaryGcd(int32_t a, int32_t b) {
  uint32_t u = Magnitude(a);
  uint32_t v = Magnitude(b);
  if ((u | v) < kSmallBound) {
    return smallGcd.gcd[u][v];
  }
  if (u > v) {
    const uint32_t t = u;
    u = v;
    v = t;
  }
  // Only a divisor of 2^31 (-2^31 with itself or with 0) does not fit; it
  // wraps to -2^31, which every guard rejects.
  if (u <= 1) {
    return u == 1 ? 1 : static_cast<int32_t>(v);
  }
  if (u < kSmallBound) {
    return smallGcd.gcd[u][v % u];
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
    QUILLON_PATH_TAKEN(gcdOddPartOne);
    return static_cast<int32_t>(1u << shift);  // an odd part of 1: no steps
  }
  return static_cast<int32_t>(OddGcd(u, v) << shift);
}

// One step of Stein's method on a pair of odd numbers below 2^31, as in
// OddGcd, that leaves a finished pair (u = v) as it is, so that several
// independent pairs can step together in one loop: their steps overlap, and
// the loop ends once, where separate loops would each end on a mispredicted
// branch. d = v - u is nonzero but for a finished pair; |v - u| < 2^31, so
// the bit 2^31 changes no count of trailing zeros but that of 0.
inline void SteinStep(uint32_t& u, uint32_t& v, uint32_t d) {
  const int zeros = std::countr_zero(d | 0x80000000u);
  const uint32_t smaller = u < v ? u : v;
  const uint32_t larger = u < v ? v : u;
  const uint32_t next = (larger - smaller) >> zeros;
  u = smaller;
  v = d == 0 ? smaller : next;
}

// The odd part of x, which is not 0.
inline uint32_t OddPart(uint32_t x) { return x >> std::countr_zero(x); }

// gcd(a0, b0), gcd(a1, b1) and gcd(a2, b2) of nonzero magnitudes (at most
// 2^31), in one loop. 2^31 comes back for a pair of 2^31 alone.
inline void ThreeGcds(uint32_t a0, uint32_t b0, uint32_t a1, uint32_t b1,
                      uint32_t a2, uint32_t b2, uint32_t& g0, uint32_t& g1,
                      uint32_t& g2) {
  const int s0 = std::countr_zero(a0 | b0);
  const int s1 = std::countr_zero(a1 | b1);
  const int s2 = std::countr_zero(a2 | b2);
  uint32_t u0 = OddPart(a0);
  uint32_t v0 = OddPart(b0);
  uint32_t u1 = OddPart(a1);
  uint32_t v1 = OddPart(b1);
  uint32_t u2 = OddPart(a2);
  uint32_t v2 = OddPart(b2);
  for (;;) {
    const uint32_t d0 = v0 - u0;
    const uint32_t d1 = v1 - u1;
    const uint32_t d2 = v2 - u2;
    if ((d0 | d1 | d2) == 0) {
      break;
    }
    SteinStep(u0, v0, d0);
    SteinStep(u1, v1, d1);
    SteinStep(u2, v2, d2);
  }
  g0 = u0 << s0;
  g1 = u1 << s1;
  g2 = u2 << s2;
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
