// Operators and global functions of Fraction as the host calls them: each
// result is a new Fraction, the operands stay as they were, a failure raises
// its exception and hands back the first argument, and a null operand has a
// fixed answer that never raises.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/quillon_rows.h"

namespace {

using standin::kNull;
using support::Frac;
using support::Object;
using support::QuillonTest;
using namespace quillon_rows;  // rows and exception classes by name

// The two ends of int32_t are not symmetric: -kMax is representable, but -kMin is 2^31 and is not.
// Many overflow cases below sit on that one-step difference.
constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

// These share one call shape, a Fraction receiver and a Fraction argument, so a test can loop over
// them with the same operands.
const char* const kFractionOperators[] = {kAdd, kSubtract, kMultiply, kDivide};
// Here the shape is a Fraction receiver and an Integer argument. In the Right forms the Integer is
// the left operand although the Fraction is still the receiver. kPower fits the shape but answers
// a null receiver differently, so a loop over null operands has to skip it.
const char* const kIntegerOperators[] = {
    kAddInteger,    kAddRight,        kSubtractInteger,
    kSubtractRight, kMultiplyInteger, kMultiplyRight,
    kDivideInteger, kDivideRight,     kPower};

using support::Raised;
using support::TakeRaisedNames;

// A new Fraction holding value, or the named exception with the first
// argument handed back.
struct Outcome {
  // Compared only when raised is null; Raises fills it with 0/0, which no check reads.
  Frac value;
  // Null means the call must succeed; otherwise the one exception name that must have been raised.
  const char* raised;
};
Outcome Gives(Frac value) { return {value, nullptr}; }
Outcome Raises(const char* exception) { return {{0, 0}, exception}; }

// Lets a whole Outcome be streamed into a trace message. The early return keeps the unused 0/0 of
// a raising case out of the text.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (o.raised != nullptr) {
    return os << "raises " << o.raised;
  }
  return os << "gives " << o.value;
}

// Each Check helper builds operands with Raw, makes the call, passes the result to ExpectOutcome
// and then rereads the operands. Raw matters because the tables need zero denominators, unreduced
// pairs and -2^31 stored as written, whereas Make goes through a constructor that may change the
// pair.
class FractionOperatorTest : public QuillonTest {
 protected:
  // Checks what a handler returned against the outcome: a new object (not
  // one of the operands) or, after the raise, the first argument.
  void ExpectOutcome(Object result, Object first, Object other,
                     const Outcome& want) {
    // Taking the names also empties the host's record. That lets this helper run twice in one
    // test, as the power cases do, and still demand exactly one name each time.
    const Raised raised = TakeRaisedNames(host());
    if (want.raised != nullptr) {
      EXPECT_EQ(raised, Raised{want.raised});
      EXPECT_EQ(result, first);
      return;
    }
    // A success must leave no exception behind, even if the returned value is right.
    EXPECT_EQ(raised, Raised{});
    // An ASSERT, because Read below needs an object. It leaves only this helper, so the calling
    // test goes on with its next case.
    ASSERT_NE(result, kNull);
    EXPECT_NE(result, first);
    // Callers with no second object pass kNull for other, and then this only repeats the null
    // check.
    EXPECT_NE(result, other);
    EXPECT_EQ(Read(result), want.value);
  }

  // An operator with a Fraction operand, both stored exactly as given.
  void CheckFractionOperator(const char* declaration, Frac self, Frac y,
                             const Outcome& want) {
    // The comparisons happen in a shared helper, so without this trace a failure would not say
    // which table row caused it.
    SCOPED_TRACE(::testing::Message()
                 << self << " " << declaration << " " << y << ": " << want);
    Object s = Raw(self.num, self.den);
    Object o = Raw(y.num, y.den);
    ExpectOutcome(host().Call<Object>(kClass, declaration, s, o), s, o, want);
    // Read after the call, so an operator that computed its result in place in an operand is
    // caught even when the result is right.
    EXPECT_EQ(Read(s), self);
    EXPECT_EQ(Read(o), y);
  }

  void CheckIntegerOperator(const char* declaration, Frac self, int32_t v,
                            const Outcome& want) {
    SCOPED_TRACE(::testing::Message()
                 << self << " " << declaration << " " << v << ": " << want);
    Object s = Raw(self.num, self.den);
    // The Integer is no object, so there is no second operand the result could be confused with.
    ExpectOutcome(host().Call<Object>(kClass, declaration, s, v), s, kNull,
                  want);
    EXPECT_EQ(Read(s), self);
  }

