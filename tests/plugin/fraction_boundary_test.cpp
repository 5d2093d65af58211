// The boundary property: every constructor (pair, Integer, text) and every
// operator and global function, on the boundary values crossed with
// themselves, either gives exactly the value of the exact model or raises
// an exception the call allows, and never hands back a wrong value. The one
// pair stored with another value is the guide's: a den of -2^31, which
// cannot take the sign.
//
// The boundary values are 0, 1, 2, 3, 46340 and 46341 (around the square
// root of 2^31), 2^30 and 2^31 - 1, each with either sign, -2^31, and the
// neighbours of all of them. The fractions operated on are every pair of
// them that the pair constructor accepts with a den other than 0 (a zero
// den has no value to compare).
//
// The exact model is the 64-bit rational of exact_model.h: every sum,
// product and comparison of two values whose parts have a magnitude of at
// most 2^31 stays below 2^63. Powers stop as soon as a part leaves the
// range.
//
// Overflow may be raised where an intermediate does not fit although the
// exact result would; but where the arithmetic forms exactly the result's
// fields (products, quotients, squares, powers, negation and Abs of
// fractions in lowest terms inside the range, and sums of whole numbers),
// it may be raised only when the exact result does not fit.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/exact_model.h"
#include "tests/support/quillon_rows.h"

namespace {

using standin::Function;
using support::Frac;
using support::Object;
using support::QuillonTest;
using support::Raised;
using support::TakeRaisedNames;
using namespace quillon_rows;  // rows and exception classes by name

using exact::Rational;

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

std::vector<int32_t> BoundaryValues() {
  const int64_t centres[] = {0,
                             1,
                             -1,
                             2,
                             -2,
                             3,
                             -3,
                             46340,
                             -46340,
                             46341,
                             -46341,
                             int64_t{1} << 30,
                             -(int64_t{1} << 30),
                             kMax,
                             kMin};
  std::set<int64_t> values;
  for (const int64_t c : centres) {
    for (const int64_t v : {c - 1, c, c + 1}) {
      if (v >= kMin && v <= kMax) {
        values.insert(v);
      }
    }
  }
  return {values.begin(), values.end()};
}

const std::vector<int32_t> kValues = BoundaryValues();
// Small ones, those where powers of 2 and 3 leave the range, and the
// largest of either sign.
const int32_t kExponents[] = {kMin, -kMax, -31, -30, -20, -19, -3, -2, -1,
                              0,    1,     2,   3,   19,  20,  30, 31, kMax};

// A value a Fraction can hold: both parts of magnitude at most 2^31 - 1.
bool Fits(const Rational& q) {
  return q.n >= -kMax && q.n <= kMax && q.d >= 1 && q.d <= kMax;
}

Rational ValueOf(Frac f) { return exact::ValueOf(f.num, f.den); }

// In lowest terms with a positive den and both parts inside the range:
// there the arithmetic forms products and powers of exactly the result's
// parts.
bool Plain(Frac f) {
  return f.den > 0 && f.num != kMin &&
         std::gcd(int64_t{f.num} < 0 ? -int64_t{f.num} : int64_t{f.num},
                  int64_t{f.den}) == 1;
}

// x^k exactly while both parts fit; {0, 0} once either leaves the range.
// x.n is not 0.
Rational BoundedPower(Rational x, int32_t k) {
  const int64_t m = k < 0 ? -int64_t{k} : int64_t{k};
  Rational p{1, 1};
  if ((x.n == 1 || x.n == -1) && x.d == 1) {
    p.n = x.n < 0 && m % 2 != 0 ? -1 : 1;
  } else {
    // A part of magnitude 2 or more leaves the range within 32 steps.
    for (int64_t i = 0; i < m; ++i) {
      p = exact::Product(p, x);
      if (!Fits(p)) {
        return {0, 0};
      }
    }
  }
  return k < 0 ? exact::Lowest(p.d, p.n) : p;
}

// What a call may do: give the value (or raise overflow, unless the value
// fits and must be delivered), or raise the named exception.
struct Want {
  Rational value;
  const char* raised;
  bool mustDeliver;
};

// The value, where overflow is allowed only when it does not fit (exactly
// true) or whenever an intermediate may not fit (exactly false).
Want Value(Rational q, bool exactly) {
  return {q, nullptr, exactly && Fits(q)};
}
Want Raising(const char* exception) { return {{0, 0}, exception, false}; }

class BoundaryTest : public QuillonTest {
 protected:
  void SetUp() override {
    QuillonTest::SetUp();
    BuildFractions();
  }

