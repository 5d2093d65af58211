// Varnex: MD5 message digests for the host language.
//
// Adds the global function MD5(data As String) As String, which gives the 16
// raw digest bytes of a string, and the class MD5Digest, which digests data
// fed to it piece by piece with Process, starts over with Clear, and gives
// the digest of everything fed so far as its read-only property Value.
#include "plugin.h"

// ---- Registration records ---------------------------------------------------

namespace {

// clang-format off
MethodRecord gMD5Method =
    {nullptr, 0, "MD5(data As String) As String", 4};

MethodRecord gMD5DigestMethods[] = {
    {nullptr, 0, "Process(data As String)", 4},
    {nullptr, 0, "Clear()",                 4},
};

PropertyRecord gMD5DigestProperties[] = {
    {0, "Value", "String", 6, nullptr, {}},
};
// clang-format on

}  // namespace

ClassRecord MD5DigestClassRecord = {
    8,
    "MD5Digest",
    0,
    sizeof(Md5Context),
    0,
    nullptr,
    nullptr,
    gMD5DigestProperties,
    1,
    gMD5DigestMethods,
    2,
    {},
    0};

void PluginSetup() {
  MD5DigestClassRecord.classFlags |= kMD5DigestClassFlag;
  PluginRegisterMethod(&gMD5Method);
  PluginRegisterClass(&MD5DigestClassRecord);
}
