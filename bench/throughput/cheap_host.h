// A host that allocates cheaply, for timing handler calls: the Quillon
// objects are linked into the timing program, and REALPluginMain is handed
// a resolver whose PluginNewInstance takes the next slot of a fixed ring
// (no heap, nothing kept), so that a timed call costs what the plug-in's
// handler adds to its core operation. It serves one program's timing loop;
// objects in the ring are overwritten after 64 new instances.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host_interface.h"

namespace cheap_host {

// Loads the linked-in plug-in: REALPluginMain with this host's resolver.
void Load();

// The handler registered for a declaration of the class, or null.
HostFunction Method(std::string_view className, std::string_view declaration);

// A new instance of the class, its class constructor run.
HostObject New(const char* className);
void* Data(HostObject object);  // the object's instance data

// A host string record over bytes that outlive it, in the layout the
// plug-in's accessors read.
struct Text {
  uintptr_t words[4];
  explicit Text(std::string_view bytes)
      : words{0, reinterpret_cast<uintptr_t>(bytes.data()) - 1, 0,
              static_cast<uintptr_t>(bytes.size())} {}
  HostString handle() { return reinterpret_cast<HostString>(words); }
};

// Exceptions raised so far.
uint64_t Raised();

}  // namespace cheap_host
