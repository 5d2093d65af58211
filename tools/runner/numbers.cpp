#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace runner {

namespace {

// A double-double value hi + lo, |lo| at most half an ulp of hi.
struct Pair {
  double hi;
  double lo;
};

// a * b exactly as hi + lo, from plain products and sums only (Veltkamp's
// split and Dekker's product), so that it rounds alike on every platform.
Pair ExactProduct(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = kSplit * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = kSplit * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  return {p, e};
}

Pair Times(Pair x, Pair y) {
  const Pair p = ExactProduct(x.hi, y.hi);
  const double e = p.lo + (x.hi * y.lo + x.lo * y.hi);
  const double s = p.hi + e;
  return {s, e - (s - p.hi)};
}

}  // namespace

double Power(double a, double b) {
  if (!(std::fabs(b) <= 2147483648.0) || b != std::trunc(b) ||
      !std::isfinite(a) || a == 0) {
    return std::pow(a, b);
  }
  auto n = static_cast<uint32_t>(std::fabs(b));
  Pair result{1, 0};
  Pair square{a, 0};
  while (n != 0) {
    if ((n & 1u) != 0) {
      result = Times(result, square);
    }
    n >>= 1;
    if (n != 0) {
      square = Times(square, square);
    }
    // Near the ends of the range the split overflows or loses bits.
    if (!(std::fabs(square.hi) < 1e150 && std::fabs(square.hi) > 1e-150 &&
          std::fabs(result.hi) < 1e150 && std::fabs(result.hi) > 1e-150)) {
      return std::pow(a, b);
    }
  }
  if (b >= 0) {
    return result.hi + result.lo;
  }
  // 1 / (hi + lo), with one correction step.
  const double q = 1 / result.hi;
  const Pair p = ExactProduct(result.hi, q);
  const double residual = ((1 - p.hi) - p.lo) - result.lo * q;
  return q + q * residual;
}

std::string DoubleText(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  char text[64];
  const auto r = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, r.ptr);
}

}  // namespace runner
