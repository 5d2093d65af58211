// inspect: loads a plug-in in the stand-in host and prints what it
// registers, in the order it registers it. Options set the host version the
// plug-in is told and the services the host lacks; `inspect --help` says
// more. Exit codes as the runner's: 0 listed, 2 a bad command line or a
// plug-in that does not load.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "standin_host.h"

namespace {

constexpr int kListed = 0;
constexpr int kRefused =
    2;  // bad command line, or a plug-in that does not load

// Refuse prints this after its message on stderr, and Help prints it as the head of its text on
// stdout, so it ends with a newline.
constexpr const char* kUsage =
    "usage: inspect [--host-version V] [--missing SERVICE]... PLUGIN\n"
    "       inspect --help\n";

// The separator depends on whether the list is still empty, so the first name gets none and
// nothing has to be trimmed at the end.
std::string ServiceList() {
  std::string list;
  for (const std::string_view name : standin::kServiceNames) {
    list += list.empty() ? "" : ", ";
    list += name;
  }
  return list;
}

// The match is exact, case included. main asks this before it adds a name to settings.missing, so
// a mistyped service is refused instead of being listed as missing without any effect.
bool IsService(const std::string& name) {
  return std::ranges::find(standin::kServiceNames, name) !=
         standin::kServiceNames.end();
}

void Help() {
  std::printf("%s", kUsage);
  std::printf(
      "\n"
      "Loads PLUGIN (a plug-in DLL, or a native build of one) into the\n"
      "stand-in host, calls its REALPluginMain and prints what it registers,\n"
      "in the order it registers it: the interface version it declares,\n"
      "each class with its instance data, constructor, destructor,\n"
      "properties and method rows, and each global method. A flags word is\n"
      "shown with the bit values set in it; the stand-in host keeps flags as\n"
      "the plug-in wrote them and gives them no meaning of its own.\n"
      "\n"
      "Options:\n"
      "  --host-version V   the host version the plug-in is told when it asks\n"
      "                     for it (REALGetRBVersion); default 10. Below 5.9\n"
      "                     the host reads the method rows of an interface-8\n"
      "                     class as 12 bytes, without their flags.\n"
      "  --missing SERVICE  the host lacks SERVICE; may be given more than\n"
      "                     once. SERVICE is one of:\n");
  // A string_view need not end in a zero, so the length goes to printf as the precision, which has
  // to be an int.
  for (const std::string_view name : standin::kServiceNames) {
    std::printf("                       %.*s\n", static_cast<int>(name.size()),
                name.data());
  }
  std::printf(
      "  --help             this text\n"
      "\n"
      "Exit codes:\n"
      "  0  the plug-in loaded and what it registered is listed\n"
      "  2  a bad command line, or a plug-in that does not load\n");
}

// Returns the exit code so that main can write "return Refuse(...)". Failures of loading do not
// come through here: Inspect reports them without the usage text.
int Refuse(const std::string& message) {
  (void)std::fprintf(stderr, "inspect: %s\n%s", message.c_str(), kUsage);
  return kRefused;
}

const char* Presence(standin::Function f) {
  return f != nullptr ? "yes" : "no";
}

// "flags 6: bit values 2 and 4", "flags 0: no bits".
std::string FlagWords(standin::Word flags) {
  std::string bits;
  int count = 0;
  const auto word = static_cast<unsigned long>(flags);
  // The loop stops once bit has passed the highest bit set. The test for 0 is for a word with the
  // top bit of unsigned long set: there the shift drops the bit out, and 0 <= word would hold for
  // ever.
  for (unsigned long bit = 1; bit != 0 && bit <= word; bit <<= 1) {
    if ((word & bit) == 0) {
      continue;
    }
    // bit | (bit - 1) covers this bit and those below it, so the test asks whether anything is set
    // above. For 6, at bit 2 the mask is 3 and 4 remains, so it is not the last; at bit 4 the mask
    // is 7 and nothing remains, which gives "2 and 4".
    const bool last = (word & ~(bit | (bit - 1))) == 0;
    if (count > 0) {
      bits += last ? " and " : ", ";
    }
    bits += std::to_string(bit);
    ++count;
  }
  std::string text = "flags " + std::to_string(flags) + ": ";
  if (count == 0) {
    return text + "no bits";
  }
  return text + (count == 1 ? "bit value " : "bit values ") + bits;
}

std::string Times(int n) {
  return n == 1 ? "once" : std::to_string(n) + " times";
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A row read without its flags word prints no flags at all, while a wide row whose flags are zero
// prints "flags 0: no bits", so the two can be told apart.
void PrintMethod(const char* indent, const standin::Method& m) {
  std::printf("%s%s%s", indent, m.declaration.c_str(),
              m.function == nullptr ? "  [no handler]" : "");
  if (m.hasFlags) {
    std::printf("  [%s]", FlagWords(m.flags).c_str());
  }
  std::printf("\n");
}

void PrintClass(const standin::Class& c) {
  std::printf("class %s\n", c.name.c_str());
  std::printf("  data %ld bytes, constructor %s, destructor %s\n",
              static_cast<long>(c.dataSize), Presence(c.constructor),
              Presence(c.destructor));
  // The flags word is looked up in the copied record words, and only from version 8 on, because a
  // version-5 record is copied with its own word count.
  if (c.version >= 8) {
    std::printf("  class %s\n",
                FlagWords(c.words[standin::kClassFlags]).c_str());
  }
  for (const standin::Property& p : c.properties) {
    std::printf("  property %s As %s  [%s, getter %s]\n", p.name.c_str(),
                p.type.c_str(), FlagWords(p.flags).c_str(), Presence(p.getter));
  }
  // A row of 3 words shows as 12 bytes, one of 4 as 16. The remark about older hosts is for
  // version-8 classes only, since version-5 classes have 12-byte rows under every host version.
  std::printf("  methods (%zu-byte rows as read%s):\n", c.methodRowWords * 4,
              c.version >= 8 && c.methodRowWords == 3
                  ? ", as a host older than 5.9 reads them"
                  : "");
  for (const standin::Method& m : c.methods) {
    PrintMethod("    ", m);
  }
}

// What the host told the plug-in of its version, or why it told nothing.
void PrintHostVersion(const standin::Host& host,
                      const standin::Settings& settings) {
  const char* service = "REALGetRBVersion";
  // Counts how often the name was resolved, not how often the function was called. Host::Resolve
  // counts before it checks for missing services, so the number is right in the first branch too.
  const int asked = host.lookups(service);
  if (settings.missing.contains(service)) {
    std::printf("host version not told: the host lacks %s (asked %s)\n",
                service, Times(asked).c_str());
  } else if (asked == 0) {
    std::printf("host version %g offered; the plug-in did not ask for it\n",
                settings.version);
  } else {
    std::printf("host version %g, told %s (%s)\n", settings.version,
                Times(asked).c_str(), service);
  }
}

// What the plug-in could not do for want of each missing service. A missing
// service is asked for again on every call that needs it, so the number of
// lookups is the number of calls skipped.
void PrintMissing(const standin::Host& host,
                  const standin::Settings& settings) {
  for (const std::string& service : settings.missing) {
    const int asked = host.lookups(service);
    // A registration service that was not asked for falls through to the last branch, which prints
    // "not asked for while loading", so no line claims that 0 classes were skipped.
    if (service == "PluginRegisterClass" && asked > 0) {
      std::printf(
          "not registered: %s, for want of PluginRegisterClass (asked %s)\n",
          Plural(asked, "class", "classes").c_str(), Times(asked).c_str());
    } else if (service == "PluginRegisterMethod" && asked > 0) {
      std::printf(
          "not registered: %s, for want of PluginRegisterMethod (asked %s)\n",
          Plural(asked, "global method", "global methods").c_str(),
          Times(asked).c_str());
    } else if (service == "RegisterPluginVersion") {
      // Printed even when the count is zero, then as "asked 0 times".
      std::printf(
          "missing RegisterPluginVersion: the plug-in could not "
          "declare its interface version (asked %s)\n",
          Times(asked).c_str());
    } else if (service != "REALGetRBVersion") {
      const std::string what =
          asked == 0 ? "not asked for" : "asked " + Times(asked);
      std::printf("missing %s: %s while loading\n", service.c_str(),
                  what.c_str());
    }
  }
}

// Nothing goes to stdout until Load has returned, so a plug-in that is refused leaves no partial
// listing.
int Inspect(const std::string& plugin, const standin::Settings& settings) {
  std::error_code error;
  // With an error_code the check returns false instead of throwing, so a directory, an absent file
  // and a path that cannot be examined all end in this message.
  if (!std::filesystem::is_regular_file(plugin, error)) {
    (void)std::fprintf(stderr, "inspect: cannot load %s: no such file\n",
                       plugin.c_str());
    return kRefused;
  }
  // The lists printed below belong to the host, and its destructor unloads the plug-in, so it has
  // to live until the last line is printed.
  standin::Host host(settings);
  try {
    host.Load(plugin);
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "inspect: %s\n", e.what());
    return kRefused;
  }
  std::printf("plug-in %s\n", plugin.c_str());
  PrintHostVersion(host, settings);
  if (host.versionDeclared()) {
    std::printf("interface version %d\n", host.pluginVersion());
  } else {
    std::printf("interface version not declared\n");
  }
  // Events hold only a service and a detail, while classes and globals sit in lists of their own
  // in the same order. These two indexes walk those lists as the events go by.
  size_t nextClass = 0;
  size_t nextGlobal = 0;
  for (const standin::Event& e : host.events()) {
    // A rejected record leaves an event but adds no class. With the events "<record version 7>"
    // and "Foo", the first does not match the name of class 0, so it is printed as plain text and
    // nextClass stays 0; the second then prints Foo.
    if (e.service == "PluginRegisterClass" &&
        nextClass < host.classes().size() &&
        host.classes()[nextClass].name == e.detail) {
      PrintClass(host.classes()[nextClass++]);
    } else if (e.service == "PluginRegisterMethod" &&
               nextGlobal < host.globals().size()) {
      std::printf("global method ");
      // The version event is skipped because the interface version was printed above. Other
      // events, such as an exception raised while loading, appear as service and detail.
      PrintMethod("", host.globals()[nextGlobal++]);
    } else if (e.service != "RegisterPluginVersion") {
      std::printf("%s %s\n", e.service.c_str(), e.detail.c_str());
    }
  }
  PrintMissing(host, settings);
  return kListed;
}

}  // namespace

