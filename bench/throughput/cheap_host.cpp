#include "cheap_host.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace cheap_host {
namespace {

constexpr size_t kSlots = 64;      // a power of two, few enough to stay cached
constexpr size_t kSlotBytes = 32;  // a host word, then the instance data
constexpr HostWord kDataOffset = 8;  // where the instance data starts

// The slot size is a multiple of 16, so every slot starts on a 16-byte boundary and its instance
// data, 8 bytes in, is 8-byte aligned.
alignas(16) unsigned char gSlots[kSlots][kSlotBytes];
size_t gNext = 0;
uint64_t gRaised = 0;

// Strings: a record of four words, then the bytes.
struct StringSlot {
  uintptr_t words[4];
  char bytes[kStringBytes];
};
StringSlot gStrings[kSlots];
size_t gNextString = 0;

// Room for several plug-ins loaded side by side, each from a few copies
// (four classes and four global methods each: 32 loads); Method and
// RegisteredName look at the registrations of the one loaded last.
ClassRecord* gClasses[128];
size_t gClassCount = 0;
size_t gFirstClass = 0;  // the last plug-in's first class
MethodRecord* gGlobals[128];
size_t gGlobalCount = 0;
size_t gFirstGlobal = 0;
bool gFull = false;  // a registration found no room

// A plug-in names its classes by the literals it registered them with, so
// the address alone finds them, in a slot chosen by the address and kept
// (open addressing, no slot ever given up): the same cost for every class
// of every plug-in loaded, the first or the last, and no search that reads
// other plug-ins' records (which a cold call would pay for in cache
// misses). Other names are compared byte for byte, and remembered alike.
struct NameSlot {
  const char* name;
  ClassRecord* record;
};
NameSlot gByAddress[256];

ClassRecord* FindClass(const char* name) {
  const auto a = reinterpret_cast<uintptr_t>(name);
  size_t i = (a ^ (a >> 8) ^ (a >> 16)) & (std::size(gByAddress) - 1);
  for (; gByAddress[i].name != nullptr; i = (i + 1) % std::size(gByAddress)) {
    if (gByAddress[i].name == name) {
      return gByAddress[i].record;
    }
  }
  ClassRecord* found = nullptr;
  for (size_t k = 0; k < gClassCount && found == nullptr; ++k) {
    if (gClasses[k]->name == name) {
      found = gClasses[k];
    }
  }
  for (size_t k = 0; k < gClassCount && found == nullptr; ++k) {
    if (std::strcmp(gClasses[k]->name, name) == 0) {
      found = gClasses[k];
    }
  }
  if (found != nullptr) {
    gByAddress[i] = {name, found};  // a few names: the table never fills
  }
  return found;
}

void RegisterPluginVersion(int32_t /*version*/) {}

void RegisterClass(ClassRecord* record) {
  record->dataOffset = kDataOffset;
  if (gClassCount < std::size(gClasses) &&
      kDataOffset + record->dataSize <= static_cast<HostWord>(kSlotBytes)) {
    gClasses[gClassCount++] = record;
  } else {
    gFull = true;
  }
}

void RegisterMethod(MethodRecord* row) {
  if (gGlobalCount < std::size(gGlobals)) {
    gGlobals[gGlobalCount++] = row;
  } else {
    gFull = true;
  }
}

HostObject NewInstance(const char* className) {
  ClassRecord* record = className != nullptr ? FindClass(className) : nullptr;
  if (record == nullptr) {
    return nullptr;
  }
  // The mask wraps the counter: the 65th instance has index 64 & 63 = 0 and reuses the first slot.
  // Nothing is cleared, so old contents remain wherever the constructor does not write.
  auto* object = reinterpret_cast<HostObject>(gSlots[gNext++ & (kSlots - 1)]);
  if (record->constructor != nullptr) {
    record->constructor(object);
  }
  return object;
}

// Only counts and then returns to the caller, so a handler that raises carries on to its own
// return.
void RaiseException(HostObject /*exception*/) { ++gRaised; }

HostString BuildString(const void* bytes, int32_t length) {
  if (length < 0 || static_cast<uint32_t>(length) > kStringBytes) {
    return nullptr;
  }
  StringSlot& s = gStrings[gNextString++ & (kSlots - 1)];
  // The record holds the address one before the first byte, and the length in its last word, as
  // Text in the header does. No terminator is added; with null bytes the caller fills in the text,
  // over whatever the slot held before.
  s.words[1] = reinterpret_cast<uintptr_t>(s.bytes) - 1;
  s.words[3] = static_cast<uintptr_t>(length);
  if (bytes != nullptr) {
    std::memcpy(s.bytes, bytes, static_cast<size_t>(length));
  }
  return reinterpret_cast<HostString>(&s);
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

std::string BesideProgram(const char* argv0, const char* name) {
  std::string dir(argv0);
  const size_t slash = dir.find_last_of("/\\");
  // A bare program name gives "./NAME.so" rather than "NAME.so", because dlopen searches the
  // library path for a name without a slash.
  dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
#if defined(_WIN32)
  return dir + "/" + name + ".dll";
#else
  return dir + "/" + name + ".so";
#endif
}

bool ReadCommandLine(int argc, char** argv, const char* name,
                     const char* option, int& rounds, std::string& plugin) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 < argc && std::strcmp(argv[i], "--rounds") == 0) {
      // Clamped while still a long, so the cast to int cannot overflow: 5000 becomes 1000, and
      // text that is no number parses as 0 and becomes 1.
      rounds = static_cast<int>(
          std::clamp(std::strtol(argv[i + 1], nullptr, 10), 1L, 1000L));
    } else if (i + 1 < argc && std::strcmp(argv[i], option) == 0) {
      plugin = argv[i + 1];
    } else {
      (void)std::fprintf(stderr, "usage: %s [--rounds N] [%s PLUGIN]\n", name,
                         option);
      return false;
    }
  }
  return true;
}

