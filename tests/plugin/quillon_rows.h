// The declarations Quillon registers, in their order and letter case: the
// rows the registration test expects, and the catalogue the runner's front
// end is fuzzed against.
#pragma once

namespace quillon_rows {

inline constexpr const char* kMethods[] = {
    "Num() As Integer",
    "Den() As Integer",
    "Str() as String",
    "Str2() as String",
    "Fraction()",
    "Fraction(num As Integer, den As Integer)",
    "Fraction(x As Integer)",
    "Fraction(inputString As String)",
    "Operator_Negate() As Fraction",
    "Operator_Add(y As Fraction) As Fraction",
    "Operator_Add(y As Integer) As Fraction",
    "Operator_AddRight(x As Integer) As Fraction",
    "Operator_Subtract(y As Fraction) As Fraction",
    "Operator_Subtract(y As Integer) As Fraction",
    "Operator_SubtractRight(x As Integer) As Fraction",
    "Operator_Multiply(y As Fraction) As Fraction",
    "Operator_Multiply(y As Integer) As Fraction",
    "Operator_MultiplyRight(x As Integer) As Fraction",
    "Operator_Divide(y As Fraction) As Fraction",
    "Operator_Divide(y As Integer) As Fraction",
    "Operator_DivideRight(x As Integer) As Fraction",
    "Operator_Power(x As Integer) As Fraction",
    "Operator_Compare(x As Fraction) As Integer",
    "Operator_Compare(x As Integer) As Integer",
};

inline constexpr const char* kGlobals[] = {
    "ConvToDouble(x As Fraction) As Double",
    "Abs(x As Fraction) As Fraction",
    "Sqr(x As Fraction) As Fraction",
    "Pow(x As Fraction, y As Integer) As Fraction",
};

}  // namespace quillon_rows
