// A stand-in for the host that loads plug-ins, written from the host
// interface alone: it hands a plug-in a resolver, offers the seven host
// services, makes host strings and objects in the layout the plug-in's
// accessors read, records what the plug-in registers and raises, and calls
// any registered handler by its exact declaration text.
//
// It reads the registration records word by word on its own, without the
// plug-ins' headers, so that a layout fault in a plug-in shows up here.
// One Host may be alive at a time: the services are plain functions. A Host
// may load several plug-ins; their classes and globals share one namespace.
//
// Objects and strings are counted by reference. Each starts with one
// reference, its maker's: the caller of NewInstance or MakeString, or, for
// what a plug-in makes with PluginNewInstance or REALBuildString during a
// handler call, the host itself until the caller of the handler settles
// the call (Settle). A raised exception holds one more
// reference until TakeRaised hands it to its caller. When the last
// reference goes, an object's class destructor runs and its block returns
// to the host; nothing is freed while referenced, and ReleaseAll ends
// everything at once.
//
// Handlers may be called from several threads at once, as a host program's
// threads would call them: the services and the object, string and raise
// bookkeeping they touch take the host's own lock. Loading, registration,
// ReleaseAll, settling a call (Settle) and the settings
// (RefuseObjects, RefuseStrings) are for one thread while no handler runs;
// the references of one object are counted by one thread at a time.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "handler_call.h"
#include "references.h"

namespace standin {

using Word = intptr_t;
using Object = void*;  // a host object handle; null is a valid argument
using String = void*;  // a host string handle; null is a valid argument

// NOLINTNEXTLINE(misc-misplaced-const): the handle itself is the constant
inline constexpr Object kNull = nullptr;

// The words of the registration records, by index, as this host reads
// them. A class record has 18 words in version 5 and 21 in version 8; words
// not named here are 0 in every record.
enum ClassWord : size_t {
  kClassVersion = 0,
  kClassName = 1,
  kClassDataSize = 3,
  kClassDataOffset = 4,  // this host writes it at registration
  kClassConstructor = 5,
  kClassDestructor = 6,
  kClassProperties = 7,
  kClassPropertyCount = 8,
  kClassMethods = 9,
  kClassMethodCount = 10,
  kClassFlags = 20,  // version 8 only
};
inline constexpr size_t kClassWordsV5 = 18;
inline constexpr size_t kClassWordsV8 = 21;

// A method row: 3 words (12 bytes), or 4 with the flags word.
enum MethodWord : size_t {
  kMethodFunction = 0,
  kMethodWord1 = 1,
  kMethodDeclaration = 2,
  kMethodFlags = 3,
};
inline constexpr size_t kNarrowMethodWords = 3;
inline constexpr size_t kWideMethodWords = 4;

// A property row of a version-8 record: 10 words, 5 to 9 the rest.
enum PropertyWord : size_t {
  kPropertyWord0 = 0,
  kPropertyName = 1,
  kPropertyType = 2,
  kPropertyFlags = 3,
  kPropertyGetter = 4,
  kPropertyRest = 5,
};
inline constexpr size_t kPropertyWords = 10;

// The services this host offers a plug-in, each looked up by its name;
// Settings::missing takes any of them away.
inline constexpr auto kServiceNames = std::to_array<std::string_view>({
    "RegisterPluginVersion",
    "PluginRegisterClass",
    "PluginRegisterMethod",
    "PluginNewInstance",
    "RuntimeRaiseException",
    "REALBuildString",
    "REALGetRBVersion",
});

struct Settings {
  double version = 10.0;  // what REALGetRBVersion answers; from 5.9 on, and
                          // with that service, 16-byte method rows are read
  std::set<std::string> missing;  // services the resolver does not know
};

struct Method {
  std::string declaration;
  Function function = nullptr;
  Word word1 = 0;
  bool hasFlags = false;  // read a fourth word (wide row)
  Word flags = 0;
};

struct Property {
  Word word0 = 0;
  std::string name;
  std::string type;
  Word flags = 0;
  Function getter = nullptr;
  std::vector<Word> rest;  // kPropertyRest to the end of the row
};

struct Class {
  std::string name;
  Word* record = nullptr;   // the plug-in's live record
  std::vector<Word> words;  // the record as it was when registered
  Word version = 0;
  Word dataSize = 0;
  Word dataOffset = 0;  // written by this host
  Function constructor = nullptr;
  Function destructor = nullptr;
  size_t methodRowWords = 0;  // kNarrow or kWideMethodWords: as this host
                              // read the rows
  std::vector<Method> methods;
  std::vector<Property> properties;
};

// An exception a handler raised: its class name and the object itself.
struct Raise {
  std::string className;
  Object object = kNull;
  bool held = false;  // a live object of this host, holding one reference
                      // for the taker of the raise
};

// One call of a registration service or of RuntimeRaiseException, in order.
struct Event {
  std::string service;
  std::string detail;  // version, class name, declaration or exception class
};

// The plug-in's file beside the running program: NAME.dll or NAME.so.
std::string PluginBesideProgram(const std::string& name);

// Why Load did not load a plug-in.
enum class LoadFailure {
  kLoadedAlready,  // this host has loaded the same file before
  kNotCopied,      // no private copy could be made in the temporary folder
  kNotALibrary,    // the system's loader refused the copy
  kNoEntryPoint,   // the library exports no REALPluginMain
};

// What Load throws when a plug-in does not load: the reason, the message
// (what()), and the system's own words for it when it gave any (such as
// "invalid ELF header"), without the name of the private copy.
class LoadError : public std::runtime_error {
 public:
  LoadError(LoadFailure reason, const std::string& message, std::string detail)
      : std::runtime_error(message),
        reason_(reason),
        detail_(std::move(detail)) {}
  LoadFailure reason() const { return reason_; }
  const std::string& detail() const { return detail_; }

