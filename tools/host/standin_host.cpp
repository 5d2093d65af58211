/*
 * Plays the host for a plug-in: loads a private copy of its library, hands its entry point a
 * resolver of service names and keeps what it registers. Load calls REALPluginMain, which gets
 * services through Host::Resolve; these static functions find the living Host through gCurrent and
 * fill its lists. AddClass and AddGlobal copy names and rows at registration, and later handler
 * lookups search those copies. Objects and strings belong to the host until ReleaseAll, which has
 * to run while the libraries are still loaded, because destructors are plug-in code. mutex_ is not
 * held while plug-in constructors run, since the services they call may lock it.
 */
#include "standin_host.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace standin {

namespace {

// Services are plain C functions without a context argument, so this pointer is how they find
// their host. The constructor sets it and the destructor clears it.
Host* gCurrent = nullptr;

// Turns a service call made before a host exists or after it is gone into an exception instead of
// a null dereference.
Host& Current() {
  if (gCurrent == nullptr) {
    throw std::logic_error("a host service was called with no host alive");
  }
  return *gCurrent;
}

// Where this host keeps the instance data inside its objects: after a
// header of its own, at an offset that differs from class to class, so a
// plug-in that ignores dataOffset reads the wrong bytes.
constexpr size_t kHeaderBytes = 16;
// With the 16-byte header the first class has its data at offset 16, the second at 24 and the
// third at 32.
constexpr size_t kOffsetStep = 8;
// Written at the start of each object. The lookups here recognise an object by its address in
// objectIndex_, not by this mark.
constexpr uint32_t kObjectMagic = 0x4f424a31;   // "OBJ1"
constexpr uintptr_t kStringMagic = 0x53545231;  // "STR1"

// The words of a host string record: a mark of this host's, the address of
// the bytes minus one, a word the accessors never read, and the length.
enum StringWord : size_t {
  kStringMark = 0,
  kStringBytes = 1,
  kStringSpare = 2,
  kStringLength = 3,
  kStringWords = 4,
};

// Instance data starts as this garbage, so a constructor that leaves a field
// unset shows.
constexpr unsigned char kFreshDataByte = 0xA5;
// Follows the bytes of every host string: nothing may rely on a zero there.
constexpr char kStringSentinel = 'Z';
// Fills a string that REALBuildString made without bytes.
constexpr char kUnfilledByte = '?';

// The result keeps its trailing separator, so a file name can be appended directly: /opt/t/run
// gives /opt/t/.
std::string ProgramDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which makes the result
  // empty.
  return s.substr(0, s.find_last_of("\\/") + 1);
#else
  char path[4096];
  // readlink writes no terminating zero, so the string below is built from the returned length. A
  // failure returns -1 and falls back to the working directory.
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) {
    return "./";
  }
  std::string s(path, static_cast<size_t>(n));
  return s.substr(0, s.find_last_of('/') + 1);
#endif
}

// Takes the word as the address of a zero-terminated text and copies it, so the result no longer
// depends on the plug-in's memory. Address 0 gives an empty string.
std::string Text(const Word word) {
  const char* p = reinterpret_cast<const char*>(word);
  return p == nullptr ? std::string() : std::string(p);
}

// A zero word becomes a null Function, which the rest of the code takes as "no handler".
Function AsFunction(const Word word) {
  return reinterpret_cast<Function>(word);
}

// The rows that carry a handler, each found by its declaration or name.
std::string_view KeyOf(const Method& m) { return m.declaration; }
// A property is found by its name alone, without its type, whereas a method needs its whole
// declaration.
std::string_view KeyOf(const Property& p) { return p.name; }
Function HandlerOf(const Method& m) { return m.function; }
Function HandlerOf(const Property& p) { return p.getter; }

