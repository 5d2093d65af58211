// An exact model of the fraction arithmetic in 128-bit integers, for the
// differential test and the arithmetic fuzzer. It takes the same steps as
// the arithmetic (the same reductions in the same order) without any guard:
// every intermediate is formed exactly, and Need records whether each one
// fits in magnitude 2^31 - 1. A reduction divides only by a common factor
// that fits, so a pair of -2^31 is left as it is.
#pragma once

#include <cstdint>

#include "fraction/value.h"

namespace exact {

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

inline Expected ModelDivide(const fraction::FractionData& x,
                            const fraction::FractionData& y) {
  Expected e;
  i128 xn = x.num;
  i128 xd = x.den;
  i128 yn = y.num;
  i128 yd = y.den;
  Reduce(xn, yn);
  Reduce(xd, yd);
  e.num = xn * yd;
  e.den = xd * yn;
  e.Need(e.num);
  e.Need(e.den);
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

}  // namespace exact
