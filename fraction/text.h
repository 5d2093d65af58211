// Reading a fraction from text and writing it as mixed or improper text.
#pragma once

#include "../host/host_interface.h"
#include "value.h"

// True when text (NUL-terminated) is a whole number, a fraction or a mixed
// number; target then holds its value.
bool ParseFraction(FractionData& target, const char* text);

// Each writes a NUL-terminated text of at most 24 characters (for den >= 0)
// into out, which holds at least 25 bytes.
void FormatMixed(char* out, const FractionData& value);
void FormatImproper(char* out, const FractionData& value);

// Handlers of "Fraction(inputString As String)", "Str() as String" and
// "Str2() as String".
extern "C" {
void FractionInitString(HostObject self, HostString inputString);
HostString FractionStr(HostObject self);
HostString FractionStr2(HostObject self);
}
