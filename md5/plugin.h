// What the MD5 plug-in registers with the host, and the handlers the host
// calls.
#pragma once

#include "../host/host_interface.h"
#include "engine.h"

// The class record of MD5Digest; the host writes its dataOffset.
extern ClassRecord MD5DigestClassRecord;

// Bit of classFlags that PluginSetup sets before registering the class.
inline constexpr HostWord kMD5DigestClassFlag = 4;

extern "C" {
// MD5(data As String) As String: the 16 raw digest bytes of data.
HostString MD5Handler(HostString data);
// The class constructor and Clear(): starts the digest over.
void MD5DigestClear(HostObject self);
// Process(data As String): feeds data to the running digest.
void MD5DigestProcess(HostObject self, HostString data);
// The getter of Value: the digest of all data fed since the last Clear,
// leaving the running digest as it was.
HostString MD5DigestGetValue(HostObject self);
}
