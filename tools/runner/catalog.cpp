#include "catalog.h"

#include <stdexcept>

#include "declarations.h"
#include "names.h"

namespace runner {

namespace {

// A type a built-in's row names: the catalog's, or one only built-ins
// name.
Type BuiltinType(const Catalog& catalog, std::string_view name) {
  if (SameName(name, "Array")) {
    return AnyArray(0);
  }
  if (SameName(name, "Array1")) {
    return AnyArray(1);
  }
  if (SameName(name, "Element")) {
    return Type{};
  }
  return catalog.FindType(name);
}

// Whether a value of this type can cross to a handler: Integer, Double or a
// handle (String, object).
std::string Passable(const Type& type, const std::string& written) {
  switch (type.kind) {
    case TypeKind::Integer:
    case TypeKind::Double:
    case TypeKind::String:
    case TypeKind::Object:
      return {};
    case TypeKind::Boolean:
      return "Boolean values cannot be passed to or from a handler";
    case TypeKind::Void:  // a name the catalog does not know
    case TypeKind::Nil:
    case TypeKind::Array:
      break;
  }
  return "unknown type '" + written + "'";
}

Callable Bind(const Catalog& catalog, const Declaration& d, RowText row,
              bool self, bool builtin = false) {
  Callable c;
  c.declaration = std::move(row.declaration);
  c.function = row.function;
  c.name = d.name;
  for (const Parameter& p : d.parameters) {
    const Type t =
        builtin ? BuiltinType(catalog, p.type) : catalog.FindType(p.type);
    c.parameters.push_back(t);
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
  if (c.refusal.empty() &&
      d.parameters.size() + (self ? 1 : 0) > kMaxArguments) {
    c.refusal = "more arguments than the runner can pass";
  }
  return c;
}

}  // namespace

Type AnyArray(int rank) { return Type::ArrayOf(Type{}, rank); }

bool IsAnyArray(const Type& type) {
  return type.kind == TypeKind::Array && type.element == TypeKind::Void;
}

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

const ClassInfo* Catalog::FindClass(std::string_view name) const {
  for (const ClassInfo& c : classes) {
    if (SameName(c.name, name)) {
      return &c;
    }
  }
  return nullptr;
}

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
    ClassInfo& info = catalog.classes[i];
    for (const RowText& row : classes[i].methods) {
      auto d = ParseDeclaration(row.declaration);
      if (!d) {
        continue;
      }
      Callable c = Bind(catalog, *d, row, true);
      if (SameName(d->name, info.name)) {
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
  for (const BuiltinRow& b : Builtins()) {
    Callable c = Bind(catalog, *ParseDeclaration(b.declaration),
                      {b.declaration, nullptr}, false, true);
    if (c.parameters.size() > kMaxBuiltinArguments) {
      throw std::logic_error("a built-in of more arguments than it can take: " +
                             c.declaration);
    }
    c.builtin = b.function;
    c.usage = b.usage;
    const bool member = !c.parameters.empty() && IsAnyArray(c.parameters[0]);
    (member ? catalog.arrayMembers : catalog.globals).push_back(std::move(c));
  }
  for (const RowText& row : globals) {
    if (auto d = ParseDeclaration(row.declaration)) {
      catalog.globals.push_back(Bind(catalog, *d, row, false));
    }
  }
  return catalog;
}

}  // namespace runner