// Options and the plug-in may come in either order, as nothing is loaded before the whole line is
// read. Arguments are handled from left to right: --help ends at once, but a bad option before it
// is refused first, and a later --host-version replaces an earlier one.
int main(int argc, char** argv) {
  standin::Settings settings;
  std::string plugin;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only says that another argument follows, not what it looks like: "--host-version --help"
    // takes --help as the version and refuses it.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Help();
      return kListed;
    }
    if (arg == "--host-version") {
      if (!hasValue) {
        return Refuse("--host-version needs a version, such as 5.8");
      }
      // Stepping i here uses up the value, so the loop does not take it for the plug-in's name.
      const char* text = argv[++i];
      char* end = nullptr;
      const double version = std::strtod(text, &end);
      // end == text means that no number was read, as for "abc" or an empty value; *end catches a
      // rest, as in "5.8x". isfinite turns away "inf", "nan" and a value such as 1e999 that
      // overflows to infinity. Zero is accepted.
      if (end == text || *end != '\0' || !std::isfinite(version) ||
          version < 0) {
        return Refuse(std::string("not a host version: '") + text + "'");
      }
      settings.version = version;
    } else if (arg == "--missing") {
      if (!hasValue) {
        return Refuse("--missing needs a service: " + ServiceList());
      }
      const std::string service = argv[++i];
      if (!IsService(service)) {
        return Refuse("no service '" + service +
                      "'; the services are: " + ServiceList());
      }
      settings.missing.insert(service);
    } else if (!arg.empty() && arg[0] == '-') {
      // A file whose name begins with a dash has to be given with a path, such as ./-x.so. An
      // empty argument is no option: it goes on to the next branch and leaves plugin empty.
      return Refuse("unknown option " + arg);
    } else if (plugin.empty()) {
      plugin = arg;
    } else {
      std::string message = "one plug-in at a time: ";
      message += plugin;
      message += ", ";
      message += arg;
      return Refuse(message);
    }
  }
  if (plugin.empty()) {
    return Refuse("no plug-in named");
  }
  try {
    // Inspect catches what Load throws; this catch is for exceptions from outside that block, such
    // as one from the Host constructor.
    return Inspect(plugin, settings);
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "inspect: %s\n", e.what());
    return kRefused;
  }
}
