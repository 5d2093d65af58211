// Varnex: MD5 message digests for the host language.
//
// Adds the global function MD5(data As String) As String, which gives the 16
// raw digest bytes of a string, and the class MD5Digest, which digests data
// fed to it piece by piece with Process, starts over with Clear, and gives
// the digest of everything fed so far as its read-only property Value.
#include <cstdint>
#include <iterator>

#include "../host/host_interface.h"
#include "engine.h"

namespace md5 {
namespace {

// The class record of MD5Digest; the host writes its dataOffset.
extern ClassRecord gMD5DigestClassRecord;

// The bit of classFlags that the host is shown for MD5Digest. It is OR-ed
// into the record by PluginSetup, just before the class is registered, so
// that every other bit stays as the record is built (0), and so that the
// record holds it from the moment the host first reads it.
constexpr HostWord kMD5DigestClassFlag = 4;

// ---- Handlers ---------------------------------------------------------------
// A null self is no digest: Clear and Process leave it alone, and Value
// gives the digest of no data, as MD5 does for a null string.

Md5Context* ContextOf(HostObject self) {
  if (self == nullptr) {
    return nullptr;
  }
  return static_cast<Md5Context*>(InstanceData(self, gMD5DigestClassRecord));
}

// A host string's bytes as the host stores them, over its whole length:
// no text conversion and no stop at a zero byte.
void Feed(Md5Context& context, HostString data) {
  Md5Update(context, reinterpret_cast<const uint8_t*>(HostStringBytes(data)),
            HostStringLength(data));
}

// The digest as a host string of its 16 raw bytes.
HostString DigestString(Md5Context& context) {
  uint8_t digest[16];
  Md5Final(digest, context);
  return REALBuildString(digest, sizeof digest);
}

// MD5(data As String) As String: the 16 raw digest bytes of data.
HostString MD5Handler(HostString data) {
  Md5Context context;
  Md5Init(context);
  Feed(context, data);
  return DigestString(context);
}

// The class constructor and Clear(): starts the digest over.
void MD5DigestClear(HostObject self) {
  if (Md5Context* context = ContextOf(self)) {
    Md5Init(*context);
  }
}

// Process(data As String): feeds data to the running digest.
void MD5DigestProcess(HostObject self, HostString data) {
  if (Md5Context* context = ContextOf(self)) {
    Feed(*context, data);
  }
}

// The getter of Value: the digest of all data fed since the last Clear.
// Finalising a copy leaves the object's own digest running.
HostString MD5DigestGetValue(HostObject self) {
  Md5Context copy;
  if (const Md5Context* context = ContextOf(self)) {
    copy = *context;
  } else {
    Md5Init(copy);
  }
  return DigestString(copy);
}

// ---- Registration records ---------------------------------------------------

MethodRecord gMD5Method =
    MethodRow(MD5Handler, "MD5(data As String) As String");

// clang-format off
MethodRecord gMD5DigestMethods[] = {
    MethodRow(MD5DigestProcess, "Process(data As String)"),
    MethodRow(MD5DigestClear,   "Clear()"),
};
// clang-format on

PropertyRecord gMD5DigestProperties[] = {
    {.name = "Value",
     .type = "String",
     .flags = kReadOnlyPropertyFlags,
     .getter = AsHostFunction(MD5DigestGetValue)},
};

// Built with classFlags 0, the record as laid out; its one bit is OR-ed in
// at setup (kMD5DigestClassFlag).
ClassRecord gMD5DigestClassRecord = {
    .version = kClassRecordVersion,
    .name = "MD5Digest",
    .dataSize = sizeof(Md5Context),
    .constructor = MD5DigestClear,
    .properties = gMD5DigestProperties,
    .propertyCount = std::size(gMD5DigestProperties),
    .methods = gMD5DigestMethods,
    .methodCount = std::size(gMD5DigestMethods),
};

}  // namespace
}  // namespace md5

void PluginSetup() {
  using namespace md5;
  gMD5DigestClassRecord.classFlags |= kMD5DigestClassFlag;
  PluginRegisterMethod(&gMD5Method);
  PluginRegisterClass(&gMD5DigestClassRecord);
}
