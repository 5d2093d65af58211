// FractionAdd and FractionSubtract against the exact model of their steps
// (exact_model.h) on the operands of the equivalence test: unreduced pairs,
// shared large factors and common denominators near 2^31 - 1, where the
// divisor of the new numerator decides whether the denominator fits. On
// each pair: the same answer as the model, the model's fields on true, and
// on false the numerator written exactly where the model's steps write it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "fraction/arithmetic.h"
#include "sum_operands.h"
#include "tests/support/exact_model.h"

namespace {

using namespace fraction;

using exact::Expected;
using exact::i128;
using sum_operands::SumOperands;

std::string Show(const FractionData& f) {
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

// One pair against the model: the same answer; the model's fields on true;
// on false the numerator written exactly where the model's steps write it.
// Counts the failures at the denominator.
void ExpectAgreesWithModel(const FractionData& x, const FractionData& y,
                           bool subtract, int& denominatorFailures) {
  constexpr FractionData kUntouched = {0x5a5a5a5a, -0x5a5a5a5b};
  FractionData r = kUntouched;
  const bool ok = subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
  const Expected e = exact::ModelCombine(x, y, subtract);
  ASSERT_EQ(ok, e.fits) << Show(x) << (subtract ? " - " : " + ") << Show(y);
  if (ok) {
    ASSERT_EQ(i128{r.num}, e.num) << Show(x) << " , " << Show(y);
    ASSERT_EQ(i128{r.den}, e.den) << Show(x) << " , " << Show(y);
  } else if (e.numWritten) {
    // Every step before the denominator's guards passed.
    ASSERT_EQ(i128{r.num}, e.num) << Show(x) << " , " << Show(y);
    ASSERT_EQ(r.den, kUntouched.den) << Show(x) << " , " << Show(y);
    ++denominatorFailures;
  } else {
    ASSERT_EQ(r.num, kUntouched.num) << Show(x) << " , " << Show(y);
    ASSERT_EQ(r.den, kUntouched.den) << Show(x) << " , " << Show(y);
  }
}

// Fields of a few digits on both sides of 2^16, where the general steps
// change how they find the operands' divisors: in and out of lowest terms,
// zero numerators, shared factors of the denominators.
TEST(SumModelTest, FieldsOfAFewDigitsAgreeWithTheExactSteps) {
  std::mt19937 rng(20270105);
  auto in = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  auto field = [&](int32_t lo) {
    return in(0, 3) == 0 ? in(65536 - 40, 65536 + 40) : in(lo, 65535);
  };
  int atDenominator = 0;
  for (int i = 0; i < 1000000; ++i) {
    const int32_t k = in(0, 4) == 0 ? in(2, 9) : 1;
    const int32_t common = in(0, 2) == 0 ? in(2, 300) : 1;
    FractionData x{(in(0, 9) == 0 ? 0 : field(0)) * (in(0, 1) ? 1 : -1),
                   field(1) * common};
    FractionData y{field(0) * (in(0, 1) ? 1 : -1), field(1) * common};
    x.num *= k;
    x.den *= k;
    for (const bool subtract : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectAgreesWithModel(x, y, subtract, atDenominator));
    }
  }
  EXPECT_GT(atDenominator, 1000);
}

TEST(SumModelTest, AgreesWithTheExactSteps) {
  constexpr int kPairs = 2000000;
  SumOperands gen(7);
  int denominatorFailures = 0;
  for (int i = 0; i < kPairs; ++i) {
    FractionData x = gen.Next();
    FractionData y = gen.Next();
    if (i % 2 == 0) {
      gen.NearTopDenominator(x, y);
    }
    for (const bool subtract : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectAgreesWithModel(x, y, subtract, denominatorFailures));
    }
  }
  EXPECT_GT(denominatorFailures, kPairs / 100);
}

}  // namespace
