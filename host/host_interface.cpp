// Entry point, service lookup and cache.
#include "host_interface.h"

#include <atomic>
#include <cstdlib>

namespace {

// The resolver the host handed to REALPluginMain; every lookup uses it.
std::atomic<HostResolver> gResolver{nullptr};

// One cache slot per service. A slot holds the service's address once the
// resolver has given one; while it is null the resolver is asked again.
struct ServiceSlot {
  const char* name;
  std::atomic<void*> address;
};

ServiceSlot gRegisterPluginVersion{"RegisterPluginVersion", {nullptr}};
ServiceSlot gPluginRegisterClass{"PluginRegisterClass", {nullptr}};
ServiceSlot gPluginRegisterMethod{"PluginRegisterMethod", {nullptr}};
ServiceSlot gPluginNewInstance{"PluginNewInstance", {nullptr}};
ServiceSlot gRuntimeRaiseException{"RuntimeRaiseException", {nullptr}};
ServiceSlot gREALBuildString{"REALBuildString", {nullptr}};
ServiceSlot gREALGetRBVersion{"REALGetRBVersion", {nullptr}};

// Fills the slot on first use and gives the service, or null when the host
// lacks it.
template <typename Service>
Service Lookup(ServiceSlot& slot) {
  void* address = slot.address.load(std::memory_order_acquire);
  if (address == nullptr) {
    HostResolver resolver = gResolver.load(std::memory_order_acquire);
    if (resolver != nullptr) {
      address = resolver(slot.name);
      slot.address.store(address, std::memory_order_release);
    }
  }
  return reinterpret_cast<Service>(address);
}

}  // namespace

extern "C" HOST_PLUGIN_EXPORT void REALPluginMain(HostResolver resolver) {
  gResolver.store(resolver, std::memory_order_release);
  RegisterPluginVersion(kHostInterfaceVersion);
  PluginSetup();
}

void RegisterPluginVersion(int32_t version) {
  if (auto service = Lookup<void (*)(int32_t)>(gRegisterPluginVersion)) {
    service(version);
  }
}

void PluginRegisterMethod(MethodRecord* record) {
  if (auto service = Lookup<void (*)(MethodRecord*)>(gPluginRegisterMethod)) {
    service(record);
  }
}

#if HOST_INTERFACE_VERSION >= 8

void PluginRegisterClass(ClassRecord* record) {
  auto service = Lookup<void (*)(ClassRecord*)>(gPluginRegisterClass);
  if (REALGetRBVersion() < kWideMethodRowsHostVersion) {
    // An older host would misread the 16-byte rows, so without the narrowed
    // copy the class is better not registered at all.
    if (!NarrowMethodRows(*record)) {
      return;
    }
  }
  if (service != nullptr) {
    service(record);
  }
}

namespace {

// The records narrowed so far and their copies. Narrowing a record again
// would read its 12-byte copy as 16-byte rows, so each is narrowed once.
// The copies live as long as the library and are released when it is
// unloaded, so a host that reloads the library loses nothing.
struct NarrowedRows {
  static constexpr int kCapacity = 8;
  ClassRecord* records[kCapacity] = {};
  void* copies[kCapacity] = {};
  ~NarrowedRows() {
    for (void* copy : copies) {
      std::free(copy);
    }
  }
};
NarrowedRows gNarrowed;

}  // namespace

bool NarrowMethodRows(ClassRecord& record) {
  int slot = -1;
  for (int i = 0; i < NarrowedRows::kCapacity; ++i) {
    if (gNarrowed.records[i] == &record) {
      return true;
    }
    if (slot < 0 && gNarrowed.records[i] == nullptr) {
      slot = i;
    }
  }
  if (slot < 0) {
    return false;  // more classes than any plug-in here registers
  }
  const auto count = static_cast<size_t>(record.methodCount);
  if (count > 0) {
    auto* rows = static_cast<NarrowMethodRecord*>(
        std::malloc(count * sizeof(NarrowMethodRecord)));
    if (rows == nullptr) {
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      rows[i].function = record.methods[i].function;
      rows[i].reserved1 = record.methods[i].reserved1;
      rows[i].declaration = record.methods[i].declaration;
    }
    // The host reads the rows through the record from now on.
    record.methods = reinterpret_cast<MethodRecord*>(rows);
    gNarrowed.copies[slot] = rows;
  }
  gNarrowed.records[slot] = &record;
  return true;
}

#else

void PluginRegisterClass(ClassRecord* record) {
  if (auto service = Lookup<void (*)(ClassRecord*)>(gPluginRegisterClass)) {
    service(record);
  }
}

#endif

HostObject PluginNewInstance(const char* className) {
  if (auto service = Lookup<HostObject (*)(const char*)>(gPluginNewInstance)) {
    return service(className);
  }
  return nullptr;
}

void RuntimeRaiseException(HostObject exception) {
  if (auto service = Lookup<void (*)(HostObject)>(gRuntimeRaiseException)) {
    service(exception);
  }
}

HostString REALBuildString(const void* bytes, int32_t length) {
  if (auto service =
          Lookup<HostString (*)(const void*, int32_t)>(gREALBuildString)) {
    return service(bytes, length);
  }
  return nullptr;
}

double REALGetRBVersion() {
  if (auto service = Lookup<double (*)()>(gREALGetRBVersion)) {
    return service();
  }
  return 0.0;
}
