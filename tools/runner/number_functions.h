// The built-ins on numbers: mathematics, random numbers, the clock, the
// text of a number in a base and Format's digit patterns. Their rows stand
// in kBuiltins (builtins.cpp) with the others.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "values.h"

namespace runner {

Value Sqrt(std::span<Value> args);
Value Sin(std::span<Value> args);
Value Cos(std::span<Value> args);
Value Tan(std::span<Value> args);
Value Atan(std::span<Value> args);
Value Atan2(std::span<Value> args);
Value Log(std::span<Value> args);
Value Exp(std::span<Value> args);
Value Pow(std::span<Value> args);
Value Sign(std::span<Value> args);
// Max and Min of two Integers or two Doubles (a NaN gives NaN).
Value Max(std::span<Value> args);
Value Min(std::span<Value> args);

// Rnd: the next Double of [0, 1). Randomize(seed) starts the sequence that
// seed always starts; Randomize alone, and a run that never calls it, one
// that differs from run to run.
Value Rnd(std::span<Value> args);
Value Randomize(std::span<Value> args);

// Microseconds (a Double) and Ticks (60ths of a second, an Integer) since
// the runner started.
Value Microseconds(std::span<Value> args);
Value Ticks(std::span<Value> args);

// The 32 bits of an Integer in base 16 (capitals), 8 or 2, without
// leading zeros: a negative one as its two's complement, as the &h, &o
// and &b literals write it.
Value Hex(std::span<Value> args);
Value Oct(std::span<Value> args);
Value Bin(std::span<Value> args);

// Format(x, pattern): x written as the pattern's digit placeholders say.
Value Format(std::span<Value> args);

// What is wrong with a Format pattern (empty when Format takes it): read
// at check time of a literal pattern, and at run time of any other.
std::string FormatPatternProblem(std::string_view pattern);

}  // namespace runner
