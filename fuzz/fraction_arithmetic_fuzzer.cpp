// The fraction arithmetic and its guards against an exact model in 128-bit
// integers. The input gives an operation, its operand form (two fractions,
// or an Integer v taken as v/1 on either side), two fractions and an
// exponent, with the boundaries, -2^31 and zero or negative denominators
// coming up often.
//
// The model takes the same steps (the same reductions in the same order)
// with every intermediate formed exactly. Then:
//  - every operation terminates (a hang is a libFuzzer timeout);
//  - it answers true exactly when every intermediate fits in magnitude
//    2^31 - 1, so no guard admits what does not fit;
//  - a true answer holds the model's fields, which are the exact value
//    (checked on its own by cross-multiplication) in the terms the steps
//    leave: lowest terms, and a positive denominator, where they promise it;
//  - a false answer leaves the result as the steps leave it: untouched, or
//    for sums and differences with the reduced numerator already written
//    when only the denominator failed;
//  - the comparison answers the exact order of the two values, whatever the
//    signs of their denominators.
// The guards, the divisor and the reduction are also checked directly, on
// the pairs of fields the operation meets. Small operands (a fourth form),
// which sums and differences take on a path of their own, are checked
// against the general steps byte for byte, and that path's quotient and
// remainder without a division against the division.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "fraction/arithmetic.h"
#include "fuzz_input.h"
#include "tests/support/exact_model.h"
#include "tests/support/guard_reference.h"

