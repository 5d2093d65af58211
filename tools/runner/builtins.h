// The built-in functions: each runs on its arguments, already of the
// declared parameter types, and gives its result or refuses an argument.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "catalog.h"
#include "values.h"

namespace runner {

// An argument a built-in cannot take: the run raises exception at that
// argument, saying detail.
struct Refusal {
  const char* exception;
  size_t argument;
  std::string detail;
};

// Runs the built-in c on args; throws Refusal or OutOfMemory.
Value RunBuiltin(const Callable& c, std::span<const Value> args);

// -1, 0 or 1: a against b, bytes unsigned, ASCII letters in any case when
// folded.
int CompareText(std::string_view a, std::string_view b, bool folded);

}  // namespace runner
