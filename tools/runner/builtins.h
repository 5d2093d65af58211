// The built-in functions, one row each: the declaration the checker reads
// as it reads a plug-in's rows, and the function that runs it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "values.h"

namespace runner {

// Runs a built-in on its arguments, each already of its parameter's type
// (an Integer widened where a Double is declared); gives its result
// (ObjectRef{} when it has none). Throws Refusal for an argument it cannot
// take, OutOfMemory for a value too big to hold, Interrupted when an
// interrupt request comes while it works on a long String.
using BuiltinFunction = Value (*)(std::span<Value> args);

// A member of Dictionaries on one key, called on the Dictionary and key in
// place (as BuiltinFunction, throwing Refusal for the key).
using KeyedFunction = Value (*)(Dictionary& d, const Value& key);

// The most arguments of a built-in.
inline constexpr size_t kMaxBuiltinArguments = 4;

// What is wrong with a String literal given as argument (counted from 0)
// of a built-in, found before the run; empty when nothing is.
using LiteralCheck = std::string (*)(size_t argument, std::string_view text);

struct BuiltinRow {
  const char* declaration;
  BuiltinFunction function;
  // For a member of arrays or Dictionaries, what a call with other
  // arguments is told.
  const char* usage = nullptr;
  // A Dictionary member that an assignment calls, the value last:
  // d.Value(key) = value.
  bool store = false;
  // A Dictionary member on a key: the same, without copying its arguments.
  KeyedFunction keyed = nullptr;
  // What is wrong with a literal argument, found at check time.
  LiteralCheck literal = nullptr;
};

// Every built-in, in the order the catalog lists them.
std::span<const BuiltinRow> Builtins();

// An argument a built-in cannot take: the run raises exception at that
// argument (counted from 0, the array of a member first), saying detail.
struct Refusal {
  const char* exception;
  size_t argument;
  std::string detail;
};

// Refuses argument (counted from 0) of the built-in name as invalid,
// saying why.
[[noreturn]] void Invalid(std::string_view name, size_t argument,
                          const std::string& why);

// -1, 0 or 1: a against b, bytes unsigned, ASCII letters in any case when
// folded.
int CompareText(std::string_view a, std::string_view b, bool folded);

}  // namespace runner