 private:
  LoadFailure reason_;
  std::string detail_;
};

struct BlockPools;  // the host's blocks of objects and strings

class Host {
 public:
  explicit Host(Settings settings = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads a private copy of the plug-in (so that each Host sees the
  // library's statics fresh) and calls its REALPluginMain. May be called
  // once per plug-in file. Throws LoadError when it does not load.
  void Load(const std::string& pluginFile);

  // Registers a class of that name with nothing else (a version-5 record
  // with no data, handlers or rows), as a plug-in would, for the host's own
  // exception classes.
  void RegisterNamedClass(std::string_view name);

  // Ends every object and string made so far: runs each object's class
  // destructor, then frees them all. Handles taken before are dangling.
  void ReleaseAll();
  size_t liveObjects() const;
  size_t liveStrings() const;

  // ---- References ----
  // One more reference to a live object or string of this host, or one
  // fewer; the last one ends it (an object's class destructor runs first).
  // Each throws for null, for any other address, and for what has ended.
  void RetainObject(Object object);
  void ReleaseObject(Object object);
  void RetainString(String s);
  void ReleaseString(String s);
  // The references an object or string has now; throws as above.
  uint32_t ReferencesOf(Object object) const;
  uint32_t StringReferencesOf(String s) const;

  // Settles a handler call. What the plug-ins made since the last Settle
  // (PluginNewInstance, REALBuildString) is held by the host meanwhile:
  // the caller is given the host's reference to keep when keep is among it
  // (true; false when it is not, or null), and the host lets go of the
  // rest, ending whatever nothing else holds (a result dropped after a
  // raise, a string read and not kept).
  bool Settle(const void* keep);

  // Counting without the checks: Hold and Drop (references.h).

  // ---- What the plug-in did ----
  const std::vector<Event>& events() const { return events_; }
  // Forgets the events so far, for a host that serves a long run of calls.
  void ClearEvents() { events_.clear(); }
  // While set, the services PluginNewInstance and REALBuildString answer
  // null, as a host that can make no more objects or strings would. What
  // this host's own NewInstance and MakeString do is not affected.
  void RefuseObjects(bool refuse) { refuseObjects_ = refuse; }
  void RefuseStrings(bool refuse) { refuseStrings_ = refuse; }
  const std::vector<Class>& classes() const { return classes_; }
  const std::vector<Method>& globals() const { return globals_; }
  // Of the plug-in loaded last.
  bool versionDeclared() const { return versionDeclared_; }
  int32_t pluginVersion() const { return pluginVersion_; }
  // What was raised since the last TakeRaised, in order; the caller takes
  // over the reference each raised object holds (ReleaseObject).
  std::vector<Raise> TakeRaised();
  // Whether a service could not allocate what a plug-in asked of it since
  // the last TakeOutOfMemory (the plug-in was answered null, or the raise
  // was dropped): a caller of handlers asks after each call, as it asks
  // what was raised.
  static bool TakeOutOfMemory() {
    return outOfMemory_.load(std::memory_order_relaxed) &&
           outOfMemory_.exchange(false, std::memory_order_relaxed);
  }
  // How often the plug-in asked the resolver for a service.
  int lookups(const std::string& service) const;
  // The registered class of that name; throws when there is none.
  const Class& FindClass(std::string_view name) const;

  // ---- Objects and strings, as the services make them ----
  // A new object of the class (its constructor run), with one reference,
  // the caller's; null when no class has that name.
  Object NewInstance(std::string_view className);
  // The class name of one of this host's objects; throws for any other
  // address.
  std::string ClassOf(Object object) const;
  void* Data(Object object) const;  // the object's instance data; throws
                                    // as ClassOf
  // A new string holding a copy of bytes, with one reference, the caller's.
  String MakeString(std::string_view bytes);
  bool IsString(String s) const;
  std::string Read(String s) const;  // throws for null or a foreign address

  // ---- Calls ----
  Function MethodFunction(std::string_view className,
                          std::string_view declaration) const;
  Function GlobalFunction(std::string_view declaration) const;
  Function Getter(std::string_view className, std::string_view name) const;

  // A class method; pass self first, then the declared parameters, each
  // in the C type of its declared type (handler_call.h).
  template <class R, class... A>
  R Call(std::string_view className, std::string_view declaration, A... args) {
    return CallAs<R, A...>(MethodFunction(className, declaration), args...);
  }

  template <class R, class... A>
  R CallGlobal(std::string_view declaration, A... args) {
    return CallAs<R, A...>(GlobalFunction(declaration), args...);
  }

  template <class R>
  R Get(std::string_view className, std::string_view name, Object self) {
    return CallAs<R, Object>(Getter(className, name), self);
  }

  // "New C(args)": a new instance (class constructor run), then the
  // constructor row with that declaration.
  template <class... A>
  Object New(std::string_view className, std::string_view declaration,
             A... args) {
    Object self = NewInstance(className);
    if (self == nullptr) {
      throw std::runtime_error("no such class: " + std::string(className));
    }
    Call<void>(className, declaration, self, args...);
    return self;
  }

  // ---- The services, as the plug-in calls them ----
  // (The plug-in is handed each behind a shield that keeps any allocation
  // failure out of its frames, which no exception may cross.)
  static void* Resolve(const char* name);
  static void ServiceRegisterPluginVersion(int32_t version);
  static void ServiceRegisterClass(Word* record);
  static void ServiceRegisterMethod(Word* row);
  static Object ServiceNewInstance(const char* className);
  static void ServiceRaiseException(Object exception);
  static String ServiceBuildString(const void* bytes, int32_t length);
  static double ServiceGetVersion();

 private:
  // The object's last reference went: its destructor, then its block back.
  static void End(void* object);
  void EndObject(Object object);
  void EndString(String s);
  // The header of a live object or string of this host, or null for any
  // other address; the lock is held.
  ObjectHeader* LiveObject(const void* object) const;
  ObjectHeader* LiveString(const void* s) const;
  // As LiveObject and LiveString, but throwing for any other address; the
  // lock is held.
  ObjectHeader& CheckedObject(const void* object) const;
  ObjectHeader& CheckedString(const void* s) const;
  String NewString(std::string_view bytes, bool made);
  Object NewObject(size_t classIndex, bool made);

  void AddClass(Word* record);
  void AddGlobal(Word* row);
  bool ReadsWideRows() const;
  static Method ReadMethodRow(const Word* row, bool wide);
  std::optional<size_t> ClassIndex(std::string_view name) const;
  // The class of one of this host's objects, or null for any other address;
  // takes the lock.
  const Class* ObjectClass(Object object) const;

  struct Library {
    std::string source;
    std::string copyPath;
    void* handle = nullptr;
  };

  // Guards what the services and the object and string accessors change or
  // read while handlers run on several threads: lookups_, raised_, events_
  // from raises, made_, and the pools of objects and strings. Never held
  // while plug-in code runs.
  mutable std::mutex mutex_;
  // Set when a service could not allocate (one Host is alive at a time).
  static inline std::atomic<bool> outOfMemory_{false};
  // A service as the plug-in is handed it (the .cpp).
  template <auto Service>
  struct Shielded;
  Settings settings_;
  bool refuseObjects_ = false;
  bool refuseStrings_ = false;
  std::vector<Library> libraries_;
  bool versionDeclared_ = false;
  int32_t pluginVersion_ = 0;
  std::vector<Event> events_;
  std::vector<Class> classes_;
  // The records and names of RegisterNamedClass, where they stay put.
  std::deque<std::array<Word, kClassWordsV5>> namedRecords_;
  std::deque<std::string> namedClassNames_;
  std::vector<Method> globals_;
  std::vector<Raise> raised_;
  std::atomic<bool> anyRaised_{false};  // raised_ is not empty
  std::map<std::string, int> lookups_;
  // The blocks of objects (a pool for each class) and of strings; what
  // ended is reused.
  std::unique_ptr<BlockPools> pools_;
  size_t liveObjects_ = 0;
  size_t liveStrings_ = 0;
  // What the plug-ins made since the last Settle, the host holding one
  // reference to each; strings marked.
  struct Made {
    void* handle;
    bool string;
  };
  std::vector<Made> made_;
  std::vector<Made> releasing_;  // made_ being let go of, kept for its room
};

}  // namespace standin