  // The host finds each handler by its declaration, and throws for one it
  // does not hold.
  Function Row(const char* declaration) {
    return host().MethodFunction(kClass, declaration);
  }
  Function Global(const char* declaration) {
    return host().GlobalFunction(declaration);
  }

  // The pair constructor on every pair of boundary values: each pair it
  // accepts holds the value num/den (a zero den kept as it is) with a
  // positive den, but for a den of -2^31, kept as the guide says; each pair
  // it refuses is one whose value, brought to a positive den, has a
  // numerator outside the range. The accepted pairs with a den other than 0
  // are the operands of the operations.
  void BuildFractions() {
    const Function pair = Row(kFromPair);
    for (const int32_t num : kValues) {
      for (const int32_t den : kValues) {
        Object f = host().NewInstance(kClass);
        standin::CallAs<void>(pair, f, num, den);
        const Raised raised = TakeRaisedNames(host());
        const Frac stored = Read(f);
        if (den == 0) {
          EXPECT_EQ(raised, Raised{}) << num << ", 0";
          EXPECT_EQ(stored, (Frac{num, 0}));
          continue;
        }
        if (den == kMin) {
          // As the guide says: the den cannot take the sign, so num is
          // negated alone (-2^31 stays itself) and the pair stored is the
          // value num/2^31, the opposite sign of num/den.
          EXPECT_EQ(raised, Raised{}) << num << ", " << den;
          EXPECT_EQ(stored, (Frac{num == kMin ? kMin : -num, kMin}));
          fractions_.push_back(stored);
          continue;
        }
        const Rational value = exact::ValueOf(num, den);
        if (den < 0 && value.n > kMax) {
          EXPECT_EQ(raised, Raised{kOverflow}) << num << ", " << den;
          EXPECT_EQ(stored, (Frac{0, 1})) << num << ", " << den;
          continue;
        }
        EXPECT_EQ(raised, Raised{}) << num << ", " << den;
        EXPECT_EQ(ValueOf(stored), value)
            << num << ", " << den << " stored " << stored;
        EXPECT_GT(stored.den, 0) << num << ", " << den;
        if (num != kMin) {
          // Not reduced: only the sign moves.
          EXPECT_EQ(stored.den, den < 0 ? -den : den) << num << ", " << den;
        }
        fractions_.push_back(stored);
      }
    }
    host().ReleaseAll();
  }

  // Checks one call's result against what it may do.
  void Expect(Object result, Object first, const Want& want,
              const std::string& call) {
    const Raised raised = TakeRaisedNames(host());
    if (want.raised != nullptr) {
      EXPECT_EQ(raised, Raised{want.raised}) << call;
      EXPECT_EQ(result, first) << call;
      return;
    }
    if (!raised.empty()) {
      EXPECT_EQ(raised, Raised{kOverflow}) << call;
      EXPECT_EQ(result, first) << call;
      EXPECT_FALSE(want.mustDeliver)
          << call << " raised, but its value " << want.value << " fits";
      return;
    }
    ASSERT_NE(result, first) << call;
    const Frac r = Read(result);
    // A part of -2^31 could only come from a product that does not fit.
    EXPECT_TRUE(r.den > 0 && r.num != kMin) << call << " gave " << r;
    if (r.den > 0) {
      EXPECT_EQ(ValueOf(r), want.value) << call << " gave " << r;
    }
    EXPECT_TRUE(Fits(want.value))
        << call << " gave " << r << " for " << want.value;
  }

