// What Quillon registers, by name, in its order and letter case: the class
// and its exception classes, every method row and every global method. The
// tests call rows by these names, the registration test expects the lists,
// and the runner's front end is fuzzed against them.
#pragma once

namespace quillon_rows {

inline constexpr char kClass[] = "Fraction";

// Exception classes, in the order they are registered.
inline constexpr char kBadArgument[] = "FractionBadArgumentException";
inline constexpr char kDivideByZero[] = "FractionDivideByZeroException";
inline constexpr char kOverflow[] = "FractionIntegerOverflowException";
inline constexpr const char* kExceptions[] = {kBadArgument, kDivideByZero,
                                              kOverflow};

// Method rows of Fraction.
inline constexpr char kNum[] = "Num() As Integer";
inline constexpr char kDen[] = "Den() As Integer";
inline constexpr char kMixed[] = "Str() as String";
inline constexpr char kImproper[] = "Str2() as String";
inline constexpr char kNew[] = "Fraction()";
inline constexpr char kFromPair[] = "Fraction(num As Integer, den As Integer)";
inline constexpr char kFromInteger[] = "Fraction(x As Integer)";
inline constexpr char kFromText[] = "Fraction(inputString As String)";
inline constexpr char kNegate[] = "Operator_Negate() As Fraction";
inline constexpr char kAdd[] = "Operator_Add(y As Fraction) As Fraction";
inline constexpr char kAddInteger[] = "Operator_Add(y As Integer) As Fraction";
inline constexpr char kAddRight[] =
    "Operator_AddRight(x As Integer) As Fraction";
inline constexpr char kSubtract[] =
    "Operator_Subtract(y As Fraction) As Fraction";
inline constexpr char kSubtractInteger[] =
    "Operator_Subtract(y As Integer) As Fraction";
inline constexpr char kSubtractRight[] =
    "Operator_SubtractRight(x As Integer) As Fraction";
inline constexpr char kMultiply[] =
    "Operator_Multiply(y As Fraction) As Fraction";
inline constexpr char kMultiplyInteger[] =
    "Operator_Multiply(y As Integer) As Fraction";
inline constexpr char kMultiplyRight[] =
    "Operator_MultiplyRight(x As Integer) As Fraction";
inline constexpr char kDivide[] = "Operator_Divide(y As Fraction) As Fraction";
inline constexpr char kDivideInteger[] =
    "Operator_Divide(y As Integer) As Fraction";
inline constexpr char kDivideRight[] =
    "Operator_DivideRight(x As Integer) As Fraction";
inline constexpr char kPower[] = "Operator_Power(x As Integer) As Fraction";
inline constexpr char kCompare[] = "Operator_Compare(x As Fraction) As Integer";
inline constexpr char kCompareInteger[] =
    "Operator_Compare(x As Integer) As Integer";

inline constexpr const char* kMethods[] = {
    kNum,
    kDen,
    kMixed,
    kImproper,
    kNew,
    kFromPair,
    kFromInteger,
    kFromText,
    kNegate,
    kAdd,
    kAddInteger,
    kAddRight,
    kSubtract,
    kSubtractInteger,
    kSubtractRight,
    kMultiply,
    kMultiplyInteger,
    kMultiplyRight,
    kDivide,
    kDivideInteger,
    kDivideRight,
    kPower,
    kCompare,
    kCompareInteger,
};

// Global methods.
inline constexpr char kConvToDouble[] = "ConvToDouble(x As Fraction) As Double";
inline constexpr char kAbs[] = "Abs(x As Fraction) As Fraction";
inline constexpr char kSqr[] = "Sqr(x As Fraction) As Fraction";
inline constexpr char kPow[] = "Pow(x As Fraction, y As Integer) As Fraction";

inline constexpr const char* kGlobals[] = {kConvToDouble, kAbs, kSqr, kPow};

}  // namespace quillon_rows
