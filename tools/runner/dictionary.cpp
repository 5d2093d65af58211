#include "dictionary.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "builtins.h"
#include "names.h"
#include "numbers.h"

namespace runner {

namespace {

uint64_t Mix(uint64_t x) {
  // The finalizer of splitmix64: every input bit moves every output bit.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// Eight bytes of a String with its ASCII capitals made small, at once.
uint64_t FoldedWord(uint64_t w) {
  // 0x80 in a byte of (w | high) - ('A' or more) and not of (w | high) -
  // ('Z' + 1 or more): the byte is 'A' to 'Z'. Bytes of 0x80 and up never
  // count, so UTF-8 and other bytes stay as they are.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  const uint64_t low = w & ~kHigh;
  const uint64_t atLeastA = (low + kOnes * (0x80 - 'A')) & kHigh;
  const uint64_t aboveZ = (low + kOnes * (0x80 - 'Z' - 1)) & kHigh;
  const uint64_t capital = atLeastA & ~aboveZ & ~w;
  return w | (capital >> 2);  // 0x20 in each capital
}

uint64_t TextHash(std::string_view s) {
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ FoldedWord(w)) * 0x100000001b3ULL;
    h ^= h >> 29;
  }
  if (i < s.size()) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ FoldedWord(w)) * 0x100000001b3ULL;
  }
  return Mix(h);
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  if (a == b) {
    return true;  // the common case: the key spelt as stored
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldChar(a[i]) != FoldChar(b[i])) {
      return false;
    }
  }
  return true;
}

// What a key is compared by, beside its hash: one kind of each family.
enum class KeyKind { Number, Text, Boolean, Reference };

const void* Reference(const Value& v) {
  if (const auto* o = std::get_if<ObjectRef>(&v)) {
    return o->handle();
  }
  return std::get<DictionaryRef>(v).get();
}

KeyKind KindOf(const Value& v) {
  switch (v.index()) {
    case 0:  // int32_t
    case 1:  // double
      return KeyKind::Number;
    case 2:
      return KeyKind::Boolean;
    case 3:
      return KeyKind::Text;
    default:
      return KeyKind::Reference;
  }
}

// The key's hash; refuses a value that is no key.
uint64_t KeyHash(const Value& key) {
  if (const auto* s = std::get_if<Str>(&key)) {
    return TextHash(s->View());
  }
  if (const auto* i = std::get_if<int32_t>(&key)) {
    // As the Double of the same value, so that 1 and 1.0 meet.
    const double d = *i;
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return Mix(bits);
  }
  if (const auto* d = std::get_if<double>(&key)) {
    if (std::isnan(*d)) {
      throw Refusal{kInvalidArgumentException, 1,
                    "NaN is no key: it equals no value, itself included"};
    }
    const double value = *d == 0 ? 0.0 : *d;  // -0 and 0 are equal
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(bits);
  }
  if (const auto* b = std::get_if<bool>(&key)) {
    return Mix(*b ? 0x7472756575ULL : 0x66616c7365ULL);
  }
  if (std::holds_alternative<ArrayRef>(key)) {
    throw Refusal{kInvalidArgumentException, 1,
                  "an array is no key: arrays are not compared"};
  }
  return Mix(reinterpret_cast<uintptr_t>(Reference(key)) ^ 0x6f626aULL);
}

// The key as a message shows it: a String quoted and cut, a number or
// Boolean as Print writes it, an object by its kind.
std::string Shown(const Value& key) {
  switch (KindOf(key)) {
    case KeyKind::Text: {
      const std::string_view s = std::get<Str>(key).View();
      constexpr size_t kShown = 40;
      return "\"" + std::string(s.substr(0, kShown)) +
             (s.size() > kShown ? "\"..." : "\"");
    }
    case KeyKind::Number:
    case KeyKind::Boolean:
      return Text(key);
    case KeyKind::Reference:
      break;
  }
  return Reference(key) == nullptr ? "Nil" : "the object given";
}

