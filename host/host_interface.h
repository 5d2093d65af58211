// The host plug-in interface: the entry point, host services looked up by
// name, accessors for host strings and instance data, and the registration
// records through which a plug-in describes its classes and methods.
//
// Each plug-in compiles its own copy with HOST_INTERFACE_VERSION set to the
// interface version it declares (5 or 8); the record layouts follow it.
//
// Records are arrays of 32-bit words on the 32-bit target. A 64-bit build
// (tests only) uses pointer-sized words at the same indices, so one set of
// sources serves both.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef HOST_INTERFACE_VERSION
#error "HOST_INTERFACE_VERSION must be defined (5 or 8)"
#endif

#if defined(_WIN32)
#define HOST_PLUGIN_EXPORT __declspec(dllexport)
#else
#define HOST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// One word of a registration record.
using HostWord = intptr_t;

// Handles owned by the host. Only their addresses cross the interface.
struct HostObjectRecord;
struct HostStringRecord;
using HostObject = HostObjectRecord*;
using HostString = HostStringRecord*;

// Any handler address, as stored in a record. The host casts it back to the
// handler's real signature before calling.
using HostFunction = void (*)();

// Service name in, service address (or null) out.
using HostResolver = void* (*)(const char* name);

template <typename Handler>
inline HostFunction AsHostFunction(Handler handler) {
  return reinterpret_cast<HostFunction>(handler);
}

// ---- Null self -------------------------------------------------------------
// A handler of either plug-in may be handed a null self, and none
// dereferences it. A constructor, and a method without a result, then does
// nothing; every other handler answers a fixed value: an accessor its
// default (Num 0, Den 1), an operator what it gives for a null operand, a
// text method an empty string, and Value of MD5Digest the digest of no data,
// as MD5 gives for a null string.

// ---- Registration records ------------------------------------------------

// Every word not set where a record is defined is 0 (or null).
struct MethodRecord {
  HostFunction function = nullptr;
  HostWord reserved1 = 0;  // 0 in every row
  const char* declaration = nullptr;
#if HOST_INTERFACE_VERSION >= 8
  HostWord flags = 0;
#endif
};

#if HOST_INTERFACE_VERSION >= 8
// The 12-byte row that hosts older than 5.9 read, made by NarrowMethodRows.
struct NarrowMethodRecord {
  HostFunction function;
  HostWord reserved1;
  const char* declaration;
};

struct PropertyRecord {
  HostWord reserved0 = 0;
  const char* name = nullptr;
  const char* type = nullptr;
  HostWord flags = 0;
  HostFunction getter = nullptr;
  HostWord reserved5[5] = {};
};
#else
struct PropertyRecord;
#endif

struct ClassRecord {
  HostWord version = 0;
  const char* name = nullptr;
  HostWord reserved2 = 0;
  HostWord dataSize = 0;
  HostWord dataOffset = 0;  // written by the host at registration
  void (*constructor)(HostObject self) = nullptr;
  void (*destructor)(HostObject self) = nullptr;
  PropertyRecord* properties = nullptr;
  HostWord propertyCount = 0;
  MethodRecord* methods = nullptr;
  HostWord methodCount = 0;
#if HOST_INTERFACE_VERSION >= 8
  HostWord reserved11[9] = {};
  HostWord classFlags = 0;
#else
  HostWord reserved11[7] = {};
#endif
};

#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(ClassRecord) == (HOST_INTERFACE_VERSION >= 8 ? 84 : 72));
static_assert(sizeof(MethodRecord) == (HOST_INTERFACE_VERSION >= 8 ? 16 : 12));
#if HOST_INTERFACE_VERSION >= 8
static_assert(offsetof(ClassRecord, classFlags) == 80);
static_assert(sizeof(NarrowMethodRecord) == 12);
static_assert(sizeof(PropertyRecord) == 40);
#endif
#endif
static_assert(sizeof(ClassRecord) ==
              sizeof(HostWord) * (HOST_INTERFACE_VERSION >= 8 ? 21 : 18));

