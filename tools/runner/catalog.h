// What the program may use: the registered classes (constructors, methods,
// properties) and global methods, with each declaration read into types,
// plus the runner's built-ins. Built once; pointers into it stay valid.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builtins.h"
#include "handler_call.h"
#include "types.h"

namespace standin {
class Host;
}

namespace runner {

using Handler = standin::Function;
using standin::kMaxArguments;

std::string TypeName(const Type& type);
// "a Fraction", "an Integer", "Nil", "an array of String".
std::string Described(const Type& type);

// The types only built-ins' rows name: "Array", any array, and "Array1",
// any one-dimensional one; a row that takes one first is a member of
// arrays. "Element", an element of that array, has no type of its own.
Type AnyArray(int rank);  // rank 0: any rank
bool IsAnyArray(const Type& type);

struct Callable {
  std::string declaration;  // as registered: the host finds it by this text
  std::string name;
  std::vector<Type> parameters;
  Type result;          // Void when the row returns nothing
  std::string refusal;  // why the runner cannot call it; empty if it can
  Handler function = nullptr;
  BuiltinFunction builtin = nullptr;  // a built-in: what runs it
  const char* usage = nullptr;        // a member of arrays or Dictionaries
  bool store = false;                 // d.Value(key) = value: the value last
  KeyedFunction keyed = nullptr;      // a Dictionary member on a key, in place
  LiteralCheck literal = nullptr;     // a built-in's literal arguments
  int procedure = -1;  // a Sub or Function of the program: its index
  // A procedure's trailing parameters that a call may leave out (Optional
  // or with a default value), before its ParamArray if any.
  size_t optional = 0;
  // The last parameter, an array, takes the trailing arguments, each of
  // its element type (a procedure's ParamArray).
  bool paramArray = false;
  // A member of arrays that gives one of the array's elements (Pop).
  bool elementResult = false;
};

struct PropertyInfo {
  std::string name;
  Type type;
  std::string refusal;
  Handler getter = nullptr;
};

struct ClassInfo {
  std::string name;
  std::vector<Callable> constructors;  // rows named like the class
  std::vector<Callable> methods;
  std::vector<PropertyInfo> properties;
};

// The rows as a host hands them over.
struct RowText {
  std::string declaration;
  Handler function = nullptr;
};
struct PropertyText {
  std::string name;
  std::string type;
  Handler getter = nullptr;
};
struct ClassText {
  std::string name;
  std::vector<RowText> methods;
  std::vector<PropertyText> properties;
};

struct Catalog {
  std::vector<ClassInfo> classes;
  std::vector<Callable> globals;            // built-ins first
  std::vector<Callable> arrayMembers;       // Ubound, Append, ...: array first
  std::vector<Callable> dictionaryMembers;  // Count, Value, ...: its first

  const ClassInfo* FindClass(std::string_view name) const;
  // "Integer", "Double", "String", "Boolean", "Dictionary", "Variant" or
  // a class; Void if none.
  Type FindType(std::string_view name) const;
  std::vector<std::string> TypeNames() const;
};

// Rows whose text is no declaration are left out (nothing could name them).
// The built-ins are those of builtins.cpp unless a test gives its own; a
// built-in row the runner cannot take throws std::logic_error naming it.
Catalog BuildCatalog(const std::vector<ClassText>& classes,
                     const std::vector<RowText>& globals,
                     std::span<const BuiltinRow> builtins = Builtins());

// The host's classes and globals, read into types (host_catalog.cpp, with
// the stand-in host).
Catalog CatalogOf(const standin::Host& host);

}  // namespace runner
