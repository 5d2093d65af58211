// Counting an object's references without the host's checks: the header
// every live object of the stand-in host begins with, and Hold and Drop on
// it. Kept apart from the host so that code holding objects (the runner's
// values) needs the host's library only where objects are made.
#pragma once

#include <cstdint>

namespace standin {

// The first bytes of every live object of the stand-in host, before any
// class's instance data: a mark, the count of references and the class's
// index.
struct ObjectHeader {
  uint32_t mark;
  uint32_t references;
  uint32_t classIndex;
  uint32_t spare;
};
inline constexpr uint32_t kLiveObject = 0x4f424a31;  // "OBJ1"

// What ends an object whose last reference went: set by the live host,
// null when there is none (then the host has ended everything itself).
inline void (*gEndObject)(void* object) = nullptr;

// One more reference, or one fewer, for a caller that holds a reference to
// a live object of the host (taken from NewInstance, Settle, TakeRaised or
// RetainObject) and counts it on one thread: what a program's variables
// do on every copy. The last Drop ends the object.
inline void Hold(void* object) {
  ++static_cast<ObjectHeader*>(object)->references;
}
inline void Drop(void* object) {
  if (--static_cast<ObjectHeader*>(object)->references == 0 &&
      gEndObject != nullptr) {
    gEndObject(object);
  }
}

}  // namespace standin
