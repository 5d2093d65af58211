// Fractions whose stored denominator is negative: the -2^31 that the pair
// constructor keeps (it negates num with it), and raw data with other
// negative denominators. Every Fraction an operator or a function hands back
// has a denominator of at least 0 and holds the exact value (or the call
// raises), and both comparisons order the stored values exactly.
//
// Expected values come from the exact rational in 64 bits (exact_model.h),
// whose every intermediate stays below 2^63 for the operands used here.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/exact_model.h"
#include "tests/support/quillon_rows.h"

namespace {

using standin::kNull;
using support::Frac;
using support::Object;
using support::QuillonTest;
using namespace quillon_rows;  // rows and exception classes by name

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

using support::Raised;
using support::TakeRaisedNames;

using exact::Rational;
using exact::Whole;

Rational ValueOf(Frac f) { return exact::ValueOf(f.num, f.den); }

// ---- Operands
// -----------------------------------------------------------------

// The pairs a constructor stores from a den of -2^31: num 1, -1, 2, -2^31
// and 0 over it. Fraction(-1, -2147483648) stores the first, whose value is
// -1/2^31.
const Frac kAtSmallest[] = {
    {1, kMin}, {-1, kMin}, {2, kMin}, {kMin, kMin}, {0, kMin}};

// What they meet: the same values, others of both signs, and raw data with
// another negative denominator (no constructor stores one; a hostile host
// can).
std::vector<Frac> Partners() {
  std::vector<Frac> p(std::begin(kAtSmallest), std::end(kAtSmallest));
  const Frac more[] = {{0, 1},  {1, 2},    {-1, 2}, {2, 2},   {4, 2},  {3, 1},
                       {-5, 7}, {kMax, 1}, {3, -4}, {-3, -4}, {1, -2}, {6, 4}};
  p.insert(p.end(), std::begin(more), std::end(more));
  return p;
}

const int32_t kIntegers[] = {0, 1, -1, 2, -2, 3, kMax, kMin};
const int32_t kExponents[] = {-2, -1, 0, 1, 2};

// ---- The checks
// -----------------------------------------------------------------

// What a call must do: the exact value, or (for a zero divisor or zero to a
// power of at most 0) the named exception. Overflow is always allowed: the
// guards speak of intermediates, and -2^31 makes every one that meets it
// overflow.
struct Want {
  Rational value;
  const char* raised;
};
Want Value(Rational q) { return {q, nullptr}; }
Want Raising(const char* exception) { return {{0, 1}, exception}; }

class NegativeDenominatorTest : public QuillonTest {
 protected:
  // Counts the results that came back (not raised), to show that the sweep
  // is no sweep of overflows.
  int delivered_ = 0;

  void Expect(Object result, Object first, const Want& want) {
    const Raised raised = TakeRaisedNames(host());
    if (want.raised != nullptr) {
      EXPECT_EQ(raised, Raised{want.raised});
      EXPECT_EQ(result, first);
      return;
    }
    if (raised == Raised{kOverflow}) {
      EXPECT_EQ(result, first);
      return;
    }
    ASSERT_EQ(raised, Raised{});
    ASSERT_NE(result, kNull);
    ASSERT_NE(result, first);
    const Frac r = Read(result);
    ASSERT_GT(r.den, 0) << "result " << r;
    EXPECT_EQ(ValueOf(r), want.value) << "result " << r;
    ++delivered_;
  }

  void Binary(const char* declaration, Frac x, Frac y, const Want& want) {
    SCOPED_TRACE(::testing::Message() << x << " " << declaration << " " << y);
    Object s = Raw(x.num, x.den);
    Object o = Raw(y.num, y.den);
    Expect(host().Call<Object>(kClass, declaration, s, o), s, want);
    EXPECT_EQ(Read(s), x);
    EXPECT_EQ(Read(o), y);
  }

