#include "standin_host.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STANDIN_ASAN 1
#endif
#if defined(STANDIN_ASAN)
#include <sanitizer/asan_interface.h>
#endif
#if !defined(_WIN32) && defined(__has_include)
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#define STANDIN_MEMCHECK 1
#endif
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
static_assert(sizeof(ObjectHeader) <= kHeaderBytes);
constexpr size_t kOffsetStep = 8;
constexpr uint32_t kEndedObject = 0x444e4531;   // "ENDED1": waits for reuse
constexpr uintptr_t kStringMagic = 0x53545231;  // "STR1"
constexpr uint32_t kLiveString = 0x53545231;
constexpr uint32_t kEndedString = 0x444e4532;

// The unused bytes after each block's instance data, which the sanitizers
// are told no one may touch, so that a handler writing past its data is
// caught as it would be past a block of its own.
constexpr size_t kRedZone = 16;
// A string's bytes (and the sentinel after them) lie inside its block up to
// this many, else in an allocation of their own.
constexpr size_t kInlineBytes = 32;
// A pool's first chunk holds this many blocks, each next one twice as many
// up to kLastChunkBlocks.
constexpr size_t kFirstChunkBlocks = 16;
constexpr size_t kLastChunkBlocks = size_t{1} << 16;
// Fills the data of an object that ended, so that a read of it shows.
constexpr unsigned char kEndedDataByte = 0xDD;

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

// Bytes that no one may read or write until Usable: the gaps of a block
// and what has ended, under ASan and memcheck (nothing otherwise).
void Unusable(void* p, size_t n) {
#if defined(STANDIN_ASAN)
  ASAN_POISON_MEMORY_REGION(p, n);
#endif
#if defined(STANDIN_MEMCHECK)
  (void)VALGRIND_MAKE_MEM_NOACCESS(p, n);
#endif
  (void)p;
  (void)n;
}

void Usable(void* p, size_t n) {
#if defined(STANDIN_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
#if defined(STANDIN_MEMCHECK)
  (void)VALGRIND_MAKE_MEM_UNDEFINED(p, n);
#endif
  (void)p;
  (void)n;
}

size_t RoundedToUnits(size_t bytes) {
  constexpr size_t kUnit = sizeof(std::max_align_t);
  return (bytes + kUnit - 1) / kUnit * kUnit;
}

ObjectHeader* HeaderAt(void* block) {
  return static_cast<ObjectHeader*>(block);
}

}  // namespace

