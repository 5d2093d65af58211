// inspect [--host-version V] [--missing SERVICE]... PLUGIN: loads a plug-in
// in the stand-in host and prints what it registers, in the order it
// registers it. The options set the host version the plug-in is told and the
// services the host lacks.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "standin_host.h"

namespace {

const char* Presence(standin::Function f) {
  return f != nullptr ? "yes" : "no";
}

void PrintMethod(const char* indent, const standin::Method& m) {
  std::printf("%s%s%s", indent, m.declaration.c_str(),
              m.function == nullptr ? "  [no handler]" : "");
  if (m.hasFlags) {
    std::printf("  [flags %ld]", static_cast<long>(m.flags));
  }
  std::printf("\n");
}

}  // namespace

int Usage() {
  (void)std::fprintf(stderr,
                     "usage: inspect [--host-version V] [--missing SERVICE]... "
                     "PLUGIN\n");
  return 2;
}

int main(int argc, char** argv) {
  standin::Settings settings;
  const char* plugin = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--host-version" && i + 1 < argc) {
      char* end = nullptr;
      settings.version = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != '\0') {
        return Usage();
      }
    } else if (arg == "--missing" && i + 1 < argc) {
      settings.missing.insert(argv[++i]);
    } else if (plugin == nullptr && !arg.empty() && arg[0] != '-') {
      plugin = argv[i];
    } else {
      return Usage();
    }
  }
  if (plugin == nullptr) {
    return Usage();
  }
  try {
    standin::Host host(settings);
    host.Load(plugin);
    std::printf("plug-in %s\n", plugin);
    if (host.versionDeclared()) {
      std::printf("interface version %d\n", host.pluginVersion());
    } else {
      std::printf("interface version not declared\n");
    }
    size_t nextClass = 0;
    size_t nextGlobal = 0;
    for (const standin::Event& e : host.events()) {
      if (e.service == "PluginRegisterClass" &&
          nextClass < host.classes().size() &&
          host.classes()[nextClass].name == e.detail) {
        const standin::Class& c = host.classes()[nextClass++];
        std::printf("class %s\n", c.name.c_str());
        std::printf("  data %ld bytes, constructor %s, destructor %s\n",
                    static_cast<long>(c.dataSize), Presence(c.constructor),
                    Presence(c.destructor));
        if (c.version >= 8) {
          std::printf("  class flags %ld\n", static_cast<long>(c.words[20]));
        }
        for (const standin::Property& p : c.properties) {
          std::printf("  property %s As %s  [flags %ld, getter %s]\n",
                      p.name.c_str(), p.type.c_str(),
                      static_cast<long>(p.flags), Presence(p.getter));
        }
        std::printf("  methods (%zu-byte rows as read):\n",
                    c.methodRowWords * 4);
        for (const standin::Method& m : c.methods) {
          PrintMethod("    ", m);
        }
      } else if (e.service == "PluginRegisterMethod" &&
                 nextGlobal < host.globals().size()) {
        std::printf("global method ");
        PrintMethod("", host.globals()[nextGlobal++]);
      } else if (e.service != "RegisterPluginVersion") {
        std::printf("%s %s\n", e.service.c_str(), e.detail.c_str());
      }
    }
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "inspect: %s\n", e.what());
    return 1;
  }
  return 0;
}
