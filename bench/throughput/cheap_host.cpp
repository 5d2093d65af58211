#include "cheap_host.h"

#include <cstddef>
#include <cstring>

namespace cheap_host {
namespace {

constexpr size_t kSlots = 64;      // a power of two, few enough to stay cached
constexpr size_t kSlotBytes = 32;  // a host word, then the instance data
constexpr HostWord kDataOffset = 8;  // where the instance data starts

alignas(16) unsigned char gSlots[kSlots][kSlotBytes];
size_t gNext = 0;
uint64_t gRaised = 0;

ClassRecord* gClasses[8];
size_t gClassCount = 0;

// A plug-in names its classes by the literals it registered them with, so
// the address alone finds them; other names are compared byte for byte.
ClassRecord* FindClass(const char* name) {
  for (size_t i = 0; i < gClassCount; ++i) {
    if (gClasses[i]->name == name) {
      return gClasses[i];
    }
  }
  for (size_t i = 0; i < gClassCount; ++i) {
    if (std::strcmp(gClasses[i]->name, name) == 0) {
      return gClasses[i];
    }
  }
  return nullptr;
}

void RegisterPluginVersion(int32_t /*version*/) {}

void RegisterClass(ClassRecord* record) {
  record->dataOffset = kDataOffset;
  if (gClassCount < std::size(gClasses) &&
      kDataOffset + record->dataSize <= static_cast<HostWord>(kSlotBytes)) {
    gClasses[gClassCount++] = record;
  }
}

void RegisterMethod(MethodRecord* /*row*/) {}

HostObject NewInstance(const char* className) {
  ClassRecord* record = className != nullptr ? FindClass(className) : nullptr;
  if (record == nullptr) {
    return nullptr;
  }
  auto* object = reinterpret_cast<HostObject>(gSlots[gNext++ & (kSlots - 1)]);
  if (record->constructor != nullptr) {
    record->constructor(object);
  }
  return object;
}

void RaiseException(HostObject /*exception*/) { ++gRaised; }

HostString BuildString(const void* /*bytes*/, int32_t /*length*/) {
  return nullptr;  // the timed handlers make no strings
}

double GetVersion() { return 10.0; }

void* Resolve(const char* name) {
  struct Service {
    const char* name;
    void* address;
  };
  const Service services[] = {
      {"RegisterPluginVersion",
       reinterpret_cast<void*>(&RegisterPluginVersion)},
      {"PluginRegisterClass", reinterpret_cast<void*>(&RegisterClass)},
      {"PluginRegisterMethod", reinterpret_cast<void*>(&RegisterMethod)},
      {"PluginNewInstance", reinterpret_cast<void*>(&NewInstance)},
      {"RuntimeRaiseException", reinterpret_cast<void*>(&RaiseException)},
      {"REALBuildString", reinterpret_cast<void*>(&BuildString)},
      {"REALGetRBVersion", reinterpret_cast<void*>(&GetVersion)},
  };
  for (const Service& s : services) {
    if (std::strcmp(s.name, name) == 0) {
      return s.address;
    }
  }
  return nullptr;
}

}  // namespace

void Load() { REALPluginMain(&Resolve); }

HostFunction Method(std::string_view className, std::string_view declaration) {
  for (size_t i = 0; i < gClassCount; ++i) {
    const ClassRecord& c = *gClasses[i];
    if (className != c.name) {
      continue;
    }
    for (HostWord m = 0; m < c.methodCount; ++m) {
      if (declaration == c.methods[m].declaration) {
        return c.methods[m].function;
      }
    }
  }
  return nullptr;
}

HostObject New(const char* className) { return NewInstance(className); }

void* Data(HostObject object) {
  return reinterpret_cast<unsigned char*>(object) + kDataOffset;
}

uint64_t Raised() { return gRaised; }

}  // namespace cheap_host
