// Calls of a handler through a function pointer of the C signature its
// declared parameter and result kinds give.
//
// An Integer crosses as int32_t, a Double as double, a String and every
// object as a handle (void*); a result of kind None is none. A call has at
// most kMaxArguments arguments, self included. (What a declared type is,
// and which C kind it crosses in, is the caller's: the runner's types.h.)
//
// Every cast of a handler's address to a signature is CallAs: the typed
// calls of the host-level tests reach it directly, calls from declared
// kinds (the runner, the handler fuzzer) through CallHandler, whose
// templates add one C type per parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace standin {

using Function = void (*)();  // a handler's address, cast when called

// The C type an argument or result crosses in: Integer as int32_t, Double
// as double, a String or an object as a handle (void*); None is no result.
enum class CKind { None, Integer, Double, Handle };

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
Raw Dispatch(Function f, const CKind* kinds, size_t count, const Raw* args) {
  if constexpr (sizeof...(A) < kMaxArguments) {
    if (sizeof...(A) < count) {
      switch (kinds[sizeof...(A)]) {
        case CKind::Integer:
          return Dispatch<R, A..., int32_t>(f, kinds, count, args);
        case CKind::Double:
          return Dispatch<R, A..., double>(f, kinds, count, args);
        case CKind::Handle:
          return Dispatch<R, A..., void*>(f, kinds, count, args);
        case CKind::None:
          break;
      }
      throw std::logic_error("an argument of no C type");
    }
  }
  if (sizeof...(A) != count) {
    throw std::logic_error("more arguments than a handler takes");
  }
  return Invoke<R, A...>(f, args, std::index_sequence_for<A...>{});
}

}  // namespace detail

// Calls f with the count args, each in the C type of its kind in kinds
// (self first when there is one), for a result of kind result.
inline Raw CallHandler(Function f, CKind result, const CKind* kinds,
                       const Raw* args, size_t count) {
  if (f == nullptr) {
    throw std::logic_error("a row without a handler");
  }
  if (count > kMaxArguments) {
    throw std::logic_error("arguments do not match the signature");
  }
  switch (result) {
    case CKind::Integer:
      return detail::Dispatch<int32_t>(f, kinds, count, args);
    case CKind::Double:
      return detail::Dispatch<double>(f, kinds, count, args);
    case CKind::Handle:
      return detail::Dispatch<void*>(f, kinds, count, args);
    case CKind::None:
      return detail::Dispatch<void>(f, kinds, count, args);
  }
  throw std::logic_error("a result of no C kind");
}

inline Raw CallHandler(Function f, CKind result,
                       const std::vector<CKind>& kinds,
                       const std::vector<Raw>& args) {
  if (kinds.size() != args.size()) {
    throw std::logic_error("arguments do not match the signature");
  }
  return CallHandler(f, result, kinds.data(), args.data(), kinds.size());
}

}  // namespace standin
