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

namespace {

// The records narrowed so far: each with its own full rows, their count,
// and the 12-byte copy made of them. The copies live as long as the
// library and are released when it is unloaded, so a host that reloads the
// library loses nothing.
struct NarrowedRows {
  struct Entry {
    ClassRecord* record = nullptr;
    MethodRecord* fullRows = nullptr;
    HostWord count = 0;
    NarrowMethodRecord* copy = nullptr;
  };
  static constexpr int kCapacity = 8;
  Entry entries[kCapacity] = {};
  ~NarrowedRows() {
    for (const Entry& e : entries) {
      std::free(e.copy);
    }
  }
};
NarrowedRows gNarrowed;

// The entry of a record narrowed before that now points at its full rows
// or at their copy; null for any other.
NarrowedRows::Entry* NarrowedEntry(const ClassRecord& record) {
  for (NarrowedRows::Entry& e : gNarrowed.entries) {
    if (e.record == &record && e.count == record.methodCount &&
        (record.methods == e.fullRows ||
         record.methods == reinterpret_cast<MethodRecord*>(e.copy))) {
      return &e;
    }
  }
  return nullptr;
}

// Points a record narrowed before back at its own full rows.
void RestoreFullRows(ClassRecord& record) {
  if (const NarrowedRows::Entry* e = NarrowedEntry(record)) {
    record.methods = e->fullRows;
  }
}

}  // namespace

void PluginRegisterClass(ClassRecord* record) {
  auto service = Lookup<void (*)(ClassRecord*)>(gPluginRegisterClass);
  // Each registration starts from the plug-in's own full rows, whatever an
  // earlier one, for an older host, made of the record.
  RestoreFullRows(*record);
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

bool NarrowMethodRows(ClassRecord& record) {
  const auto count = static_cast<size_t>(record.methodCount);
  if (count == 0) {
    return true;  // no rows, read alike in either layout
  }
  // A record narrowed before keeps its copy, filled again from its full
  // rows; the copy is never narrowed as if it held 16-byte rows.
  NarrowedRows::Entry* entry = NarrowedEntry(record);
  if (entry == nullptr) {
    for (NarrowedRows::Entry& e : gNarrowed.entries) {
      if (e.record == nullptr) {
        entry = &e;
        break;
      }
    }
    if (entry == nullptr) {
      return false;  // more classes than any plug-in here registers
    }
    auto* rows = static_cast<NarrowMethodRecord*>(
        std::malloc(count * sizeof(NarrowMethodRecord)));
    if (rows == nullptr) {
      return false;
    }
    *entry = {.record = &record,
              .fullRows = record.methods,
              .count = record.methodCount,
              .copy = rows};
  }
  const MethodRecord* full = entry->fullRows;
  for (size_t i = 0; i < count; ++i) {
    entry->copy[i].function = full[i].function;
    entry->copy[i].reserved1 = full[i].reserved1;
    entry->copy[i].declaration = full[i].declaration;
  }
  // The host reads the rows through the record from now on.
  record.methods = reinterpret_cast<MethodRecord*>(entry->copy);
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