namespace {

using namespace fraction;

using fuzz::Check;

// The exact model: i128, Fits, Reduce, Model*.
using namespace exact;
using exact::kLargest;  // the model's, not the plug-in's

// Written into every result first, to see what a failure leaves.
constexpr FractionData kUnwritten{-7777, 7777};

bool Same(const FractionData& a, const FractionData& b) {
  return a.num == b.num && a.den == b.den;
}

bool Holds(const FractionData& r, i128 num, i128 den) {
  return r.num == num && r.den == den;
}

// r equals n/d as a rational; a zero denominator only where d is zero.
bool SameValue(const FractionData& r, i128 n, i128 d) {
  return (r.den == 0) == (d == 0) && i128{r.num} * d == n * r.den;
}

bool LowestTerms(i128 num, i128 den) { return Gcd(num, den) == 1; }

bool Lowest(const FractionData& f) {
  return f.den > 0 && f.num != 0 && LowestTerms(f.num, f.den);
}

// An operation's answer and result against the model.
void Agrees(bool answer, const FractionData& r, const Expected& e,
            bool mayWriteNum) {
  Check(answer == e.fits, "answer differs from the exact model");
  if (answer) {
    Check(Holds(r, e.num, e.den), "result differs from the exact model");
  } else if (mayWriteNum && e.numWritten) {
    Check(Holds(r, e.num, kUnwritten.den),
          "a failing denominator leaves another numerator");
  } else {
    Check(Same(r, kUnwritten), "an overflow wrote into the result");
  }
}

void CheckCombine(const FractionData& x, const FractionData& y, bool subtract) {
  FractionData r = kUnwritten;
  const bool ok = subtract ? FractionSubtract(r, x, y) : FractionAdd(r, x, y);
  Agrees(ok, r, ModelCombine(x, y, subtract), true);
  if (!ok) {
    return;
  }
  const i128 cross = subtract ? i128{x.num} * y.den - i128{y.num} * x.den
                              : i128{x.num} * y.den + i128{y.num} * x.den;
  Check(SameValue(r, cross, i128{x.den} * y.den), "sum is not the value");
  if (x.den > 0 && y.den > 0) {
    Check(r.den > 0, "sum of positive denominators is not positive");
    if (r.num != 0) {
      Check(LowestTerms(r.num, r.den), "sum not in lowest terms");
    } else {
      Check(r.den == std::lcm(int64_t{x.den}, int64_t{y.den}),
            "zero sum not over the least common multiple");
    }
  }
}

// The small path and the general steps leave the same bytes and answer
// alike, on the pairs the small path takes and on those it leaves.
void CheckSmallPath(const FractionData& x, const FractionData& y,
                    bool subtract) {
  Check(SmallSumOperands(x, y) == SmallSumPair(x, y),
        "the small path takes other pairs than it should");
  FractionData a = kUnwritten;
  FractionData b = kUnwritten;
  const bool ok = subtract ? FractionSubtract(a, x, y) : FractionAdd(a, x, y);
  const bool general = CombineSteps(b, x, y, subtract);
  Check(ok == general && Same(a, b),
        "the small path differs from the general steps");
}

void CheckSmallDivision(uint32_t n, uint32_t d) {
  n %= kSmallDividendBound;
  d = d % (kSmallBound - 1) + 1;
  Check(SmallQuotient(n, d) == n / d, "SmallQuotient is not the quotient");
  Check(SmallRemainder(n, d) == n % d, "SmallRemainder is not the remainder");
}

void CheckMultiply(const FractionData& x, const FractionData& y) {
  FractionData r = kUnwritten;
  const bool ok = FractionMultiply(r, x, y);
  Agrees(ok, r, ModelMultiply(x, y), false);
  if (!ok) {
    return;
  }
  Check(SameValue(r, i128{x.num} * y.num, i128{x.den} * y.den),
        "product is not the value");
  if (Lowest(x) && Lowest(y)) {
    Check(LowestTerms(r.num, r.den), "product not in lowest terms");
  }
}

void CheckDivide(const FractionData& x, const FractionData& y) {
  FractionData r = kUnwritten;
  const bool ok = FractionDivide(r, x, y);
  if (y.num == 0) {
    return;  // the handlers answer a zero divisor; it need only terminate
  }
  Agrees(ok, r, ModelDivide(x, y), false);
  if (!ok) {
    return;
  }
  Check(SameValue(r, i128{x.num} * y.den, i128{x.den} * y.num),
        "quotient is not the value");
  if (x.den > 0 && y.den > 0) {
    Check(r.den > 0, "quotient of positive denominators is not positive");
    if (Lowest(x) && Lowest(y)) {
      Check(LowestTerms(r.num, r.den), "quotient not in lowest terms");
    }
  }
}

void CheckSquare(const FractionData& x) {
  FractionData r = kUnwritten;
  Agrees(FractionSquare(r, x), r, ModelSquare(x), false);
}

void CheckPower(const FractionData& x, int32_t n) {
  FractionData r = kUnwritten;
  const bool ok = FractionPower(r, x, n);
  if (n == 0 || (n < 0 && x.num == 0)) {
    return;  // answered by the handlers; it need only terminate
  }
  Agrees(ok, r, ModelPower(x, n), false);
  if (ok && Lowest(x)) {
    Check(LowestTerms(r.num, r.den), "power not in lowest terms");
    Check(r.den > 0, "power of a positive denominator is not positive");
  }
}

int Sign(i128 v) { return (v > 0) - (v < 0); }

// The order of the values, each first brought to a positive denominator;
// where a denominator is 0 (no value), the sign of the cross difference.
int Order(const FractionData& x, const FractionData& y) {
  if (x.den == 0 || y.den == 0) {
    return Sign(i128{x.num} * y.den - i128{y.num} * x.den);
  }
  const i128 xn = x.den < 0 ? -i128{x.num} : i128{x.num};
  const i128 yn = y.den < 0 ? -i128{y.num} : i128{y.num};
  return Sign(xn * Abs(y.den) - yn * Abs(x.den));
}

void CheckCompare(const FractionData& x, const FractionData& y) {
  const int32_t answer = FractionCompare(x, y);
  Check(answer == Order(x, y), "comparison is not the order of the values");
  if (x.den >= 0 && y.den >= 0 && ModelCombine(x, y, true).numWritten) {
    FractionData r{};
    FractionSubtract(r, x, y);
    Check(answer == Sign(r.num),
          "comparison differs from the difference's numerator");
  }
}

void CheckToDouble(const FractionData& x) {
  const double d = FractionToDouble(x);
  Check(std::isnan(d) == (x.den == 0), "NaN exactly for a zero denominator");
}

// ---- The guards, directly ---------------------------------------------------

void CheckGuards(int32_t a, int32_t b) {
  const bool product = Fits(i128{a} * b);
  Check(SumFits(a, b) == Fits(i128{a} + b), "SumFits is not exact");
  Check(DifferenceFits(a, b) == Fits(i128{a} - b),
        "DifferenceFits is not exact");
  Check(ProductFits(a, b) == product, "ProductFits is not exact");
  Check(ProductFitsByLogarithm(a, b) == product,
        "the logarithm product test is not exact");
  const int64_t e = b < 0 ? -int64_t{b} : int64_t{b};
  const bool power = Fits(PowerOf(Abs(a), e));
  Check(PowerFits(a, b) == power, "PowerFits is not exact");
  Check(PowerFitsByLogarithm(a, b) == power,
        "the logarithm power test is not exact");

  if (a != 0 && b != 0) {
    const i128 g = Gcd(a, b);
    Check(BinaryGcd(a, b) == (g > kLargest ? INT32_MIN : g),
          "BinaryGcd is not the divisor");
  }
  int32_t p = a;
  int32_t q = b;
  i128 mp = a;
  i128 mq = b;
  const i128 applied = Reduce(mp, mq);
  Check(ReducePair(p, q) == applied && p == mp && q == mq,
        "ReducePair differs from the exact reduction");
}

enum Operation : uint8_t {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kSquare,
  kPower,
  kCompare,
  kToDouble,
  kOperations
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const auto op = static_cast<Operation>(in.Byte() % kOperations);
  const uint8_t form = in.Byte() % 4;
  FractionData x{in.Integer(), in.Denominator()};
  FractionData y{in.Integer(), in.Denominator()};
  const int32_t n = in.Integer();
  if (form == 1) {
    y.den = 1;  // self op v, as the Integer operators form it
  } else if (form == 2) {
    x.den = 1;  // v op self, the Right forms
  } else if (form == 3) {
    // Small operands, at and just past the bounds of the sums' small path.
    const fuzz::Input::SmallPair a = in.Small();
    const fuzz::Input::SmallPair b = in.Small();
    x = {a.num, a.den};
    y = {b.num, b.den};
  }

  switch (op) {
    case kAdd:
      CheckCombine(x, y, false);
      break;
    case kSubtract:
      CheckCombine(x, y, true);
      break;
    case kMultiply:
      CheckMultiply(x, y);
      break;
    case kDivide:
      CheckDivide(x, y);
      break;
    case kSquare:
      CheckSquare(x);
      break;
    case kPower:
      CheckPower(x, n);
      break;
    case kCompare:
      CheckCompare(x, y);
      break;
    case kToDouble:
      CheckToDouble(x);
      break;
    case kOperations:
      break;
  }

  CheckSmallPath(x, y, op == kSubtract);
  CheckSmallDivision(static_cast<uint32_t>(x.num),
                     static_cast<uint32_t>(y.den));

  // The pairs of fields the operations meet, and the exponent.
  CheckGuards(x.num, y.den);
  CheckGuards(x.den, y.num);
  CheckGuards(x.num, y.num);
  CheckGuards(x.den, y.den);
  CheckGuards(x.num, n);
  CheckGuards(x.den, n);
  return 0;
}