// A service as the plug-in is handed it. An exception must never unwind
// through the plug-in's frames, so a failed allocation gives the plug-in
// the answer of a host that has nothing to give (null, or nothing), and
// is recorded for the handler's caller (TakeOutOfMemory).
template <class R, class... A, R (*Service)(A...)>
struct Host::Shielded<Service> {
  static R Call(A... args) {
    try {
      return Service(args...);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    outOfMemory_.store(true, std::memory_order_relaxed);
    return R();
  }
};

namespace {

// Blocks of one size, carved from chunks of the host's own, so that any
// address can be told to be one of them or not without reading memory that
// is not the host's. An ended block waits in free for reuse.
struct Pool {
  size_t blockBytes = 0;    // a multiple of the alignment
  size_t handleOffset = 0;  // where in its block a handle points
  bool strings = false;     // else objects of one class
  size_t classIndex = 0;
  size_t nextChunk = kFirstChunkBlocks;  // blocks of the next chunk
  size_t blocks = 0;                     // in all its chunks
  std::vector<std::unique_ptr<std::max_align_t[]>> chunks;
  // The last is taken first. Its room for every block of the pool is
  // taken with each chunk, so that ending an object or a string, which
  // may happen when no memory is left, never allocates.
  std::vector<unsigned char*> free;
};

}  // namespace

// Every chunk of every pool by its address, for telling a handle's pool.
struct BlockPools {
  struct Range {
    uintptr_t begin;
    uintptr_t end;
    Pool* pool;
  };
  std::vector<std::unique_ptr<Pool>> objects;  // by class index; or null
  Pool strings;
  std::vector<Range> ranges;  // sorted by begin
};

namespace {

// A free block of pool, a new chunk made when none is free. Throws
// std::bad_alloc with the pool as it was when no chunk can be had.
unsigned char* TakeBlock(BlockPools& pools, Pool& pool) {
  if (pool.free.empty()) {
    const size_t count = pool.nextChunk;
    const size_t bytes = count * pool.blockBytes;
    pool.free.reserve(pool.blocks + count);
    pool.chunks.reserve(pool.chunks.size() + 1);
    pools.ranges.reserve(pools.ranges.size() + 1);
    auto chunk =
        std::make_unique<std::max_align_t[]>(bytes / sizeof(std::max_align_t));
    // Nothing below allocates.
    pool.nextChunk = std::min(count * 2, kLastChunkBlocks);
    pool.blocks += count;
    auto* first = reinterpret_cast<unsigned char*>(chunk.get());
    const BlockPools::Range range{reinterpret_cast<uintptr_t>(first),
                                  reinterpret_cast<uintptr_t>(first) + bytes,
                                  &pool};
    pools.ranges.insert(
        std::upper_bound(
            pools.ranges.begin(), pools.ranges.end(), range,
            [](const BlockPools::Range& a, const BlockPools::Range& b) {
              return a.begin < b.begin;
            }),
        range);
    pool.chunks.push_back(std::move(chunk));
    for (size_t i = count; i-- > 0;) {
      unsigned char* block = first + i * pool.blockBytes;
      HeaderAt(block)->mark = 0;
      Unusable(block + kHeaderBytes, pool.blockBytes - kHeaderBytes);
      pool.free.push_back(block);
    }
  }
  unsigned char* block = pool.free.back();
  pool.free.pop_back();
  return block;
}

// Room for one more in notes, made before what it notes is taken, so that
// a failure to make it leaves nothing taken; grown by doubling.
template <class T>
void RoomForOneMore(std::vector<T>& notes) {
  if (notes.size() == notes.capacity()) {
    notes.reserve(std::max<size_t>(1, notes.capacity() * 2));
  }
}

// Empty, its chunks back to the heap.
void Reset(Pool& pool) {
  pool.chunks.clear();
  pool.free.clear();
  pool.nextChunk = kFirstChunkBlocks;
  pool.blocks = 0;
}

// Back to its pool, all but the header unusable until taken again; never
// allocates (the free list has room for every block).
void GiveBlock(Pool& pool, unsigned char* block) {
  Unusable(block + kHeaderBytes, pool.blockBytes - kHeaderBytes);
  pool.free.push_back(block);
}

// The block whose handle address is, with its pool; null for any other
// address.
unsigned char* BlockOf(const BlockPools& pools, const void* address,
                       const Pool** pool) {
  const auto a = reinterpret_cast<uintptr_t>(address);
  auto after = std::upper_bound(
      pools.ranges.begin(), pools.ranges.end(), a,
      [](uintptr_t x, const BlockPools::Range& r) { return x < r.begin; });
  if (after == pools.ranges.begin()) {
    return nullptr;
  }
  const BlockPools::Range& r = *(after - 1);
  const size_t offset = r.pool->handleOffset;
  if (a - r.begin < offset || a >= r.end) {
    return nullptr;
  }
  const uintptr_t block = a - offset;
  if ((block - r.begin) % r.pool->blockBytes != 0) {
    return nullptr;
  }
  *pool = r.pool;
  return reinterpret_cast<unsigned char*>(block);
}

// The words of a string record at its handle.
uintptr_t* RecordOf(void* s) { return static_cast<uintptr_t*>(s); }

// Where a string's bytes lie inside its block.
char* InlineBytes(unsigned char* block) {
  return reinterpret_cast<char*>(block + kHeaderBytes +
                                 kStringWords * sizeof(uintptr_t));
}

}  // namespace

std::string PluginBesideProgram(const std::string& name) {
#if defined(_WIN32)
  return ProgramDirectory() + name + ".dll";
#else
  return ProgramDirectory() + name + ".so";
#endif
}

Host::Host(Settings settings)
    : settings_(std::move(settings)), pools_(std::make_unique<BlockPools>()) {
  pools_->strings.blockBytes = RoundedToUnits(
      kHeaderBytes + kStringWords * sizeof(uintptr_t) + kInlineBytes);
  pools_->strings.handleOffset = kHeaderBytes;
  pools_->strings.strings = true;
  if (gCurrent != nullptr) {
    throw std::logic_error("only one stand-in host may be alive at a time");
  }
  gCurrent = this;
  gEndObject = &Host::End;
  outOfMemory_.store(false, std::memory_order_relaxed);
}

Host::~Host() {
  ReleaseAll();
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) {
    if (it->handle != nullptr) {
#if defined(_WIN32)
      FreeLibrary(static_cast<HMODULE>(it->handle));
#else
      dlclose(it->handle);
#endif
    }
    std::error_code ignored;
    std::filesystem::remove(it->copyPath, ignored);
  }
  gCurrent = nullptr;
  gEndObject = nullptr;
}

