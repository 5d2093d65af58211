// Varnex: MD5 message digests for the host language.
//
// Adds the global function MD5(data As String) As String, which gives the 16
// raw digest bytes of a string, and the class MD5Digest, which digests data
// fed to it piece by piece with Process, starts over with Clear, and gives
// the digest of everything fed so far as its read-only property Value.
#include "plugin.h"

#include <cstdint>

// ---- Registration records ---------------------------------------------------

namespace {

// clang-format off
MethodRecord gMD5Method =
    {AsHostFunction(MD5Handler), 0, "MD5(data As String) As String", 4};

MethodRecord gMD5DigestMethods[] = {
    {AsHostFunction(MD5DigestProcess), 0, "Process(data As String)", 4},
    {AsHostFunction(MD5DigestClear),   0, "Clear()",                 4},
};

PropertyRecord gMD5DigestProperties[] = {
    {0, "Value", "String", 6, AsHostFunction(MD5DigestGetValue), {}},
};
// clang-format on

}  // namespace

// clang-format off
ClassRecord MD5DigestClassRecord = {
    8,                     // version
    "MD5Digest",           // name
    0,
    sizeof(Md5Context),    // dataSize
    0,                     // dataOffset, written by the host
    MD5DigestClear,        // constructor
    nullptr,               // destructor
    gMD5DigestProperties,  // properties
    1,                     // propertyCount
    gMD5DigestMethods,     // methods
    2,                     // methodCount
    {},
    0};                    // classFlags, marked by PluginSetup
// clang-format on

void PluginSetup() {
  MD5DigestClassRecord.classFlags |= kMD5DigestClassFlag;
  PluginRegisterMethod(&gMD5Method);
  PluginRegisterClass(&MD5DigestClassRecord);
}

// ---- Handlers ---------------------------------------------------------------

namespace {

Md5Context& ContextOf(HostObject self) {
  return *static_cast<Md5Context*>(InstanceData(self, MD5DigestClassRecord));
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

}  // namespace

extern "C" HostString MD5Handler(HostString data) {
  Md5Context context;
  Md5Init(context);
  Feed(context, data);
  return DigestString(context);
}

extern "C" void MD5DigestClear(HostObject self) { Md5Init(ContextOf(self)); }

extern "C" void MD5DigestProcess(HostObject self, HostString data) {
  Feed(ContextOf(self), data);
}

extern "C" HostString MD5DigestGetValue(HostObject self) {
  // Finalising a copy leaves the object's own digest running.
  Md5Context copy = ContextOf(self);
  return DigestString(copy);
}
