// What the text tests hold the fast paths of reading and writing to: plain
// computations of each text and value, and the inputs on both sides of
// each path's bound. Shared by the tests of the routines and of the loaded
// plug-in.
#pragma once

#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/format_reference.h"

namespace text_bounds {

// ---- Writing --------------------------------------------------------------

// The mixed text's whole part is formed without a division for magnitudes
// below 2^24 over denominators below 128.
inline constexpr int64_t kDividendBound = int64_t{1} << 24;
inline constexpr int32_t kDenominatorBound = 128;

// The mixed text of num/den for den >= 1, by the formats' like-for-like
// reference: std::to_chars and a plain division for the whole part.
inline std::string PlainMixed(int32_t num, int32_t den) {
  char out[64];
  return {out, bench::ReferenceFormat<true>(out, {num, den})};
}

// Calls f(num, den) for every numerator whose magnitude lies within half of
// 2^24, 2^25 or 2^26, of either sign, over every denominator from 1 to 129:
// the bound itself, and where a bound twice or four times as far would
// already give wrong whole parts.
template <class F>
void ForEachBandValue(int64_t half, F f) {
  for (const int64_t centre :
       {kDividendBound, 2 * kDividendBound, 4 * kDividendBound}) {
    for (int64_t m = centre - half; m <= centre + half; ++m) {
      for (int32_t den = 1; den <= kDenominatorBound + 1; ++den) {
        f(static_cast<int32_t>(m), den);
        f(static_cast<int32_t>(-m), den);
      }
    }
  }
}

// A numerator of any magnitude up to 2^31 - 1 (biased towards 2^24 to
// 2^26) over a denominator from 1 to 129.
struct Sample {
  int32_t num;
  int32_t den;
};

inline Sample RandomSample(std::mt19937& rng) {
  const int32_t den =
      std::uniform_int_distribution<int32_t>(1, kDenominatorBound + 1)(rng);
  const auto top = static_cast<int32_t>(rng() % 2 == 0 ? 4 * kDividendBound
                                                       : int64_t{INT32_MAX});
  const int32_t m = std::uniform_int_distribution<int32_t>(0, top)(rng);
  return {rng() % 2 == 0 ? m : -m, den};
}

// ---- Reading --------------------------------------------------------------

// A digit run and the value it stands for.
struct Run {
  uint64_t value;
  std::string text;
};

// Runs on both sides of each bound of the digit reader: eight, nine and ten
// digits, 999999999 and 10^9, 2^31 - 1 and 2^31, 2^32 and the values that
// wrap to small ones in 32 bits, and past 2^32 - 1 by a digit; each with
// leading zeros from the list zeros as well.
inline std::vector<Run> BoundaryRuns(const std::vector<int>& zeros) {
  static constexpr uint64_t kValues[] = {
      0,          7,          12345678,   99999999,    100000000,   123456789,
      999999999,  1000000000, 1000000007, 2147483639,  2147483646,  2147483647,
      2147483648, 2147483649, 2147483657, 3000000000,  4294967295,  4294967296,
      4294967297, 4294967303, 9999999999, 10000000000, 21474836470, 99999999999,
  };
  std::vector<Run> runs;
  for (const uint64_t v : kValues) {
    for (const int z : zeros) {
      runs.push_back(
          {v, std::string(static_cast<size_t>(z), '0') + std::to_string(v)});
    }
  }
  return runs;
}

// What reading a text gives, worked out from the values of its runs.
struct Parsed {
  bool ok;
  int32_t num;
  int32_t den;
  friend bool operator==(const Parsed&, const Parsed&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Parsed& p) {
    return p.ok ? os << p.num << "/" << p.den : os << "no fraction";
  }
};

inline constexpr uint64_t kLargest = INT32_MAX;
inline constexpr Parsed kNoFraction{false, 0, 0};

// A whole number.
inline Parsed PlainWhole(bool negative, uint64_t v) {
  if (v > kLargest) {
    return kNoFraction;
  }
  const auto n = static_cast<int32_t>(v);
  return {true, negative ? -n : n, 1};
}

// whole n/d (whole 0 for the form n/d): w * d + n over d, reduced unless it
// is 0.
inline Parsed PlainFraction(bool negative, uint64_t w, uint64_t n, uint64_t d) {
  if (w > kLargest || n > kLargest || d > kLargest || d == 0) {
    return kNoFraction;
  }
  const uint64_t value = w * d + n;  // below 2^63
  if (value > kLargest) {
    return kNoFraction;
  }
  auto num = static_cast<int64_t>(value);
  auto den = static_cast<int64_t>(d);
  if (num != 0) {
    const int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
  }
  return {true, static_cast<int32_t>(negative ? -num : num),
          static_cast<int32_t>(den)};
}

// Texts of whole numbers, fractions and mixed numbers built from runs, each
// with what it gives: every run as a whole number and as each field of a
// fraction, and (when mixed is set) every triple of runs as a mixed
// number. The sign and the blanks vary with the position in the list.
template <class F>
void ForEachBoundaryText(const std::vector<Run>& runs, bool mixed, F f) {
  static const char* const kSigns[] = {"", "-", "+ ", "- "};
  size_t k = 0;
  auto sign = [&](bool& negative) {
    const char* s = kSigns[k++ % 4];
    negative = s[0] == '-';
    return std::string(s);
  };
  bool negative = false;
  for (const Run& a : runs) {
    std::string s = sign(negative);
    f(s + a.text, PlainWhole(negative, a.value));
    for (const Run& b : runs) {
      s = sign(negative);
      f(s + a.text + (k % 2 == 0 ? "/" : " / ") + b.text,
        PlainFraction(negative, 0, a.value, b.value));
      if (!mixed) {
        continue;
      }
      for (const Run& c : runs) {
        s = sign(negative);
        f(s + a.text + " " + b.text + "/" + c.text,
          PlainFraction(negative, a.value, b.value, c.value));
      }
    }
  }
}

// A random run: a value of 1 to 12 digits, any of them up to 2^31 - 1 more
// often, after up to three leading zeros.
inline Run RandomRun(std::mt19937& rng) {
  uint64_t v = 0;
  switch (rng() % 3) {
    case 0:
      v = rng() % 1000;
      break;
    case 1:
      v = std::uniform_int_distribution<uint64_t>(0, kLargest)(rng);
      break;
    default:
      v = std::uniform_int_distribution<uint64_t>(0, 999999999999)(rng);
      break;
  }
  return {v, std::string(rng() % 4, '0') + std::to_string(v)};
}

}  // namespace text_bounds
