#include "catalog.h"

#include <stdexcept>
#include <string_view>

#include "declarations.h"
#include "names.h"

namespace runner {

namespace {

// The types every program may name besides the classes, by name.
constexpr std::pair<const char*, TypeKind> kBasicTypes[] = {
    {"Integer", TypeKind::Integer},       {"Double", TypeKind::Double},
    {"String", TypeKind::String},         {"Boolean", TypeKind::Boolean},
    {"Dictionary", TypeKind::Dictionary}, {"Variant", TypeKind::Variant},
};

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
  if (SameName(name, "VariantArray")) {
    return Type::ArrayOf(Type::Of(TypeKind::Variant), 1);
  }
  if (SameName(name, "StringArray")) {
    return Type::ArrayOf(Type::Of(TypeKind::String), 1);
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
    case TypeKind::Dictionary:
    case TypeKind::Variant:
      return written + " values cannot be passed to or from a handler";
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
    c.result =
        builtin ? BuiltinType(catalog, d.result) : catalog.FindType(d.result);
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

// A built-in's row bound to types. A row the runner cannot take is a
// mistake in the table: a logic_error that names it, so that every test
// fails on it at once.
Callable BindBuiltin(const Catalog& catalog, const BuiltinRow& row) {
  const std::string text = row.declaration;
  auto refuse = [&](const std::string& why) {
    throw std::logic_error("the built-in row '" + text + "' " + why);
  };
  const auto d = ParseDeclaration(text);
  if (!d) {
    refuse("is no declaration");
  }
  if (row.function == nullptr) {
    refuse("has no function");
  }
  if (d->parameters.size() > kMaxBuiltinArguments) {
    refuse("takes more arguments than a built-in can");
  }
  Callable c = Bind(catalog, *d, {text, nullptr}, false, true);
  const bool member = !c.parameters.empty() && IsAnyArray(c.parameters[0]);
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    const Type& t = c.parameters[i];
    const bool element = SameName(d->parameters[i].type, "Element");
    if (t.kind == TypeKind::Void && !element) {
      refuse("names the unknown type '" + d->parameters[i].type + "'");
    }
    if (element && !(member && i > 0)) {
      refuse("takes an Element but no array before it");
    }
    if (IsAnyArray(t) && i > 0) {
      refuse("takes an array after its first parameter");
    }
  }
  c.elementResult = SameName(d->result, "Element");
  if (c.elementResult && !member) {
    refuse("gives an Element but takes no array");
  }
  if (!d->result.empty() && c.result.kind == TypeKind::Void &&
      !c.elementResult) {
    refuse("gives the unknown type '" + d->result + "'");
  }
  c.builtin = row.function;
  c.usage = row.usage;
  c.store = row.store;
  c.keyed = row.keyed;
  c.literal = row.literal;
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
    case TypeKind::Dictionary:
      return "Dictionary";
    case TypeKind::Variant:
      return "Variant";
  }
  return "?";
}

std::string Described(const Type& t) {
  if (t.kind == TypeKind::Nil) {
    return "Nil";
  }
  if (t.kind == TypeKind::Void) {
    return "nothing";
  }
  if (t.kind == TypeKind::Array) {
    return std::string(t.rank == 1 ? "an array" : "a two-dimensional array") +
           " of " + TypeName(t.Element());
  }
  const std::string name = TypeName(t);
  const char first = Folded(name.substr(0, 1))[0];
  // A name that opens with a capital pair is read letter by letter:
  // "an MD5Digest", "an HTTPClient".
  const bool spelled = name.size() > 1 && name[0] >= 'A' && name[0] <= 'Z' &&
                       name[1] >= 'A' && name[1] <= 'Z';
  const std::string_view vowels = spelled ? "aefhilmnorsx" : "aeiou";
  return (vowels.find(first) != std::string_view::npos ? "an " : "a ") + name;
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

Type Catalog::FindType(std::string_view name) const {
  for (const auto& [text, kind] : kBasicTypes) {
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
  std::vector<std::string> out;
  for (const auto& [text, kind] : kBasicTypes) {
    out.emplace_back(text);
  }
  for (const ClassInfo& c : classes) {
    out.push_back(c.name);
  }
  return out;
}

Catalog BuildCatalog(const std::vector<ClassText>& classes,
                     const std::vector<RowText>& globals,
                     std::span<const BuiltinRow> builtins) {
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
  for (const BuiltinRow& b : builtins) {
    Callable c = BindBuiltin(catalog, b);
    const bool member = !c.parameters.empty() && IsAnyArray(c.parameters[0]);
    const bool dictionary =
        !c.parameters.empty() && c.parameters[0].kind == TypeKind::Dictionary;
    (member       ? catalog.arrayMembers
     : dictionary ? catalog.dictionaryMembers
                  : catalog.globals)
        .push_back(std::move(c));
  }
  for (const RowText& row : globals) {
    if (auto d = ParseDeclaration(row.declaration)) {
      catalog.globals.push_back(Bind(catalog, *d, row, false));
    }
  }
  return catalog;
}

}  // namespace runner
