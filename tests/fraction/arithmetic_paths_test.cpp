// Each fast path of the arithmetic is taken exactly where it may be, by the
// counters of a test build (QUILLON_PATH_PROBES): a path turned off gives
// the same results, only slower, so nothing else shows it. The results are
// checked too, against the plain computation in 64 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "fraction/arithmetic.h"
#include "tests/support/path_growth.h"

namespace {

using namespace fraction;
using support::Growth;

// x + y or x - y by the plain computation, for positive denominators and
// results that fit: in lowest terms, or 0 over the least common multiple
// of the denominators.
FractionData Plain(const FractionData& x, const FractionData& y,
                   bool subtract) {
  const int64_t n = int64_t{x.num} * y.den +
                    (subtract ? -int64_t{y.num} : int64_t{y.num}) * x.den;
  if (n == 0) {
    return {0, static_cast<int32_t>(std::lcm(int64_t{x.den}, y.den))};
  }
  const int64_t d = int64_t{x.den} * y.den;
  const int64_t g = std::gcd(n, d);
  return {static_cast<int32_t>(n / g), static_cast<int32_t>(d / g)};
}

std::string Show(const FractionData& f) {
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

// The small path's bounds, stated apart from the code: both denominators
// from 1 to 127, both numerators of magnitude below 2^16. On both sides of
// each bound, every sum and difference takes the small path exactly when
// both operands are within them, and the
// general steps otherwise; each gives the plain result.
TEST(ArithmeticPathsTest, SmallSumsTakeTheSmallPathWithinItsBounds) {
  constexpr int32_t kNumBound = 1 << 16;
  const int32_t dens[] = {1, 2, 6, 64, 97, 120, 126, 127, 128, 129, 130, 255};
  const int32_t nums[] = {0,
                          1,
                          -1,
                          7,
                          -45,
                          30030,
                          kNumBound - 2,
                          kNumBound - 1,
                          -(kNumBound - 1),
                          kNumBound,
                          -kNumBound,
                          kNumBound + 1,
                          -(kNumBound + 1),
                          2 * kNumBound};
  auto within = [&](const FractionData& f) {
    return f.den >= 1 && f.den <= 127 && f.num > -kNumBound &&
           f.num < kNumBound;
  };
  uint64_t small = 0;
  uint64_t general = 0;
  for (const int32_t xd : dens) {
    for (const int32_t yd : dens) {
      for (const int32_t xn : nums) {
        for (const int32_t yn : nums) {
          const FractionData x{xn, xd};
          const FractionData y{yn, yd};
          const bool expectSmall = within(x) && within(y);
          for (const bool subtract : {false, true}) {
            FractionData r{};
            bool fits = false;
            const uint64_t smallBefore = arithmeticPathCounts.smallSums;
            const uint64_t generalBefore = arithmeticPathCounts.generalSums;
            fits = subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
            const uint64_t s = arithmeticPathCounts.smallSums - smallBefore;
            const uint64_t g = arithmeticPathCounts.generalSums - generalBefore;
            ASSERT_EQ(s, expectSmall ? 1u : 0u)
                << Show(x) << (subtract ? " - " : " + ") << Show(y);
            ASSERT_EQ(g, expectSmall ? 0u : 1u)
                << Show(x) << (subtract ? " - " : " + ") << Show(y);
            ASSERT_TRUE(fits) << Show(x) << ", " << Show(y);
            const FractionData p = Plain(x, y, subtract);
            ASSERT_EQ(r.num, p.num) << Show(x) << ", " << Show(y);
            ASSERT_EQ(r.den, p.den) << Show(x) << ", " << Show(y);
            small += s;
            general += g;
          }
        }
      }
    }
  }
  EXPECT_GT(small, 0u);
  EXPECT_GT(general, 0u);
}

// The general steps find the three divisors of the operands in one loop
// exactly when every field is below 2^16, both numerators are not 0 and
// both denominators are positive (and the pair is not the small path's);
// on both sides of 2^16 in each field, the results are the plain ones.
TEST(ArithmeticPathsTest, GeneralSumsOfNarrowFieldsTakeTheOneLoop) {
  constexpr int32_t kBound = 1 << 16;
  const int32_t nums[] = {0,      1,      -7, 1000, kBound - 1, -(kBound - 1),
                          kBound, -kBound};
  const int32_t dens[] = {1, 128, 3000, kBound - 1, kBound, kBound + 1};
  uint64_t narrow = 0;
  for (const int32_t xn : nums) {
    for (const int32_t xd : dens) {
      for (const int32_t yn : nums) {
        for (const int32_t yd : dens) {
          const FractionData x{xn, xd};
          const FractionData y{yn, yd};
          auto below = [&](int32_t v) { return v > -kBound && v < kBound; };
          const bool small = xd < 128 && yd < 128 && below(xn) && below(yn);
          const bool expectNarrow = !small && xn != 0 && yn != 0 && below(xn) &&
                                    below(yn) && below(xd) && below(yd);
          for (const bool subtract : {false, true}) {
            FractionData r{};
            bool fits = false;
            const uint64_t n = Growth(arithmeticPathCounts.narrowSums, [&] {
              fits =
                  subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
            });
            ASSERT_EQ(n, expectNarrow ? 1u : 0u) << Show(x) << ", " << Show(y);
            const int64_t e =
                int64_t{xn} * yd + (subtract ? -int64_t{yn} : int64_t{yn}) * xd;
            if (fits && e != 0) {
              const FractionData p = Plain(x, y, subtract);
              ASSERT_EQ(r.num, p.num) << Show(x) << ", " << Show(y);
              ASSERT_EQ(r.den, p.den) << Show(x) << ", " << Show(y);
            }
            narrow += n;
          }
        }
      }
    }
  }
  EXPECT_GT(narrow, 0u);
}

// A running total of wide fields is taken as known to be in lowest terms
// exactly when it is the last result of the general steps, first operand or
// second: not before it was one, not for another pair of the same value
// (not in lowest terms), not for a zero result (0 over a denominator above
// 1), and not once another result has followed it. It is asked only where
// it saves steps: for a numerator other than 0 and a share of the common
// denominator of at least 128. Each result is the plain one.
TEST(ArithmeticPathsTest, TheLastWideResultIsKnownToBeInLowestTerms) {
  auto known = [](const FractionData& x, const FractionData& y, bool subtract,
                  FractionData& r) {
    bool fits = false;
    const uint64_t n = Growth(arithmeticPathCounts.knownSumOperands, [&] {
      fits = subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
    });
    EXPECT_TRUE(fits) << Show(x) << ", " << Show(y);
    const FractionData p = Plain(x, y, subtract);
    EXPECT_EQ(r.num, p.num) << Show(x) << ", " << Show(y);
    EXPECT_EQ(r.den, p.den) << Show(x) << ", " << Show(y);
    return n;
  };
  FractionData r{};
  EXPECT_EQ(known({1, 65539}, {1, 3}, false, r), 0u);  // sets another
  FractionData total{7, 70001};
  EXPECT_EQ(known(total, {1, 3}, false, r), 0u);  // not yet a result
  for (int32_t k = 2; k < 7; ++k) {
    total = r;
    EXPECT_EQ(known(total, {1, k}, k % 2 == 0, r), 1u) << k;
  }
  total = r;
  EXPECT_EQ(known({1, 5}, total, false, r), 1u);  // second operand
  total = r;
  EXPECT_EQ(known({2 * total.num, 2 * total.den}, {1, 7}, false, r), 0u);
  total = r;
  FractionData zero{};
  EXPECT_EQ(known(total, total, true, zero), 0u);  // nothing to reduce
  ASSERT_EQ(zero.num, 0);
  ASSERT_GT(zero.den, 65535);
  EXPECT_EQ(known(total, {1, 3}, false, r), 1u);  // 0/den was not kept
  EXPECT_EQ(known(total, {1, 3}, false, r), 0u);  // not after another result
  EXPECT_EQ(known(zero, {1, 7}, false, r), 0u);
  EXPECT_EQ(known({1, 65539}, {1, 3}, false, r), 0u);
  total = r;
  EXPECT_EQ(known(total, {1, 2 * total.den}, false, r), 0u);  // shares 1, 2
}

// The tables are filled as the library is loaded, before the first test:
// a small sum takes the small path with no other call first.
TEST(ArithmeticPathsTest, TablesAreFilledAtLoad) {
  EXPECT_EQ(smallGcd.gcd[6][4], 2);
  EXPECT_EQ(smallGcd.quotient[6][4], 3);
  FractionData r{};
  EXPECT_EQ(Growth(arithmeticPathCounts.smallSums,
                   [&] {
                     ASSERT_TRUE(FractionAdd(r, {1, 6}, {1, 10}));
                   }),
            1u);
  EXPECT_EQ(r.num, 4);
  EXPECT_EQ(r.den, 15);
}

// BinaryGcd answers with no step of Stein's method when, past the table and
// the remainder of a far larger operand (both at least 128, neither more
// than 256 times the other), the odd part of either is 1; and takes the
// steps otherwise. Each answer against std::gcd.
TEST(ArithmeticPathsTest, GcdReturnsEarlyForAnOddPartOfOne) {
  struct Case {
    int32_t a, b;
    bool early;
  };
  const Case cases[] = {
      {1 << 10, 1155, true},         // a power of two beside an odd number
      {-(1 << 12), 3 * 1024, true},  // 2^12 and 3 * 2^10: gcd 2^10
      {3 << 20, 1 << 24, true},      // the larger a power of two
      {1 << 30, 1 << 30, true},
      {1155, 3 * 1024, false},  // odd parts 1155 and 3
      {6006, 10010, false},
      {INT32_MAX, INT32_MAX - 2, false},
      {1 << 20, 3, false},    // the table, after one remainder
      {100, 64, false},       // the table
      {1 << 20, 129, true},   // a remainder first: 2^20 mod 129 = 64
      {1 << 20, 131, false},  // 2^20 mod 131 = 52 = 4 * 13
  };
  for (const Case& c : cases) {
    for (const bool swapped : {false, true}) {
      const int32_t a = swapped ? c.b : c.a;
      const int32_t b = swapped ? c.a : c.b;
      int32_t g = 0;
      ASSERT_EQ(Growth(arithmeticPathCounts.gcdOddPartOne,
                       [&] { g = BinaryGcd(a, b); }),
                c.early ? 1u : 0u)
          << a << ", " << b;
      ASSERT_EQ(g, std::gcd(a, b)) << a << ", " << b;
    }
  }
}

}  // namespace