void Host::ReleaseAll() {
  // Each live object's destructor, then every chunk back to the heap (with
  // the bytes of the strings that had an allocation of their own). Each
  // block is marked ended as it goes, and the ranges are read by index, so
  // that a destructor that makes an object (a new chunk, a range inserted)
  // has no block ended twice.
  for (size_t k = 0; k < pools_->ranges.size(); ++k) {
    const BlockPools::Range r = pools_->ranges[k];
    const Pool& pool = *r.pool;
    const Function destructor =
        pool.strings ? nullptr : classes_[pool.classIndex].destructor;
    for (uintptr_t at = r.begin; at < r.end; at += pool.blockBytes) {
      auto* block = reinterpret_cast<unsigned char*>(at);
      ObjectHeader* h = HeaderAt(block);
      if (h->mark == kLiveObject) {
        if (destructor != nullptr) {
          reinterpret_cast<void (*)(Object)>(destructor)(block);
        }
        h->mark = kEndedObject;  // live while its destructor runs
      } else if (h->mark == kLiveString) {
        h->mark = kEndedString;
        if (h->spare != 0) {
          delete[] reinterpret_cast<char*>(
              RecordOf(block + kHeaderBytes)[kStringBytes] + 1);
        }
      }
    }
  }
  const std::lock_guard lock(mutex_);
  for (const BlockPools::Range& r : pools_->ranges) {
    Usable(reinterpret_cast<void*>(r.begin), r.end - r.begin);
  }
  pools_->ranges.clear();
  for (std::unique_ptr<Pool>& pool : pools_->objects) {
    if (pool != nullptr) {
      Reset(*pool);
    }
  }
  Reset(pools_->strings);
  liveObjects_ = 0;
  liveStrings_ = 0;
  made_.clear();
  for (Raise& r : raised_) {
    r.held = false;  // ended with the rest
  }
}

void Host::Load(const std::string& pluginFile) {
  namespace fs = std::filesystem;
  const fs::path source(pluginFile);
  for (const Library& loaded : libraries_) {
    std::error_code unreadable;  // then it is no file loaded before
    if (fs::equivalent(loaded.source, source, unreadable)) {
      throw LoadError(LoadFailure::kLoadedAlready,
                      "this host has loaded " + pluginFile + " already", "");
    }
  }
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
  libraries_.push_back({pluginFile, copy.string(), nullptr});
  Library& library = libraries_.back();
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
    throw LoadError(LoadFailure::kNoEntryPoint,
                    pluginFile + " has no REALPluginMain", "");
  }
  entry(&Shielded<&Host::Resolve>::Call);
  if (TakeOutOfMemory()) {
    throw std::bad_alloc();  // registered only in part
  }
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

std::vector<Raise> Host::TakeRaised() {
  std::vector<Raise> out;
  if (!anyRaised_.load(std::memory_order_acquire)) {
    return out;
  }
  const std::lock_guard lock(mutex_);
  out.swap(raised_);
  anyRaised_.store(false, std::memory_order_release);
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
  return found ? NewObject(*found, false) : nullptr;
}

Object Host::NewObject(size_t classIndex, bool made) {
  const Class& cls = classes_[classIndex];
  const auto offset = static_cast<size_t>(cls.dataOffset);
  const auto size = static_cast<size_t>(cls.dataSize);
  unsigned char* block = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (pools_->objects.size() <= classIndex) {
      pools_->objects.resize(classIndex + 1);
    }
    std::unique_ptr<Pool>& pool = pools_->objects[classIndex];
    if (pool == nullptr) {
      pool = std::make_unique<Pool>();
      pool->blockBytes = RoundedToUnits(offset + size + kRedZone);
      pool->classIndex = classIndex;
    }
    if (made) {
      RoomForOneMore(made_);
    }
    block = TakeBlock(*pools_, *pool);
    *HeaderAt(block) = {kLiveObject, 1, static_cast<uint32_t>(classIndex), 0};
    ++liveObjects_;
    if (made) {
      made_.push_back({block, false});
    }
  }
  Usable(block + offset, size);
  std::memset(block + offset, kFreshDataByte, size);
  if (cls.constructor != nullptr) {
    reinterpret_cast<void (*)(Object)>(cls.constructor)(block);
  }
  return block;
}

