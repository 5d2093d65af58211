// The runner's arithmetic on Doubles where the C runtimes differ: powers,
// and the text Print shows; and the exact product of two Doubles that the
// powers and the elementary functions build on.
#pragma once

#include <string>

namespace runner {

// A double-double value hi + lo, |lo| at most half an ulp of hi.
struct DoubleDouble {
  double hi;
  double lo;
};

// a * b exactly as hi + lo, from plain products and sums only (Veltkamp's
// split and Dekker's product), so that it rounds alike on every platform.
inline DoubleDouble ExactProduct(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = kSplit * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = kSplit * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// a ^ b. A whole exponent is taken by repeated squaring in double-double
// arithmetic built from plain operations: the result is (nearly always) the
// double nearest the exact power, and the same on every platform, where the
// C runtimes' pow differ in the last bit. Fractional exponents, and powers
// that leave the range where the splitting is exact, use pow.
double Power(double a, double b);

// The text Print shows of a Double: the value rounded to kDoubleDigits
// significant digits, without trailing zeros; written out in full when its
// decimal exponent (after rounding) is from kFixedFrom to below
// kFixedBelow ("100000", "0.00001", "0.333333333333333"), else as digits
// and an exponent of at least two digits ("1e+15", "9.99999e-06");
// "inf", "-inf", and "nan" whatever the sign of a NaN.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kFixedFrom = -5;
inline constexpr int kFixedBelow = 15;
std::string DoubleText(double value);

}  // namespace runner
