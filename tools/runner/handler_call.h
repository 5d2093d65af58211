// Calls a handler through a function pointer of the C signature its
// declaration gives: each argument an Integer (int32_t), a Double or a
// handle, at most kMaxArguments of them, and a result of one of those or
// none. The pointer casts are generated from templates over these kinds.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "catalog.h"

namespace runner {

enum class CType { Integer, Double, Handle, None };

// One argument or result as it crosses to a handler; only the field of its
// CType is meaningful.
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
Raw Invoke(Handler f, const Raw* args, std::index_sequence<I...> /*indices*/) {
  auto typed = reinterpret_cast<R (*)(A...)>(f);
  if constexpr (std::is_void_v<R>) {
    typed(Pick<A>(args[I])...);
    return Raw{};
  } else {
    return Wrap<R>(typed(Pick<A>(args[I])...));
  }
}

// Adds one C type per argument CType, then calls.
template <class R, class... A>
Raw Dispatch(Handler f, const CType* types, size_t count, const Raw* args) {
  if constexpr (sizeof...(A) < kMaxArguments) {
    if (sizeof...(A) < count) {
      switch (types[sizeof...(A)]) {
        case CType::Integer:
          return Dispatch<R, A..., int32_t>(f, types, count, args);
        case CType::Double:
          return Dispatch<R, A..., double>(f, types, count, args);
        case CType::Handle:
          return Dispatch<R, A..., void*>(f, types, count, args);
        case CType::None:
          break;
      }
      throw std::logic_error("an argument of no kind");
    }
  }
  if (sizeof...(A) != count) {
    throw std::logic_error("more arguments than a handler takes");
  }
  return Invoke<R, A...>(f, args, std::index_sequence_for<A...>{});
}

}  // namespace detail

inline Raw CallHandler(Handler f, CType result, const std::vector<CType>& types,
                       const std::vector<Raw>& args) {
  if (f == nullptr) {
    throw std::logic_error("a row without a handler");
  }
  if (types.size() != args.size() || types.size() > kMaxArguments) {
    throw std::logic_error("arguments do not match the signature");
  }
  switch (result) {
    case CType::Integer:
      return detail::Dispatch<int32_t>(f, types.data(), types.size(),
                                       args.data());
    case CType::Double:
      return detail::Dispatch<double>(f, types.data(), types.size(),
                                      args.data());
    case CType::Handle:
      return detail::Dispatch<void*>(f, types.data(), types.size(),
                                     args.data());
    case CType::None:
      return detail::Dispatch<void>(f, types.data(), types.size(), args.data());
  }
  throw std::logic_error("a result of no kind");
}

}  // namespace runner