ObjectHeader* Host::LiveObject(const void* object) const {
  const Pool* pool = nullptr;
  unsigned char* block = BlockOf(*pools_, object, &pool);
  if (block == nullptr || pool->strings ||
      HeaderAt(block)->mark != kLiveObject) {
    return nullptr;
  }
  return HeaderAt(block);
}

ObjectHeader* Host::LiveString(const void* s) const {
  const Pool* pool = nullptr;
  unsigned char* block = BlockOf(*pools_, s, &pool);
  if (block == nullptr || !pool->strings ||
      HeaderAt(block)->mark != kLiveString) {
    return nullptr;
  }
  return HeaderAt(block);
}

ObjectHeader& Host::CheckedObject(const void* object) const {
  if (object == nullptr) {
    throw std::runtime_error("a null object");
  }
  ObjectHeader* h = LiveObject(object);
  if (h == nullptr) {
    throw std::runtime_error("not an object of this host");
  }
  return *h;
}

ObjectHeader& Host::CheckedString(const void* s) const {
  if (s == nullptr) {
    throw std::runtime_error("null string");
  }
  ObjectHeader* h = LiveString(s);
  if (h == nullptr) {
    throw std::runtime_error("not a string of this host");
  }
  return *h;
}

const Class* Host::ObjectClass(Object object) const {
  const std::lock_guard lock(mutex_);
  const ObjectHeader* h = LiveObject(object);
  return h == nullptr ? nullptr : &classes_[h->classIndex];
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

size_t Host::liveObjects() const {
  const std::lock_guard lock(mutex_);
  return liveObjects_;
}

size_t Host::liveStrings() const {
  const std::lock_guard lock(mutex_);
  return liveStrings_;
}

void Host::RetainObject(Object object) {
  const std::lock_guard lock(mutex_);
  ++CheckedObject(object).references;
}

void Host::ReleaseObject(Object object) {
  {
    const std::lock_guard lock(mutex_);
    if (--CheckedObject(object).references != 0) {
      return;
    }
  }
  EndObject(object);
}

uint32_t Host::ReferencesOf(Object object) const {
  const std::lock_guard lock(mutex_);
  return CheckedObject(object).references;
}

void Host::End(void* object) {
  if (gCurrent != nullptr) {
    gCurrent->EndObject(object);
  }
}

void Host::EndObject(Object object) {
  auto* block = static_cast<unsigned char*>(object);
  const size_t index = HeaderAt(block)->classIndex;
  const Class& cls = classes_[index];
  if (cls.destructor != nullptr) {
    reinterpret_cast<void (*)(Object)>(cls.destructor)(object);
  }
  const auto offset = static_cast<size_t>(cls.dataOffset);
  std::memset(block + offset, kEndedDataByte,
              static_cast<size_t>(cls.dataSize));
  const std::lock_guard lock(mutex_);
  HeaderAt(block)->mark = kEndedObject;
  HeaderAt(block)->references = 0;
  GiveBlock(*pools_->objects[index], block);
  --liveObjects_;
}

String Host::MakeString(std::string_view bytes) {
  return NewString(bytes, false);
}

String Host::NewString(std::string_view bytes, bool made) {
  const size_t n = bytes.size();
  std::unique_ptr<char[]> own;
  if (n + 1 > kInlineBytes) {
    own = std::make_unique<char[]>(n + 1);
  }
  unsigned char* block = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (made) {
      RoomForOneMore(made_);
    }
    block = TakeBlock(*pools_, pools_->strings);
    *HeaderAt(block) = {kLiveString, 1, 0, own != nullptr ? 1u : 0u};
    ++liveStrings_;
    if (made) {
      made_.push_back({block + kHeaderBytes, true});
    }
  }
  Usable(block + kHeaderBytes, pools_->strings.blockBytes - kHeaderBytes);
  char* to = own != nullptr ? own.release() : InlineBytes(block);
  if (n != 0) {
    std::memcpy(to, bytes.data(), n);
  }
  to[n] = kStringSentinel;
  if (to == InlineBytes(block)) {
    // Past the sentinel no one reads.
    Unusable(to + n + 1, kInlineBytes - n - 1);
  }
  uintptr_t* record = RecordOf(block + kHeaderBytes);
  record[kStringMark] = kStringMagic;
  record[kStringBytes] = reinterpret_cast<uintptr_t>(to) - 1;
  record[kStringSpare] = 0;
  record[kStringLength] = n;
  return record;
}

