#include "arithmetic.h"

#include <atomic>
#include <bit>
#include <limits>

namespace fraction {
namespace {

// |v|^e, exact, once PowerFits has admitted it (so |v| <= 1 or e <= 30).
// The sign is that of v for odd e.
int32_t IntegerPower(int32_t v, uint32_t e) {
  uint64_t base = Magnitude(v);
  uint64_t power = 1;
  if (base <= 1) {
    power = e == 0 ? 1 : base;
  } else {
    // Every square taken is at most the admitted power, so none overflows.
    for (uint32_t k = e;;) {
      if ((k & 1u) != 0) {
        power *= base;
      }
      k >>= 1;
      if (k == 0) {
        break;
      }
      base *= base;
    }
  }
  const auto magnitude = static_cast<int32_t>(power);
  return v < 0 && (e & 1u) != 0 ? -magnitude : magnitude;
}

// x = xn/(g*xd), y = yn/(g*yd) once xd and yd have lost their common factor
// g: g*xd*yd is the common denominator D, and n = xn*yd +- yn*xd the new
// numerator. Reducing n with g, then xd, then yd leaves n/G over D/G with
// G = gcd(n, D), the one pair in lowest terms, for positive denominators and
// n other than 0; and the guards of those steps fail exactly when D/G does
// not fit (every factor is positive, so each partial product is at most
// D/G).
//
// G is found without the three remainders on n. As xd and yd are coprime,
// gcd(n, xd) = gcd(xn*yd, xd) = gcd(xn, xd) and gcd(n, yd) = gcd(yn, yd):
// divisors of the operands alone, which do not wait for n and are 1 for
// operands in lowest terms. Their product c is gcd(n, xd*yd), and
// G = c * gcd(n/c, g), where only the last needs n, and only when g > 1.
// For operands in lowest terms (the usual case) c is 1, which the divisors
// of the operands as given show (each divides its own, and they do not wait
// for g): those two and g are found in one loop.
//
// Any other denominator (0 or -2^31), or a numerator of 0, takes the steps
// one by one.

// The last sum or difference that the general steps left in lowest terms,
// its two fields as one word: a running total is usually the next call's
// operand, and an operand known to be in lowest terms needs no divisor of its
// own. Only pairs in lowest terms are ever stored, so whatever a thread reads
// (one 64-bit word, never torn) is a pair in lowest terms: a stale entry
// costs time, never a result. Only the general steps of wide operands read
// and write it: a running total's denominator soon passes 2^16, and the
// narrow operands' loop finds all three divisors at the cost of one.
std::atomic<uint64_t> lastLowest{0};

static_assert(std::atomic<uint64_t>::is_always_lock_free);

// The general steps for narrow operands (every field below 2^16, none 0, so
// both denominators positive: kWide false) or any other pair (kWide true).
// Two copies, each with only its own operands' bookkeeping live.
template <bool kWide>
inline bool Steps(FractionData& result, const FractionData& x,
                  const FractionData& y, bool subtract) {
  const int32_t xn = x.num;
  int32_t xd = x.den;
  const int32_t yn = y.num;
  int32_t yd = y.den;

  bool xLowest = false;  // each operand known to be in lowest terms
  bool yLowest = false;
  int32_t g = 1;
  if constexpr (kWide) {
    g = ReducePair(xd, yd);
  } else {
    QUILLON_PATH_TAKEN(narrowSums);
    uint32_t common = 0;
    uint32_t cx = 0;
    uint32_t cy = 0;
    ThreeGcds(static_cast<uint32_t>(xd), static_cast<uint32_t>(yd),
              Magnitude(xn), static_cast<uint32_t>(xd), Magnitude(yn),
              static_cast<uint32_t>(yd), common, cx, cy);
    g = static_cast<int32_t>(common);
    // Both in lowest terms as given, or else both reduced below, each
    // against its denominator's share of the common one.
    xLowest = yLowest = (cx | cy) == 1;
    if (g != 1) {
      xd /= g;
      yd /= g;
    }
  }
  int32_t p = 0;
  int32_t q = 0;
  if (!FittingProduct(xn, yd, p) || !FittingProduct(xd, yn, q)) {
    return false;
  }
  int32_t n = 0;
  if (subtract ? !FittingDifference(p, q, n) : !FittingSum(p, q, n)) {
    return false;
  }
  if (xd > 0 && yd > 0) {
    if (n != 0) {
      if constexpr (kWide) {
        // Worth asking only where an operand's own divisor takes steps, not
        // a remainder or two by a denominator share below 128.
        if ((static_cast<uint32_t>(xd) | static_cast<uint32_t>(yd)) >=
            kSmallBound) {
          const uint64_t known = lastLowest.load(std::memory_order_relaxed);
          xLowest = std::bit_cast<uint64_t>(x) == known;
          yLowest = std::bit_cast<uint64_t>(y) == known;
          if (xLowest || yLowest) {
            QUILLON_PATH_TAKEN(knownSumOperands);
          }
        }
      }
      if (!(xLowest && yLowest)) {
        // xn and yn fit (their products with a positive factor passed) and
        // the denominators are positive, so no divisor is the 2^31 that
        // would come back as -2^31.
        const int32_t cx = xLowest ? 1 : BinaryGcd(xn, xd);
        const int32_t cy = yLowest ? 1 : BinaryGcd(yn, yd);
        if ((cx | cy) != 1) {
          n /= cx * cy;  // coprime divisors of n: their product divides it
          xd /= cx;
          yd /= cy;
        }
      }
      if (g > 1) {
        const int32_t h = BinaryGcd(n, g);
        if (h != 1) {
          n /= h;
          g /= h;
        }
      }
    }
    result.num = n;
    // D/G, each factor positive: it fits exactly when neither product
    // passes 2^32 - 1 and the last is at most 2^31 - 1.
    uint32_t t = 0;
    uint32_t den = 0;
    if (__builtin_mul_overflow(static_cast<uint32_t>(g),
                               static_cast<uint32_t>(xd), &t) ||
        __builtin_mul_overflow(t, static_cast<uint32_t>(yd), &den) ||
        den > static_cast<uint32_t>(kLargest)) {
      return false;
    }
    result.den = static_cast<int32_t>(den);
    if (kWide && n != 0) {
      lastLowest.store(std::bit_cast<uint64_t>(result),
                       std::memory_order_relaxed);
    }
    return true;
  }

  // Whatever the new numerator shares with the denominator goes.
  ReducePair(n, g);
  ReducePair(n, xd);
  ReducePair(n, yd);
  result.num = n;

  int32_t t = 0;
  int32_t den = 0;
  if (!FittingProduct(xd, yd, t) || !FittingProduct(g, t, den)) {
    return false;
  }
  result.den = den;
  return true;
}

}  // namespace

// Out of line, in the library and in every program that times it alike, so
// that the inlined small path stays small. One entry for sums and
// differences: they differ in one guard and one instruction.
[[gnu::noinline]] bool CombineSteps(FractionData& result, const FractionData& x,
                                    const FractionData& y, bool subtract) {
  QUILLON_PATH_TAKEN(generalSums);
  constexpr uint32_t kWideBits = 0xffff0000u;
  const bool narrow =
      ((static_cast<uint32_t>(x.den) | static_cast<uint32_t>(y.den) |
        Magnitude(x.num) | Magnitude(y.num)) &
       kWideBits) == 0 &&
      x.den != 0 && y.den != 0 && x.num != 0 && y.num != 0;
  return narrow ? Steps<false>(result, x, y, subtract)
                : Steps<true>(result, x, y, subtract);
}

namespace {

// The tail of a product, quotient or square a/b times c/d: a loses its
// common factor with d and b with c (the cross reduction, which a square
// skips), then a*c and b*d are written, negated when asked, once both are
// known to fit. Nothing is written before that.
template <bool kCrossReduce>
bool WriteProducts(FractionData& result, int32_t a, int32_t b, int32_t c,
                   int32_t d, bool negate) {
  if constexpr (kCrossReduce) {
    ReducePair(a, d);
    ReducePair(b, c);
  }
  int32_t num = 0;
  int32_t den = 0;
  if (!FittingProduct(a, c, num) || !FittingProduct(b, d, den)) {
    return false;
  }
  if (negate) {
    // Both fit, so neither is -2^31: the negations are safe.
    num = -num;
    den = -den;
  }
  result.num = num;
  result.den = den;
  return true;
}

}  // namespace

bool FractionMultiply(FractionData& result, const FractionData& x,
                      const FractionData& y) {
  return WriteProducts<true>(result, x.num, x.den, y.num, y.den, false);
}

// x times y.den/y.num, with the sign moved into the numerator.
bool FractionDivide(FractionData& result, const FractionData& x,
                    const FractionData& y) {
  return WriteProducts<true>(result, x.num, x.den, y.den, y.num, y.num < 0);
}

bool FractionSquare(FractionData& result, const FractionData& x) {
  return WriteProducts<false>(result, x.num, x.den, x.num, x.den, false);
}

bool FractionPower(FractionData& result, const FractionData& x, int32_t n) {
  if (!PowerFits(x.num, n) || !PowerFits(x.den, n)) {
    return false;
  }
  const uint32_t m = Magnitude(n);
  const int32_t a = IntegerPower(x.num, m);
  const int32_t b = IntegerPower(x.den, m);
  if (n >= 0) {
    result.num = a;
    result.den = b;
  } else {
    // b/a, with the sign of a moved into the numerator. Both fit, so
    // neither negation can overflow.
    result.num = a < 0 ? -b : b;
    result.den = a < 0 ? -a : a;
  }
  return true;
}

double FractionToDouble(const FractionData& x) {
  if (x.den == 0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return static_cast<double>(x.num) / static_cast<double>(x.den);
}

int32_t FractionCompare(const FractionData& x, const FractionData& y) {
  // Each product is at most 2^62 in magnitude and they cannot both be
  // extreme with opposite signs, so the difference stays within 2^63 - 2^31.
  const int64_t d =
      static_cast<int64_t>(x.num) * y.den - static_cast<int64_t>(y.num) * x.den;
  const int32_t sign = (d > 0) - (d < 0);
  // x - y is d / (x.den * y.den): exactly one negative denominator turns
  // the sign. A zero denominator has no value to compare; d decides alone.
  const bool turned = x.den != 0 && y.den != 0 && (x.den < 0) != (y.den < 0);
  return turned ? -sign : sign;
}

}  // namespace fraction