  // A global function of one Fraction.
  void CheckGlobal(const char* declaration, Frac x, const Outcome& want) {
    SCOPED_TRACE(::testing::Message()
                 << declaration << " of " << x << ": " << want);
    Object o = Raw(x.num, x.den);
    ExpectOutcome(host().CallGlobal<Object>(declaration, o), o, kNull, want);
    EXPECT_EQ(Read(o), x);
  }
};

// ---- Arithmetic with a Fraction operand -------------------------------------

struct FractionCase {
  const char* declaration;
  // The receiver, which is the left operand for all four operators.
  Frac self;
  Frac y;
  Outcome want;
};

// Results are reduced but a zero keeps its denominator: 1/6 + 1/10 is 16/60 and gives 4/15, while
// 1/2 - 1/2 gives 0/2. Overflow concerns intermediates too: 1073741824 - 3/2 is 2147483645/2,
// which would fit, but bringing 2^30 over 2 needs 2^31. For the denominators, 46341 * 46343 is
// 2147580963, above kMax. A divisor counts as zero by its numerator alone, so 1/0 is accepted as a
// divisor and 0/0 is not.
TEST_F(FractionOperatorTest, WithAFraction) {
  const FractionCase cases[] = {
      {kAdd, {1, 2}, {1, 3}, Gives({5, 6})},
      {kAdd, {1, 6}, {1, 10}, Gives({4, 15})},
      {kAdd, {1, 2}, {-1, 2}, Gives({0, 2})},
      {kAdd, {1, 0}, {1, 2}, Gives({1, 0})},
      {kAdd, {1073741824, 1}, {-3, 2}, Raises(kOverflow)},
      {kAdd, {1, 46341}, {1, 46343}, Raises(kOverflow)},  // at the den
      {kSubtract, {1, 2}, {1, 3}, Gives({1, 6})},
      {kSubtract, {1, 6}, {1, 6}, Gives({0, 6})},
      {kSubtract, {kMax, 1}, {-1, 1}, Raises(kOverflow)},
      {kMultiply, {0, 1}, {3, 4}, Gives({0, 4})},
      {kMultiply, {2, 3}, {9, 4}, Gives({3, 2})},
      {kMultiply, {46341, 1}, {46341, 1}, Raises(kOverflow)},
      {kMultiply, {kMin, 1}, {1, 1}, Raises(kOverflow)},
      {kDivide, {2, 3}, {-4, 9}, Gives({-3, 2})},
      {kDivide, {0, 1}, {3, 4}, Gives({0, 3})},
      {kDivide, {1, 2}, {1, 0}, Gives({0, 2})},
      {kDivide, {1, 2}, {0, 5}, Raises(kDivideByZero)},
      {kDivide, {1, 2}, {0, 0}, Raises(kDivideByZero)},
      {kDivide, {46341, 1}, {1, 46341}, Raises(kOverflow)},
  };
  for (const FractionCase& c : cases) {
    CheckFractionOperator(c.declaration, c.self, c.y, c.want);
  }
}

// Receiver and argument are the same object here, so a handler that wrote to one operand before it
// had read the other would show up. 1/2 + 1/2 must give 1/1 and leave the shared operand at 1/2.
TEST_F(FractionOperatorTest, SameObjectOnBothSides) {
  Object a = Make(1, 2);
  EXPECT_EQ(Read(host().Call<Object>(kClass, kAdd, a, a)), (Frac{1, 1}));
  EXPECT_EQ(Read(host().Call<Object>(kClass, kSubtract, a, a)), (Frac{0, 2}));
  EXPECT_EQ(Read(host().Call<Object>(kClass, kDivide, a, a)), (Frac{1, 1}));
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, a, a), 0);
  EXPECT_EQ(Read(a), (Frac{1, 2}));
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// ---- Arithmetic with an Integer operand -------------------------------------

struct IntegerCase {
  const char* declaration;
  // The receiver; for the Right forms it is the right operand, so kSubtractRight with 1/2 and 3
  // expects 5/2.
  Frac self;
  int32_t v;
  Outcome want;
};

