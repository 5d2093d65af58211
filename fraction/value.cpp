#include "value.h"

#include <bit>
#include <cmath>
#include <utility>

namespace {

constexpr int64_t kLargest = INT32_MAX;  // results fit up to this magnitude

// |x| with -2^31 taken as 2^31, so that nothing that needs it can fit.
uint32_t Magnitude(int32_t x) {
  return x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x);
}

bool MagnitudeFits(int64_t v) { return v >= -kLargest && v <= kLargest; }

// Stein's method, stripping runs of zero bits at once: the same result as
// halving one bit at a time, in fewer steps.
uint32_t GcdOfMagnitudes(uint32_t u, uint32_t v) {
  if (u == 0) {
    return v;
  }
  if (v == 0) {
    return u;
  }
  const int shift = std::countr_zero(u | v);
  u >>= std::countr_zero(u);
  do {
    v >>= std::countr_zero(v);
    if (u > v) {
      std::swap(u, v);
    }
    v -= u;
  } while (v != 0);
  return u << shift;
}

}  // namespace

int32_t BinaryGcd(int32_t a, int32_t b) {
  // Only gcd(-2^31, -2^31) = 2^31 does not fit; it wraps to -2^31, which
  // every guard rejects.
  return static_cast<int32_t>(GcdOfMagnitudes(Magnitude(a), Magnitude(b)));
}

int32_t ReducePair(int32_t& p, int32_t& q) {
  if (p == 0 || q == 0) {
    return 1;
  }
  const uint32_t mp = Magnitude(p);
  const uint32_t mq = Magnitude(q);
  if (mp == 1 || mq == 1) {
    return 1;  // nothing in common
  }
  const uint32_t g = GcdOfMagnitudes(mp, mq);
  // A factor of 2^31 (p = q = -2^31) could not be handed back as a positive
  // 32-bit divisor; the pair stays as it is, and the -2^31 left in it makes
  // every guard that meets it answer overflow.
  if (g == 1 || g > static_cast<uint32_t>(kLargest)) {
    return 1;
  }
  // Exact divisions by a positive g that fits; every quotient fits, -2^31
  // included.
  const auto divisor = static_cast<int32_t>(g);
  p /= divisor;
  q /= divisor;
  return divisor;
}

// For operands in the domain, |a| + |b| <= 2^31 - 1 for operands of one sign
// is exactly |a + b| <= 2^31 - 1; formed in 64 bits the test is also sound
// for -2^31.
bool SumFits(int32_t a, int32_t b) {
  return MagnitudeFits(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

bool DifferenceFits(int32_t a, int32_t b) {
  return MagnitudeFits(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

bool ProductFitsByLogarithm(int32_t a, int32_t b) {
  if (a == 0 || b == 0) {
    return true;
  }
  const double s = std::log(static_cast<double>(Magnitude(b))) +
                   std::log(static_cast<double>(Magnitude(a)));
  return s < LogLimit;  // false for a NaN
}

bool ProductFits(int32_t a, int32_t b) {
  const uint64_t m = static_cast<uint64_t>(Magnitude(a)) * Magnitude(b);
  if (m <= static_cast<uint64_t>(kLargest)) {
    return true;  // exact, and the logarithm test agrees (ln(2^31 - 1) is
                  // 4.7e-10 below LogLimit)
  }
  return ProductFitsByLogarithm(a, b);
}

bool PowerFitsByLogarithm(int32_t base, int32_t n) {
  if (base == 0) {
    return true;
  }
  const double p = static_cast<double>(Magnitude(n)) *
                   std::log(static_cast<double>(Magnitude(base)));
  return p < LogLimit;  // false for a NaN
}

bool PowerFits(int32_t base, int32_t n) {
  const uint32_t b = Magnitude(base);
  const uint32_t e = Magnitude(n);
  if (b <= 1 || e == 0) {
    return true;  // 0, 1 or a zeroth power
  }
  if (e < 32) {  // 2^31 > 2^31 - 1 bounds every fitting power with b >= 2
    uint64_t p = 1;
    for (uint32_t i = 0; i < e && p <= static_cast<uint64_t>(kLargest); ++i) {
      p *= b;
    }
    if (p <= static_cast<uint64_t>(kLargest)) {
      return true;
    }
  }
  return PowerFitsByLogarithm(base, n);
}
