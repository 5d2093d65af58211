// Static checking: every variable declared with a type, every expression
// typed, every call, operator and property read resolved to one registered
// declaration. Fills in the program's tree for the interpreter.
#pragma once

#include <vector>

#include "ast.h"
#include "catalog.h"

namespace runner {

enum class Fit { None, Exact, Widened };

// How a value of type arg fits a parameter of type parameter: the same
// type, or Nil for a class, is exact; an Integer for a Double is widened.
Fit FitOf(const Type& arg, const Type& parameter);

struct Choice {
  const Callable* callable = nullptr;
  bool ambiguous = false;
};

// The one row among candidates (already of the right name) that the
// arguments fit: exact fits first, then with Integers widened to Double,
// fewest widenings winning. Ambiguous when several tie.
Choice ChooseOverload(const std::vector<const Callable*>& candidates,
                      const std::vector<Type>& arguments);

// Throws CheckError at the first fault.
void Check(Program& program, const Catalog& catalog);

}  // namespace runner
