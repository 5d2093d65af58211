// Static checking: every variable declared with a type, every expression
// typed, every call, operator and property read resolved to one registered
// declaration. Fills in the program's tree for the interpreter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ast.h"
#include "catalog.h"

namespace runner {

enum class Fit { None, Exact, Widened, Converted };

// How a value of type arg fits a parameter of type parameter: the same
// type, or Nil for a class or a Dictionary, is exact; an Integer for a
// Double is widened; any value for a Variant, and a Variant for any type
// (its value checked when it runs), is converted.
Fit FitOf(const Type& arg, const Type& parameter);

struct Choice {
  const Callable* callable = nullptr;
  bool ambiguous = false;
};

// The one row among candidates (already of the right name) that the
// arguments fit: exact fits first, then with Integers widened to Double,
// fewest widenings winning, then with Variants converted (fewest
// conversions winning, then fewest widenings). Ambiguous when several tie.
Choice ChooseOverload(const std::vector<const Callable*>& candidates,
                      const std::vector<Type>& arguments);

// The names a statement may call or make besides the text's own
// procedures: the globals and built-ins, the classes, and the procedures of
// program (the prompt's earlier pieces). For Parse's callables.
std::vector<std::string> CallableNames(const Catalog& catalog,
                                       const Program& program);

// Throws CheckError at the first fault.
void Check(Program& program, const Catalog& catalog);

// The top-level names declared so far, kept between the pieces of a
// program entered at the prompt.
struct CheckState {
  std::map<std::string, int> top;     // folded name to slot
  std::vector<std::string> spelling;  // each top-level slot's name
  std::vector<bool> constants;        // each top-level slot's: a Const
  int firstLine = 1;  // the piece's first line; those before are earlier's
};

// Checks the procedures of program from firstProcedure on, then statements
// as more of program's top level. On a CheckError, program and state are
// left as they were before.
void CheckPiece(Program& program, size_t firstProcedure,
                std::vector<Stmt>& statements, const Catalog& catalog,
                CheckState& state);

}  // namespace runner