// The handler of the row of that key. Throws when no row has the key
// ("OWNER has no KIND KEY", or "no KIND KEY" without an owner) or its row
// has no handler ("no HANDLER for KEY").
template <class Row>
Function FindHandler(const std::vector<Row>& rows, std::string_view key,
                     std::string_view owner, std::string_view kind,
                     std::string_view handler) {
  // The first row with the key decides. If it has no handler the search ends in an exception, even
  // when a later row repeats the key with one.
  for (const Row& row : rows) {
    if (KeyOf(row) == key) {
      if (HandlerOf(row) == nullptr) {
        throw std::runtime_error("no " + std::string(handler) + " for " +
                                 std::string(key));
      }
      return HandlerOf(row);
    }
  }
  std::string absent =
      owner.empty() ? std::string("no ") : std::string(owner) + " has no ";
  absent += kind;
  absent += ' ';
  absent += key;
  throw std::runtime_error(absent);
}

}  // namespace

// The address of storage is the Object handle that plug-ins hold. It is a heap array of its own,
// so the handle stays good while the list of blocks grows. The class is kept as an index, which
// also holds when classes_ grows.
struct Host::ObjectBlock {
  // Storage as max_align_t so instance data of any alignment fits.
  std::unique_ptr<std::max_align_t[]> storage;
  size_t classIndex;
};

// The address of record is the String handle. The block sits on the heap behind a unique_ptr, so
// neither the record nor its bytes move when strings_ grows.
struct Host::StringBlock {
  uintptr_t record[kStringWords];
  std::unique_ptr<char[]> bytes;
};

std::string PluginBesideProgram(const std::string& name) {
#if defined(_WIN32)
  return ProgramDirectory() + name + ".dll";
#else
  return ProgramDirectory() + name + ".so";
#endif
}

Host::Host(Settings settings) : settings_(std::move(settings)) {
  // Throwing before gCurrent is set matters: the destructor does not run for an object whose
  // constructor threw, so the host already alive stays current.
  if (gCurrent != nullptr) {
    throw std::logic_error("only one stand-in host may be alive at a time");
  }
  gCurrent = this;
}

Host::~Host() {
  // Destructors of instances are plug-in code and may call services, so they run before any
  // library is unloaded and while gCurrent still points here.
  ReleaseAll();
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) {
    // The handle is null when loading failed after the copy was made; that copy still has to be
    // removed.
    if (it->handle != nullptr) {
#if defined(_WIN32)
      FreeLibrary(static_cast<HMODULE>(it->handle));
#else
      dlclose(it->handle);
#endif
    }
    // Removal follows unloading because Windows does not delete a DLL in use. The error is
    // dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove(it->copyPath, ignored);
  }
  gCurrent = nullptr;
}

// Runs the destructors in order of creation and frees the memory only afterwards, so each of them
// still finds the other objects' storage. All Object and String handles given out before are
// invalid from then on. The indexes are cleared together with the lists because they refer to
// their entries.
void Host::ReleaseAll() {
  for (const auto& block : objects_) {
    const Function destructor = classes_[block->classIndex].destructor;
    if (destructor != nullptr) {
      reinterpret_cast<void (*)(Object)>(destructor)(block->storage.get());
    }
  }
  objects_.clear();
  objectIndex_.clear();
  strings_.clear();
  stringIndex_.clear();
}

