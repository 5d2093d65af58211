// Operands for the sums and differences: in and out of lowest terms,
// sharing large factors, near 2^31 - 1 in every field and in the common
// denominator, with a zero or -2^31 denominator and a -2^31 numerator now
// and then. Shared by the equivalence test and the exact-model test.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>

#include "fraction/value.h"

namespace sum_operands {

inline constexpr int32_t kMax = INT32_MAX;

class SumOperands {
 public:
  explicit SumOperands(uint64_t seed) : rng_(seed) {}

  // Two operands whose common denominator lies near 2^31 - 1: g a and g b,
  // with a b g close to it, and numerators small enough for every product
  // before the denominator's to fit.
  void NearTopDenominator(fraction::FractionData& x,
                          fraction::FractionData& y) {
    const uint32_t g = Uniform(1, 64);
    const auto root = static_cast<uint32_t>(std::sqrt(kMax / double(g)));
    const uint32_t a = Uniform(root - root / 8, root + root / 8);
    const uint32_t b = static_cast<uint32_t>(kMax) / g / a + Uniform(0, 3) - 1;
    x = {Signed(Uniform(0, 2000)), static_cast<int32_t>(g * a)};
    y = {Signed(Uniform(0, 2000)), static_cast<int32_t>(g * b)};
  }

  fraction::FractionData Next() {
    const uint32_t kind = Uniform(0, 9);
    fraction::FractionData f{};
    if (kind < 3) {  // small, often sharing factors with the other operand
      f = {Signed(Uniform(0, 300)), static_cast<int32_t>(Uniform(1, 300))};
    } else if (kind < 5) {  // a multiple k of a small pair: not reduced
      const auto k = static_cast<int32_t>(Smooth());
      f = {Signed(Uniform(0, 60)) * k,
           static_cast<int32_t>(Uniform(1, 60)) * k};
    } else if (kind < 7) {  // denominators rich in common factors, near the top
      const uint32_t d = Smooth();
      const uint32_t top = static_cast<uint32_t>(kMax) / d;
      f = {Signed(Uniform(0, kMax)),
           static_cast<int32_t>(d * Uniform(top > 64 ? top - 64 : 1, top))};
    } else if (kind < 8) {  // near a boundary
      static constexpr int64_t kNear[] = {1,       2,       46340,     46341,
                                          1 << 15, 1 << 16, 1LL << 30, kMax};
      const int64_t v = kNear[Uniform(0, std::size(kNear) - 1)];
      f = {Signed(static_cast<uint32_t>(v - Uniform(0, 2))),
           static_cast<int32_t>(kNear[Uniform(0, std::size(kNear) - 1)] -
                                Uniform(0, 1))};
    } else {  // anything
      f = {Signed(Uniform(0, kMax)), static_cast<int32_t>(Uniform(1, kMax))};
    }
    const uint32_t odd = Uniform(0, 199);
    if (odd == 0) {
      f.den = 0;
    } else if (odd == 1) {
      f.den = INT32_MIN;
    } else if (odd == 2) {
      f.num = INT32_MIN;
    }
    return f;
  }

 private:
  uint32_t Uniform(uint64_t lo, uint64_t hi) {
    return static_cast<uint32_t>(
        std::uniform_int_distribution<uint64_t>(lo, hi)(rng_));
  }
  int32_t Signed(uint32_t magnitude) {
    const auto v = static_cast<int32_t>(magnitude);
    return Uniform(0, 1) == 0 ? v : -v;
  }
  // A product of small primes, up to about 2^20.
  uint32_t Smooth() {
    static constexpr uint32_t kPrimes[] = {2, 2, 2, 3, 3, 5, 7, 11, 13, 31};
    uint32_t v = 1;
    for (uint32_t i = Uniform(0, 6); i > 0 && v < (1u << 16); --i) {
      v *= kPrimes[Uniform(0, std::size(kPrimes) - 1)];
    }
    return v << Uniform(0, 4);
  }
  std::mt19937_64 rng_;
};

}  // namespace sum_operands