// The version word of every class record this copy builds: the interface
// version it declares.
inline constexpr HostWord kClassRecordVersion = HOST_INTERFACE_VERSION;

#if HOST_INTERFACE_VERSION >= 8
// The flags word of every method row, and that of a property row whose
// property can only be read.
inline constexpr HostWord kMethodRowFlags = 4;
inline constexpr HostWord kReadOnlyPropertyFlags = 6;
#endif

// A method row: the handler and the declaration it serves.
template <typename Handler>
MethodRecord MethodRow(Handler handler, const char* declaration) {
#if HOST_INTERFACE_VERSION >= 8
  return {.function = AsHostFunction(handler),
          .declaration = declaration,
          .flags = kMethodRowFlags};
#else
  return {.function = AsHostFunction(handler), .declaration = declaration};
#endif
}

// The record of a class that is only a name: no instance data, no
// constructor or destructor, no properties, no methods.
constexpr ClassRecord NameOnlyClassRecord(const char* name) {
  return {.version = kClassRecordVersion, .name = name};
}

// ---- Entry point -----------------------------------------------------------

extern "C" HOST_PLUGIN_EXPORT void REALPluginMain(HostResolver resolver);

// The plug-in's own registration routine, run by REALPluginMain.
void PluginSetup();

// The interface version this copy declares to the host.
inline constexpr int32_t kHostInterfaceVersion = HOST_INTERFACE_VERSION;

// ---- Host services ---------------------------------------------------------
// Each is looked up by name on first use and cached in a slot of its own; a
// missing service is asked for again on every call, skipped, and yields the
// default shown.

void RegisterPluginVersion(int32_t version);                    // skipped
void PluginRegisterClass(ClassRecord* record);                  // skipped
void PluginRegisterMethod(MethodRecord* record);                // skipped
HostObject PluginNewInstance(const char* className);            // null
void RuntimeRaiseException(HostObject exception);               // skipped
HostString REALBuildString(const void* bytes, int32_t length);  // null
double REALGetRBVersion();                                      // 0.0

#if HOST_INTERFACE_VERSION >= 8
// Host versions below this read 12-byte method rows.
inline constexpr double kWideMethodRowsHostVersion = 5.9;

// Replaces record.methods by a heap copy of its rows in the 12-byte layout.
// A record narrowed before, pointing at its full rows or at their copy,
// keeps its copy, filled again from the full rows. Returns false (record
// unchanged) when the copy cannot be allocated. PluginRegisterClass points
// a narrowed record back at its full rows before each registration, so
// that a host of 5.9 or newer is given them.
bool NarrowMethodRows(ClassRecord& record);
#endif

// ---- Accessors (no host calls) --------------------------------------------

// Inline, as every text and digest handler reads them: a host string record
// holds in word 1 the address of its bytes minus one, in word 3 its length
// in bytes.

// What HostStringBytes gives for a null string.
inline constexpr char kEmptyHostText[1] = {0};

// Byte length of a host string; 0 for null.
inline uint32_t HostStringLength(HostString s) {
  if (s == nullptr) {
    return 0;
  }
  return static_cast<uint32_t>(reinterpret_cast<const uintptr_t*>(s)[3]);
}

// Address of a host string's bytes; for null, a constant empty text that
// must never be written. Read exactly HostStringLength bytes: the host does
// not promise a terminating zero.
inline char* HostStringBytes(HostString s) {
  if (s == nullptr) {
    return const_cast<char*>(kEmptyHostText);
  }
  return reinterpret_cast<char*>(reinterpret_cast<const uintptr_t*>(s)[1] + 1);
}

// The object's instance data: its address plus the record's dataOffset.
// Does not test for null.
inline void* InstanceData(HostObject object, const ClassRecord& record) {
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(object) +
                                 static_cast<uintptr_t>(record.dataOffset));
}
