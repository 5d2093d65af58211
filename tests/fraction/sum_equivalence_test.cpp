// FractionAdd and FractionSubtract against the reference steps: reduce the
// denominators, guard the two products and the sum, reduce the new numerator
// with g, then xd, then yd (three reductions), guard the two products of the
// denominator, with the guards as they were (a 64-bit product first, the
// logarithm test for the rest). The library finds the same divisor in fewer
// remainders, and small operands take a path of their own with the divisors
// from tables; on every pair the two must leave the result in the same
// state (every byte, also after a false answer) and answer alike.
//
// Pairs: every small fraction against every other (denominators 0 to 12 and
// -2^31 included); every pair of denominators of the small path and just
// beyond it, with numerators at and beyond its bounds; then millions of
// seeded pairs: in and out of lowest terms, sharing large factors, near
// 2^31 - 1 in every field and in the common denominator, with zero and
// -2^31 now and then.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fraction/arithmetic.h"
#include "sum_operands.h"
#include "tests/support/guard_reference.h"

using sum_operands::SumOperands;

namespace {

using namespace fraction;

constexpr int32_t kMax = INT32_MAX;

bool OldProductFits(int32_t a, int32_t b) {
  const int64_t p = static_cast<int64_t>(a) * b;
  if (p >= -int64_t{kMax} && p <= kMax) {
    return true;
  }
  return ProductFitsByLogarithm(a, b);
}

bool OldSumFits(int64_t v) { return v >= -int64_t{kMax} && v <= kMax; }

// The sum or difference by the reference steps, with three reductions.
bool StepsWithThreeReductions(FractionData& result, const FractionData& x,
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
  const bool expectedAnswer =
      StepsWithThreeReductions(expected, x, y, subtract);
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

// The small path's domain (denominators 1 to 127, numerators of magnitude
// below 2^16) and its edges: every pair of denominators from 0 to 129, with
// numerators in and out of lowest terms, at the bounds and just past them;
// each pair also against the general steps alone.
TEST(SumEquivalenceTest, EveryDenominatorPairOfTheSmallPath) {
  constexpr int32_t kBound = kSmallNumeratorBound;
  const int32_t numerators[] = {0,       1,          -1,          2,
                                6,       -35,        127,         128,
                                -4096,   kBound - 1, -kBound + 1, kBound,
                                -kBound, kBound + 1, 30030,       -27720};
  Tally tally;
  uint64_t small = 0;
  for (int32_t xd = 0; xd <= 129; ++xd) {
    for (int32_t yd = 0; yd <= 129; ++yd) {
      for (const int32_t xn : numerators) {
        const int32_t yn =
            numerators[static_cast<size_t>(xd + yd) % std::size(numerators)];
        const FractionData x{xn, xd};
        const FractionData y{yn, yd};
        small += SmallSumOperands(x, y) ? 1 : 0;
        for (const bool subtract : {false, true}) {
          ASSERT_TRUE(SameState(x, y, subtract, tally));
          FractionData general{};
          FractionData got{};
          const bool generalAnswer = CombineSteps(general, x, y, subtract);
          const bool answer =
              subtract ? FractionSubtract(got, x, y) : FractionAdd(got, x, y);
          ASSERT_EQ(answer, generalAnswer) << Show(x) << ", " << Show(y);
          ASSERT_EQ(std::memcmp(&got, &general, sizeof got), 0)
              << Show(x) << ", " << Show(y) << ": " << Show(got) << " and "
              << Show(general);
        }
      }
    }
  }
  // Most of these pairs take the small path, and some do not.
  EXPECT_GT(small, uint64_t{127} * 127 * 8);
  EXPECT_LT(small, uint64_t{130} * 130 * std::size(numerators));
}

// Random small operands, the pairs that programs meet most.
TEST(SumEquivalenceTest, MillionsOfSmallPairs) {
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int32_t> num(-kSmallNumeratorBound,
                                             kSmallNumeratorBound);
  std::uniform_int_distribution<int32_t> tiny(-200, 200);
  std::uniform_int_distribution<int32_t> den(1, 128);
  Tally tally;
  for (int i = 0; i < 2000000; ++i) {
    const bool wide = (i & 1) != 0;
    const FractionData x{wide ? num(rng) : tiny(rng), den(rng)};
    const FractionData y{wide ? num(rng) : tiny(rng), den(rng)};
    for (const bool subtract : {false, true}) {
      ASSERT_TRUE(SameState(x, y, subtract, tally));
    }
  }
  EXPECT_EQ(tally.fitted, uint64_t{4000000});
}

// Fields of a few digits, which the general steps take with the three
// divisors of the operands in one loop while every field is below 2^16, and
// one by one from there: both sides of that bound in every field, operands
// in and out of lowest terms (multiples k of a reduced pair), zero
// numerators, a common factor of the denominators from 1 to all of them,
// and sums that overflow in the numerator and in the denominator.
TEST(SumEquivalenceTest, FieldsOfAFewDigits) {
  std::mt19937 rng(20270104);
  auto in = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  auto field = [&](int32_t lo) {
    switch (in(0, 5)) {
      case 0:
        return in(65536 - 40, 65536 + 40);  // at the bound
      case 1:
        return in(lo, 300);
      case 2:
        return in(lo, 1 << 17);
      default:
        return in(lo, 65535);
    }
  };
  Tally tally;
  uint64_t narrow = 0;
  for (int i = 0; i < 3000000; ++i) {
    const int32_t common = in(0, 3) == 0 ? in(1, 400) : 1;
    const int32_t k = in(0, 4) == 0 ? in(2, 30) : 1;  // not in lowest terms
    FractionData x{field(0) * (in(0, 1) == 0 ? 1 : -1), field(1)};
    FractionData y{field(0) * (in(0, 1) == 0 ? 1 : -1), field(1)};
    if (in(0, 9) == 0) {
      x.num = 0;
    }
    if (common > 1 && x.den <= kMax / common && y.den <= kMax / common) {
      x.den *= common;
      y.den *= common;
    }
    if (k > 1 && x.num <= kMax / k && x.num >= -kMax / k && x.den <= kMax / k) {
      x.num *= k;
      x.den *= k;
    }
    narrow += (x.den | y.den | std::abs(x.num) | std::abs(y.num)) < 65536;
    for (const bool subtract : {false, true}) {
      ASSERT_TRUE(SameState(x, y, subtract, tally));
    }
  }
  EXPECT_GT(narrow, 500000u);
  EXPECT_GT(tally.fitted, 1000000u);
  EXPECT_GT(tally.numeratorOnly, 1000u);
}

TEST(SumEquivalenceTest, MillionsOfSeededPairs) {
  constexpr int kPairs = 8000000;
  SumOperands gen(20261223);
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

// Chains, as a program makes them: each result is an operand of the next
// sum or difference, first or second, beside a term of any kind — the
// previous result itself, a multiple k of it (the same value, not in lowest
// terms), the negation that cancels it (leaving 0 over a wide denominator,
// which then goes on), or a fresh operand. The last result is the one the
// general steps may take as known to be in lowest terms; every step still
// gives the reference steps' state.
TEST(SumEquivalenceTest, ChainsOfResults) {
  std::mt19937 rng(20270104);
  auto in = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  SumOperands gen(20270105);
  Tally tally;
  FractionData total{1, 70001};
  FractionData previous = total;
  for (int i = 0; i < 1000000; ++i) {
    FractionData term{};
    switch (in(0, 7)) {
      case 0:
        term = total;
        break;
      case 1: {
        const int32_t k = in(2, 12);
        term = total;
        if (total.num <= kMax / k && total.num >= -kMax / k &&
            total.den <= kMax / k) {
          term = {total.num * k, total.den * k};
        }
        break;
      }
      case 2:
        term = {-total.num, total.den};
        break;
      case 3:
        term = previous;  // no longer the last result
        break;
      case 4:
        term = {in(-9, 9), in(1, 60)};
        break;
      default:
        term = gen.Next();
        break;
    }
    const bool subtract = in(0, 1) == 0;
    const bool first = in(0, 3) != 0;
    const FractionData& x = first ? total : term;
    const FractionData& y = first ? term : total;
    ASSERT_TRUE(SameState(x, y, subtract, tally)) << "step " << i;
    FractionData next{};
    const bool fits =
        subtract ? FractionSubtract(next, x, y) : FractionAdd(next, x, y);
    previous = total;
    if (fits && next.den > 0) {
      total = next;
    } else {
      total = {in(-kMax, kMax), in(65536, kMax)};
    }
  }
  EXPECT_GT(tally.fitted, 300000u);
}

}  // namespace
