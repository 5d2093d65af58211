// Reading a fraction from text and writing it as mixed or improper text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../host/host_interface.h"
#include "value.h"

namespace fraction {

// True when text (NUL-terminated) is a whole number ("-5"), a fraction
// ("6/4", read as 3/2) or a mixed number ("1 2/3"); target then holds its
// value. Blanks are spaces only. Values beyond 2^31 - 1 and digit runs too
// long for the 256-byte work area fail.
bool ParseFraction(FractionData& target, const char* text);

// The text methods' work area, and the longest text either format writes.
inline constexpr size_t kTextAreaSize = 100;
inline constexpr size_t kLongestText = 24;
static_assert(kLongestText < kTextAreaSize);

// Each writes a NUL-terminated text of at most kLongestText characters into
// out, which holds at least kLongestText + 1 bytes, with "%d" for each
// integer. The value is not reduced first. A negative den has no mixed
// form: FormatMixed then writes the improper text.
void FormatMixed(char* out, const FractionData& value);     // "3 1/2"
void FormatImproper(char* out, const FractionData& value);  // "7/2"

// Handlers of "Fraction(inputString As String)", "Str() as String" and
// "Str2() as String".
void FractionInitString(HostObject self, HostString inputString);
HostString FractionStr(HostObject self);
HostString FractionStr2(HostObject self);

#if defined(QUILLON_PATH_PROBES)
// Test builds only (the plug-in's build leaves this out): how often each
// fast path was taken, so that a test can tell one that is never taken from
// the general path it stands in for, which gives the same results.
struct TextPathCounts {
  uint64_t smallDivisions;  // mixed texts whose whole part took no division
  uint64_t checkedDigits;   // digits read with the test against 2^31 - 1
  uint64_t readInPlace;     // texts the constructor read where they lie
  uint64_t readFromCopy;    // texts it copied to the heap first
};
inline TextPathCounts textPathCounts{};
#endif

}  // namespace fraction
