// Quillon: exact rational arithmetic for the host language.
//
// Adds the class Fraction, a numerator over a denominator, each a signed
// 32-bit Integer: constructors from nothing, a pair, an Integer or text; Num
// and Den; mixed (Str) and improper (Str2) text; negation, + - * / with a
// Fraction or an Integer on either side, an Integer power and comparison.
// Adds the global functions ConvToDouble, Abs, Sqr (the square) and Pow, and
// the exceptions FractionBadArgumentException,
// FractionDivideByZeroException and FractionIntegerOverflowException.
#include "plugin.h"
#include "text.h"

// ---- Registration records ---------------------------------------------------

namespace {

// clang-format off
MethodRecord gFractionMethods[] = {
    {AsHostFunction(FractionNum),        0, "Num() As Integer"},
    {AsHostFunction(FractionDen),        0, "Den() As Integer"},
    {AsHostFunction(FractionStr),        0, "Str() as String"},
    {AsHostFunction(FractionStr2),       0, "Str2() as String"},
    {AsHostFunction(FractionInit),       0, "Fraction()"},
    {AsHostFunction(FractionInitPair),   0, "Fraction(num As Integer, den As Integer)"},
    {AsHostFunction(FractionInitInteger),0, "Fraction(x As Integer)"},
    {AsHostFunction(FractionInitString), 0, "Fraction(inputString As String)"},
    {nullptr,                            0, "Operator_Negate() As Fraction"},
    {nullptr,                            0, "Operator_Add(y As Fraction) As Fraction"},
    {nullptr,                            0, "Operator_Add(y As Integer) As Fraction"},
    {nullptr,                            0, "Operator_AddRight(x As Integer) As Fraction"},
    {nullptr,                            0, "Operator_Subtract(y As Fraction) As Fraction"},
    {nullptr,                            0, "Operator_Subtract(y As Integer) As Fraction"},
    {nullptr,                            0, "Operator_SubtractRight(x As Integer) As Fraction"},
    {nullptr,                            0, "Operator_Multiply(y As Fraction) As Fraction"},
    {nullptr,                            0, "Operator_Multiply(y As Integer) As Fraction"},
    {nullptr,                            0, "Operator_MultiplyRight(x As Integer) As Fraction"},
    {nullptr,                            0, "Operator_Divide(y As Fraction) As Fraction"},
    {nullptr,                            0, "Operator_Divide(y As Integer) As Fraction"},
    {nullptr,                            0, "Operator_DivideRight(x As Integer) As Fraction"},
    {nullptr,                            0, "Operator_Power(x As Integer) As Fraction"},
    {nullptr,                            0, "Operator_Compare(x As Fraction) As Integer"},
    {nullptr,                            0, "Operator_Compare(x As Integer) As Integer"},
};

MethodRecord gGlobalMethods[] = {
    {nullptr,                            0, "ConvToDouble(x As Fraction) As Double"},
    {nullptr,                            0, "Abs(x As Fraction) As Fraction"},
    {nullptr,                            0, "Sqr(x As Fraction) As Fraction"},
    {nullptr,                            0, "Pow(x As Fraction, y As Integer) As Fraction"},
};
// clang-format on

constexpr HostWord kMethodCount =
    sizeof(gFractionMethods) / sizeof(gFractionMethods[0]);
static_assert(kMethodCount == 24);

// Exception classes: a name and nothing else.
ClassRecord gBadArgumentClassRecord = {
    5, "FractionBadArgumentException", 0, 0, 0, nullptr, nullptr,
    nullptr, 0, nullptr, 0, {}};
ClassRecord gDivideByZeroClassRecord = {
    5, "FractionDivideByZeroException", 0, 0, 0, nullptr, nullptr,
    nullptr, 0, nullptr, 0, {}};
ClassRecord gIntegerOverflowClassRecord = {
    5, "FractionIntegerOverflowException", 0, 0, 0, nullptr, nullptr,
    nullptr, 0, nullptr, 0, {}};

}  // namespace

ClassRecord FractionClassRecord = {
    5,
    "Fraction",
    0,
    sizeof(FractionData),
    0,
    FractionInit,
    FractionFinish,
    nullptr,
    0,
    gFractionMethods,
    kMethodCount,
    {}};

void PluginSetup() {
  PluginRegisterClass(&FractionClassRecord);
  PluginRegisterClass(&gBadArgumentClassRecord);
  PluginRegisterClass(&gDivideByZeroClassRecord);
  PluginRegisterClass(&gIntegerOverflowClassRecord);
  for (MethodRecord& method : gGlobalMethods) {
    PluginRegisterMethod(&method);
  }
}

// ---- Constructors and accessors ---------------------------------------------
// The host passes a live new instance to a constructor; a null one is still
// left alone rather than written through.

extern "C" void FractionInit(HostObject self) {
  if (FractionData* d = FractionDataOf(self)) {
    d->num = 0;
    d->den = 1;
  }
}

extern "C" void FractionInitPair(HostObject self, int32_t num, int32_t den) {
  if (FractionData* d = FractionDataOf(self)) {
    if (den >= 0) {
      d->num = num;
      d->den = den;
    } else {
      // Two's-complement negation: -2^31 stays -2^31.
      d->num = static_cast<int32_t>(0u - static_cast<uint32_t>(num));
      d->den = static_cast<int32_t>(0u - static_cast<uint32_t>(den));
    }
  }
}

extern "C" void FractionInitInteger(HostObject self, int32_t x) {
  if (FractionData* d = FractionDataOf(self)) {
    d->num = x;
    d->den = 1;
  }
}

extern "C" void FractionFinish(HostObject) {}

extern "C" int32_t FractionNum(HostObject self) {
  const FractionData* d = FractionDataOf(self);
  return d != nullptr ? d->num : 0;
}

extern "C" int32_t FractionDen(HostObject self) {
  const FractionData* d = FractionDataOf(self);
  return d != nullptr ? d->den : 1;
}