  void WithInteger(const char* declaration, Frac x, int32_t v,
                   const Want& want) {
    SCOPED_TRACE(::testing::Message() << x << " " << declaration << " " << v);
    Object s = Raw(x.num, x.den);
    Expect(host().Call<Object>(kClass, declaration, s, v), s, want);
    EXPECT_EQ(Read(s), x);
  }

  void Global(const char* declaration, Frac x, const Want& want) {
    SCOPED_TRACE(::testing::Message() << declaration << " of " << x);
    Object o = Raw(x.num, x.den);
    Expect(host().CallGlobal<Object>(declaration, o), o, want);
    EXPECT_EQ(Read(o), x);
  }

  void Power(Frac x, int32_t n) {
    const Rational v = ValueOf(x);
    Want want = Value({1, 1});
    if (v.n == 0 && n == 0) {
      want = Raising(kBadArgument);
    } else if (v.n == 0 && n < 0) {
      want = Raising(kDivideByZero);
    } else {
      want = Value(PowerOf(v, n));
    }
    WithInteger(kPower, x, n, want);
    SCOPED_TRACE(::testing::Message() << "Pow(" << x << ", " << n << ")");
    Object o = Raw(x.num, x.den);
    Expect(host().CallGlobal<Object>(kPow, o, n), o, want);
  }
};

// The faults as they were found: each of these once came back with a
// negative denominator other than -2^31, a positive value that compared
// below zero. Fraction(1, -2147483648) stores -1/-2147483648.
TEST_F(NegativeDenominatorTest, ResultsOnceLeftNegativeComeBackMended) {
  const struct {
    const char* declaration;
    Frac x;
    Frac y;
    Frac want;
  } fractions[] = {
      {kMultiply, {-1, kMin}, {2, 1}, {1, 1 << 30}},
      {kMultiply, {kMin, kMin}, {2, 2}, {1 << 30, 1 << 30}},
      {kMultiply, {0, kMin}, {4, 2}, {0, 1 << 30}},
      {kDivide, {-1, kMin}, {1, 2}, {1, 1 << 30}},
      {kAdd, {2, kMin}, {1, 2}, {(1 << 29) - 1, 1 << 30}},
      {kSubtract, {2, kMin}, {1, 2}, {-(1 << 29) - 1, 1 << 30}},
  };
  for (const auto& c : fractions) {
    SCOPED_TRACE(::testing::Message()
                 << c.x << " " << c.declaration << " " << c.y);
    Object s = Raw(c.x.num, c.x.den);
    Object o = Raw(c.y.num, c.y.den);
    Object r = host().Call<Object>(kClass, c.declaration, s, o);
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    ASSERT_NE(r, s);
    EXPECT_EQ(Read(r), c.want);
  }

  Object x = Make(1, kMin);
  EXPECT_EQ(Read(x), (Frac{-1, kMin}));
  for (const char* times : {kMultiplyInteger, kMultiplyRight}) {
    Object r = host().Call<Object>(kClass, times, x, int32_t{2});
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    ASSERT_NE(r, x);
    EXPECT_EQ(Read(r), (Frac{1, 1 << 30}));
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, r, Make(0, 1)), 1);
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompareInteger, r, 0), 1);
  }
}

// Where the sign cannot move (a -2^31 on either side), the call overflows
// instead of handing back a negative denominator.
TEST_F(NegativeDenominatorTest, SignThatCannotMoveOverflows) {
  for (const Frac x : kAtSmallest) {
    SCOPED_TRACE(::testing::Message() << x);
    Object s = Raw(x.num, x.den);
    EXPECT_EQ(host().Call<Object>(kClass, kNegate, s), s);
    EXPECT_EQ(TakeRaisedNames(host()), Raised{kOverflow});
    EXPECT_EQ(host().CallGlobal<Object>(kAbs, s), s);
    EXPECT_EQ(TakeRaisedNames(host()), Raised{kOverflow});
    EXPECT_EQ(Read(s), x);
  }
  // 0/-2^30 is 0, but its denominator, doubled, is -2^31.
  Binary(kMultiply, {0, kMin}, {2, 2}, Raising(kOverflow));
}

