// The types of the host language's values, and calls of a handler through a
// function pointer of the C signature its declared types give.
//
// Integer crosses as int32_t, Double as double, String and every object as
// a handle (void*); a result of Void is none. Boolean and Nil are types a
// program's values have, but no handler takes or returns them. A call has
// at most kMaxArguments arguments, self included.
//
// Every cast of a handler's address to a signature is CallAs: the typed
// calls of the host-level tests reach it directly, calls from declared
// types (the runner, the handler fuzzer) through CallHandler, whose
// templates add one C type per declared parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace standin {

using Function = void (*)();  // a handler's address, cast when called

enum class TypeKind {
  Void,
  Integer,
  Double,
  String,
  Boolean,
  Object,
  Nil,
  Array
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

// The most arguments a handler is called with, self included.
inline constexpr size_t kMaxArguments = 3;

// The C types a handler takes and returns.
template <class T>
inline constexpr bool kPassable =
    std::is_same_v<T, int32_t> || std::is_same_v<T, double> ||
    std::is_same_v<T, void*>;

// Calls f as R f(A...), with the C calling convention.
template <class R, class... A>
R CallAs(Function f, A... args) {
  static_assert((kPassable<A> && ...),
                "handlers take Integer (int32_t), Double or a handle");
  static_assert(std::is_void_v<R> || kPassable<R>,
                "handlers return Integer (int32_t), Double, a handle or none");
  return reinterpret_cast<R (*)(A...)>(f)(args...);
}

// One argument or result as it crosses to a handler; only the field its
// type crosses in is meaningful.
struct Raw {
  int32_t integer = 0;
  double real = 0;
  void* handle = nullptr;
};

namespace detail {

template <class T>
T Pick(const Raw& r) {
  if constexpr (std::is_same_v<T, int32_t>) {
    return r.integer;
  } else if constexpr (std::is_same_v<T, double>) {
    return r.real;
  } else {
    return r.handle;
  }
}

template <class T>
Raw Wrap(T value) {
  Raw r;
  if constexpr (std::is_same_v<T, int32_t>) {
    r.integer = value;
  } else if constexpr (std::is_same_v<T, double>) {
    r.real = value;
  } else {
    r.handle = value;
  }
  return r;
}

template <class R, class... A, size_t... I>
Raw Invoke(Function f, const Raw* args, std::index_sequence<I...> /*indices*/) {
  if constexpr (std::is_void_v<R>) {
    CallAs<void, A...>(f, Pick<A>(args[I])...);
    return Raw{};
  } else {
    return Wrap<R>(CallAs<R, A...>(f, Pick<A>(args[I])...));
  }
}

// Adds one C type per declared parameter type, then calls.
template <class R, class... A>
Raw Dispatch(Function f, const Type* types, size_t count, const Raw* args) {
  if constexpr (sizeof...(A) < kMaxArguments) {
    if (sizeof...(A) < count) {
      switch (types[sizeof...(A)].kind) {
        case TypeKind::Integer:
          return Dispatch<R, A..., int32_t>(f, types, count, args);
        case TypeKind::Double:
          return Dispatch<R, A..., double>(f, types, count, args);
        case TypeKind::String:
        case TypeKind::Object:
          return Dispatch<R, A..., void*>(f, types, count, args);
        default:
          break;
      }
      throw std::logic_error("an argument of a type no handler takes");
    }
  }
  if (sizeof...(A) != count) {
    throw std::logic_error("more arguments than a handler takes");
  }
  return Invoke<R, A...>(f, args, std::index_sequence_for<A...>{});
}

}  // namespace detail

// Calls f with the count args, each in the C type of its declared type in
// types (self first when there is one), for a result of the declared type.
inline Raw CallHandler(Function f, const Type& result, const Type* types,
                       const Raw* args, size_t count) {
  if (f == nullptr) {
    throw std::logic_error("a row without a handler");
  }
  if (count > kMaxArguments) {
    throw std::logic_error("arguments do not match the signature");
  }
  switch (result.kind) {
    case TypeKind::Integer:
      return detail::Dispatch<int32_t>(f, types, count, args);
    case TypeKind::Double:
      return detail::Dispatch<double>(f, types, count, args);
    case TypeKind::String:
    case TypeKind::Object:
      return detail::Dispatch<void*>(f, types, count, args);
    case TypeKind::Void:
      return detail::Dispatch<void>(f, types, count, args);
    default:
      break;
  }
  throw std::logic_error("a result of a type no handler returns");
}

inline Raw CallHandler(Function f, const Type& result,
                       const std::vector<Type>& types,
                       const std::vector<Raw>& args) {
  if (types.size() != args.size()) {
    throw std::logic_error("arguments do not match the signature");
  }
  return CallHandler(f, result, types.data(), args.data(), types.size());
}

}  // namespace standin
