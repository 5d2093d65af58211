// The language's types: the values a program holds, and the C kind each
// crosses to a handler in.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "handler_call.h"

namespace runner {

enum class TypeKind {
  Void,
  Integer,
  Double,
  String,
  Boolean,
  Object,
  Nil,
  Array,
  Dictionary,  // keys to values, by reference
  Variant      // any value, its type known when it runs
};

// A value type. An Object type names its class; an Object with an empty
// class is an object of unknown class (what a Catch without class binds).
// An Array (a program's own value, never a handler's) has rank dimensions
// of elements of kind element (and className when they are objects).
struct Type {
  TypeKind kind = TypeKind::Void;
  std::string className;
  TypeKind element = TypeKind::Void;
  int rank = 0;

  static Type Of(TypeKind k) { return {k, {}, TypeKind::Void, 0}; }
  static Type Class(std::string name) {
    return {TypeKind::Object, std::move(name), TypeKind::Void, 0};
  }
  static Type ArrayOf(const Type& element, int rank) {
    return {TypeKind::Array, element.className, element.kind, rank};
  }
  Type Element() const { return {element, className, TypeKind::Void, 0}; }
  bool IsNumber() const {
    return kind == TypeKind::Integer || kind == TypeKind::Double;
  }
  bool IsObject() const { return kind == TypeKind::Object; }
  friend bool operator==(const Type&, const Type&) = default;
};

// The C kind a value of this type crosses to a handler in; Void (as a
// result) crosses as none. No handler takes or returns a Boolean, Nil, an
// array, a Dictionary or a Variant: the catalog refuses such rows.
inline standin::CKind CKindOf(const Type& type) {
  switch (type.kind) {
    case TypeKind::Void:
      return standin::CKind::None;
    case TypeKind::Integer:
      return standin::CKind::Integer;
    case TypeKind::Double:
      return standin::CKind::Double;
    case TypeKind::String:
    case TypeKind::Object:
      return standin::CKind::Handle;
    case TypeKind::Boolean:
    case TypeKind::Nil:
    case TypeKind::Array:
    case TypeKind::Dictionary:
    case TypeKind::Variant:
      break;
  }
  throw std::logic_error("a type no handler takes or returns");
}

}  // namespace runner