// -2^31 counts as overflow even where it would fit: -kMax - 1 raises. Subtracting kMin from 0
// needs +2^31 and raises as well. 65536 * 32768 is exactly 2^31, one above kMax, and is tried as a
// numerator and as a denominator. In kDivideRight the Fraction is the divisor, so 0 / (3/4) gives
// 0/3, but 0 / (0/7) raises although the dividend is zero too.
TEST_F(FractionOperatorTest, WithAnInteger) {
  const IntegerCase cases[] = {
      {kAddInteger, {1, 2}, 3, Gives({7, 2})},
      {kAddInteger, {kMax, 1}, 1, Raises(kOverflow)},
      {kAddInteger, {1, 2}, kMin, Raises(kOverflow)},
      {kAddRight, {1, 2}, 3, Gives({7, 2})},  // 3 + 1/2
      {kAddRight, {1, 2}, -1, Gives({-1, 2})},
      {kSubtractInteger, {1, 2}, 3, Gives({-5, 2})},
      {kSubtractInteger, {-kMax, 1}, 1, Raises(kOverflow)},
      {kSubtractInteger, {0, 1}, kMin, Raises(kOverflow)},
      {kSubtractRight, {1, 2}, 3, Gives({5, 2})},  // 3 - 1/2
      {kSubtractRight, {1, 2}, 0, Gives({-1, 2})},
      {kSubtractRight, {kMax, 1}, -2, Raises(kOverflow)},
      {kMultiplyInteger, {2, 3}, 3, Gives({2, 1})},
      {kMultiplyInteger, {1, 2}, 0, Gives({0, 2})},
      {kMultiplyInteger, {65536, 1}, 32768, Raises(kOverflow)},
      {kMultiplyRight, {2, 3}, 3, Gives({2, 1})},  // 3 * 2/3
      {kMultiplyRight, {65536, 1}, 32768, Raises(kOverflow)},
      {kDivideInteger, {1, 2}, 3, Gives({1, 6})},
      {kDivideInteger, {1, 2}, -2, Gives({-1, 4})},
      {kDivideInteger, {1, 2}, 0, Raises(kDivideByZero)},
      {kDivideInteger, {1, 65536}, 32768, Raises(kOverflow)},
      {kDivideRight, {1, 2}, 3, Gives({6, 1})},  // 3 / (1/2)
      {kDivideRight, {-1, 2}, 3, Gives({-6, 1})},
      {kDivideRight, {3, 4}, 0, Gives({0, 3})},
      {kDivideRight, {0, 1}, 3, Raises(kDivideByZero)},
      {kDivideRight, {0, 7}, 0, Raises(kDivideByZero)},
      {kDivideRight, {1, 32768}, 65536, Raises(kOverflow)},
  };
  for (const IntegerCase& c : cases) {
    CheckIntegerOperator(c.declaration, c.self, c.v, c.want);
  }
}

// ---- Negation, Abs and Sqr --------------------------------------------------

struct UnaryCase {
  Frac x;
  Outcome want;
};

// 1/-2^31 raises because the sign would have to move out of the denominator, and 2^31 has no
// int32_t. A zero denominator is no error here: 5/0 becomes -5/0.
TEST_F(FractionOperatorTest, Negate) {
  const UnaryCase cases[] = {
      {{2, 4}, Gives({-2, 4})},  // nothing is reduced
      {{-2, 4}, Gives({2, 4})},
      {{0, 3}, Gives({0, 3})},
      {{5, 0}, Gives({-5, 0})},
      {{kMax, 1}, Gives({-kMax, 1})},
      {{1, kMin}, Raises(kOverflow)},
      {{kMin, 1}, Raises(kOverflow)},  // 2^31 does not fit
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "-(" << c.x << "): " << c.want);
    Object s = Raw(c.x.num, c.x.den);
    ExpectOutcome(host().Call<Object>(kClass, kNegate, s), s, kNull, c.want);
    EXPECT_EQ(Read(s), c.x);
  }
}

// A value that is already positive must still come back as a new object, since ExpectOutcome
// rejects the operand itself. Like negation, Abs does not reduce: -6/4 gives 6/4.
TEST_F(FractionOperatorTest, Abs) {
  const UnaryCase cases[] = {
      {{-3, 4}, Gives({3, 4})},       {{3, 4}, Gives({3, 4})},
      {{-6, 4}, Gives({6, 4})},       {{-2, 0}, Gives({2, 0})},
      {{0, 5}, Gives({0, 5})},        {{-kMax, 1}, Gives({kMax, 1})},
      {{kMin, 3}, Raises(kOverflow)},
  };
  for (const UnaryCase& c : cases) {
    CheckGlobal(kAbs, c.x, c.want);
  }
}

