// What the program may use: the registered classes (constructors, methods,
// properties) and global methods, with each declaration read into types,
// plus the runner's built-ins. Built once; pointers into it stay valid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "handler_call.h"

namespace standin {
class Host;
}

namespace runner {

using Handler = standin::Function;
using standin::kMaxArguments;
using standin::Type;
using standin::TypeKind;

std::string TypeName(const Type& type);

enum class Builtin {
  None,
  EncodeHex,
  Len,
  Str,  // Str and CStr: the text Print writes
  Val,
  Floor,
  Ceil,
  Round,
  AbsInteger,
  AbsDouble,
  ToDouble,   // CDbl
  ToInteger,  // CInt
  Chr,
  Asc,
  Left,
  Mid,
  Right,
  InStr,
  Uppercase,
  Lowercase,
  Trim,
  LTrim,
  RTrim,
  Replace,
  ReplaceAll,
  CountFields,
  NthField,
  StrComp,
};

struct Callable {
  std::string declaration;  // as registered: the host finds it by this text
  std::string name;
  std::vector<Type> parameters;
  Type result;          // Void when the row returns nothing
  std::string refusal;  // why the runner cannot call it; empty if it can
  Handler function = nullptr;
  Builtin builtin = Builtin::None;
  int procedure = -1;  // a Sub or Function of the program: its index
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
  std::vector<Callable> globals;  // built-ins first

  const ClassInfo* FindClass(std::string_view name) const;
  // "Integer", "Double", "String", "Boolean" or a class; Void if none.
  Type FindType(std::string_view name) const;
  std::vector<std::string> TypeNames() const;
};

// Rows whose text is no declaration are left out (nothing could name them).
Catalog BuildCatalog(const std::vector<ClassText>& classes,
                     const std::vector<RowText>& globals);

// The host's classes and globals, read into types (host_catalog.cpp, with
// the stand-in host).
Catalog CatalogOf(const standin::Host& host);

}  // namespace runner