// The library is loaded from a copy under a new name because loaders return the library already
// loaded when the same file is opened again. Each copy therefore starts with static data of its
// own.
void Host::Load(const std::string& pluginFile) {
  namespace fs = std::filesystem;
  const fs::path source(pluginFile);
  for (const Library& loaded : libraries_) {
    std::error_code unreadable;  // then it is no file loaded before
    // Compares the files, not the spelling of the paths, so a relative and an absolute path to one
    // file count as the same.
    if (fs::equivalent(loaded.source, source, unreadable)) {
      throw LoadError(LoadFailure::kLoadedAlready,
                      "this host has loaded " + pluginFile + " already", "");
    }
  }
  // Shared by all hosts of the process, so no two loads get the same copy name; the process id
  // keeps parallel processes apart. In process 4711 the third load of a.so copies to
  // standin-4711-2-a.so.
  static std::atomic<int> counter{0};
#if defined(_WIN32)
  const std::string pid = std::to_string(GetCurrentProcessId());
#else
  const std::string pid = std::to_string(getpid());
#endif
  fs::path copy;
  try {
    copy = fs::temp_directory_path() /
           ("standin-" + pid + "-" + std::to_string(counter++) + "-" +
            source.filename().string());
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
  } catch (const fs::filesystem_error& e) {
    throw LoadError(LoadFailure::kNotCopied, e.what(), e.code().message());
  }
  // Recorded before loading, with a null handle, so that the destructor removes the copy even if a
  // step below throws.
  libraries_.push_back({pluginFile, copy.string(), nullptr});
  Library& library = libraries_.back();
  // Reset for each plug-in: AddGlobal chooses the row width by the declared version, and one that
  // declares none would otherwise inherit that of the plug-in loaded before it.
  versionDeclared_ = false;
  pluginVersion_ = 0;

  using Entry = void (*)(void* (*)(const char*));
  Entry entry = nullptr;
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(library.copyPath.c_str());
  if (module == nullptr) {
    throw LoadError(LoadFailure::kNotALibrary, "cannot load " + pluginFile, "");
  }
  library.handle = module;
  entry = reinterpret_cast<Entry>(
      reinterpret_cast<void*>(GetProcAddress(module, "REALPluginMain")));
#else
  // RTLD_NOW resolves every function symbol here, so a missing one fails the load and not some
  // later call. RTLD_LOCAL keeps the plug-in's symbols out of the symbol resolution of libraries
  // loaded later.
  library.handle = dlopen(library.copyPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) {
    // The loader names the private copy first ("/tmp/standin-...: invalid
    // ELF header"); the detail is what it says after the last ": ".
    const std::string why = dlerror();
    const size_t colon = why.rfind(": ");
    throw LoadError(LoadFailure::kNotALibrary,
                    "cannot load " + pluginFile + ": " + why,
                    colon == std::string::npos ? why : why.substr(colon + 2));
  }
  entry = reinterpret_cast<Entry>(dlsym(library.handle, "REALPluginMain"));
#endif
  if (entry == nullptr) {
    // The library stays loaded after this exception; its handle is recorded, so the destructor
    // closes it.
    throw LoadError(LoadFailure::kNoEntryPoint,
                    pluginFile + " has no REALPluginMain", "");
  }
  // Registration happens inside this call, through the services, so classes_, globals_ and events_
  // are filled when it returns.
  entry(&Host::Resolve);
}

// Builds a version-5 record and sends it through AddClass, as if a plug-in had registered it. Name
// and record are stored in the host because the class keeps the record's address and the record
// keeps the name's.
void Host::RegisterNamedClass(std::string_view name) {
  const std::string& text = namedClassNames_.emplace_back(name);
  // The new record starts with all words zero, so the class has no instance data, no constructor
  // or destructor and no methods.
  std::array<Word, kClassWordsV5>& record = namedRecords_.emplace_back();
  record[kClassVersion] = 5;
  record[kClassName] = reinterpret_cast<Word>(text.c_str());
  AddClass(record.data());
}

// The swap empties raised_ under the lock, so each raise is handed out once.
std::vector<Raise> Host::TakeRaised() {
  const std::lock_guard lock(mutex_);
  std::vector<Raise> out;
  out.swap(raised_);
  return out;
}

int Host::lookups(const std::string& service) const {
  const std::lock_guard lock(mutex_);
  // Uses find because operator[] would add an entry; a service that was never asked for counts as
  // 0.
  auto it = lookups_.find(service);
  return it == lookups_.end() ? 0 : it->second;
}

// When two classes share a name, the one registered first is found; AddClass does not refuse the
// second.
std::optional<size_t> Host::ClassIndex(std::string_view name) const {
  for (size_t i = 0; i < classes_.size(); ++i) {
    if (classes_[i].name == name) {
      return i;
    }
  }
  return std::nullopt;
}

// For callers that cannot go on without the class. NewInstance uses ClassIndex instead, because
// there an unknown name is a null result and not an exception.
const Class& Host::FindClass(std::string_view name) const {
  if (const std::optional<size_t> index = ClassIndex(name)) {
    return classes_[*index];
  }
  throw std::runtime_error("no class registered as " + std::string(name));
}

// ---- Objects and strings ----------------------------------------------------

