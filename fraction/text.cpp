#include "text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "plugin.h"

// Counts a fast path taken, in test builds alone (text.h).
#if defined(QUILLON_PATH_PROBES)
#define TEXT_PATH_TAKEN(counter) (++textPathCounts.counter)
#else
#define TEXT_PATH_TAKEN(counter) static_cast<void>(0)
#endif

namespace fraction {
namespace {

// The longest digit run: with the byte that ends it and a terminating zero
// it fits a 256-byte work area, so up to 254 digits that another byte
// follows, or 255 at the end of the text. Longer runs fail whatever their
// value, leading zeros included.
constexpr size_t kDigitAreaSize = 256;

// FractionInitString reads texts shorter than this in place, and copies
// longer ones to the heap.
constexpr uint32_t kInPlaceLimit = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a text ends: at its first zero byte (Terminated), or also after its
// last byte (Bounded), where the byte read is a zero, so that both read the
// same bytes the same way. The text constructor reads a host string in
// place through Bounded, as if from a copy ended by a zero byte.
struct Terminated {
  [[gnu::always_inline]] static char At(const char* p) { return *p; }
};

struct Bounded {
  const char* end;
  [[gnu::always_inline]] char At(const char* p) const {
    return p != end ? *p : '\0';
  }
};

template <class Text>
[[gnu::always_inline]] inline const char* SkipBlanks(const Text& text,
                                                     const char* p) {
  while (text.At(p) == ' ') {
    ++p;
  }
  return p;
}

// Reads the digit run at p, which starts with a digit; returns its end, or
// null when the run would not fit the work area or its value exceeds
// 2^31 - 1. Inlined, so that p stays in a register: stored through a
// reference to a caller's pointer, it would be written back on every digit,
// since the text may alias anything.
template <class Text>
[[gnu::always_inline]] inline const char* ReadRun(const Text& text,
                                                  const char* p,
                                                  uint32_t& value) {
  const char* const start = p;
  // Nine digits are at most 999999999, below 2^31 - 1: no test but the end.
  // Unrolled, each is read at a fixed offset from the run's start, with no
  // count to keep: about half the instructions of a loop per digit. A digit
  // is no zero byte, so the byte after it can be read. A run that ends
  // within them fits the work area with the byte after it and a zero.
  uint32_t v = static_cast<uint32_t>(text.At(p) - '0');
#pragma GCC unroll 8
  for (int i = 1; i < 9; ++i) {
    const auto d =
        static_cast<uint32_t>(static_cast<unsigned char>(text.At(p + i)) - '0');
    if (d > 9) {
      value = v;
      return p + i;
    }
    v = v * 10 + d;
  }
  p += 9;
  // Beyond nine digits, in 32 bits, which a 32-bit target forms in one
  // register: v * 10 + d is at most 2^31 - 1 exactly when v is below
  // 214748364, or equal to it with d at most 7.
  constexpr uint32_t kTenth = static_cast<uint32_t>(kLargest) / 10;
  constexpr uint32_t kLastDigit = static_cast<uint32_t>(kLargest) % 10;
  while (IsDigit(text.At(p))) {
    if (static_cast<size_t>(p - start) == kDigitAreaSize - 1) {
      return nullptr;  // no room left for the zero
    }
    TEXT_PATH_TAKEN(checkedDigits);
    const auto d = static_cast<uint32_t>(text.At(p) - '0');
    if (v > kTenth || (v == kTenth && d > kLastDigit)) {
      return nullptr;
    }
    v = v * 10 + d;
    ++p;
  }
  const auto digits = static_cast<size_t>(p - start);
  if (text.At(p) != '\0' && digits + 2 > kDigitAreaSize) {
    return nullptr;  // no room for the ending byte and the zero
  }
  value = v;
  return p;
}

// ---- Writing ------------------------------------------------------------
// Digits are written forward, two at a time: v / 10^k is taken as a 32-bit
// fixed-point number (v times 2^32 / 10^k, rounded up), whose integer part is
// the leading one or two digits; each multiplication of the fraction by 100
// brings the next two above the point. The rounding up adds less than
// 10^-k to the fraction for every v the form is used for, so no digit is
// ever one too low or too high (tests/fraction/text_test.cpp writes every
// value below 10^7 and every split of the larger ones).

struct DigitPairs {
  char text[200];  // "00", "01", ..., "99"
};

constexpr DigitPairs MakeDigitPairs() {
  DigitPairs t{};
  for (size_t i = 0; i < 100; ++i) {
    t.text[2 * i] = static_cast<char>('0' + i / 10);
    t.text[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}

constexpr DigitPairs kDigitPairs = MakeDigitPairs();

// ceil(2^32 / 100) and ceil(2^32 / 10^4).
constexpr uint64_t kHundredth = 42949673;
constexpr uint64_t kTenThousandth = 429497;

// Two digits of a pair below 100, leading zero included: one 2-byte copy.
[[gnu::always_inline]] inline char* PutPair(char* out, uint32_t pair) {
  std::memcpy(out, &kDigitPairs.text[size_t{2} * pair], 2);
  return out + 2;
}

// The leading pair: one digit when it is below 10. Without a branch: the
// pair's second digit is copied with the byte after it, which the next
// digit, or whatever ends the text, overwrites.
[[gnu::always_inline]] inline char* PutLead(char* out, uint32_t lead) {
  const uint32_t one = lead < 10 ? 1 : 0;
  std::memcpy(out, &kDigitPairs.text[size_t{2} * lead + one], 2);
  return out + 2 - one;
}

// The two pairs that follow the point of a fixed-point fraction t.
[[gnu::always_inline]] inline char* PutTwoPairs(char* out, uint64_t t) {
  t = uint64_t{static_cast<uint32_t>(t)} * 100;
  out = PutPair(out, static_cast<uint32_t>(t >> 32));
  t = uint64_t{static_cast<uint32_t>(t)} * 100;
  return PutPair(out, static_cast<uint32_t>(t >> 32));
}

// v < 10^6, without leading zeros.
[[gnu::always_inline]] inline char* PutBelowMillion(char* out, uint32_t v) {
  if (v < 100) {
    return PutLead(out, v);
  }
  if (v < 10000) {
    uint64_t t = v * kHundredth;  // v / 100
    out = PutLead(out, static_cast<uint32_t>(t >> 32));
    t = uint64_t{static_cast<uint32_t>(t)} * 100;
    return PutPair(out, static_cast<uint32_t>(t >> 32));
  }
  const uint64_t t = v * kTenThousandth;  // v / 10^4
  out = PutLead(out, static_cast<uint32_t>(t >> 32));
  return PutTwoPairs(out, t);
}

// "%u" of value at out; returns the end. A value below 100, the most common
// field, is written after one test. From 7 digits on, the part above 10^4
// and the last four digits are written one after the other.
[[gnu::always_inline]] inline char* PutUnsigned(char* out, uint32_t value) {
  if (value < 100) {
    return PutLead(out, value);
  }
  if (value < 1000000) {
    return PutBelowMillion(out, value);
  }
  const uint32_t high = value / 10000;  // 100 to 429496
  const uint32_t low = value - high * 10000;
  out = PutBelowMillion(out, high);
  // low / 100 in fixed point: its integer part is the first pair.
  uint64_t t = low * kHundredth;
  out = PutPair(out, static_cast<uint32_t>(t >> 32));
  t = uint64_t{static_cast<uint32_t>(t)} * 100;
  return PutPair(out, static_cast<uint32_t>(t >> 32));
}

// "%d" of value at out; returns the end.
[[gnu::always_inline]] inline char* PutInt(char* out, int32_t value) {
  if (value < 0) {
    *out++ = '-';
  }
  return PutUnsigned(out, Magnitude(value));  // -2^31 as 2^31
}

// "%d/%d"
[[gnu::always_inline]] inline char* PutRatio(char* out, int32_t num,
                                             int32_t den) {
  out = PutInt(out, num);
  *out++ = '/';
  return PutInt(out, den);
}

[[gnu::always_inline]] inline char* WriteImproper(char* out,
                                                  const FractionData& value) {
  if (value.den != 0 && (value.num == 0 || value.den == 1)) {
    return PutInt(out, value.num);
  }
  return PutRatio(out, value.num, value.den);
}

[[gnu::always_inline]] inline char* WriteMixed(char* out,
                                               const FractionData& value) {
  const int32_t num = value.num;
  const int32_t den = value.den;
  const uint32_t magnitude = Magnitude(num);
  // Without a whole part the mixed text is the improper one: for a den of 0
  // or 1, a magnitude below den (0 included), and a negative den, which has
  // no whole part to speak of. Two tests stand for the four that tell
  // those texts apart.
  if (den <= 1 || magnitude < static_cast<uint32_t>(den)) {
    return WriteImproper(out, value);
  }
  // The whole part is at least 1, so "-" before its magnitude is exactly
  // what "%d" writes for the signed whole part.
  // A small value over a small denominator is divided without a division.
  const auto d = static_cast<uint32_t>(den);
  uint32_t whole = 0;
  if (d < kSmallBound && magnitude < kSmallDividendBound) {
    TEXT_PATH_TAKEN(smallDivisions);
    whole = SmallQuotient(magnitude, d);
  } else {
    whole = magnitude / d;
  }
  const uint32_t rest = magnitude - whole * d;
  if (num < 0) {
    *out++ = '-';
  }
  out = PutUnsigned(out, whole);
  *out++ = ' ';
  out = PutUnsigned(out, rest);
  *out++ = '/';
  return PutUnsigned(out, d);
}

// Copies n bytes in 8-byte pieces (the last one overlapping the one before)
// that the compiler writes as plain loads and stores, rather than calling
// the C runtime for the short texts the handlers copy: a text method's
// (at most kLongestText bytes).
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from,
                                             size_t n) {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(to + i, from + i, 8);
#if defined(__GNUC__)
      // Keeps the loop a loop of pieces: seen whole, it would be turned
      // back into a call of memcpy.
      __asm__("" : "+r"(i));
#endif
    }
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The text of self's value, by Write, as a new host string.
template <char* (*Write)(char*, const FractionData&)>
HostString TextOf(HostObject self) {
  if (self == nullptr) {
    return REALBuildString(nullptr, 0);
  }
  char text[kTextAreaSize];
  const char* end = text;
  if (const FractionData* d = FractionDataOf(self)) {
    end = Write(text, *d);
  }
  const auto len = static_cast<size_t>(end - text);
  HostString s = REALBuildString(nullptr, static_cast<int32_t>(len));
  if (s != nullptr) {
    // Never more than the host made room for.
    const size_t room = HostStringLength(s);
    CopyShort(HostStringBytes(s), text, len < room ? len : room);
  }
  return s;
}

}  // namespace

namespace {

// The parse of the text at p, which ends as Text says.
template <class Text>
[[gnu::always_inline]] inline bool Parse(FractionData& target, const Text& text,
                                         const char* p) {
  target.num = 0;
  target.den = 0;
  p = SkipBlanks(text, p);
  bool negative = false;
  if (const char c = text.At(p); c == '+' || c == '-') {
    negative = c == '-';
    p = SkipBlanks(text, p + 1);
  }
  if (!IsDigit(text.At(p))) {
    return false;  // also an empty text, blanks alone or a lone sign
  }
  uint32_t first = 0;
  p = ReadRun(text, p, first);
  if (p == nullptr) {
    return false;
  }
  p = SkipBlanks(text, p);
  if (text.At(p) == '\0') {
    // A whole number; 0 - first cannot overflow, as first <= 2^31 - 1.
    target.num =
        negative ? -static_cast<int32_t>(first) : static_cast<int32_t>(first);
    target.den = 1;
    return true;
  }
  uint32_t whole = 0;
  uint32_t numerator = first;
  if (IsDigit(text.At(p))) {
    // A mixed number: the first run was the whole part. Reaching a digit
    // after SkipBlanks means at least one blank stood between the runs.
    whole = first;
    p = ReadRun(text, p, numerator);
    if (p == nullptr) {
      return false;
    }
    p = SkipBlanks(text, p);
  }
  if (text.At(p) != '/') {
    return false;
  }
  p = SkipBlanks(text, p + 1);
  if (!IsDigit(text.At(p))) {
    return false;
  }
  uint32_t denominator = 0;
  p = ReadRun(text, p, denominator);
  if (p == nullptr) {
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
  // The reduction of the pair, with its divisor taken as gcd(N, D), which
  // is gcd(W * D + N, D) and costs far fewer steps than the large
  // numerator's (gcd(0, D) = D for a whole part alone). A zero numerator's
  // pair stays as it is.
  if (num != 0) {
    const int32_t g = BinaryGcd(static_cast<int32_t>(numerator), den);
    if (g > 1) {
      num /= g;
      den /= g;
    }
  }
  target.num = negative ? -num : num;
  target.den = den;
  return true;
}

}  // namespace

// The three entry points start on a 64-byte boundary: their branches then
// fall on the same lines of the instruction cache and the predictor's
// tables whatever the linker places before them, which moved a format's
// speed by a third from one build to the next.
[[gnu::aligned(64)]] bool ParseFraction(FractionData& target,
                                        const char* text) {
  if (text == nullptr) {
    target.num = 0;
    target.den = 0;
    return false;
  }
  return Parse(target, Terminated{}, text);
}

[[gnu::aligned(64)]] void FormatMixed(char* out, const FractionData& value) {
  *WriteMixed(out, value) = '\0';
}

[[gnu::aligned(64)]] void FormatImproper(char* out, const FractionData& value) {
  *WriteImproper(out, value) = '\0';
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
  // A text shorter than kInPlaceLimit (every text the text methods write)
  // is read where the host keeps it, ending at its last byte or at its
  // first zero byte, whichever comes first: as a copy ended by a zero byte
  // would read. A longer one is parsed from a copy on the heap. No string
  // of 2^32 - 1 bytes fits a 32-bit address space beside the copy, and
  // n + 1 would wrap there.
  bool parsed = false;
  const char* const bytes = HostStringBytes(inputString);
  if (n < kInPlaceLimit) {
    TEXT_PATH_TAKEN(readInPlace);
    parsed = Parse(*d, Bounded{bytes + n}, bytes);
  } else if (char* copy = n < std::numeric_limits<uint32_t>::max()
                              ? static_cast<char*>(
                                    std::malloc(static_cast<size_t>(n) + 1))
                              : nullptr) {
    TEXT_PATH_TAKEN(readFromCopy);
    std::memcpy(copy, bytes, n);
    copy[n] = '\0';
    parsed = ParseFraction(*d, copy);
    std::free(copy);
  }
  if (!parsed) {
    d->num = 0;
    d->den = 1;
    // A host that cannot make the exception object is not handed a null one.
    RaiseByName(kBadArgumentException);
  }
}

HostString FractionStr(HostObject self) { return TextOf<WriteMixed>(self); }

HostString FractionStr2(HostObject self) { return TextOf<WriteImproper>(self); }

}  // namespace fraction