// Raw data with a small negative denominator: the results carry the sign
// in the numerator, and Abs gives the magnitude of the value.
TEST_F(NegativeDenominatorTest, OtherNegativeDenominatorsMoveTheirSign) {
  const struct {
    const char* declaration;
    Frac x;
    Frac want;
  } cases[] = {
      {kNegate, {1, -2}, {1, 2}},       {kNegate, {-1, -2}, {-1, 2}},
      {kAbs, {1, -2}, {1, 2}},          {kAbs, {-3, -4}, {3, 4}},
      {kAbs, {0, -4}, {0, 4}},          {kSqr, {1, -2}, {1, 4}},
      {kNegate, {kMax, -1}, {kMax, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.declaration << " of " << c.x);
    Object o = Raw(c.x.num, c.x.den);
    Object r = std::string(c.declaration) == kNegate
                   ? host().Call<Object>(kClass, kNegate, o)
                   : host().CallGlobal<Object>(c.declaration, o);
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    ASSERT_NE(r, o);
    EXPECT_EQ(Read(r), c.want);
  }
  WithInteger(kPower, {3, -4}, 1, Value({-3, 4}));
  WithInteger(kPower, {3, -4}, -1, Value({-4, 3}));
  WithInteger(kMultiplyInteger, {1, -2}, 3, Value({-3, 2}));
}

// Every operator and function on every operand with a negative denominator
// and each partner: the exact value with a denominator of at least 0, the
// exception a zero divisor or zero power calls for, or overflow.
TEST_F(NegativeDenominatorTest, EveryOperatorGivesTheExactValue) {
  const std::vector<Frac> partners = Partners();
  for (const Frac x : partners) {
    if (x.den >= 0) {
      continue;  // the operands of interest; they still meet every partner
    }
    const Rational v = ValueOf(x);
    for (const Frac y : partners) {
      const Rational w = ValueOf(y);
      Binary(kAdd, x, y, Value(Sum(v, w)));
      Binary(kAdd, y, x, Value(Sum(w, v)));
      Binary(kSubtract, x, y, Value(Sum(v, Negative(w))));
      Binary(kSubtract, y, x, Value(Sum(w, Negative(v))));
      Binary(kMultiply, x, y, Value(Product(v, w)));
      Binary(kMultiply, y, x, Value(Product(w, v)));
      Binary(kDivide, x, y,
             w.n == 0 ? Raising(kDivideByZero) : Value(Quotient(v, w)));
      Binary(kDivide, y, x,
             v.n == 0 ? Raising(kDivideByZero) : Value(Quotient(w, v)));
    }
    for (const int32_t n : kIntegers) {
      const Rational k = Whole(n);
      WithInteger(kAddInteger, x, n, Value(Sum(v, k)));
      WithInteger(kAddRight, x, n, Value(Sum(k, v)));
      WithInteger(kSubtractInteger, x, n, Value(Sum(v, Negative(k))));
      WithInteger(kSubtractRight, x, n, Value(Sum(k, Negative(v))));
      WithInteger(kMultiplyInteger, x, n, Value(Product(v, k)));
      WithInteger(kMultiplyRight, x, n, Value(Product(k, v)));
      WithInteger(kDivideInteger, x, n,
                  n == 0 ? Raising(kDivideByZero) : Value(Quotient(v, k)));
      WithInteger(kDivideRight, x, n,
                  v.n == 0 ? Raising(kDivideByZero) : Value(Quotient(k, v)));
    }
    for (const int32_t n : kExponents) {
      Power(x, n);
    }
    {
      SCOPED_TRACE(::testing::Message() << "-(" << x << ")");
      Object s = Raw(x.num, x.den);
      Expect(host().Call<Object>(kClass, kNegate, s), s, Value(Negative(v)));
    }
    Global(kAbs, x, Value({v.n < 0 ? -v.n : v.n, v.d}));
    Global(kSqr, x, Value(Product(v, v)));

    Object o = Raw(x.num, x.den);
    EXPECT_EQ(host().CallGlobal<double>(kConvToDouble, o),
              static_cast<double>(v.n) / static_cast<double>(v.d))
        << x;
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
  }
  // Sums with a -2^31 denominator mostly overflow at the common
  // denominator, but products, quotients and the Integer forms deliver.
  EXPECT_GT(delivered_, 100);
}

// Both comparisons order the stored values exactly, whatever the signs of
// their denominators: 1/-2^31 lies below 0 and -1/-2^31 above.
TEST_F(NegativeDenominatorTest, ComparisonsOrderTheValues) {
  std::vector<Frac> values = Partners();
  values.push_back({-2, kMin});
  for (const Frac x : values) {
    for (const Frac y : values) {
      Object s = Raw(x.num, x.den);
      Object o = Raw(y.num, y.den);
      EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, s, o),
                Order(ValueOf(x), ValueOf(y)))
          << x << " ? " << y;
    }
    for (const int32_t n : kIntegers) {
      Object s = Raw(x.num, x.den);
      EXPECT_EQ(host().Call<int32_t>(kClass, kCompareInteger, s, n),
                Order(ValueOf(x), Whole(n)))
          << x << " ? " << n;
    }
  }
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});

  const struct {
    Frac x;
    Frac y;
    int32_t order;
  } named[] = {
      {{1, kMin}, {0, 1}, -1},     {{-1, kMin}, {0, 1}, 1},
      {{1, kMin}, {-1, kMin}, -1}, {{kMin, kMin}, {1, 1}, 0},
      {{0, kMin}, {0, 1}, 0},      {{2, kMin}, {1, kMin}, -1},
      {{-1, kMin}, {1, 2}, -1},    {{-1, kMin}, {-1, 2}, 1},
      {{kMin, kMin}, {1, 2}, 1},   {{kMin, kMin}, {kMax, kMax}, 0},
      {{1, -2}, {-1, 2}, 0},       {{-1, -2}, {1, 2}, 0},
  };
  for (const auto& c : named) {
    Object s = Raw(c.x.num, c.x.den);
    Object o = Raw(c.y.num, c.y.den);
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, s, o), c.order)
        << c.x << " ? " << c.y;
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, o, s), -c.order)
        << c.y << " ? " << c.x;
  }
}

// A zero denominator has no value to order by: such pairs answer, as they
// always have, by the sign of x.num * y.den - y.num * x.den, whatever the
// sign of the other denominator.
TEST_F(NegativeDenominatorTest, ZeroDenominatorsKeepTheirAnswers) {
  const struct {
    Frac x;
    Frac y;
    int32_t order;
  } cases[] = {
      {{1, 0}, {1, kMin}, -1}, {{1, 0}, {-1, kMin}, -1}, {{1, 0}, {1, -2}, -1},
      {{-1, 0}, {1, -2}, 1},   {{1, 0}, {1, 2}, 1},      {{0, 0}, {1, kMin}, 0},
      {{1, 0}, {1, 0}, 0},
  };
  for (const auto& c : cases) {
    Object s = Raw(c.x.num, c.x.den);
    Object o = Raw(c.y.num, c.y.den);
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, s, o), c.order)
        << c.x << " ? " << c.y;
    EXPECT_EQ(host().Call<int32_t>(kClass, kCompare, o, s), -c.order)
        << c.y << " ? " << c.x;
  }
  Object s = Raw(3, 0);
  EXPECT_EQ(host().Call<int32_t>(kClass, kCompareInteger, s, 5), 1);
}

}  // namespace