// 46340 is the largest integer whose square fits: 46340 * 46340 is 2147395600, while 46341 * 46341
// is 2147488281. Either half of the pair can overflow. The result is not reduced, so 6/4 gives
// 36/16, unlike kMultiply, which turns 2/3 * 9/4 into 3/2.
TEST_F(FractionOperatorTest, Sqr) {
  const UnaryCase cases[] = {
      {{46341, 1}, Raises(kOverflow)},
      {{1, 46341}, Raises(kOverflow)},
      {{-2, 3}, Gives({4, 9})},
      {{4, 9}, Gives({16, 81})},
      {{6, 4}, Gives({36, 16})},
      {{46340, 46339}, Gives({2147395600, 2147302921})},
      {{kMin, 1}, Raises(kOverflow)},
  };
  for (const UnaryCase& c : cases) {
    CheckGlobal(kSqr, c.x, c.want);
  }
}

// ---- Power: the operator and Pow alike --------------------------------------

struct PowerCase {
  Frac base;
  int32_t n;
  Outcome want;
};

// A zero numerator is decided by the exponent alone: 0 raises kBadArgument, a negative one
// kDivideByZero, and a positive one gives 0/1 whatever the denominator. Any other base to the
// power 0 is 1/1, even 3/0. A negative exponent swaps the pair and keeps the sign in the
// numerator, so (-2/3)^-3 is -27/8. The exponent kMin cannot be negated in 32 bits, yet -1 to that
// even power must give 1. 3^20 is 3486784401, so the overflow there is in the denominator.
TEST_F(FractionOperatorTest, PowerAndPow) {
  const PowerCase cases[] = {
      {{0, 5}, 0, Raises(kBadArgument)},
      {{0, 0}, 0, Raises(kBadArgument)},
      {{0, 5}, -1, Raises(kDivideByZero)},
      {{0, 5}, kMin, Raises(kDivideByZero)},
      {{0, 5}, 3, Gives({0, 1})},
      {{0, 0}, 2, Gives({0, 1})},
      {{2, 3}, 0, Gives({1, 1})},
      {{3, 0}, 0, Gives({1, 1})},
      {{kMin, 1}, 0, Gives({1, 1})},
      {{2, 3}, 3, Gives({8, 27})},
      {{2, 3}, -2, Gives({9, 4})},
      {{-2, 3}, -3, Gives({-27, 8})},
      {{6, 4}, 2, Gives({36, 16})},
      {{-1, 1}, kMin, Gives({1, 1})},
      {{-1, 1}, kMax, Gives({-1, 1})},
      {{2, 1}, 30, Gives({1073741824, 1})},
      {{2, 1}, 31, Raises(kOverflow)},
      {{2, 1}, kMin, Raises(kOverflow)},
      {{1, 3}, 20, Raises(kOverflow)},
      {{kMin, 1}, 1, Raises(kOverflow)},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.base << " ^ " << c.n << ": " << c.want);
    Object b = Raw(c.base.num, c.base.den);
    // Operator and global function get the same object and the same expected outcome, so any
    // difference between them fails. The second call also relies on the first leaving b unchanged.
    ExpectOutcome(host().Call<Object>(kClass, kPower, b, c.n), b, kNull,
                  c.want);
    ExpectOutcome(host().CallGlobal<Object>(kPow, b, c.n), b, kNull, c.want);
    EXPECT_EQ(Read(b), c.base);
  }
}

// ---- Comparison and conversion ----------------------------------------------

struct CompareCase {
  Frac self, x;
  // The exact answer, -1, 0 or 1, for self against x; a result of the right sign but another size
  // would fail.
  int32_t sign;
};

