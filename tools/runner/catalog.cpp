/*
 * Turns declaration texts into typed rows that calls can be matched against. BuildCatalog enters
 * the class names, then parses each row and passes it to Bind, which resolves the type names
 * through the catalog being built; the order matters because FindType sees just the classes
 * already entered. A row with a type the runner cannot pass is kept with a refusal text, so that a
 * call of it can be explained instead of looking unknown. Built-ins take the same path as the rows
 * of a host but skip the test of what can be passed.
 */
#include "catalog.h"

#include "declarations.h"
#include "names.h"

namespace runner {

namespace {

// A row in declaration syntax and the operation it selects; several rows may share one operation.
struct BuiltinText {
  const char* declaration;
  Builtin builtin;
};
// Each overload is a row of its own. Str for an Integer and for a Double share one operation,
// while Abs has two because its result type follows its argument. Each text must parse, as
// BuildCatalog dereferences the parsed result directly.
constexpr BuiltinText kBuiltins[] = {
    {"EncodeHex(s As String) As String", Builtin::EncodeHex},
    {"Len(s As String) As Integer", Builtin::Len},
    {"Str(n As Integer) As String", Builtin::Str},
    {"Str(n As Double) As String", Builtin::Str},
    {"CStr(x As Integer) As String", Builtin::Str},
    {"CStr(x As Double) As String", Builtin::Str},
    {"CStr(x As Boolean) As String", Builtin::Str},
    {"CStr(x As String) As String", Builtin::Str},
    {"Val(s As String) As Double", Builtin::Val},
    {"Floor(x As Double) As Double", Builtin::Floor},
    {"Ceil(x As Double) As Double", Builtin::Ceil},
    {"Round(x As Double) As Double", Builtin::Round},
    {"Abs(x As Integer) As Integer", Builtin::AbsInteger},
    {"Abs(x As Double) As Double", Builtin::AbsDouble},
    {"CDbl(x As Double) As Double", Builtin::ToDouble},
    {"CDbl(s As String) As Double", Builtin::Val},
    {"CInt(x As Double) As Integer", Builtin::ToInteger},
    {"Chr(code As Integer) As String", Builtin::Chr},
    {"Asc(s As String) As Integer", Builtin::Asc},
    {"Left(s As String, count As Integer) As String", Builtin::Left},
    {"Right(s As String, count As Integer) As String", Builtin::Right},
    {"Mid(s As String, start As Integer) As String", Builtin::Mid},
    {"Mid(s As String, start As Integer, count As Integer) As String",
     Builtin::Mid},
    {"InStr(s As String, find As String) As Integer", Builtin::InStr},
    {"InStr(start As Integer, s As String, find As String) As Integer",
     Builtin::InStr},
    {"Uppercase(s As String) As String", Builtin::Uppercase},
    {"Lowercase(s As String) As String", Builtin::Lowercase},
    {"Trim(s As String) As String", Builtin::Trim},
    {"LTrim(s As String) As String", Builtin::LTrim},
    {"RTrim(s As String) As String", Builtin::RTrim},
    {"Replace(s As String, old As String, replacement As String) As String",
     Builtin::Replace},
    {"ReplaceAll(s As String, old As String, replacement As String) As "
     "String",
     Builtin::ReplaceAll},
    {"CountFields(s As String, separator As String) As Integer",
     Builtin::CountFields},
    {"NthField(s As String, separator As String, n As Integer) As String",
     Builtin::NthField},
    {"StrComp(a As String, b As String, mode As Integer) As Integer",
     Builtin::StrComp},
};

// Whether a value of this type can cross to a handler: Integer, Double or a
// handle (String, object).
std::string Passable(const Type& type, const std::string& written) {
  // An empty result means the value can cross; otherwise it is the reason. FindType gives Void for
  // a name it does not know, which lands in the default case.
  switch (type.kind) {
    case TypeKind::Integer:
    case TypeKind::Double:
    case TypeKind::String:
    case TypeKind::Object:
      return {};
    case TypeKind::Boolean:
      return "Boolean values cannot be passed to or from a handler";
    default:
      return "unknown type '" + written + "'";
  }
}

// Resolves the parameter and result names of d and keeps the first reason against calling the row.
// self says that the call also passes an object.
Callable Bind(const Catalog& catalog, const Declaration& d, RowText row,
              bool self, bool builtin = false) {
  Callable c;
  c.declaration = std::move(row.declaration);
  c.function = row.function;
  c.name = d.name;
  for (const Parameter& p : d.parameters) {
    const Type t = catalog.FindType(p.type);
    c.parameters.push_back(t);
    // Built-ins skip this test, which is what keeps CStr(x As Boolean) callable.
    if (c.refusal.empty() && !builtin) {
      c.refusal = Passable(t, p.type);
    }
  }
  if (!d.result.empty()) {
    c.result = catalog.FindType(d.result);
    if (c.refusal.empty() && !builtin) {
      c.refusal = Passable(c.result, d.result);
    }
  }
  // The object takes one of the argument places, so a method may have at most kMaxArguments - 1
  // parameters of its own.
  if (c.refusal.empty() &&
      d.parameters.size() + (self ? 1 : 0) > kMaxArguments) {
    c.refusal = "more arguments than the runner can pass";
  }
  return c;
}

}  // namespace

// An array is named by its element type and a mark for its rank: Integer() with one dimension,
// Integer(,) with two. An object of no known class reads as Object.
std::string TypeName(const Type& type) {
  switch (type.kind) {
    case TypeKind::Void:
      return "nothing";
    case TypeKind::Integer:
      return "Integer";
    case TypeKind::Double:
      return "Double";
    case TypeKind::String:
      return "String";
    case TypeKind::Boolean:
      return "Boolean";
    case TypeKind::Nil:
      return "Nil";
    case TypeKind::Object:
      return type.className.empty() ? "Object" : type.className;
    case TypeKind::Array:
      return TypeName(type.Element()) + (type.rank == 1 ? "()" : "(,)");
  }
  return "?";
}

// The result points into classes, so adding a class afterwards could leave it dangling.
const ClassInfo* Catalog::FindClass(std::string_view name) const {
  for (const ClassInfo& c : classes) {
    if (SameName(c.name, name)) {
      return &c;
    }
  }
  return nullptr;
}

// The basic names are tried first, so they win over a class registered under the same name. A
// class type takes the registered spelling, not the one in name.
Type Catalog::FindType(std::string_view name) const {
  static const std::pair<const char*, TypeKind> kBasic[] = {
      {"Integer", TypeKind::Integer},
      {"Double", TypeKind::Double},
      {"String", TypeKind::String},
      {"Boolean", TypeKind::Boolean},
  };
  for (const auto& [text, kind] : kBasic) {
    if (SameName(text, name)) {
      return Type::Of(kind);
    }
  }
  if (const ClassInfo* c = FindClass(name)) {
    return Type::Class(c->name);
  }
  return {};
}

std::vector<std::string> Catalog::TypeNames() const {
  std::vector<std::string> out = {"Integer", "Double", "String", "Boolean"};
  for (const ClassInfo& c : classes) {
    out.push_back(c.name);
  }
  return out;
}

Catalog BuildCatalog(const std::vector<ClassText>& classes,
                     const std::vector<RowText>& globals) {
  Catalog catalog;
  // Every class name first, so that declarations may name any class.
  for (const ClassText& c : classes) {
    catalog.classes.push_back({c.name, {}, {}, {}});
  }
  for (size_t i = 0; i < classes.size(); ++i) {
    // The loop above added one entry for each class in the same order, so index i matches on both
    // sides, and the reference holds because classes no longer grows.
    ClassInfo& info = catalog.classes[i];
    for (const RowText& row : classes[i].methods) {
      auto d = ParseDeclaration(row.declaration);
      if (!d) {
        continue;
      }
      Callable c = Bind(catalog, *d, row, true);
      if (SameName(d->name, info.name)) {
        // An earlier refusal is kept; this one is added just where the row could otherwise be
        // called.
        if (c.refusal.empty() && c.result.kind != TypeKind::Void) {
          c.refusal = "a constructor that returns a value";
        }
        info.constructors.push_back(std::move(c));
      } else {
        info.methods.push_back(std::move(c));
      }
    }
    for (const PropertyText& p : classes[i].properties) {
      PropertyInfo info_p;
      info_p.name = p.name;
      info_p.type = catalog.FindType(p.type);
      info_p.refusal = Passable(info_p.type, p.type);
      info_p.getter = p.getter;
      info.properties.push_back(std::move(info_p));
    }
  }
  for (const BuiltinText& b : kBuiltins) {
    // A built-in has no handler; its builtin value identifies it instead.
    Callable c = Bind(catalog, *ParseDeclaration(b.declaration),
                      {b.declaration, nullptr}, false, true);
    c.builtin = b.builtin;
    catalog.globals.push_back(std::move(c));
  }
  for (const RowText& row : globals) {
    if (auto d = ParseDeclaration(row.declaration)) {
      catalog.globals.push_back(Bind(catalog, *d, row, false));
    }
  }
  return catalog;
}

}  // namespace runner
