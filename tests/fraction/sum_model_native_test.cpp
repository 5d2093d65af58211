// FractionAdd and FractionSubtract against the exact model of their steps
// (exact_model.h) on the operands of the equivalence test: unreduced pairs,
// shared large factors and common denominators near 2^31 - 1, where the
// divisor of the new numerator decides whether the denominator fits. On
// each pair: the same answer as the model, the model's fields on true, and
// on false the numerator written exactly where the model's steps write it.
#include <gtest/gtest.h>

#include <cstdint>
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

TEST(SumModelTest, AgreesWithTheExactSteps) {
  constexpr int kPairs = 2000000;
  constexpr FractionData kUntouched = {0x5a5a5a5a, -0x5a5a5a5b};
  SumOperands gen(7);
  int denominatorFailures = 0;
  for (int i = 0; i < kPairs; ++i) {
    FractionData x = gen.Next();
    FractionData y = gen.Next();
    if (i % 2 == 0) {
      gen.NearTopDenominator(x, y);
    }
    for (const bool subtract : {false, true}) {
      FractionData r = kUntouched;
      const bool ok =
          subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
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
  }
  EXPECT_GT(denominatorFailures, kPairs / 100);
}

}  // namespace