Object Host::NewInstance(std::string_view className) {
  const std::optional<size_t> found = ClassIndex(className);
  if (!found) {
    return nullptr;
  }
  const size_t index = *found;
  const Class& cls = classes_[index];
  const size_t bytes =
      static_cast<size_t>(cls.dataOffset) + static_cast<size_t>(cls.dataSize);
  // Rounds up to whole units. For the second class with 20 bytes of data, 24 + 20 = 44 bytes; with
  // a 16-byte max_align_t that is (44 + 15) / 16 = 3 units, or 48 bytes.
  const size_t units =
      (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  auto block = std::make_unique<ObjectBlock>();
  block->storage = std::make_unique<std::max_align_t[]>(units);
  block->classIndex = index;
  auto* base = reinterpret_cast<unsigned char*>(block->storage.get());
  std::memcpy(base, &kObjectMagic, sizeof(kObjectMagic));
  std::memset(base + cls.dataOffset, kFreshDataByte,
              static_cast<size_t>(cls.dataSize));
  Object object = base;
  {
    // The index is taken before the push, so it equals the position the block gets. The lock ends
    // with this scope because the constructor may call services that take it again.
    const std::lock_guard lock(mutex_);
    objectIndex_[object] = objects_.size();
    objects_.push_back(std::move(block));
  }
  // By now the object is in the index, so a constructor that passes it to a service is dealing
  // with a known object.
  if (cls.constructor != nullptr) {
    reinterpret_cast<void (*)(Object)>(cls.constructor)(object);
  }
  return object;
}

// Looks only at the address and never reads the memory behind it, so a null or foreign pointer
// simply gives null.
const Class* Host::ObjectClass(Object object) const {
  const std::lock_guard lock(mutex_);
  auto it = objectIndex_.find(object);
  if (it == objectIndex_.end()) {
    return nullptr;
  }
  return &classes_[objects_[it->second]->classIndex];
}

std::string Host::ClassOf(Object object) const {
  if (const Class* cls = ObjectClass(object)) {
    return cls->name;
  }
  throw std::runtime_error("not an object of this host");
}

void* Host::Data(Object object) const {
  if (const Class* cls = ObjectClass(object)) {
    // For an object of the first class this is 16 bytes past the handle, the same offset that
    // AddClass wrote into the plug-in's record.
    return static_cast<unsigned char*>(object) + cls->dataOffset;
  }
  throw std::runtime_error("not an object of this host");
}

String Host::MakeString(std::string_view bytes) {
  auto block = std::make_unique<StringBlock>();
  // The extra byte holds the sentinel, and it gives even an empty string an address of its own.
  block->bytes = std::make_unique<char[]>(bytes.size() + 1);
  // An empty view may have a null data pointer, which memcpy must not be given even for a length
  // of 0.
  if (!bytes.empty()) {
    std::memcpy(block->bytes.get(), bytes.data(), bytes.size());
  }
  block->bytes[bytes.size()] = kStringSentinel;
  block->record[kStringMark] = kStringMagic;
  // Read adds the 1 back: bytes at 0x1000 are recorded as 0xFFF. Code that takes the word for the
  // plain address is off by one byte.
  block->record[kStringBytes] =
      reinterpret_cast<uintptr_t>(block->bytes.get()) - 1;
  block->record[kStringSpare] = 0;
  block->record[kStringLength] = bytes.size();
  String s = block->record;
  const std::lock_guard lock(mutex_);
  stringIndex_.insert(s);
  strings_.push_back(std::move(block));
  return s;
}

bool Host::IsString(String s) const {
  const std::lock_guard lock(mutex_);
  return stringIndex_.contains(s);
}

// The handle is checked against the index before the record is read. The length comes from the
// record, so zero bytes inside the string are kept and the sentinel is left out.
std::string Host::Read(String s) const {
  if (s == nullptr) {
    throw std::runtime_error("null string");
  }
  if (!IsString(s)) {
    throw std::runtime_error("not a string of this host");
  }
  const auto* record = static_cast<const uintptr_t*>(s);
  return std::string(reinterpret_cast<const char*>(record[kStringBytes] + 1),
                     static_cast<size_t>(record[kStringLength]));
}

// ---- Calls ------------------------------------------------------------------

Function Host::MethodFunction(std::string_view className,
                              std::string_view declaration) const {
  // className serves twice: it selects the class, where an unknown one throws, and it names the
  // owner in the message about an absent row.
  return FindHandler(FindClass(className).methods, declaration, className,
                     "method", "handler");
}

Function Host::GlobalFunction(std::string_view declaration) const {
  return FindHandler(globals_, declaration, "", "global method", "handler");
}

Function Host::Getter(std::string_view className, std::string_view name) const {
  return FindHandler(FindClass(className).properties, name, className,
                     "property", "getter");
}

// ---- Registration -----------------------------------------------------------

// A host without the version service is taken for one older than 5.9, as
// the plug-ins take it.
bool Host::ReadsWideRows() const {
  // 5.8 gives false, 5.9 and 10 give true, and 10 with REALGetRBVersion missing gives false.
  return settings_.version >= 5.9 &&
         !settings_.missing.contains("REALGetRBVersion");
}

Method Host::ReadMethodRow(const Word* row, bool wide) {
  Method m;
  m.function = AsFunction(row[kMethodFunction]);
  m.word1 = row[kMethodWord1];
  m.declaration = Text(row[kMethodDeclaration]);
  m.hasFlags = wide;
  // A narrow row ends before the flags; the word at that place would belong to the next row or lie
  // past the table.
  m.flags = wide ? row[kMethodFlags] : 0;
  return m;
}

// A record that cannot be read throws nothing: it leaves an event with the reason in angle
// brackets and adds no class.
void Host::AddClass(Word* record) {
  if (record == nullptr) {
    events_.push_back({"PluginRegisterClass", "<null record>"});
    return;
  }
  Class cls;
  cls.record = record;
  cls.version = record[kClassVersion];
  size_t words = 0;
  // The version decides how many words the record has, so a version other than 5 or 8 is turned
  // down before anything else is read from it.
  if (cls.version == 5) {
    words = kClassWordsV5;
  } else if (cls.version == 8) {
    words = kClassWordsV8;
  } else {
    events_.push_back({"PluginRegisterClass",
                       "<record version " + std::to_string(cls.version) + ">"});
    return;
  }
  // Copied before the data offset is written below, so words shows the record as the plug-in
  // passed it.
  cls.words.assign(record, record + words);
  cls.name = Text(record[kClassName]);
  cls.dataSize = record[kClassDataSize];
  cls.dataOffset =
      static_cast<Word>(kHeaderBytes + kOffsetStep * classes_.size());
  // This is how the plug-in learns where its instance data starts, so its record has to be
  // writable.
  record[kClassDataOffset] = cls.dataOffset;
  cls.constructor = AsFunction(record[kClassConstructor]);
  cls.destructor = AsFunction(record[kClassDestructor]);

  // Hosts from 5.9 on read 16-byte method rows from version-8 records;
  // older ones, and every version-5 record, 12-byte rows.
  const bool wide = cls.version >= 8 && ReadsWideRows();
  cls.methodRowWords = wide ? kWideMethodWords : kNarrowMethodWords;
  const auto* methods = reinterpret_cast<const Word*>(record[kClassMethods]);
  // A null table is read as empty, whatever its count says.
  for (Word i = 0; methods != nullptr && i < record[kClassMethodCount]; ++i) {
    // The width sets the stride: row 2 starts at word 6 in a table of narrow rows and at word 8 in
    // one of wide rows.
    cls.methods.push_back(ReadMethodRow(
        methods + static_cast<size_t>(i) * cls.methodRowWords, wide));
  }
  if (cls.version >= 8) {
    const auto* properties =
        reinterpret_cast<const Word*>(record[kClassProperties]);
    for (Word i = 0; properties != nullptr && i < record[kClassPropertyCount];
         ++i) {
      const Word* row = properties + static_cast<size_t>(i) * kPropertyWords;
      Property p;
      p.word0 = row[kPropertyWord0];
      p.name = Text(row[kPropertyName]);
      p.type = Text(row[kPropertyType]);
      p.flags = row[kPropertyFlags];
      p.getter = AsFunction(row[kPropertyGetter]);
      p.rest.assign(row + kPropertyRest, row + kPropertyWords);
      cls.properties.push_back(std::move(p));
    }
  }
  // Must come before the move below, which takes the name out of cls.
  events_.push_back({"PluginRegisterClass", cls.name});
  classes_.push_back(std::move(cls));
}

void Host::AddGlobal(Word* row) {
  if (row == nullptr) {
    events_.push_back({"PluginRegisterMethod", "<null record>"});
    return;
  }
  // A global row carries no version of its own, so the one declared through RegisterPluginVersion
  // decides. A row registered before that call is read with version 0, as a narrow row without
  // flags.
  const bool wide = pluginVersion_ >= 8 && ReadsWideRows();
  Method m = ReadMethodRow(row, wide);
  events_.push_back({"PluginRegisterMethod", m.declaration});
  globals_.push_back(std::move(m));
}

// ---- Services ---------------------------------------------------------------

void* Host::Resolve(const char* name) {
  Host& host = Current();
  const std::string service = name == nullptr ? "" : name;
  {
    const std::lock_guard lock(host.mutex_);
    // Counted before the check for missing services, so lookups() includes requests that were
    // refused.
    ++host.lookups_[service];
  }
  if (host.settings_.missing.contains(service)) {
    return nullptr;
  }
  // In the order of kServiceNames.
  static const std::array<Function, kServiceNames.size()> kServices = {
      reinterpret_cast<Function>(&ServiceRegisterPluginVersion),
      reinterpret_cast<Function>(&ServiceRegisterClass),
      reinterpret_cast<Function>(&ServiceRegisterMethod),
      reinterpret_cast<Function>(&ServiceNewInstance),
      reinterpret_cast<Function>(&ServiceRaiseException),
      reinterpret_cast<Function>(&ServiceBuildString),
      reinterpret_cast<Function>(&ServiceGetVersion),
  };
  // A name that is not in the list gets the same null as a missing service; only the lookup count
  // records which name was asked for.
  for (size_t i = 0; i < kServiceNames.size(); ++i) {
    if (kServiceNames[i] == service) {
      return reinterpret_cast<void*>(kServices[i]);
    }
  }
  return nullptr;
}

void Host::ServiceRegisterPluginVersion(int32_t version) {
  Host& host = Current();
  host.versionDeclared_ = true;
  // A second declaration replaces the first, and each leaves its own event.
  host.pluginVersion_ = version;
  host.events_.push_back({"RegisterPluginVersion", std::to_string(version)});
}

void Host::ServiceRegisterClass(Word* record) { Current().AddClass(record); }

void Host::ServiceRegisterMethod(Word* row) { Current().AddGlobal(row); }

Object Host::ServiceNewInstance(const char* className) {
  Host& host = Current();
  // Refuses only requests that come through the service; a direct call of NewInstance still makes
  // objects.
  if (host.refuseObjects_) {
    return nullptr;
  }
  return host.NewInstance(className == nullptr ? "" : className);
}

// Only records the exception and returns, so the plug-in's code runs on after the call.
void Host::ServiceRaiseException(Object exception) {
  Host& host = Current();
  std::string name = "<null>";
  if (exception != nullptr) {
    // ObjectClass takes mutex_ itself, so the name has to be found before the lock below.
    const Class* cls = host.ObjectClass(exception);
    name = cls != nullptr ? cls->name : "<not an object>";
  }
  const std::lock_guard lock(host.mutex_);
  host.raised_.push_back({name, exception});
  host.events_.push_back({"RuntimeRaiseException", name});
}

String Host::ServiceBuildString(const void* bytes, int32_t length) {
  Host& host = Current();
  if (length < 0 || host.refuseStrings_) {
    return nullptr;
  }
  const auto n = static_cast<size_t>(length);
  if (bytes != nullptr) {
    return host.MakeString(
        std::string_view(static_cast<const char*>(bytes), n));
  }
  return host.MakeString(std::string(n, kUnfilledByte));
}

double Host::ServiceGetVersion() { return Current().settings_.version; }

}  // namespace standin
