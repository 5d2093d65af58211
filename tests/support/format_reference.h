// The formats' like-for-like reference: the same text by the same rules as
// FormatMixed (kMixed) and FormatImproper, every sign, blank and "/"
// included, with std::to_chars for the integers and 32-bit division for the
// whole part, as the formats divide. Writes no zero byte; returns the end.
// The format benchmarks and the text handlers' timing both time it, and
// the text bound tests hold the mixed text to it.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "fraction/value.h"

namespace bench {

template <bool kMixed>
[[gnu::always_inline]] inline char* ReferenceFormat(
    char* out, const fraction::FractionData& v) {
  constexpr ptrdiff_t kDigits = 11;  // "-2147483648"
  char* p = out;
  const uint32_t magnitude = v.num < 0 ? 0u - static_cast<uint32_t>(v.num)
                                       : static_cast<uint32_t>(v.num);
  if (v.den != 0 && (v.num == 0 || v.den == 1)) {
    p = std::to_chars(p, p + kDigits, v.num).ptr;
  } else if (!kMixed || v.den <= 0 ||
             magnitude < static_cast<uint32_t>(v.den)) {
    p = std::to_chars(p, p + kDigits, v.num).ptr;
    *p++ = '/';
    p = std::to_chars(p, p + kDigits, v.den).ptr;
  } else {
    const auto d = static_cast<uint32_t>(v.den);
    if (v.num < 0) {
      *p++ = '-';
    }
    p = std::to_chars(p, p + kDigits, magnitude / d).ptr;
    *p++ = ' ';
    p = std::to_chars(p, p + kDigits, magnitude % d).ptr;
    *p++ = '/';
    p = std::to_chars(p, p + kDigits, v.den).ptr;
  }
  return p;
}

}  // namespace bench