bool Load(const std::string& path) {
  using Main = void (*)(HostResolver);
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(path.c_str());
  auto main = module != nullptr
                  ? reinterpret_cast<Main>(reinterpret_cast<void*>(
                        GetProcAddress(module, "REALPluginMain")))
                  : nullptr;
#else
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto main = module != nullptr
                  ? reinterpret_cast<Main>(dlsym(module, "REALPluginMain"))
                  : nullptr;
#endif
  if (main == nullptr) {
    (void)std::fprintf(stderr, "cannot load %s\n", path.c_str());
    return false;
  }
  gFirstClass = gClassCount;
  gFirstGlobal = gGlobalCount;
  main(&Resolve);
  if (gFull) {
    (void)std::fprintf(stderr, "no room for the registrations of %s\n",
                       path.c_str());
    return false;
  }
  return true;
}

namespace {

// The copies loaded on Windows, which cannot remove a loaded library's
// file: RemoveCopies unloads and removes them. Elsewhere a copy is removed
// as soon as it is loaded.
int gCopiesMade = 0;  // for a name of each copy's own

std::vector<std::filesystem::path> gCopies;

}  // namespace

void RemoveCopies() {
  for (const std::filesystem::path& copy : gCopies) {
#if defined(_WIN32)
    if (HMODULE module = GetModuleHandleA(copy.string().c_str())) {
      FreeLibrary(module);
    }
#endif
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
  }
  gCopies.clear();
}

bool LoadCopy(const std::string& path) {
  const std::filesystem::path from(path);
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error);
  if (error) {
    (void)std::fprintf(stderr, "no temporary folder for a copy of %s\n",
                       path.c_str());
    return false;
  }
  static const unsigned long long kStamp = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  const std::filesystem::path to =
      folder /
      (from.stem().string() + "-timing-" + std::to_string(kStamp) + "-" +
       std::to_string(gCopiesMade++) + from.extension().string());
  if (!std::filesystem::copy_file(
          from, to, std::filesystem::copy_options::overwrite_existing, error)) {
    (void)std::fprintf(stderr, "cannot copy %s to %s\n", path.c_str(),
                       to.string().c_str());
    return false;
  }
  const bool loaded = Load(to.string());
#if defined(_WIN32)
  gCopies.push_back(to);
#else
  std::filesystem::remove(to, error);
#endif
  return loaded;
}

HostFunction Method(std::string_view className, std::string_view declaration) {
  if (className.empty()) {
    for (size_t i = gFirstGlobal; i < gGlobalCount; ++i) {
      if (declaration == gGlobals[i]->declaration) {
        return gGlobals[i]->function;
      }
    }
    return nullptr;
  }
  for (size_t i = gFirstClass; i < gClassCount; ++i) {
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

const char* RegisteredName(std::string_view className) {
  for (size_t i = gFirstClass; i < gClassCount; ++i) {
    if (className == gClasses[i]->name) {
      return gClasses[i]->name;
    }
  }
  return nullptr;
}

HostObject New(const char* className) { return NewInstance(className); }

void* Data(HostObject object) {
  return reinterpret_cast<unsigned char*>(object) + kDataOffset;
}

HostString NewString(const void* bytes, int32_t length) {
  return BuildString(bytes, length);
}

uint64_t Raised() { return gRaised; }

}  // namespace cheap_host