Dictionary& Of(const Value& v) { return *std::get<DictionaryRef>(v); }

// Where an entry of this hash is first looked for among mask + 1 slots.
size_t Home(uint64_t hash, size_t mask) {
  return static_cast<size_t>(hash) & mask;  // the low bits, on 32 bits too
}

// The entry of key, or -1.
int32_t Find(const Dictionary& d, const Value& key, uint64_t hash) {
  if (d.slots.empty()) {
    return -1;
  }
  const size_t mask = d.slots.size() - 1;
  for (size_t i = Home(hash, mask);; i = (i + 1) & mask) {
    const int32_t slot = d.slots[i];
    if (slot == kEmptySlot) {
      return -1;
    }
    if (slot >= 0) {
      const Dictionary::Entry& e = d.entries[static_cast<size_t>(slot)];
      if (e.hash == hash && SameKey(e.key, key)) {
        return slot;
      }
    }
  }
}

// The slots laid out again for the live entries, the removed ones dropped
// from entries (the order kept), in a table that keeps at least half free.
void Rebuild(Dictionary& d, size_t room) {
  if (d.live < d.entries.size()) {
    size_t kept = 0;
    for (Dictionary::Entry& e : d.entries) {
      if (e.live) {
        d.entries[kept++] = std::move(e);
      }
    }
    d.entries.resize(kept);
  }
  size_t size = 8;
  while (size < 2 * room) {
    size *= 2;
  }
  d.slots.assign(size, kEmptySlot);
  const size_t mask = size - 1;
  for (size_t n = 0; n < d.entries.size(); ++n) {
    size_t i = Home(d.entries[n].hash, mask);
    while (d.slots[i] != kEmptySlot) {
      i = (i + 1) & mask;
    }
    d.slots[i] = static_cast<int32_t>(n);
  }
  d.used = d.entries.size();
}

[[noreturn]] void Missing(const Value& key) {
  throw Refusal{kKeyNotFoundException, 1,
                "the Dictionary has no key " + Shown(key)};
}

// Moves v to out when it holds the last reference to an array or a
// Dictionary, which would end with it. Should out have no room, v stays,
// to end in place.
void TakeLast(Value& v, std::vector<Value>& out) noexcept {
  const auto* a = std::get_if<ArrayRef>(&v);
  const auto* d = std::get_if<DictionaryRef>(&v);
  if ((a != nullptr && a->use_count() == 1) ||
      (d != nullptr && d->use_count() == 1)) {
    try {
      out.push_back(std::move(v));
    } catch (const std::bad_alloc&) {
      return;
    }
  }
}

void TakeInner(Array& a, std::vector<Value>& out) noexcept {
  if (auto* items = std::get_if<std::vector<Value>>(&a.items)) {
    for (Value& v : *items) {
      TakeLast(v, out);
    }
  }
}

void TakeInner(Dictionary& d, std::vector<Value>& out) noexcept {
  for (Dictionary::Entry& e : d.entries) {
    TakeLast(e.key, out);
    TakeLast(e.value, out);
  }
}

// Ends each of pending, whose own nested arrays and Dictionaries join
// pending first: each ends holding none, so no end is inside another's.
void EndOneByOne(std::vector<Value>& pending) noexcept {
  while (!pending.empty()) {
    Value v = std::move(pending.back());
    pending.pop_back();
    if (auto* a = std::get_if<ArrayRef>(&v)) {
      TakeInner(**a, pending);
    } else {
      TakeInner(*std::get<DictionaryRef>(v), pending);
    }
  }
}

}  // namespace

Array::~Array() {
  std::vector<Value> pending;
  TakeInner(*this, pending);
  EndOneByOne(pending);
}

Dictionary::~Dictionary() {
  std::vector<Value> pending;
  TakeInner(*this, pending);
  EndOneByOne(pending);
}