// Order must be right even where subtracting the fractions would overflow. With kMax/(kMax - 1)
// against (kMax - 1)/(kMax - 2), the cross products differ by just 1, so the answer -1 leaves no
// room for rounding or wrapped products.
TEST_F(FractionOperatorTest, CompareWithAFraction) {
  const CompareCase cases[] = {
      {{1, 2}, {2, 4}, 0},
      {{0, 1}, {0, 6}, 0},
      {{1, 3}, {1, 2}, -1},
      {{1, 2}, {1, 3}, 1},
      {{-1, 2}, {1, 2}, -1},
      // The difference does not fit, before or at its denominator.
      {{kMax, kMax - 1}, {kMax - 1, kMax - 2}, -1},
      {{kMax, 1}, {-kMax, 1}, 1},
      {{1, 46341}, {1, 46343}, 1},
      {{kMin, 1}, {kMax, 1}, -1},
  };
  for (const CompareCase& c : cases) {
    Object s = Raw(c.self.num, c.self.den);
    Object x = Raw(c.x.num, c.x.den);
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, s, x), c.sign)
        << c.self << " ? " << c.x;
    // Swapping the operands must flip the sign, which checks each row in both directions.
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, x, s), -c.sign)
        << c.x << " ? " << c.self;
    EXPECT_EQ(Read(s), c.self);
    EXPECT_EQ(Read(x), c.x);
  }
  // Checked once after the loop: no comparison may raise, including those whose difference does
  // not fit.
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// The Integer is the right operand throughout, so there is no swapped call to check. 6/2 against 3
// must be 0 without the stored pair being reduced, and 1/kMax against kMax involves a product near
// 2^62.
TEST_F(FractionOperatorTest, CompareWithAnInteger) {
  const struct {
    Frac self;
    int32_t x;
    int32_t sign;
  } cases[] = {
      {{1, 2}, 0, 1},       {{-1, 2}, 0, -1},      {{6, 2}, 3, 0},
      {{7, 2}, 4, -1},      {{kMax, 1}, -kMax, 1}, {{0, 1}, kMin, 1},
      {{kMin, 1}, kMin, 0}, {{1, kMax}, kMax, -1},
  };
  for (const auto& c : cases) {
    Object s = Raw(c.self.num, c.self.den);
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompareInteger, s, c.x), c.sign)
        << c.self << " ? " << c.x;
    EXPECT_EQ(Read(s), c.self);
  }
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// The finite cases are exactly representable as doubles, so plain equality is enough. Any zero
// denominator must give NaN, including 5/0, where an ordinary floating-point division would give
// infinity. A null operand gives 0.0 instead.
TEST_F(FractionOperatorTest, ConvToDouble) {
  auto convert = [&](int32_t num, int32_t den) {
    return host().CallGlobal<double>(kConvToDouble, Raw(num, den));
  };
  EXPECT_EQ(convert(1, 4), 0.25);
  EXPECT_EQ(convert(-1, 2), -0.5);
  EXPECT_EQ(convert(kMin, 1), -2147483648.0);
  EXPECT_TRUE(std::isnan(convert(5, 0)));
  EXPECT_TRUE(std::isnan(convert(0, 0)));
  EXPECT_EQ(host().CallGlobal<double>(kConvToDouble, kNull), 0.0);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// ---- Null operands: fixed answers, nothing raised ---------------------------

TEST_F(FractionOperatorTest, NullOperandsGiveANewZero) {
  // The fixed answer is 0/1, so a result that kept the denominator of the other operand, such as
  // 0/2, would fail.
  const Frac kZero{0, 1};
  for (const char* declaration : kFractionOperators) {
    SCOPED_TRACE(declaration);
    Object half = Make(1, 2);
    Object zero = Make(0, 5);  // a zero divisor too
    EXPECT_EQ(Read(host().Call<Object>(kClass, declaration, half, kNull)),
              kZero);
    EXPECT_EQ(Read(host().Call<Object>(kClass, declaration, kNull, half)),
              kZero);
    // The null check has to come before the divisor check: for kDivide this is null / (0/5), which
    // must give 0/1 and not raise kDivideByZero.
    EXPECT_EQ(Read(host().Call<Object>(kClass, declaration, kNull, zero)),
              kZero);
    EXPECT_EQ(Read(host().Call<Object>(kClass, declaration, kNull, kNull)),
              kZero);
    EXPECT_EQ(Read(half), (Frac{1, 2}));
  }
  for (const char* declaration : kIntegerOperators) {
    // This compares pointers, not text. It works because the array entry was initialised from this
    // same kPower. Power is left out because a null base gives null, not a new zero.
    if (declaration == kPower) {
      continue;
    }
    SCOPED_TRACE(declaration);
    // The 0 makes kDivideInteger meet a null receiver and a zero divisor together, and the null
    // still wins.
    for (const int32_t v : {0, 3}) {
      EXPECT_EQ(Read(host().Call<Object>(kClass, declaration, kNull, v)),
                kZero);
    }
  }
  EXPECT_EQ(Read(host().Call<Object>(kClass, kNegate, kNull)), kZero);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// These functions hand the null on instead of making a zero. The exponents 0 and -1 would raise
// for a zero base, so they show that null is not treated as zero. Comparisons answer 0, which a
// caller cannot tell from equality.
TEST_F(FractionOperatorTest, NullOperandsGiveNullOrZero) {
  for (const int32_t n : {0, -1, 2}) {
    EXPECT_EQ(host().Call<Object>(kClass, kPower, kNull, n), kNull);
    EXPECT_EQ(host().CallGlobal<Object>(kPow, kNull, n), kNull);
  }
  EXPECT_EQ(host().CallGlobal<Object>(kAbs, kNull), kNull);
  EXPECT_EQ(host().CallGlobal<Object>(kSqr, kNull), kNull);
  Object half = Make(1, 2);
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, kNull, half), 0);
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, half, kNull), 0);
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompareInteger, kNull, 5), 0);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// ---- A host that makes no objects -------------------------------------------
// Without PluginNewInstance there is neither a result nor an exception to
// hand over: every Fraction answer is null, nothing is raised, and nothing
// is written anywhere.

