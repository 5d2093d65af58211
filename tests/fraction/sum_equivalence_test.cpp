// FractionAdd and FractionSubtract against the step-by-step form they
// replace: reduce the denominators, guard the two products and the sum,
// reduce the new numerator with g, then xd, then yd, guard the two products
// of the denominator, with the guards as they were (a 64-bit product first,
// the logarithm test for the rest). The new form finds the same divisor in
// fewer remainders; on every pair the two must leave the result in the same
// state (every byte, also after a false answer) and answer alike.
//
// Pairs: every small fraction against every other (denominators 0 to 12 and
// -2^31 included), then millions of seeded pairs: in and out of lowest
// terms, sharing large factors, near 2^31 - 1 in every field and in the
// common denominator, with zero and -2^31 now and then.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fraction/arithmetic.h"

namespace {

constexpr int32_t kMax = INT32_MAX;

bool OldProductFits(int32_t a, int32_t b) {
  const int64_t p = static_cast<int64_t>(a) * b;
  if (p >= -int64_t{kMax} && p <= kMax) {
    return true;
  }
  return ProductFitsByLogarithm(a, b);
}

bool OldSumFits(int64_t v) { return v >= -int64_t{kMax} && v <= kMax; }

// The sum or difference as it was computed, step by step.
bool OldCombine(FractionData& result, const FractionData& x,
                const FractionData& y, bool subtract) {
  const int32_t xn = x.num;
  int32_t xd = x.den;
  const int32_t yn = y.num;
  int32_t yd = y.den;
  int32_t g = ReducePair(xd, yd);
  if (!OldProductFits(xn, yd) || !OldProductFits(xd, yn)) {
    return false;
  }
  const int64_t p = static_cast<int64_t>(xn) * yd;
  const int64_t q = static_cast<int64_t>(xd) * yn;
  const int64_t s = subtract ? p - q : p + q;
  if (!OldSumFits(s)) {
    return false;
  }
  auto n = static_cast<int32_t>(s);
  ReducePair(n, g);
  ReducePair(n, xd);
  ReducePair(n, yd);
  result.num = n;
  if (!OldProductFits(xd, yd)) {
    return false;
  }
  const int32_t t = xd * yd;
  if (!OldProductFits(g, t)) {
    return false;
  }
  result.den = g * t;
  return true;
}

std::string Show(const FractionData& f) {
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

// Both forms from the same starting bytes of the result; counts the pairs
// that fit and those that overflow only at the denominator.
struct Tally {
  uint64_t fitted = 0;
  uint64_t numeratorOnly = 0;  // false after writing num
};

::testing::AssertionResult SameState(const FractionData& x,
                                     const FractionData& y, bool subtract,
                                     Tally& tally) {
  constexpr FractionData kUntouched = {0x5a5a5a5a, -0x5a5a5a5b};
  FractionData expected = kUntouched;
  FractionData got = kUntouched;
  const bool expectedAnswer = OldCombine(expected, x, y, subtract);
  const bool answer =
      subtract ? FractionSubtract(got, x, y) : FractionAdd(got, x, y);
  if (answer != expectedAnswer ||
      std::memcmp(&got, &expected, sizeof got) != 0) {
    return ::testing::AssertionFailure()
           << Show(x) << (subtract ? " - " : " + ") << Show(y) << ": answered "
           << answer << " with " << Show(got) << ", the steps answer "
           << expectedAnswer << " with " << Show(expected);
  }
  tally.fitted += answer ? 1 : 0;
  tally.numeratorOnly += !answer && got.num != kUntouched.num ? 1 : 0;
  return ::testing::AssertionSuccess();
}

TEST(SumEquivalenceTest, EverySmallPair) {
  std::vector<FractionData> values;
  for (int32_t num = -12; num <= 12; ++num) {
    for (int32_t den = 0; den <= 12; ++den) {
      values.push_back({num, den});
    }
    values.push_back({num, INT32_MIN});
  }
  values.push_back({INT32_MIN, 1});
  values.push_back({kMax, 1});
  values.push_back({-kMax, 12});
  Tally tally;
  for (const FractionData& x : values) {
    for (const FractionData& y : values) {
      for (const bool subtract : {false, true}) {
        ASSERT_TRUE(SameState(x, y, subtract, tally));
      }
    }
  }
  EXPECT_GT(tally.fitted, values.size() * values.size());
}

class Operands {
 public:
  explicit Operands(uint64_t seed) : rng_(seed) {}

  // Two operands whose common denominator lies near 2^31 - 1: g a and g b,
  // with a b g close to it, and numerators small enough for every product
  // before the denominator's to fit.
  void NearTopDenominator(FractionData& x, FractionData& y) {
    const uint32_t g = Uniform(1, 64);
    const auto root = static_cast<uint32_t>(std::sqrt(kMax / double(g)));
    const uint32_t a = Uniform(root - root / 8, root + root / 8);
    const uint32_t b = static_cast<uint32_t>(kMax) / g / a + Uniform(0, 3) - 1;
    x = {Signed(Uniform(0, 2000)), static_cast<int32_t>(g * a)};
    y = {Signed(Uniform(0, 2000)), static_cast<int32_t>(g * b)};
  }

  FractionData Next() {
    const uint32_t kind = Uniform(0, 9);
    FractionData f{};
    if (kind < 3) {  // small, often sharing factors with the other operand
      f = {Signed(Uniform(0, 300)), static_cast<int32_t>(Uniform(1, 300))};
    } else if (kind < 5) {  // a multiple k of a small pair: not reduced
      const auto k = static_cast<int32_t>(Smooth());
      f = {Signed(Uniform(0, 60)) * k,
           static_cast<int32_t>(Uniform(1, 60)) * k};
    } else if (kind < 7) {  // denominators rich in common factors, near the top
      const uint32_t d = Smooth();
      const uint32_t top = static_cast<uint32_t>(kMax) / d;
      f = {Signed(Uniform(0, kMax)),
           static_cast<int32_t>(d * Uniform(top > 64 ? top - 64 : 1, top))};
    } else if (kind < 8) {  // near a boundary
      static constexpr int64_t kNear[] = {1,       2,       46340,     46341,
                                          1 << 15, 1 << 16, 1LL << 30, kMax};
      const int64_t v = kNear[Uniform(0, std::size(kNear) - 1)];
      f = {Signed(static_cast<uint32_t>(v - Uniform(0, 2))),
           static_cast<int32_t>(kNear[Uniform(0, std::size(kNear) - 1)] -
                                Uniform(0, 1))};
    } else {  // anything
      f = {Signed(Uniform(0, kMax)), static_cast<int32_t>(Uniform(1, kMax))};
    }
    const uint32_t odd = Uniform(0, 199);
    if (odd == 0) {
      f.den = 0;
    } else if (odd == 1) {
      f.den = INT32_MIN;
    } else if (odd == 2) {
      f.num = INT32_MIN;
    }
    return f;
  }

 private:
  uint32_t Uniform(uint64_t lo, uint64_t hi) {
    return static_cast<uint32_t>(
        std::uniform_int_distribution<uint64_t>(lo, hi)(rng_));
  }
  int32_t Signed(uint32_t magnitude) {
    const auto v = static_cast<int32_t>(magnitude);
    return Uniform(0, 1) == 0 ? v : -v;
  }
  // A product of small primes, up to about 2^20.
  uint32_t Smooth() {
    static constexpr uint32_t kPrimes[] = {2, 2, 2, 3, 3, 5, 7, 11, 13, 31};
    uint32_t v = 1;
    for (uint32_t i = Uniform(0, 6); i > 0 && v < (1u << 16); --i) {
      v *= kPrimes[Uniform(0, std::size(kPrimes) - 1)];
    }
    return v << Uniform(0, 4);
  }
  std::mt19937_64 rng_;
};

TEST(SumEquivalenceTest, MillionsOfSeededPairs) {
  constexpr int kPairs = 8000000;
  Operands gen(20261223);
  Tally tally;
  for (int i = 0; i < kPairs; ++i) {
    FractionData x = gen.Next();
    FractionData y = gen.Next();
    if (i % 4 == 0) {
      y.den = x.den;  // one denominator: g is all of it
    } else if (i % 4 == 1) {
      gen.NearTopDenominator(x, y);
    }
    for (const bool subtract : {false, true}) {
      ASSERT_TRUE(SameState(x, y, subtract, tally));
    }
  }
  // Both answers, and the failures after the numerator, are reached often.
  EXPECT_GT(tally.fitted, uint64_t{kPairs} / 4);
  EXPECT_LT(tally.fitted, uint64_t{kPairs} * 2 - kPairs / 4);
  EXPECT_GT(tally.numeratorOnly, uint64_t{kPairs} / 100);
}

}  // namespace
