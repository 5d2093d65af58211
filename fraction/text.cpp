#include "text.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "plugin.h"

namespace fraction {
namespace {

// The longest digit run: with the byte that ends it and a terminating zero
// it fits a 256-byte work area, so up to 254 digits that another byte
// follows, or 255 at the end of the text. Longer runs fail whatever their
// value, leading zeros included.
constexpr size_t kDigitAreaSize = 256;

// FractionInitString copies texts shorter than this to the stack, longer
// ones to the heap.
constexpr uint32_t kLocalCopySize = 256;

// The text methods form their text here; the longest text is 24 bytes.
constexpr size_t kTextAreaSize = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (*p == ' ') {
    ++p;
  }
  return p;
}

// Reads the digit run at p and steps p past it. False when the run would not
// fit the work area or its value exceeds 2^31 - 1.
bool ReadRun(const char*& p, uint32_t& value) {
  // In 32 bits, which a 32-bit target forms in one register: v * 10 + d
  // is at most 2^31 - 1 exactly when v is below 214748364, or equal to it
  // with d at most 7.
  constexpr uint32_t kTenth = static_cast<uint32_t>(kLargest) / 10;
  constexpr uint32_t kLastDigit = static_cast<uint32_t>(kLargest) % 10;
  const char* const start = p;
  uint32_t v = 0;
  while (IsDigit(*p)) {
    if (static_cast<size_t>(p - start) == kDigitAreaSize - 1) {
      return false;  // no room left for the zero
    }
    const auto d = static_cast<uint32_t>(*p - '0');
    if (v > kTenth || (v == kTenth && d > kLastDigit)) {
      return false;
    }
    v = v * 10 + d;
    ++p;
  }
  const auto digits = static_cast<size_t>(p - start);
  if (*p != '\0' && digits + 2 > kDigitAreaSize) {
    return false;  // no room for the ending byte and the zero
  }
  value = v;
  return true;
}

// Text of the value ("%d") at out; returns the end.
char* PutInt(char* out, int32_t value) {
  return std::to_chars(out, out + 11, value).ptr;
}

char* PutUnsigned(char* out, uint32_t value) {
  return std::to_chars(out, out + 10, value).ptr;
}

// "%d/%d"
char* PutRatio(char* out, int32_t num, int32_t den) {
  out = PutInt(out, num);
  *out++ = '/';
  return PutInt(out, den);
}

// FormatMixed or FormatImproper of self's value, as a new host string.
HostString TextOf(HostObject self, void (*format)(char*, const FractionData&)) {
  if (self == nullptr) {
    return REALBuildString(nullptr, 0);
  }
  char text[kTextAreaSize];
  text[0] = '\0';
  if (const FractionData* d = FractionDataOf(self)) {
    format(text, *d);
  }
  const size_t len = std::strlen(text);
  HostString s = REALBuildString(nullptr, static_cast<int32_t>(len));
  if (s != nullptr) {
    // Never more than the host made room for.
    const size_t room = HostStringLength(s);
    std::memcpy(HostStringBytes(s), text, len < room ? len : room);
  }
  return s;
}

}  // namespace

