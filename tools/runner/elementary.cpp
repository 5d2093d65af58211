#include "elementary.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "numbers.h"

namespace runner {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ln 2 as a head with its low 32 bits zero (so k * head is exact for the
// k that Exp meets) and a tail.
constexpr double kLn2Head = 6.93147180369123816490e-01;
constexpr double kLn2Tail = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;

// pi / 2 in three heads of 33 bits, each with the tail of what it leaves.
constexpr double kPio2Head1 = 1.57079632673412561417e+00;
constexpr double kPio2Tail1 = 6.07710050650619224932e-11;
constexpr double kPio2Head2 = 6.07710050630396597660e-11;
constexpr double kPio2Tail2 = 2.02226624879595063154e-21;
constexpr double kPio2Head3 = 2.02226624871116645580e-21;
constexpr double kPio2Tail3 = 8.47842766036889956997e-32;
constexpr double kInversePio2 = 6.36619772367581382433e-01;

// pi / 2 and pi / 6 as the nearest double and what remains.
constexpr double kPio2 = 1.5707963267948966;
constexpr double kPio2Low = 6.123233995736766e-17;
constexpr double kPio6 = 0.5235987755982989;
constexpr double kPio6Low = -5.360408832255455e-17;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTanPio12 = 0.2679491924311227;  // tan(pi / 12)

// x * 2^k, exact unless the result is subnormal (then rounded once).
double Scaled(double x, int k) {
  auto power = [](int e) {
    return std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52);
  };
  while (k > 1023) {
    x *= power(1023);
    k -= 1023;
  }
  while (k < -1022) {
    x *= power(-1022);
    k += 1022;
  }
  return x * power(k);
}

// The whole number nearest x (half away from zero), for |x| below 2^52.
double Nearest(double x) {
  return x < 0 ? -std::floor(0.5 - x) : std::floor(x + 0.5);
}

// x reduced by pi / 2: x = n * pi / 2 + (head + tail), |head| at most about
// pi / 4; for |x| below kReducedBelow.
struct Reduced {
  int quadrant;  // n mod 4
  double head;
  double tail;
};

Reduced Reduce(double x) {
  if (std::fabs(x) <= 0.785398163397448) {
    return {0, x, 0};
  }
  const double n = Nearest(x * kInversePio2);
  // n * pi / 2 taken 33 bits at a time (products of n, below 2^20, by
  // the 33-bit heads are exact), the next part only when the difference
  // has lost so many bits to cancellation that the last one is exact.
  double r = x - n * kPio2Head1;
  double w = n * kPio2Tail1;
  double head = r - w;
  const int bits = std::ilogb(x);
  if (bits - std::ilogb(head) > 16) {
    double t = r;
    w = n * kPio2Head2;
    r = t - w;
    w = n * kPio2Tail2 - ((t - r) - w);
    head = r - w;
    if (bits - std::ilogb(head) > 49) {
      t = r;
      w = n * kPio2Head3;
      r = t - w;
      w = n * kPio2Tail3 - ((t - r) - w);
      head = r - w;
    }
  }
  const double tail = (r - head) - w;
  const auto quadrant = static_cast<int>(static_cast<int64_t>(n) & 3);
  return {quadrant, head, tail};
}

// 2 / pi in 24-bit words, the first the 24 bits after the point: enough
// for the largest double's product with it to be known to 168 bits past
// the point (worked out in Python's decimal module at 500 digits).
constexpr uint32_t kTwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C,
    0x439041, 0xFE5163, 0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649,
    0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5, 0x2EBB44,
    0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B,
    0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D,
    0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5,
    0xF17B3D, 0x0739F7, 0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330,
    0x46FC7B, 0x6BABF0, 0xCFBC20};