  std::vector<Frac> fractions_;
};

std::string Describe(const char* op, Frac x) {
  std::ostringstream s;
  s << op << " (" << x << ")";
  return s.str();
}
std::string Describe(Frac x, const char* op, Frac y) {
  std::ostringstream s;
  s << "(" << x << ") " << op << " (" << y << ")";
  return s.str();
}
std::string Describe(Frac x, const char* op, int32_t k) {
  std::ostringstream s;
  s << "(" << x << ") " << op << " " << k;
  return s.str();
}

TEST_F(BoundaryTest, PairsOfFractions) {
  const Function add = Row(kAdd);
  const Function subtract = Row(kSubtract);
  const Function multiply = Row(kMultiply);
  const Function divide = Row(kDivide);
  const Function compare = Row(kCompare);
  for (const Frac x : fractions_) {
    const Rational v = ValueOf(x);
    // Every object of the row is released with it, so that the host holds
    // one row's objects at a time.
    std::vector<Object> others;
    others.reserve(fractions_.size());
    for (const Frac y : fractions_) {
      others.push_back(Raw(y.num, y.den));
    }
    Object s = Raw(x.num, x.den);
    for (size_t j = 0; j < fractions_.size(); ++j) {
      const Frac y = fractions_[j];
      Object o = others[j];
      const Rational w = ValueOf(y);
      const bool plain = Plain(x) && Plain(y);
      const bool whole = plain && x.den == 1 && y.den == 1;
      Expect(standin::CallAs<Object>(add, s, o), s,
             Value(exact::Sum(v, w), whole), Describe(x, "+", y));
      Expect(standin::CallAs<Object>(subtract, s, o), s,
             Value(exact::Sum(v, exact::Negative(w)), whole),
             Describe(x, "-", y));
      Expect(standin::CallAs<Object>(multiply, s, o), s,
             Value(exact::Product(v, w), plain), Describe(x, "*", y));
      Expect(standin::CallAs<Object>(divide, s, o), s,
             w.n == 0 ? Raising(kDivideByZero)
                      : Value(exact::Quotient(v, w), plain),
             Describe(x, "/", y));
      EXPECT_EQ(standin::CallAs<int32_t>(compare, s, o), exact::Order(v, w))
          << Describe(x, "?", y);
    }
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    host().ReleaseAll();
  }
}

TEST_F(BoundaryTest, FractionsAndIntegers) {
  const Function addInteger = Row(kAddInteger);
  const Function addRight = Row(kAddRight);
  const Function subtractInteger = Row(kSubtractInteger);
  const Function subtractRight = Row(kSubtractRight);
  const Function multiplyInteger = Row(kMultiplyInteger);
  const Function multiplyRight = Row(kMultiplyRight);
  const Function divideInteger = Row(kDivideInteger);
  const Function divideRight = Row(kDivideRight);
  const Function compareInteger = Row(kCompareInteger);
  for (const Frac x : fractions_) {
    const Rational v = ValueOf(x);
    Object s = Raw(x.num, x.den);
    for (const int32_t k : kValues) {
      const Rational kk = exact::Whole(k);
      const bool plain = Plain(x) && k != kMin;
      const bool whole = plain && x.den == 1;
      const Rational sum = exact::Sum(v, kk);
      Expect(standin::CallAs<Object>(addInteger, s, k), s, Value(sum, whole),
             Describe(x, "+", k));
      Expect(standin::CallAs<Object>(addRight, s, k), s, Value(sum, whole),
             Describe(x, "+ (right)", k));
      Expect(standin::CallAs<Object>(subtractInteger, s, k), s,
             Value(exact::Sum(v, exact::Negative(kk)), whole),
             Describe(x, "-", k));
      Expect(standin::CallAs<Object>(subtractRight, s, k), s,
             Value(exact::Sum(kk, exact::Negative(v)), whole),
             Describe(x, "subtracted from", k));
      const Rational product = exact::Product(v, kk);
      Expect(standin::CallAs<Object>(multiplyInteger, s, k), s,
             Value(product, plain), Describe(x, "*", k));
      Expect(standin::CallAs<Object>(multiplyRight, s, k), s,
             Value(product, plain), Describe(x, "* (right)", k));
      Expect(standin::CallAs<Object>(divideInteger, s, k), s,
             k == 0 ? Raising(kDivideByZero)
                    : Value(exact::Quotient(v, kk), plain),
             Describe(x, "/", k));
      Expect(standin::CallAs<Object>(divideRight, s, k), s,
             v.n == 0 ? Raising(kDivideByZero)
                      : Value(exact::Quotient(kk, v), plain),
             Describe(x, "divides", k));
      EXPECT_EQ(standin::CallAs<int32_t>(compareInteger, s, k),
                exact::Order(v, kk))
          << Describe(x, "?", k);
    }
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    host().ReleaseAll();
  }
}

TEST_F(BoundaryTest, OneFraction) {
  const Function negate = Row(kNegate);
  const Function power = Row(kPower);
  const Function abs = Global(kAbs);
  const Function sqr = Global(kSqr);
  const Function pow = Global(kPow);
  const Function toDouble = Global(kConvToDouble);
  for (const Frac x : fractions_) {
    const Rational v = ValueOf(x);
    const bool plain = Plain(x);
    // Negation and Abs form no product: inside the range they deliver.
    const bool inRange = x.den > 0 && x.num != kMin;
    Object s = Raw(x.num, x.den);
    Expect(standin::CallAs<Object>(negate, s), s,
           Value(exact::Negative(v), inRange), Describe("-", x));
    Expect(standin::CallAs<Object>(abs, s), s,
           Value({v.n < 0 ? -v.n : v.n, v.d}, inRange), Describe("Abs", x));
    Expect(standin::CallAs<Object>(sqr, s), s,
           Value(exact::Product(v, v), plain), Describe("Sqr", x));
    for (const int32_t n : kExponents) {
      // Zero to a power is 0/1 for n > 0 and refused for other n; any other
      // value to the power 0 is 1/1. An exponent of -2^31 lies outside the
      // range.
      Want want = Value({0, 1}, true);
      if (v.n == 0 && n == 0) {
        want = Raising(kBadArgument);
      } else if (v.n == 0 && n < 0) {
        want = Raising(kDivideByZero);
      } else if (v.n != 0) {
        want = Value(BoundedPower(v, n), (plain && n != kMin) || n == 0);
      }
      Expect(standin::CallAs<Object>(power, s, n), s, want,
             Describe(x, "^", n));
      Expect(standin::CallAs<Object>(pow, s, n), s, want,
             Describe(x, "Pow", n));
    }
    // Division of two doubles rounds correctly, so any pair of the value
    // gives the double of its lowest terms.
    EXPECT_EQ(standin::CallAs<double>(toDouble, s),
              static_cast<double>(v.n) / static_cast<double>(v.d))
        << x;
    host().ReleaseAll();
  }
}

// The Integer constructor holds x/1 for every x; text holds exactly the
// value it spells, in lowest terms (a zero keeps its den), and is refused
// as a bad argument when a number in it, or the numerator of a mixed
// number, does not fit.
TEST_F(BoundaryTest, IntegerAndTextConstructors) {
  const Function fromInteger = Row(kFromInteger);
  const Function fromText = Row(kFromText);
  for (const int32_t x : kValues) {
    Object f = host().NewInstance(kClass);
    standin::CallAs<void>(fromInteger, f, x);
    EXPECT_EQ(Read(f), (Frac{x, 1}));
  }
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});

  // The text of value sign * (whole * den + num) / den, and what it holds.
  const auto read = [&](const std::string& text, bool negative, int64_t whole,
                        int64_t num, int64_t den) {
    const int64_t top = whole * den + num;  // at most 2^62 + 2^31
    Object f = host().NewInstance(kClass);
    standin::CallAs<void>(fromText, f, host().MakeString(text));
    const Raised raised = TakeRaisedNames(host());
    if (whole > kMax || num > kMax || den > kMax || top > kMax) {
      EXPECT_EQ(raised, Raised{kBadArgument}) << '"' << text << '"';
      EXPECT_EQ(Read(f), (Frac{0, 1})) << '"' << text << '"';
      return;
    }
    EXPECT_EQ(raised, Raised{}) << '"' << text << '"';
    const int64_t signedTop = negative ? -top : top;
    const Rational lowest = exact::Lowest(signedTop, den);
    const Frac want = top == 0 ? Frac{0, static_cast<int32_t>(den)}
                               : Frac{static_cast<int32_t>(lowest.n),
                                      static_cast<int32_t>(lowest.d)};
    EXPECT_EQ(Read(f), want) << '"' << text << '"';
  };

  std::vector<int64_t> magnitudes;
  for (const int32_t v : kValues) {
    if (v >= 0) {
      magnitudes.push_back(v);
    }
  }
  magnitudes.push_back(int64_t{kMax} + 1);  // what -2147483648 spells
  for (const bool negative : {false, true}) {
    const std::string sign = negative ? "-" : "";
    for (const int64_t a : magnitudes) {
      read(sign + std::to_string(a), negative, a, 0, 1);
      for (const int64_t d : magnitudes) {
        if (d == 0) {
          continue;  // refused, as the text tests show
        }
        read(sign + std::to_string(a) + "/" + std::to_string(d), negative, 0, a,
             d);
        for (const int64_t w : magnitudes) {
          read(sign + std::to_string(w) + " " + std::to_string(a) + "/" +
                   std::to_string(d),
               negative, w, a, d);
        }
      }
    }
    host().ReleaseAll();
  }
}

}  // namespace
