// ParseFraction on arbitrary bytes, checked against the parse's
// like-for-like reference (tests/support/parse_reference.h: the same forms
// read with std::from_chars and reduced with std::gcd, the one reference the
// benchmarks time it beside). Whenever either reading succeeds both must,
// with the same value, and both texts of that value must read back as it.
// The text constructor, given all the bytes as a host string with nothing
// after them, must give what the parse gives (0/1 when it fails). The first
// eight bytes also serve as a raw value for the two formats, which must
// write exactly what "%d" writes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fraction/plugin.h"
#include "fraction/text.h"
#include "tests/support/parse_reference.h"

namespace {

using namespace fraction;

void Check(bool condition, const char* what) {
  if (!condition) {
    (void)std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

// The two formats as "%d" would write them.
std::string PrintfImproper(int32_t num, int32_t den) {
  char out[64];
  if (den != 0 && (num == 0 || den == 1)) {
    (void)std::snprintf(out, sizeof out, "%d", num);
  } else {
    (void)std::snprintf(out, sizeof out, "%d/%d", num, den);
  }
  return out;
}

std::string PrintfMixed(int32_t num, int32_t den) {
  if (den <= 0 || num == 0 || den == 1) {
    return PrintfImproper(num, den);
  }
  const int64_t magnitude = num < 0 ? -int64_t{num} : int64_t{num};
  char out[64];
  if (magnitude < den) {
    (void)std::snprintf(out, sizeof out, "%d/%d", num, den);
  } else {
    const int64_t w = magnitude / den;
    (void)std::snprintf(out, sizeof out, "%lld %lld/%d",
                        static_cast<long long>(num < 0 ? -w : w),
                        static_cast<long long>(magnitude % den), den);
  }
  return out;
}

// Formats into a larger area and checks nothing is written past the text.
std::string Format(void (*format)(char*, const FractionData&),
                   const FractionData& v) {
  char area[100];
  std::memset(area, 0x5a, sizeof area);
  format(area, v);
  const void* zero = std::memchr(area, 0, sizeof area);
  Check(zero != nullptr, "text not terminated");
  const auto len = static_cast<size_t>(static_cast<const char*>(zero) - area);
  Check(len <= 24, "text longer than 24 bytes");
  for (size_t k = len + 1; k < sizeof area; ++k) {
    Check(area[k] == 0x5a, "written past the text");
  }
  return std::string(area, len);
}

// Fraction(inputString) on the size bytes at data, as a host string record
// (word 1: the address of the bytes minus one, word 3: the length) over the
// fuzzer's own block, past whose end a read shows.
FractionData FromText(const uint8_t* data, size_t size) {
  uintptr_t words[4] = {};
  words[1] = reinterpret_cast<uintptr_t>(data) - 1;
  words[3] = size;
  FractionData d{123, 456};
  const auto offset = static_cast<uintptr_t>(FractionClassRecord.dataOffset);
  FractionInitString(
      reinterpret_cast<HostObject>(reinterpret_cast<uintptr_t>(&d) - offset),
      reinterpret_cast<HostString>(words));
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The text ends at its first zero byte.
  const std::string_view text(bytes.c_str());

  FractionData ours{};
  const bool ok = ParseFraction(ours, bytes.c_str());
  FractionData ref{};
  const bool refOk = bench::ReferenceParse(ref, text);
  Check(ok == refOk, "parse and reference disagree on success");
  if (ok) {
    Check(ours.num == ref.num && ours.den == ref.den,
          "parse and reference disagree on the value");
    const FractionData reduced =
        ours.num == 0 ? FractionData{0, 1} : ours;  // already in lowest terms
    for (auto format : {FormatMixed, FormatImproper}) {
      const std::string written = Format(format, ours);
      FractionData back{};
      Check(ParseFraction(back, written.c_str()), "own text does not read");
      Check(back.num == reduced.num && back.den == reduced.den,
            "own text reads as another value");
    }
  }

  // No host is loaded, so a failure raises nothing and leaves 0/1, as does
  // an empty string.
  const FractionData constructed = FromText(data, size);
  const FractionData expected = ok && size != 0 ? ours : FractionData{0, 1};
  Check(constructed.num == expected.num && constructed.den == expected.den,
        "the text constructor reads otherwise than the parse");

  if (size >= 8) {
    FractionData raw;
    std::memcpy(&raw.num, data, 4);
    std::memcpy(&raw.den, data + 4, 4);
    Check(Format(FormatMixed, raw) == PrintfMixed(raw.num, raw.den),
          "mixed text differs from %d");
    Check(Format(FormatImproper, raw) == PrintfImproper(raw.num, raw.den),
          "improper text differs from %d");
  }
  return 0;
}