// x reduced by pi / 2 for |x| from kReducedBelow on: x * 2/pi formed in
// 24-bit limbs exactly, from 2 limbs above the point (the quadrant) to 7
// below, and the fraction's 168 bits times pi / 2. (The nearest a double
// comes to a multiple of pi / 2 leaves some 60 bits of cancellation, so
// the fraction keeps over 100.)
Reduced ReduceLarge(double x) {
  const double a = std::fabs(x);
  const int exponent = std::ilogb(a) - 52;  // a = m * 2^exponent
  const auto m = static_cast<uint64_t>(std::ldexp(a, -exponent));
  // exponent = 24 q + shift, 0 <= shift < 24; m * 2^shift in four limbs.
  const int q = exponent >= 0 ? exponent / 24 : -((23 - exponent) / 24);
  const int shift = exponent - 24 * q;
  const uint64_t shifted_low = (m << shift) & 0xFFFFFFFFFFFFu;  // 48 bits
  const uint64_t shifted_high = m >> (48 - shift);              // the rest
  const uint64_t limbs[4] = {shifted_low & 0xFFFFFF, shifted_low >> 24,
                             shifted_high & 0xFFFFFF, shifted_high >> 24};
  // sum[7 + L]: the limb of weight 2^(24 L), L from -7 to 0; higher limbs
  // are multiples of 4, which the quadrant does not see.
  uint64_t sum[8] = {};
  constexpr int kWords = static_cast<int>(std::size(kTwoOverPi));
  for (int j = 0; j < 4; ++j) {
    for (int level = -7; level <= 0; ++level) {
      const int i = q + j - 1 - level;
      if (i >= 0 && i < kWords) {
        sum[7 + level] += limbs[j] * kTwoOverPi[i];
      }
    }
  }
  for (int k = 0; k < 7; ++k) {
    sum[k + 1] += sum[k] >> 24;
    sum[k] &= 0xFFFFFF;
  }
  uint64_t quadrant = sum[7];
  // The fraction, or one less it when it is a half or more.
  const bool over = sum[6] >= 0x800000;
  if (over) {
    ++quadrant;
    uint64_t borrow = 1;
    for (int k = 0; k < 7; ++k) {
      sum[k] = (0xFFFFFF - sum[k] + borrow) & 0x1FFFFFF;
      borrow = sum[k] >> 24;
      sum[k] &= 0xFFFFFF;
    }
  }
  // The fraction as hi + lo, the limbs added smallest first, each sum's
  // rounding error kept (Knuth's two-sum).
  double hi = 0;
  double lo = 0;
  for (int k = 0; k < 7; ++k) {
    const double v = std::ldexp(static_cast<double>(sum[k]), 24 * (k - 7));
    const double t = hi + v;
    const double vv = t - hi;
    lo += (hi - (t - vv)) + (v - vv);
    hi = t;
  }
  // (hi + lo) * pi / 2 in two parts.
  const DoubleDouble product = ExactProduct(hi, kPio2);
  const double head = product.hi;
  const double tail = product.lo + (hi * kPio2Low + lo * kPio2);
  const double r = head + tail;
  const double r_tail = tail - (r - head);
  const int n = static_cast<int>(quadrant & 3);
  const double sign = std::signbit(x) ? -1 : 1;
  const double rs = over ? -r : r;
  const double rts = over ? -r_tail : r_tail;
  // x negative: -(n pi/2 + r) = (-n) pi/2 - r.
  return {std::signbit(x) ? (4 - n) & 3 : n, sign * rs, sign * rts};
}

// The Taylor coefficients of sin and cos beyond their first terms:
// (-1)^k / (2k+1)! for k = 1, 2, ... and (-1)^k / (2k)! for k = 2, 3, ...
// To x^27 and x^26, for |x| at most about pi / 4 they leave less than
// 2^-70 of the value.
struct Series {
  double sin[13];
  double cos[12];
};

constexpr Series MakeSeries() {
  Series s{};
  double factorial = 1;  // n!
  for (int n = 2; n <= 27; ++n) {
    factorial *= n;
    const double term = (n / 2 % 2 == 1 ? -1 : 1) / factorial;
    if (n % 2 == 1) {
      s.sin[(n - 3) / 2] = term;
    } else if (n >= 4) {
      s.cos[(n - 4) / 2] = term;
    }
  }
  return s;
}

constexpr Series kSeries = MakeSeries();

// sin(x + y) for |x| at most about pi / 4, |y| at most half an ulp of x.
double SinKernel(double x, double y) {
  const double z = x * x;
  double p = 0;
  for (int k = 12; k >= 0; --k) {
    p = kSeries.sin[k] + z * p;
  }
  return x + (x * z * p + y * (1 - 0.5 * z));
}

// cos(x + y): 1 - z/2 + z^2 * (1/4! - z/6! + ...), the subtraction from 1
// carried exactly, the tail y as -x * y.
double CosKernel(double x, double y) {
  const double z = x * x;
  double p = 0;
  for (int k = 11; k >= 0; --k) {
    p = kSeries.cos[k] + z * p;
  }
  const double hz = 0.5 * z;
  const double w = 1 - hz;
  return w + (((1 - w) - hz) + (z * z * p - x * y));
}

// atan(x) for 0 <= x <= tan(pi / 12): the Taylor series to x^33 / 33.
double AtanSmall(double x) {
  const double z = x * x;
  double p = 0;
  for (int k = 33; k >= 3; k -= 2) {
    p = 1.0 / k - z * p;
  }
  return x - x * z * p;
}

}  // namespace

double ExpOf(double x) {
  if (std::isnan(x)) {
    return x;
  }
  if (x > 709.782712893384) {
    return kInfinity;
  }
  if (x < -745.1332191019412) {
    return 0;
  }
  const double k = Nearest(x * kInverseLn2);
  const double hi = x - k * kLn2Head;
  const double lo = k * kLn2Tail;
  const double r = hi - lo;
  // e^r - 1 by its Taylor series to r^14 / 14!, |r| at most ln 2 / 2.
  double p = 0;
  for (int n = 14; n >= 2; --n) {
    p = r * (1 + p) / n;
  }
  // e^r = 1 + r + r * p, with the part of r lost in hi - lo put back.
  const double e = 1 + (hi - (lo - r * p));
  return Scaled(e, static_cast<int>(k));
}

