// The parse's like-for-like reference: the same forms as ParseFraction (a
// whole number, N/D or W N/D; a sign and blanks in front, blanks around each
// part; W * D + N; a value up to 2^31 - 1 and D at least 1; a digit run that,
// with the byte that ends it and a zero, fits 256 bytes; the result
// reduced), read with std::from_chars and reduced with std::gcd. The
// benchmarks time it beside the parse, and the parse fuzzer checks the parse
// against it on every text (up to the text's first zero byte).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "fraction/value.h"

namespace bench {

inline const char* SkipSpaces(const char* p, const char* end) {
  while (p != end && *p == ' ') {
    ++p;
  }
  return p;
}

// The digit run at p, of a value up to 2^31 - 1 and short enough for the
// work area; p moves past it.
inline bool ReferenceRun(const char*& p, const char* end, uint32_t& value) {
  constexpr size_t kDigitArea = 256;
  const auto r = std::from_chars(p, end, value);
  if (r.ec != std::errc() || value > INT32_MAX ||
      static_cast<size_t>(r.ptr - p) + (r.ptr == end ? 1 : 2) > kDigitArea) {
    return false;
  }
  p = r.ptr;
  return true;
}

inline bool ReferenceParse(fraction::FractionData& target,
                           std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  p = SkipSpaces(p, end);
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    p = SkipSpaces(p + 1, end);
  }
  uint32_t first = 0;
  if (!ReferenceRun(p, end, first)) {
    return false;
  }
  p = SkipSpaces(p, end);
  if (p == end) {
    const auto whole = static_cast<int32_t>(first);
    target = {negative ? -whole : whole, 1};
    return true;
  }
  uint32_t whole = 0;
  uint32_t numerator = first;
  if (*p >= '0' && *p <= '9') {
    whole = first;
    if (!ReferenceRun(p, end, numerator)) {
      return false;
    }
    p = SkipSpaces(p, end);
  }
  if (p == end || *p != '/') {
    return false;
  }
  p = SkipSpaces(p + 1, end);
  uint32_t denominator = 0;
  if (!ReferenceRun(p, end, denominator) || denominator < 1) {
    return false;
  }
  const uint64_t value = uint64_t{whole} * denominator + numerator;
  if (value > INT32_MAX) {
    return false;
  }
  auto num = static_cast<int32_t>(value);
  auto den = static_cast<int32_t>(denominator);
  if (num != 0) {
    const int32_t g = std::gcd(num, den);
    num /= g;
    den /= g;
  }
  target = {negative ? -num : num, den};
  return true;
}

// The texts both parse benchmarks read, one after another.
inline constexpr const char* kParseTexts[] = {
    "5",
    "-12",
    "6/4",
    " 12 / 5",
    "- 1 2/3",
    "3/4xyz",
    "2147483647",
    "65535 32767/32768",
    "-1073741823 1/2",
    "12345 6789/101112",
};

}  // namespace bench
