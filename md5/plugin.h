// What the MD5 plug-in registers with the host, and the handlers the host
// calls.
#pragma once

#include "../host/host_interface.h"
#include "engine.h"

// The class record of MD5Digest; the host writes its dataOffset.
extern ClassRecord MD5DigestClassRecord;

// Bit of classFlags that PluginSetup sets before registering the class.
inline constexpr HostWord kMD5DigestClassFlag = 4;