double LogOf(double x) {
  if (std::isnan(x) || x < 0) {
    return kNan;
  }
  if (x == 0) {
    return -kInfinity;
  }
  if (std::isinf(x)) {
    return x;
  }
  int k = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    k -= 54;
  }
  // x = m * 2^k with m in [sqrt(1/2), sqrt(2)).
  const auto bits = std::bit_cast<uint64_t>(x);
  k += static_cast<int>(bits >> 52) - 1023;
  double m =
      std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  if (m > 1.4142135623730951) {
    m *= 0.5;
    ++k;
  }
  // log(1 + f) = 2 atanh(s), s = f / (2 + f), written as
  // f - (f^2/2 - s * (f^2/2 + R)), R = 2 s^2 / 3 + 2 s^4 / 5 + ...
  const double f = m - 1;
  const double s = f / (2 + f);
  const double z = s * s;
  double r = 0;
  for (int n = 23; n >= 3; n -= 2) {
    r = z * (2.0 / n + r);
  }
  const double hfsq = 0.5 * f * f;
  const double dk = k;
  return dk * kLn2Head - ((hfsq - (s * (hfsq + r) + dk * kLn2Tail)) - f);
}

double SinOf(double x) {
  if (!std::isfinite(x)) {
    return kNan;
  }
  const Reduced r = std::fabs(x) < kReducedBelow ? Reduce(x) : ReduceLarge(x);
  switch (r.quadrant) {
    case 0:
      return SinKernel(r.head, r.tail);
    case 1:
      return CosKernel(r.head, r.tail);
    case 2:
      return -SinKernel(r.head, r.tail);
    default:
      return -CosKernel(r.head, r.tail);
  }
}

double CosOf(double x) {
  if (!std::isfinite(x)) {
    return kNan;
  }
  const Reduced r = std::fabs(x) < kReducedBelow ? Reduce(x) : ReduceLarge(x);
  switch (r.quadrant) {
    case 0:
      return CosKernel(r.head, r.tail);
    case 1:
      return -SinKernel(r.head, r.tail);
    case 2:
      return -CosKernel(r.head, r.tail);
    default:
      return SinKernel(r.head, r.tail);
  }
}

double TanOf(double x) {
  if (!std::isfinite(x)) {
    return kNan;
  }
  const Reduced r = std::fabs(x) < kReducedBelow ? Reduce(x) : ReduceLarge(x);
  const double s = SinKernel(r.head, r.tail);
  const double c = CosKernel(r.head, r.tail);
  return (r.quadrant & 1) == 0 ? s / c : -c / s;
}

double AtanOf(double x) {
  if (std::isnan(x)) {
    return x;
  }
  const double a = std::fabs(x);
  double result = 0;
  if (a > 0x1p60) {
    result = kPio2;
  } else if (a > 1) {
    // pi/2 - atan(1/a), pi/2 carried in two parts.
    const double t = 1 / a;
    const double small =
        t > kTanPio12
            ? kPio6 + (AtanSmall((t * kSqrt3 - 1) / (t + kSqrt3)) + kPio6Low)
            : AtanSmall(t);
    result = kPio2 - (small - kPio2Low);
  } else if (a > kTanPio12) {
    // atan(a) = pi/6 + atan((a sqrt 3 - 1) / (a + sqrt 3)).
    result = kPio6 + (AtanSmall((a * kSqrt3 - 1) / (a + kSqrt3)) + kPio6Low);
  } else {
    result = AtanSmall(a);
  }
  return std::signbit(x) ? -result : result;
}

double Atan2Of(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) {
    return kNan;
  }
  const double pi = 2 * kPio2;
  if (y == 0) {
    // On the x axis: 0 or pi, with y's sign.
    const double r = std::signbit(x) ? pi : 0.0;
    return std::signbit(y) ? -r : r;
  }
  if (x == 0) {
    return y > 0 ? kPio2 : -kPio2;
  }
  if (std::isinf(x) || std::isinf(y)) {
    const double r = std::isinf(x) && std::isinf(y)
                         ? (x > 0 ? kPio2 / 2 : 3 * kPio2 / 2)
                     : std::isinf(x) ? (x > 0 ? 0.0 : pi)
                                     : kPio2;
    return y < 0 ? -r : r;
  }
  // The angle of (|x|, |y|), then its quadrant.
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  double a = 0;
  if (ay > ax) {
    a = kPio2 - (AtanOf(ax / ay) - kPio2Low);
  } else {
    a = AtanOf(ay / ax);
  }
  if (x < 0) {
    a = (2 * kPio2 - a) + 2 * kPio2Low;  // pi - a
  }
  return y < 0 ? -a : a;
}

}  // namespace runner
