// The arithmetic against an exact model in 128-bit integers, on seeded
// random operands biased to the boundaries: 0, +-1, values near 2^15, 2^16,
// 46340, 46341, 2^30 and 2^31 - 1, -2^31 now and then, and denominators of
// 0 now and then.
//
// The model follows the same steps (the same reductions in the same order)
// without any guard: every intermediate is formed exactly. Then:
//  - an operation answers true exactly when every intermediate fits in
//    magnitude 2^31 - 1 (the guards reject nothing that fits and admit
//    nothing that does not);
//  - a true answer is the exact rational value, in the terms the model's
//    steps leave (lowest terms where they promise it).
// A reduction divides only by a common factor that fits, so a pair of
// -2^31 is left as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>

#include "fraction/arithmetic.h"
#include "tests/support/exact_model.h"

namespace {

using namespace fraction;

// The exact model: i128, Fits, Reduce, Model*.
using namespace exact;
using exact::kLargest;  // the model's, not the plug-in's

constexpr int kPairs = 200000;

// Operands biased to the boundaries.
class Operands {
 public:
  explicit Operands(uint64_t seed) : rng_(seed) {}

  int32_t Value() {
    static constexpr int64_t kNear[] = {
        0, 1, 2, 3, 1 << 15, 46340, 46341, 1 << 16, 1LL << 30, kLargest};
    const uint32_t kind = Uniform(0, 9);
    int64_t v;
    if (kind < 5) {  // near a boundary
      v = kNear[Uniform(0, std::size(kNear) - 1)] + Uniform(0, 6) - 3;
    } else if (kind < 7) {  // small
      v = Uniform(0, 200);
    } else if (kind < 9) {  // any
      v = Uniform(0, static_cast<uint32_t>(kLargest));
    } else {  // a product of a few small primes: rich in common factors
      v = 1;
      for (uint32_t i = Uniform(1, 6); i > 0; --i) {
        static constexpr int64_t kPrimes[] = {2, 2, 2, 3, 3, 5, 7, 11, 13};
        v *= kPrimes[Uniform(0, std::size(kPrimes) - 1)];
      }
      v <<= Uniform(0, 12);
    }
    if (Uniform(0, 1) == 1) {
      v = -v;
    }
    if (Uniform(0, 199) == 0) {
      return INT32_MIN;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kLargest, kLargest));
  }

  int32_t Denominator() {
    const uint32_t kind = Uniform(0, 99);
    if (kind < 3) {
      return 0;
    }
    if (kind < 4) {
      return INT32_MIN;
    }
    const int32_t v = Value();
    if (v == 0 || v == INT32_MIN) {
      return 1;
    }
    return v < 0 ? -v : v;
  }

  FractionData Fraction() { return {Value(), Denominator()}; }

 private:
  uint32_t Uniform(uint64_t lo, uint64_t hi) {
    return static_cast<uint32_t>(
        std::uniform_int_distribution<uint64_t>(lo, hi)(rng_));
  }
  std::mt19937_64 rng_;
};

