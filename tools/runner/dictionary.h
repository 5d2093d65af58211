// The runner's Dictionary: keys to values, both of any type (Variants),
// kept in the order their keys were first stored.
//
// Keys match as the language compares values: Strings with ASCII letters in
// any case ("Apple" and "APPLE" are one key), numbers by value (the Integer
// 1 and the Double 1.0 are one key), Booleans as themselves, objects and
// Dictionaries by reference (every Nil is one key). A key keeps the value
// and spelling it was first stored with. NaN (equal to nothing) and arrays
// (never compared) are no keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "values.h"

namespace runner {

struct Dictionary {
  Dictionary() = default;
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;
  // Ends the arrays and Dictionaries it held the last references to one
  // after another, not each inside the one that held it, so that a chain
  // of millions nested through Variants ends without a call for each.
  ~Dictionary();

  struct Entry {
    Value key;
    Value value;
    uint64_t hash = 0;
    bool live = true;  // false once removed
  };
  std::vector<Entry> entries;  // in the order the keys were first stored
  // Open addressing over entries: each slot is kEmpty, kRemoved or the
  // index of an entry; a power of two in size, at most half in use.
  std::vector<int32_t> slots;
  size_t live = 0;
  size_t used = 0;  // slots that are not kEmpty
};

inline constexpr int32_t kEmptySlot = -1;
inline constexpr int32_t kRemovedSlot = -2;

// The most keys a Dictionary holds: its Count is an Integer.
inline constexpr size_t kMaxKeys = 2147483647;

// Whether a and b are the same key (both already accepted as keys).
bool SameKey(const Value& a, const Value& b);

// The built-ins on a Dictionary, its rows' functions: the Dictionary first
// (never Nil: the interpreter raises for that before), then the key. A key
// that is no key raises InvalidArgumentException, a missing one
// KeyNotFoundException.
Value DictionaryValue(std::span<Value> args);  // d.Value(key)
Value DictionaryStore(std::span<Value> args);  // d.Value(key) = value
Value DictionaryHasKey(std::span<Value> args);
Value DictionaryRemove(std::span<Value> args);
Value DictionaryCount(std::span<Value> args);
Value DictionaryKeys(std::span<Value> args);  // a new Variant() array

// The same members on a Dictionary and a key as they stand, copying the
// key only to store it: what the interpreter calls when both are
// variables, taking no reference to either.
Value ValueOfKey(Dictionary& d, const Value& key);
Value HasKeyOf(Dictionary& d, const Value& key);
Value RemoveKey(Dictionary& d, const Value& key);
void StoreKey(Dictionary& d, const Value& key, Value value);

}  // namespace runner
