// Exp, Log, Sin, Cos, Tan and Atan from plain IEEE operations (+ - * /,
// exact scaling), so that a program prints the same digits natively and
// under Wine, whose C runtimes differ in the last bit (and Sin and Cos by
// far more for large arguments). Each is within about one unit in the last
// place. Sin, Cos and Tan reduce their argument by pi / 2 with three
// parts of it below kReducedBelow, and with 2 / pi to 1248 bits beyond.
#pragma once

namespace runner {

inline constexpr double kReducedBelow = 823549.0;  // about 2^19 * pi / 2

double ExpOf(double x);
double LogOf(double x);
double SinOf(double x);
double CosOf(double x);
double TanOf(double x);
double AtanOf(double x);
double Atan2Of(double y, double x);

}  // namespace runner