bool ParseFraction(FractionData& target, const char* text) {
  target.num = 0;
  target.den = 0;
  if (text == nullptr) {
    return false;
  }
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    p = SkipBlanks(p + 1);
  }
  if (!IsDigit(*p)) {
    return false;  // also an empty text, blanks alone or a lone sign
  }
  uint32_t first = 0;
  if (!ReadRun(p, first)) {
    return false;
  }
  p = SkipBlanks(p);
  if (*p == '\0') {
    // A whole number; 0 - first cannot overflow, as first <= 2^31 - 1.
    target.num =
        negative ? -static_cast<int32_t>(first) : static_cast<int32_t>(first);
    target.den = 1;
    return true;
  }
  uint32_t whole = 0;
  uint32_t numerator = first;
  if (IsDigit(*p)) {
    // A mixed number: the first run was the whole part. Reaching a digit
    // after SkipBlanks means at least one blank stood between the runs.
    whole = first;
    if (!ReadRun(p, numerator)) {
      return false;
    }
    p = SkipBlanks(p);
  }
  if (*p != '/') {
    return false;
  }
  p = SkipBlanks(p + 1);
  if (!IsDigit(*p)) {
    return false;
  }
  uint32_t denominator = 0;
  if (!ReadRun(p, denominator)) {
    return false;
  }
  if (denominator < 1) {
    return false;
  }
  // W * D + N, each at most 2^31 - 1: it fits exactly when neither step
  // passes 2^32 - 1 and the sum is at most 2^31 - 1.
  uint32_t product = 0;
  uint32_t value = 0;
  if (__builtin_mul_overflow(whole, denominator, &product) ||
      __builtin_add_overflow(product, numerator, &value) ||
      value > static_cast<uint32_t>(kLargest)) {
    return false;
  }
  int32_t num = static_cast<int32_t>(value);
  int32_t den = static_cast<int32_t>(denominator);
  ReducePair(num, den);  // leaves a zero numerator's pair alone
  target.num = negative ? -num : num;
  target.den = den;
  return true;
}

void FormatMixed(char* out, const FractionData& value) {
  const int32_t num = value.num;
  const int32_t den = value.den;
  if (den < 0) {
    FormatImproper(out, value);  // no whole part to speak of
    return;
  }
  char* end = nullptr;
  const uint32_t magnitude = Magnitude(num);
  if (den != 0 && (num == 0 || den == 1)) {
    end = PutInt(out, num);
  } else if (den == 0 || magnitude < static_cast<uint32_t>(den)) {
    end = PutRatio(out, num, den);
  } else {
    // The whole part is at least 1, so "-" before its magnitude is exactly
    // what "%d" writes for the signed whole part.
    const uint32_t whole = magnitude / static_cast<uint32_t>(den);
    const uint32_t rest = magnitude % static_cast<uint32_t>(den);
    end = out;
    if (num < 0) {
      *end++ = '-';
    }
    end = PutUnsigned(end, whole);
    *end++ = ' ';
    end = PutUnsigned(end, rest);
    *end++ = '/';
    end = PutInt(end, den);
  }
  *end = '\0';
}

void FormatImproper(char* out, const FractionData& value) {
  char* end = nullptr;
  if (value.den != 0 && (value.num == 0 || value.den == 1)) {
    end = PutInt(out, value.num);
  } else {
    end = PutRatio(out, value.num, value.den);
  }
  *end = '\0';
}

void FractionInitString(HostObject self, HostString inputString) {
  FractionData* d = FractionDataOf(self);
  if (d == nullptr) {
    return;
  }
  const uint32_t n = HostStringLength(inputString);
  if (n == 0) {
    d->num = 0;
    d->den = 1;
    return;
  }
  // The text, ended by a zero byte, is parsed from a copy: on the stack
  // when it fits the local area (every text the text methods write does),
  // else on the heap. No string of 2^32 - 1 bytes fits a 32-bit
  // address space beside the copy, and n + 1 would wrap there.
  char local[kLocalCopySize];
  char* copy = local;
  if (n >= kLocalCopySize) {
    copy = n < std::numeric_limits<uint32_t>::max()
               ? static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1))
               : nullptr;
  }
  bool parsed = false;
  if (copy != nullptr) {
    std::memcpy(copy, HostStringBytes(inputString), n);
    copy[n] = '\0';
    parsed = ParseFraction(*d, copy);
    if (copy != local) {
      std::free(copy);
    }
  }
  if (!parsed) {
    d->num = 0;
    d->den = 1;
    // A host that cannot make the exception object is not handed a null one.
    RaiseByName(kBadArgumentException);
  }
}

HostString FractionStr(HostObject self) { return TextOf(self, FormatMixed); }

HostString FractionStr2(HostObject self) {
  return TextOf(self, FormatImproper);
}

}  // namespace fraction