class FractionOperatorWithoutInstancesTest : public QuillonTest {
 protected:
  // Only the plug-in's way of making objects is removed. Make and Raw still work under this
  // fixture, so the tests have real operands to pass.
  standin::Settings Settings() override {
    standin::Settings s;
    s.missing = {"PluginNewInstance"};
    return s;
  }
};

TEST_F(FractionOperatorWithoutInstancesTest, AnswersNull) {
  Object half = Make(1, 2);
  Object zero = Make(0, 5);
  // The square of 46341 exceeds kMax, so this operand forces the overflow path in kMultiply and
  // kSqr.
  Object big = Make(46341, 1);
  // Results, overflows, divisions by zero and null operands alike.
  for (const char* declaration : kFractionOperators) {
    SCOPED_TRACE(declaration);
    EXPECT_EQ(host().Call<Object>(kClass, declaration, half, half), kNull);
    EXPECT_EQ(host().Call<Object>(kClass, declaration, half, kNull), kNull);
  }
  // With a complete host these two calls would raise and hand back the first argument. Here the
  // exception object cannot be made either, so the answer is null and not the operand.
  EXPECT_EQ(host().Call<Object>(kClass, kMultiply, big, big), kNull);
  EXPECT_EQ(host().Call<Object>(kClass, kDivide, half, zero), kNull);
  for (const char* declaration : kIntegerOperators) {
    SCOPED_TRACE(declaration);
    // The three values reach different paths: 0 is a zero divisor or exponent, 3 an ordinary
    // operand, and kMax an overflow, as in 1/2 + kMax, where kMax * 2 does not fit.
    for (const int32_t v : {0, 3, kMax}) {
      EXPECT_EQ(host().Call<Object>(kClass, declaration, half, v), kNull);
      EXPECT_EQ(host().Call<Object>(kClass, declaration, zero, v), kNull);
    }
  }
  // For a zero base these exponents stand for the bad argument, the division by zero and the plain
  // result 0/1. All three must end in null.
  for (const int32_t n : {0, -1, 2}) {
    EXPECT_EQ(host().CallGlobal<Object>(kPow, zero, n), kNull);
  }
  EXPECT_EQ(host().Call<Object>(kClass, kNegate, half), kNull);
  EXPECT_EQ(host().Call<Object>(kClass, kNegate, kNull), kNull);
  EXPECT_EQ(host().CallGlobal<Object>(kAbs, half), kNull);
  EXPECT_EQ(host().CallGlobal<Object>(kSqr, big), kNull);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
  // Rereading all three operands shows that no handler fell back to writing its result into one of
  // them.
  EXPECT_EQ(Read(half), (Frac{1, 2}));
  EXPECT_EQ(Read(zero), (Frac{0, 5}));
  EXPECT_EQ(Read(big), (Frac{46341, 1}));
  // Answers that are no objects still come.
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, half, zero), 1);
  // A double needs no new object, so the conversion gives its normal value here.
  EXPECT_EQ(host().CallGlobal<double>(kConvToDouble, half), 0.5);
}

}  // namespace
