// What the Fraction plug-in registers with the host, and the handlers the
// host calls.
#pragma once

#include "../host/host_interface.h"
#include "value.h"

// The class record of Fraction; the host writes its dataOffset.
extern ClassRecord FractionClassRecord;

// Class names the handlers create objects of.
inline constexpr char kFractionClass[] = "Fraction";
inline constexpr char kBadArgumentException[] = "FractionBadArgumentException";
inline constexpr char kDivideByZeroException[] =
    "FractionDivideByZeroException";
inline constexpr char kIntegerOverflowException[] =
    "FractionIntegerOverflowException";

// Creates an exception of the class and raises it in the host program.
// False, and nothing raised, when the host could not make the object.
bool RaiseByName(const char* exceptionClass);

// The instance data of a Fraction object, or null for a null object.
inline FractionData* FractionDataOf(HostObject self) {
  if (self == nullptr) {
    return nullptr;
  }
  return static_cast<FractionData*>(InstanceData(self, FractionClassRecord));
}

extern "C" {
// Constructors and accessors.
void FractionInit(HostObject self);
void FractionInitPair(HostObject self, int32_t num, int32_t den);
void FractionInitInteger(HostObject self, int32_t x);
void FractionFinish(HostObject self);
int32_t FractionNum(HostObject self);
int32_t FractionDen(HostObject self);

// Operators (self first) and global functions (no self).
HostObject FractionOpNegate(HostObject self);
HostObject FractionOpAdd(HostObject self, HostObject y);
HostObject FractionOpAddInteger(HostObject self, int32_t v);
HostObject FractionOpSubtract(HostObject self, HostObject y);
HostObject FractionOpSubtractInteger(HostObject self, int32_t y);
HostObject FractionOpSubtractRight(HostObject self, int32_t x);
HostObject FractionOpMultiply(HostObject self, HostObject y);
HostObject FractionOpMultiplyInteger(HostObject self, int32_t v);
HostObject FractionOpDivide(HostObject self, HostObject y);
HostObject FractionOpDivideInteger(HostObject self, int32_t y);
HostObject FractionOpDivideRight(HostObject self, int32_t x);
HostObject FractionOpPower(HostObject self, int32_t x);
int32_t FractionOpCompare(HostObject self, HostObject x);
int32_t FractionOpCompareInteger(HostObject self, int32_t x);
double FractionConvToDouble(HostObject x);
HostObject FractionAbs(HostObject x);
HostObject FractionSqr(HostObject x);
HostObject FractionPow(HostObject x, int32_t y);
}
