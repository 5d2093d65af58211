// What the Fraction plug-in's handlers share: the class record whose
// dataOffset the host writes, the class names they make objects of, and the
// way they raise. The handlers themselves stay in their own files; the
// table in plugin.cpp registers them.
#pragma once

#include "../host/host_interface.h"
#include "value.h"

namespace fraction {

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

}  // namespace fraction
