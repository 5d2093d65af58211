// ParseFraction on arbitrary bytes, checked against a reading of its own:
// the text is cut into tokens and matched against the three forms, with
// digit runs valued in 64 bits. Whenever either reading succeeds both must,
// with the same value, and both texts of that value must read back as it.
// The first eight bytes also serve as a raw value for the two formats,
// which must write exactly what "%d" writes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "fraction/text.h"

namespace {

using namespace fraction;

constexpr uint64_t kLargest = 2147483647;
constexpr uint64_t kBeyond = kLargest + 1;  // every larger run reads as this
constexpr size_t kDigitArea = 256;

void Check(bool condition, const char* what) {
  if (!condition) {
    (void)std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

enum class Kind { kBlanks, kPlus, kMinus, kDigits, kSlash, kOther };

struct Token {
  Kind kind;
  std::string_view text;
  bool atEnd;  // nothing follows it
};

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    size_t j = i + 1;
    Kind kind = Kind::kOther;
    if (c == ' ') {
      kind = Kind::kBlanks;
      while (j < s.size() && s[j] == ' ') {
        ++j;
      }
    } else if (c >= '0' && c <= '9') {
      kind = Kind::kDigits;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        ++j;
      }
    } else if (c == '+') {
      kind = Kind::kPlus;
    } else if (c == '-') {
      kind = Kind::kMinus;
    } else if (c == '/') {
      kind = Kind::kSlash;
    }
    tokens.push_back({kind, s.substr(i, j - i), j == s.size()});
    i = j;
  }
  return tokens;
}

struct Reading {
  bool ok = false;
  int64_t num = 0;
  int64_t den = 0;
};

// The run's value, or kBeyond for anything above 2^31 - 1; fails the
// reading when the run, its ending byte and a zero overflow the area.
bool RunValue(const Token& t, uint64_t& value) {
  if (t.text.size() + (t.atEnd ? 1 : 2) > kDigitArea) {
    return false;
  }
  value = 0;
  for (char c : t.text) {
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > kLargest) {
      value = kBeyond;
      break;
    }
  }
  return true;
}

Reading Reference(std::string_view s) {
  const std::vector<Token> t = Tokenize(s);
  size_t i = 0;
  auto is = [&](Kind k) { return i < t.size() && t[i].kind == k; };
  auto skipBlanks = [&] {
    if (is(Kind::kBlanks)) {
      ++i;
    }
  };
  Reading r;
  skipBlanks();
  bool negative = false;
  if (is(Kind::kPlus) || is(Kind::kMinus)) {
    negative = t[i].kind == Kind::kMinus;
    ++i;
    skipBlanks();
  }
  if (!is(Kind::kDigits)) {
    return r;
  }
  uint64_t w = 0;
  uint64_t n = 0;
  uint64_t d = 0;
  if (!RunValue(t[i++], n)) {
    return r;
  }
  skipBlanks();
  if (i == t.size()) {
    if (n > kLargest) {
      return r;
    }
    r = {true, negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n),
         1};
    return r;
  }
  if (is(Kind::kDigits)) {  // blanks stood between, or it would be one run
    w = n;
    if (!RunValue(t[i++], n)) {
      return r;
    }
    skipBlanks();
  }
  if (!is(Kind::kSlash)) {
    return r;
  }
  ++i;
  skipBlanks();
  if (!is(Kind::kDigits)) {
    return r;
  }
  if (!RunValue(t[i], d)) {
    return r;
  }
  if (w > kLargest || n > kLargest || d > kLargest || d == 0) {
    return r;
  }
  const uint64_t value = w * d + n;  // at most 2^62 + 2^31
  if (value > kLargest) {
    return r;
  }
  int64_t num = static_cast<int64_t>(value);
  int64_t den = static_cast<int64_t>(d);
  if (num != 0) {
    const int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
  }
  r = {true, negative ? -num : num, den};
  return r;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The text ends at its first zero byte.
  const std::string_view text(bytes.c_str());

  FractionData ours{};
  const bool ok = ParseFraction(ours, bytes.c_str());
  const Reading ref = Reference(text);
  Check(ok == ref.ok, "parse and reference disagree on success");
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