bool SameKey(const Value& a, const Value& b) {
  const KeyKind kind = KindOf(a);
  if (kind != KindOf(b)) {
    return false;
  }
  switch (kind) {
    case KeyKind::Text:
      return SameText(std::get<Str>(a).View(), std::get<Str>(b).View());
    case KeyKind::Number:
      return AsDouble(a) == AsDouble(b);  // every Integer is a Double exactly
    case KeyKind::Boolean:
      return std::get<bool>(a) == std::get<bool>(b);
    case KeyKind::Reference:
      break;
  }
  return Reference(a) == Reference(b);
}

Value ValueOfKey(Dictionary& d, const Value& key) {
  const int32_t at = Find(d, key, KeyHash(key));
  if (at < 0) {
    Missing(key);
  }
  return d.entries[static_cast<size_t>(at)].value;
}

Value DictionaryValue(std::span<Value> args) {
  return ValueOfKey(Of(args[0]), args[1]);
}

Value DictionaryStore(std::span<Value> args) {
  StoreKey(Of(args[0]), args[1], std::move(args[2]));
  return ObjectRef{};
}

void StoreKey(Dictionary& d, const Value& key, Value value) {
  const uint64_t hash = KeyHash(key);
  const int32_t at = Find(d, key, hash);
  if (at >= 0) {
    d.entries[static_cast<size_t>(at)].value = std::move(value);
    return;
  }
  if (d.live >= kMaxKeys) {
    throw OutOfMemory{};
  }
  if (2 * (d.used + 1) > d.slots.size()) {
    Rebuild(d, d.live + 1);
  }
  const size_t mask = d.slots.size() - 1;
  size_t i = Home(hash, mask);
  while (d.slots[i] >= 0) {
    i = (i + 1) & mask;
  }
  d.used += d.slots[i] == kEmptySlot ? 1 : 0;
  d.slots[i] = static_cast<int32_t>(d.entries.size());
  d.entries.push_back({key, std::move(value), hash, true});
  ++d.live;
}

Value HasKeyOf(Dictionary& d, const Value& key) {
  return Find(d, key, KeyHash(key)) >= 0;
}

Value DictionaryHasKey(std::span<Value> args) {
  return HasKeyOf(Of(args[0]), args[1]);
}

Value DictionaryRemove(std::span<Value> args) {
  return RemoveKey(Of(args[0]), args[1]);
}

Value RemoveKey(Dictionary& d, const Value& key) {
  const uint64_t hash = KeyHash(key);
  const int32_t at = Find(d, key, hash);
  if (at < 0) {
    Missing(key);
  }
  const size_t mask = d.slots.size() - 1;
  size_t i = Home(hash, mask);
  while (d.slots[i] != at) {
    i = (i + 1) & mask;
  }
  d.slots[i] = kRemovedSlot;
  Dictionary::Entry& e = d.entries[static_cast<size_t>(at)];
  e.live = false;
  e.key = Value{};  // what it held goes now, not at the next rebuild
  e.value = Value{};
  --d.live;
  if (d.live == 0) {
    d.entries.clear();
    d.slots.clear();
    d.used = 0;
  } else if (d.entries.size() > 2 * d.live + 8) {
    Rebuild(d, d.live);  // more removed entries than live ones
  }
  return ObjectRef{};
}

Value DictionaryCount(std::span<Value> args) {
  return static_cast<int32_t>(Of(args[0]).live);  // at most kMaxKeys
}

Value DictionaryKeys(std::span<Value> args) {
  const Dictionary& d = Of(args[0]);
  ArrayRef keys = NewArray(Type::Of(TypeKind::Variant), 1);
  auto& items = std::get<std::vector<Value>>(keys->items);
  items.reserve(d.live);
  for (const Dictionary::Entry& e : d.entries) {
    if (e.live) {
      items.push_back(e.key);
    }
  }
  keys->last[0] = static_cast<int32_t>(items.size()) - 1;
  return keys;
}

}  // namespace runner
