// The runner's arithmetic on Doubles where the C runtimes differ: powers,
// and the text Print shows.
#pragma once

#include <string>

namespace runner {

// a ^ b. A whole exponent is taken by repeated squaring in double-double
// arithmetic built from plain operations: the result is (nearly always) the
// double nearest the exact power, and the same on every platform, where the
// C runtimes' pow differ in the last bit. Fractional exponents, and powers
// that leave the range where the splitting is exact, use pow.
double Power(double a, double b);

// The shortest text that reads back as the same double ("0.5", "3",
// "1e+100"); "inf", "-inf", and "nan" whatever the sign of a NaN.
std::string DoubleText(double value);

}  // namespace runner
