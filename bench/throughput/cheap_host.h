// A host that allocates cheaply, for timing handler calls as a host makes
// them: it loads a shipped plug-in (the DLL, or the native library) with the
// system's loader and hands its REALPluginMain a resolver whose
// PluginNewInstance takes the next slot of a fixed ring and whose
// REALBuildString the next string of another (no heap, nothing kept), so
// that a timed call costs what the plug-in's handler adds to its core
// operation. It serves one program's timing loop; objects and strings in the
// rings are overwritten after 64 new ones.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_interface.h"

namespace cheap_host {

// The plug-in NAME as built beside the running program: NAME.dll on
// Windows, NAME.so elsewhere.
std::string BesideProgram(const char* argv0, const char* name);

// The timing programs' command line, "NAME [--rounds N] [--OPTION PLUGIN]":
// rounds (1 to 1000) and plugin keep their defaults unless it sets them;
// false, with the usage on stderr, for any other command line.
bool ReadCommandLine(int argc, char** argv, const char* name,
                     const char* option, int& rounds, std::string& plugin);

// Loads the plug-in at path and runs its REALPluginMain with this host's
// resolver; false (with a message on stderr) when it does not load. Several
// plug-ins (releases of one) may be loaded side by side: Method and
// RegisteredName then answer for the one loaded last.
bool Load(const std::string& path);

// Loads a private copy of the plug-in at path (a file of its own in the
// system's temporary folder, removed once loaded, or on Windows by
// RemoveCopies), as Load does. A file's code runs from the pages the system
// cached it in when it was written, and the same bytes on one placement can
// run markedly slower than on another (a loop sharing cache sets with the
// data it works on): copies are fresh placements, so that a figure taken
// over several is not one placement's.
bool LoadCopy(const std::string& path);
// Unloads and removes the copies that are left (on Windows), once no
// handler of theirs is called again.
void RemoveCopies();

// The handler registered for a declaration of the class, or the global
// method's (className empty), or null.
HostFunction Method(std::string_view className, std::string_view declaration);

// The class's name as the plug-in registered it: the address that its own
// calls of PluginNewInstance pass, which this host finds without comparing
// the text. Null when no such class is registered.
const char* RegisteredName(std::string_view className);

// A new instance of the class, its class constructor run.
HostObject New(const char* className);
void* Data(HostObject object);  // the object's instance data

// A new string of length bytes (copied from bytes unless null), as the
// plug-ins' REALBuildString makes it; length at most kStringBytes.
inline constexpr uint32_t kStringBytes = 64;
HostString NewString(const void* bytes, int32_t length);

// A host string record over bytes that outlive it, in the layout the
// plug-in's accessors read.
struct Text {
  uintptr_t words[4];
  explicit Text(std::string_view bytes)
      : words{0, reinterpret_cast<uintptr_t>(bytes.data()) - 1, 0,
              static_cast<uintptr_t>(bytes.size())} {}
  HostString handle() { return reinterpret_cast<HostString>(words); }
};

// The median of one figure a round.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Exceptions raised so far.
uint64_t Raised();

}  // namespace cheap_host
