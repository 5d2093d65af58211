// Exact models of the fraction arithmetic, for the tests and the fuzzers.
//
// Rational: the exact value of a pair in 64-bit integers, for every target
// (the host-level tests run on the 32-bit DLL, where no 128-bit integer
// exists). Sums, products and comparisons of values whose parts fit in 32
// bits stay below 2^63; a caller that feeds results back in keeps to
// operands for which that still holds.
//
// The step model (ModelCombine and the rest, where 128-bit integers exist):
// the same steps as the arithmetic (the same reductions in the same order)
// without any guard. Every intermediate is formed exactly, and Need records
// whether each one fits in magnitude 2^31 - 1. A reduction divides only by
// a common factor that fits, so a pair of -2^31 is left as it is.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <ostream>

#include "fraction/value.h"

namespace exact {

// ---- The exact value, in 64 bits
// ----------------------------------------------

// n/d in lowest terms with d > 0.
struct Rational {
  int64_t n;
  int64_t d;
  friend bool operator==(const Rational&, const Rational&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rational& q) {
    return os << q.n << "/" << q.d;
  }
};

// n/d of any signs, d not 0, in lowest terms.
inline Rational Lowest(int64_t n, int64_t d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const int64_t g = std::gcd(n < 0 ? -n : n, d);
  return {n / g, d / g};
}

inline Rational ValueOf(int64_t num, int64_t den) { return Lowest(num, den); }
inline Rational Whole(int32_t v) { return {v, 1}; }

inline Rational Sum(Rational x, Rational y) {
  const int64_t g = std::gcd(x.d, y.d);
  return Lowest(x.n * (y.d / g) + y.n * (x.d / g), x.d / g * y.d);
}
inline Rational Negative(Rational x) { return {-x.n, x.d}; }
inline Rational Product(Rational x, Rational y) {
  return Lowest(x.n * y.n, x.d * y.d);
}
inline Rational Quotient(Rational x, Rational y) {
  return Lowest(x.n * y.d, x.d * y.n);
}
inline Rational PowerOf(Rational x, int32_t k) {
  Rational p{1, 1};
  for (int32_t i = 0; i < std::abs(k); ++i) {
    p = Product(p, x);
  }
  return k < 0 ? Lowest(p.d, p.n) : p;
}
// -1, 0 or 1 as x is below, equal to or above y.
inline int32_t Order(Rational x, Rational y) {
  const int64_t d = x.n * y.d - y.n * x.d;
  return (d > 0) - (d < 0);
}

#if defined(__SIZEOF_INT128__)

// ---- The step model, in 128 bits
// -----------------------------------------------

// 128-bit integers are an extension; __extension__ keeps -Wpedantic quiet.
__extension__ using i128 = __int128;

constexpr int64_t kLargest = INT32_MAX;

inline bool Fits(i128 v) { return v >= -kLargest && v <= kLargest; }

inline i128 Abs(i128 v) { return v < 0 ? -v : v; }

// Of magnitudes up to 2^64 (unreduced intermediates reach 2^63).
inline i128 Gcd(i128 a, i128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const i128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// A reduction: both lose their common factor, unless either is 0 or the
// factor does not fit (only for two -2^31); gives the factor applied.
inline i128 Reduce(i128& p, i128& q) {
  if (p == 0 || q == 0) {
    return 1;
  }
  const i128 g = Gcd(p, q);
  if (g > kLargest) {
    return 1;
  }
  p /= g;
  q /= g;
  return g;
}

// What an operation should do: whether it fits, and the result it gives.
struct Expected {
  bool fits = true;
  i128 num = 0;
  i128 den = 0;
  bool numWritten = false;  // sums and differences: num written on failure

  void Need(i128 v) { fits = fits && Fits(v); }
};

inline Expected ModelCombine(const fraction::FractionData& x,
                             const fraction::FractionData& y, bool subtract) {
  Expected e;
  i128 xn = x.num;
  i128 xd = x.den;
  i128 yn = y.num;
  i128 yd = y.den;
  i128 g = Reduce(xd, yd);
  const i128 p = xn * yd;
  const i128 q = xd * yn;
  e.Need(p);
  e.Need(q);
  i128 n = subtract ? p - q : p + q;
  e.Need(n);
  e.numWritten = e.fits;
  Reduce(n, g);
  Reduce(n, xd);
  Reduce(n, yd);
  const i128 t = xd * yd;
  e.Need(t);
  e.Need(g * t);
  e.num = n;
  e.den = g * t;
  return e;
}

// The pairs that the sums' small path takes, stated apart from the code:
// both denominators from 1 to 127, both numerators of magnitude below 2^16.
inline bool SmallSumPair(const fraction::FractionData& x,
                         const fraction::FractionData& y) {
  auto small = [](const fraction::FractionData& f) {
    return f.den >= 1 && f.den <= 127 && Abs(f.num) < (1 << 16);
  };
  return small(x) && small(y);
}

inline Expected ModelMultiply(const fraction::FractionData& x,
                              const fraction::FractionData& y) {
  Expected e;
  i128 xn = x.num;
  i128 xd = x.den;
  i128 yn = y.num;
  i128 yd = y.den;
  Reduce(xn, yd);
  Reduce(xd, yn);
  e.num = xn * yn;
  e.den = xd * yd;
  e.Need(e.num);
  e.Need(e.den);
  return e;
}

// x times y's reciprocal (the same reductions), the sign then moved off the
// denominator.
inline Expected ModelDivide(const fraction::FractionData& x,
                            const fraction::FractionData& y) {
  Expected e = ModelMultiply(x, {.num = y.den, .den = y.num});
  if (y.num < 0) {
    e.num = -e.num;
    e.den = -e.den;
  }
  return e;
}

inline Expected ModelSquare(const fraction::FractionData& x) {
  Expected e;
  e.num = i128{x.num} * x.num;
  e.den = i128{x.den} * x.den;
  e.Need(e.num);
  e.Need(e.den);
  return e;
}

// v^k exactly while it fits; once it leaves the range, a value that does
// not fit.
inline i128 PowerOf(i128 v, int64_t k) {
  if (Abs(v) <= 1) {
    return k == 0 ? 1 : (v < 0 && k % 2 != 0 ? -1 : Abs(v));
  }
  i128 p = 1;
  for (int64_t i = 0; i < k && Fits(p); ++i) {
    p *= v;
  }
  return p;
}

inline Expected ModelPower(const fraction::FractionData& x, int32_t n) {
  Expected e;
  const int64_t m = n < 0 ? -int64_t{n} : int64_t{n};
  const i128 a = PowerOf(x.num, m);
  const i128 b = PowerOf(x.den, m);
  e.Need(a);
  e.Need(b);
  if (n > 0) {
    e.num = a;
    e.den = b;
  } else {
    e.num = a < 0 ? -b : b;
    e.den = Abs(a);
  }
  return e;
}

#endif  // __SIZEOF_INT128__

}  // namespace exact