void Host::EndString(String s) {
  auto* block = static_cast<unsigned char*>(s) - kHeaderBytes;
  ObjectHeader* h = HeaderAt(block);
  if (h->spare != 0) {
    delete[] reinterpret_cast<char*>(RecordOf(s)[kStringBytes] + 1);
  }
  h->mark = kEndedString;
  h->references = 0;
  GiveBlock(pools_->strings, block);
  --liveStrings_;
}

bool Host::IsString(String s) const {
  const std::lock_guard lock(mutex_);
  return LiveString(s) != nullptr;
}

void Host::RetainString(String s) {
  const std::lock_guard lock(mutex_);
  ++CheckedString(s).references;
}

void Host::ReleaseString(String s) {
  const std::lock_guard lock(mutex_);
  if (--CheckedString(s).references == 0) {
    EndString(s);
  }
}

uint32_t Host::StringReferencesOf(String s) const {
  const std::lock_guard lock(mutex_);
  return CheckedString(s).references;
}

std::string Host::Read(String s) const {
  const std::lock_guard lock(mutex_);
  CheckedString(s);
  const auto* record = static_cast<const uintptr_t*>(s);
  return std::string(reinterpret_cast<const char*>(record[kStringBytes] + 1),
                     static_cast<size_t>(record[kStringLength]));
}

bool Host::Settle(const void* keep) {
  bool kept = false;
  {
    const std::lock_guard lock(mutex_);
    if (made_.empty()) {
      return false;
    }
    releasing_.clear();
    for (const Made& m : made_) {
      if (!kept && keep != nullptr && m.handle == keep) {
        kept = true;  // the host's reference is now the caller's
      } else {
        releasing_.push_back(m);
      }
    }
    made_.clear();
  }
  for (const Made& m : releasing_) {
    if (m.string) {
      const std::lock_guard lock(mutex_);
      if (--HeaderAt(static_cast<unsigned char*>(m.handle) - kHeaderBytes)
                ->references == 0) {
        EndString(m.handle);
      }
    } else {
      standin::Drop(m.handle);
    }
  }
  releasing_.clear();
  return kept;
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
    ++host.lookups_[service];
  }
  if (host.settings_.missing.contains(service)) {
    return nullptr;
  }
  // In the order of kServiceNames.
  static const std::array<Function, kServiceNames.size()> kServices = {
      reinterpret_cast<Function>(
          &Shielded<&ServiceRegisterPluginVersion>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceRegisterClass>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceRegisterMethod>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceNewInstance>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceRaiseException>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceBuildString>::Call),
      reinterpret_cast<Function>(&Shielded<&ServiceGetVersion>::Call),
  };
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
  if (host.refuseObjects_) {
    return nullptr;
  }
  const std::optional<size_t> found =
      host.ClassIndex(className == nullptr ? "" : className);
  return found ? host.NewObject(*found, true) : nullptr;
}

void Host::ServiceRaiseException(Object exception) {
  Host& host = Current();
  std::string name = "<null>";
  bool held = false;
  const std::lock_guard lock(host.mutex_);
  if (exception != nullptr) {
    ObjectHeader* h = host.LiveObject(exception);
    name = h != nullptr ? host.classes_[h->classIndex].name : "<not an object>";
    if (h != nullptr) {
      ++h->references;  // the raise's own, until TakeRaised hands it on
    }
    held = h != nullptr;
  }
  host.raised_.push_back({name, exception, held});
  host.anyRaised_.store(true, std::memory_order_release);
  host.events_.push_back({"RuntimeRaiseException", name});
}

String Host::ServiceBuildString(const void* bytes, int32_t length) {
  Host& host = Current();
  if (length < 0 || host.refuseStrings_) {
    return nullptr;
  }
  const auto n = static_cast<size_t>(length);
  if (bytes != nullptr) {
    return host.NewString(std::string_view(static_cast<const char*>(bytes), n),
                          true);
  }
  return host.NewString(std::string(n, kUnfilledByte), true);
}

double Host::ServiceGetVersion() { return Current().settings_.version; }

}  // namespace standin