std::string Show(const FractionData& f) {
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

bool InLowestTerms(i128 num, i128 den) { return Gcd(num, den) == 1; }

bool PositiveDenominators(const FractionData& x, const FractionData& y) {
  return x.den > 0 && y.den > 0;
}

// Checks a computed result against the model: the same answer, and on true
// the same fields.
::testing::AssertionResult Agrees(bool answer, const FractionData& r,
                                  const Expected& e) {
  if (answer != e.fits) {
    return ::testing::AssertionFailure()
           << "answered " << answer << ", every intermediate fits: " << e.fits;
  }
  if (answer && (r.num != e.num || r.den != e.den)) {
    return ::testing::AssertionFailure()
           << "gave " << Show(r) << ", expected " << static_cast<int64_t>(e.num)
           << "/" << static_cast<int64_t>(e.den);
  }
  return ::testing::AssertionSuccess();
}

// r == n/d as rationals, by cross-multiplication; a zero denominator only
// where the exact one is zero.
bool SameValue(const FractionData& r, i128 n, i128 d) {
  return (r.den == 0) == (d == 0) && i128{r.num} * d == n * r.den;
}

TEST(ArithmeticDifferentialTest, SumsAndDifferences) {
  Operands gen(1);
  int fitted = 0;
  for (int i = 0; i < kPairs; ++i) {
    const FractionData x = gen.Fraction();
    const FractionData y = gen.Fraction();
    for (const bool subtract : {false, true}) {
      FractionData r{};
      const bool ok =
          subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
      const Expected e = ModelCombine(x, y, subtract);
      ASSERT_TRUE(Agrees(ok, r, e))
          << Show(x) << (subtract ? " - " : " + ") << Show(y);
      if (!ok) {
        continue;
      }
      ++fitted;
      const i128 n = subtract ? i128{x.num} * y.den - i128{y.num} * x.den
                              : i128{x.num} * y.den + i128{y.num} * x.den;
      const i128 d = i128{x.den} * y.den;
      ASSERT_TRUE(SameValue(r, n, d))
          << Show(x) << (subtract ? " - " : " + ") << Show(y);
      if (PositiveDenominators(x, y)) {
        ASSERT_GT(r.den, 0);
        if (r.num != 0) {
          ASSERT_TRUE(InLowestTerms(r.num, r.den))
              << Show(x) << " , " << Show(y);
        } else {  // zero over the least common multiple
          ASSERT_EQ(r.den, std::lcm(int64_t{x.den}, int64_t{y.den}))
              << Show(x) << " , " << Show(y);
        }
      }
    }
  }
  // The stream reaches both sides of the boundary.
  EXPECT_GT(fitted, kPairs / 10);
  EXPECT_LT(fitted, 2 * kPairs - kPairs / 10);
}

TEST(ArithmeticDifferentialTest, Products) {
  Operands gen(2);
  int fitted = 0;
  for (int i = 0; i < kPairs; ++i) {
    const FractionData x = gen.Fraction();
    const FractionData y = gen.Fraction();
    FractionData r{};
    const bool ok = FractionMultiply(r, x, y);
    ASSERT_TRUE(Agrees(ok, r, ModelMultiply(x, y)))
        << Show(x) << " * " << Show(y);
    if (!ok) {
      continue;
    }
    ++fitted;
    ASSERT_TRUE(SameValue(r, i128{x.num} * y.num, i128{x.den} * y.den))
        << Show(x) << " * " << Show(y);
    if (PositiveDenominators(x, y) && x.num != 0 && y.num != 0 &&
        InLowestTerms(x.num, x.den) && InLowestTerms(y.num, y.den)) {
      ASSERT_TRUE(InLowestTerms(r.num, r.den)) << Show(x) << " * " << Show(y);
    }
  }
  EXPECT_GT(fitted, kPairs / 10);
  EXPECT_LT(fitted, kPairs - kPairs / 10);
}

TEST(ArithmeticDifferentialTest, Quotients) {
  Operands gen(3);
  int fitted = 0;
  for (int i = 0; i < kPairs; ++i) {
    const FractionData x = gen.Fraction();
    const FractionData y = gen.Fraction();
    if (y.num == 0) {
      continue;  // the callers answer a zero divisor themselves
    }
    FractionData r{};
    const bool ok = FractionDivide(r, x, y);
    ASSERT_TRUE(Agrees(ok, r, ModelDivide(x, y)))
        << Show(x) << " / " << Show(y);
    if (!ok) {
      continue;
    }
    ++fitted;
    ASSERT_TRUE(SameValue(r, i128{x.num} * y.den, i128{x.den} * y.num))
        << Show(x) << " / " << Show(y);
    if (PositiveDenominators(x, y)) {
      ASSERT_GT(r.den, 0) << Show(x) << " / " << Show(y);
      if (x.num != 0 && InLowestTerms(x.num, x.den) &&
          InLowestTerms(y.num, y.den)) {
        ASSERT_TRUE(InLowestTerms(r.num, r.den)) << Show(x) << " / " << Show(y);
      }
    }
  }
  EXPECT_GT(fitted, kPairs / 10);
  EXPECT_LT(fitted, kPairs - kPairs / 10);
}

TEST(ArithmeticDifferentialTest, SquaresAndPowers) {
  Operands gen(4);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int32_t> exponent(-40, 40);
  for (int i = 0; i < kPairs; ++i) {
    const FractionData x = gen.Fraction();
    FractionData r{};
    ASSERT_TRUE(Agrees(FractionSquare(r, x), r, ModelSquare(x))) << Show(x);

    int32_t n = exponent(rng);
    if (i % 50 == 0) {
      n = i % 100 == 0 ? INT32_MIN : INT32_MAX;
    }
    if (n == 0 || (n < 0 && x.num == 0)) {
      continue;  // answered by the callers
    }
    const bool ok = FractionPower(r, x, n);
    ASSERT_TRUE(Agrees(ok, r, ModelPower(x, n))) << Show(x) << " ^ " << n;
    if (ok && x.den > 0 && x.num != 0 && InLowestTerms(x.num, x.den)) {
      ASSERT_TRUE(InLowestTerms(r.num, r.den)) << Show(x) << " ^ " << n;
    }
  }
}

// The comparison is the sign of the numerator FractionSubtract writes,
// wherever it writes one for denominators of at least 0; where it writes
// none, the exact sign of the difference, which orders the values whatever
// the signs of their (nonzero) denominators.
TEST(ArithmeticDifferentialTest, Comparisons) {
  Operands gen(6);
  for (int i = 0; i < kPairs; ++i) {
    const FractionData x = gen.Fraction();
    FractionData y = gen.Fraction();
    if (i % 8 == 0 && Fits(i128{x.num} * 2) && Fits(i128{x.den} * 2)) {
      y = {x.num * 2, x.den * 2};  // the same value in other terms
    }
    const int32_t answer = FractionCompare(x, y);
    if (x.den >= 0 && y.den >= 0 && ModelCombine(x, y, true).numWritten) {
      FractionData r{};
      FractionSubtract(r, x, y);
      ASSERT_EQ(answer, (r.num > 0) - (r.num < 0))
          << Show(x) << " ? " << Show(y);
    }
    if (x.den != 0 && y.den != 0) {
      // Exact for denominators of either sign (-2^31 among them).
      const i128 cross = (i128{x.num} * y.den - i128{y.num} * x.den) *
                         (x.den < 0 ? -1 : 1) * (y.den < 0 ? -1 : 1);
      ASSERT_EQ(answer, (cross > 0) - (cross < 0))
          << Show(x) << " ? " << Show(y);
    }
    if (PositiveDenominators(x, y)) {
      const i128 cross = i128{x.num} * y.den - i128{y.num} * x.den;
      ASSERT_EQ(answer, (cross > 0) - (cross < 0))
          << Show(x) << " ? " << Show(y);
    }
  }
}

}  // namespace
