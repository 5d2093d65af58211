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

#include <iterator>

#include "arithmetic.h"
#include "text.h"

namespace fraction {

// ---- Raising ----------------------------------------------------------------

bool RaiseByName(const char* exceptionClass) {
  HostObject exception = PluginNewInstance(exceptionClass);
  if (exception == nullptr) {
    return false;
  }
  RuntimeRaiseException(exception);
  return true;
}

// ---- Constructors and accessors ---------------------------------------------
// The host passes a live new instance to a constructor; a null one is still
// left alone rather than written through.

namespace {

void FractionInit(HostObject self) {
  if (FractionData* d = FractionDataOf(self)) {
    d->num = 0;
    d->den = 1;
  }
}

// A negative den hands its sign to num. A num of -2^31 cannot take it, as
// its negation does not fit: over an even den both are halved first (the
// value stays); over an odd one the value's numerator would be 2^31, which
// no pair with a den of at least 0 holds, so the pair is refused and the
// object left 0/1, as a refused text leaves it. A den of -2^31 stays as it
// is (its negation is itself), and num is negated with it.
void FractionInitPair(HostObject self, int32_t num, int32_t den) {
  FractionData* d = FractionDataOf(self);
  if (d == nullptr) {
    return;
  }
  if (den >= 0) {
    d->num = num;
    d->den = den;
    return;
  }
  if (num == kSmallest && den != kSmallest) {
    if (den % 2 != 0) {
      d->num = 0;
      d->den = 1;
      RaiseByName(kIntegerOverflowException);
      return;
    }
    num /= 2;
    den /= 2;
  }
  // Two's-complement negation: a den of -2^31 stays -2^31.
  d->num = static_cast<int32_t>(0u - static_cast<uint32_t>(num));
  d->den = static_cast<int32_t>(0u - static_cast<uint32_t>(den));
}

void FractionInitInteger(HostObject self, int32_t x) {
  if (FractionData* d = FractionDataOf(self)) {
    d->num = x;
    d->den = 1;
  }
}

// Registered as the class's destructor, so that the record keeps the form
// hosts have always been given (a destructor present); a Fraction holds
// nothing to release.
void FractionFinish(HostObject /*self*/) {}

int32_t FractionNum(HostObject self) {
  const FractionData* d = FractionDataOf(self);
  return d != nullptr ? d->num : 0;
}

int32_t FractionDen(HostObject self) {
  const FractionData* d = FractionDataOf(self);
  return d != nullptr ? d->den : 1;
}

// ---- Operators and global functions -----------------------------------------
// A Fraction is never changed in place: each Fraction result is a new
// instance, made once the result is known. After raising, a handler returns
// its first argument unchanged. When the host makes no object (it lacks
// PluginNewInstance), nothing is written and the answer is null.

// A new Fraction holding value, or null.
HostObject NewFraction(FractionData value) {
  HostObject result = PluginNewInstance(kFractionClass);
  if (result != nullptr) {
    *static_cast<FractionData*>(InstanceData(result, FractionClassRecord)) =
        value;
  }
  return result;
}

HostObject NewZero() { return NewFraction({0, 1}); }

// Raises exceptionClass and gives first back; null when the host could not
// make the exception, so that the failure cannot pass for a result.
HostObject Raise(const char* exceptionClass, HostObject first) {
  return RaiseByName(exceptionClass) ? first : nullptr;
}

// Moves a negative denominator's sign into the numerator, so that every
// Fraction handed back has a denominator of at least 0. Only operands with a
// negative denominator (the -2^31 a constructor keeps, or raw data) lead
// there; the steps leave positive denominators for positive ones, and those
// pass unchanged. False when either field is -2^31, whose negation does not
// fit.
bool MoveSignToNumerator(FractionData& value) {
  if (value.den >= 0) {
    return true;
  }
  if (value.num == kSmallest || value.den == kSmallest) {
    return false;
  }
  value.num = -value.num;
  value.den = -value.den;
  return true;
}

// The result of an operator or a function: the new Fraction when it fits,
// with its denominator made non-negative; overflow otherwise.
HostObject Deliver(bool fits, FractionData value, HostObject first) {
  if (!fits || !MoveSignToNumerator(value)) {
    return Raise(kIntegerOverflowException, first);
  }
  return NewFraction(value);
}

using Operation = bool (*)(FractionData& result, const FractionData& x,
                           const FractionData& y);

// x op y for an arithmetic operator whose first argument is self: a new zero
// when either operand is a null object, the new result when it fits,
// overflow otherwise. The operation is a template argument, so that each
// handler calls its core directly rather than through a pointer.
template <Operation Op>
HostObject Apply(HostObject self, const FractionData* x,
                 const FractionData* y) {
  if (x == nullptr || y == nullptr) {
    return NewZero();
  }
  FractionData r{};
  const bool fits = Op(r, *x, *y);
  return Deliver(fits, r, self);
}

// x / y, with division by zero raised before anything is made.
HostObject Quotient(HostObject self, const FractionData* x,
                    const FractionData* y) {
  if (x != nullptr && y != nullptr && y->num == 0) {
    return Raise(kDivideByZeroException, self);
  }
  return Apply<FractionDivide>(self, x, y);
}

// base^n for the operator and Pow alike.
HostObject Power(HostObject base, int32_t n) {
  const FractionData* b = FractionDataOf(base);
  if (b == nullptr) {
    return nullptr;
  }
  if (b->num == 0 && n == 0) {
    return Raise(kBadArgumentException, base);
  }
  if (b->num == 0 && n < 0) {
    return Raise(kDivideByZeroException, base);
  }
  if (n == 0) {
    return NewFraction({1, 1});  // whatever the denominator, 0 included
  }
  if (b->num == 0) {
    return NewFraction({0, 1});
  }
  FractionData r{};
  const bool fits = FractionPower(r, *b, n);
  return Deliver(fits, r, base);
}

HostObject FractionOpNegate(HostObject self) {
  const FractionData* s = FractionDataOf(self);
  if (s == nullptr) {
    return NewZero();
  }
  if (s->num == kSmallest) {
    return Raise(kIntegerOverflowException, self);
  }
  return Deliver(true, {-s->num, s->den}, self);
}

HostObject FractionOpAdd(HostObject self, HostObject y) {
  return Apply<FractionAdd>(self, FractionDataOf(self), FractionDataOf(y));
}

// Serves both self + v and v + self.
HostObject FractionOpAddInteger(HostObject self, int32_t v) {
  const FractionData w{v, 1};
  return Apply<FractionAdd>(self, FractionDataOf(self), &w);
}

HostObject FractionOpSubtract(HostObject self, HostObject y) {
  return Apply<FractionSubtract>(self, FractionDataOf(self), FractionDataOf(y));
}

HostObject FractionOpSubtractInteger(HostObject self, int32_t y) {
  const FractionData w{y, 1};
  return Apply<FractionSubtract>(self, FractionDataOf(self), &w);
}

// x - self.
HostObject FractionOpSubtractRight(HostObject self, int32_t x) {
  const FractionData w{x, 1};
  return Apply<FractionSubtract>(self, &w, FractionDataOf(self));
}

HostObject FractionOpMultiply(HostObject self, HostObject y) {
  return Apply<FractionMultiply>(self, FractionDataOf(self), FractionDataOf(y));
}

// Serves both self * v and v * self.
HostObject FractionOpMultiplyInteger(HostObject self, int32_t v) {
  const FractionData w{v, 1};
  return Apply<FractionMultiply>(self, FractionDataOf(self), &w);
}

HostObject FractionOpDivide(HostObject self, HostObject y) {
  return Quotient(self, FractionDataOf(self), FractionDataOf(y));
}

HostObject FractionOpDivideInteger(HostObject self, int32_t y) {
  const FractionData w{y, 1};
  return Quotient(self, FractionDataOf(self), &w);
}

// x / self.
HostObject FractionOpDivideRight(HostObject self, int32_t x) {
  const FractionData w{x, 1};
  return Quotient(self, &w, FractionDataOf(self));
}

HostObject FractionOpPower(HostObject self, int32_t x) {
  return Power(self, x);
}

// The sign of self - x, exact even where the difference would not fit.
int32_t FractionOpCompare(HostObject self, HostObject x) {
  const FractionData* s = FractionDataOf(self);
  const FractionData* o = FractionDataOf(x);
  if (s == nullptr || o == nullptr) {
    return 0;
  }
  return FractionCompare(*s, *o);
}

int32_t FractionOpCompareInteger(HostObject self, int32_t x) {
  const FractionData* s = FractionDataOf(self);
  if (s == nullptr) {
    return 0;
  }
  return FractionCompare(*s, {x, 1});
}

double FractionConvToDouble(HostObject x) {
  const FractionData* d = FractionDataOf(x);
  return d != nullptr ? FractionToDouble(*d) : 0.0;
}

HostObject FractionAbs(HostObject x) {
  const FractionData* d = FractionDataOf(x);
  if (d == nullptr) {
    return nullptr;
  }
  // The magnitude of the value: a negative denominator's sign goes into the
  // numerator first, then the numerator's sign goes.
  FractionData value = *d;
  if (value.num == kSmallest || !MoveSignToNumerator(value)) {
    return Raise(kIntegerOverflowException, x);
  }
  value.num = value.num < 0 ? -value.num : value.num;
  return NewFraction(value);
}

HostObject FractionSqr(HostObject x) {
  const FractionData* d = FractionDataOf(x);
  if (d == nullptr) {
    return nullptr;
  }
  FractionData r{};
  const bool fits = FractionSquare(r, *d);
  return Deliver(fits, r, x);
}

HostObject FractionPow(HostObject x, int32_t y) { return Power(x, y); }

// ---- Registration records ---------------------------------------------------

// clang-format off
MethodRecord gFractionMethods[] = {
    MethodRow(FractionNum,               "Num() As Integer"),
    MethodRow(FractionDen,               "Den() As Integer"),
    MethodRow(FractionStr,               "Str() as String"),
    MethodRow(FractionStr2,              "Str2() as String"),
    MethodRow(FractionInit,              "Fraction()"),
    MethodRow(FractionInitPair,          "Fraction(num As Integer, den As Integer)"),
    MethodRow(FractionInitInteger,       "Fraction(x As Integer)"),
    MethodRow(FractionInitString,        "Fraction(inputString As String)"),
    MethodRow(FractionOpNegate,          "Operator_Negate() As Fraction"),
    MethodRow(FractionOpAdd,             "Operator_Add(y As Fraction) As Fraction"),
    MethodRow(FractionOpAddInteger,      "Operator_Add(y As Integer) As Fraction"),
    MethodRow(FractionOpAddInteger,      "Operator_AddRight(x As Integer) As Fraction"),
    MethodRow(FractionOpSubtract,        "Operator_Subtract(y As Fraction) As Fraction"),
    MethodRow(FractionOpSubtractInteger, "Operator_Subtract(y As Integer) As Fraction"),
    MethodRow(FractionOpSubtractRight,   "Operator_SubtractRight(x As Integer) As Fraction"),
    MethodRow(FractionOpMultiply,        "Operator_Multiply(y As Fraction) As Fraction"),
    MethodRow(FractionOpMultiplyInteger, "Operator_Multiply(y As Integer) As Fraction"),
    MethodRow(FractionOpMultiplyInteger, "Operator_MultiplyRight(x As Integer) As Fraction"),
    MethodRow(FractionOpDivide,          "Operator_Divide(y As Fraction) As Fraction"),
    MethodRow(FractionOpDivideInteger,   "Operator_Divide(y As Integer) As Fraction"),
    MethodRow(FractionOpDivideRight,     "Operator_DivideRight(x As Integer) As Fraction"),
    MethodRow(FractionOpPower,           "Operator_Power(x As Integer) As Fraction"),
    MethodRow(FractionOpCompare,         "Operator_Compare(x As Fraction) As Integer"),
    MethodRow(FractionOpCompareInteger,  "Operator_Compare(x As Integer) As Integer"),
};

MethodRecord gGlobalMethods[] = {
    MethodRow(FractionConvToDouble,      "ConvToDouble(x As Fraction) As Double"),
    MethodRow(FractionAbs,               "Abs(x As Fraction) As Fraction"),
    MethodRow(FractionSqr,               "Sqr(x As Fraction) As Fraction"),
    MethodRow(FractionPow,               "Pow(x As Fraction, y As Integer) As Fraction"),
};
// clang-format on

constinit ClassRecord gBadArgumentClassRecord =
    NameOnlyClassRecord(kBadArgumentException);
constinit ClassRecord gDivideByZeroClassRecord =
    NameOnlyClassRecord(kDivideByZeroException);
constinit ClassRecord gIntegerOverflowClassRecord =
    NameOnlyClassRecord(kIntegerOverflowException);

}  // namespace

ClassRecord FractionClassRecord = {
    .version = kClassRecordVersion,
    .name = kFractionClass,
    .dataSize = sizeof(FractionData),
    .constructor = FractionInit,
    .destructor = FractionFinish,
    .methods = gFractionMethods,
    .methodCount = std::size(gFractionMethods),
};

}  // namespace fraction

void PluginSetup() {
  using namespace fraction;
  PluginRegisterClass(&FractionClassRecord);
  PluginRegisterClass(&gBadArgumentClassRecord);
  PluginRegisterClass(&gDivideByZeroClassRecord);
  PluginRegisterClass(&gIntegerOverflowClassRecord);
  for (MethodRecord& method : gGlobalMethods) {
    PluginRegisterMethod(&method);
  }
}
