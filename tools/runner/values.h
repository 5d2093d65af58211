// The runner's values: Integers, Doubles and Booleans as themselves,
// Strings as shared bytes, objects as host handles, arrays by reference.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "numbers.h"
#include "references.h"
#include "types.h"

namespace runner {

// The runner's own exceptions: a member of Nil, an Integer \ or Mod by
// zero, and an argument a built-in cannot take (Chr(300), Asc(""), CInt of
// a Double beyond the Integer range, a For Step of 0, a negative count).
// The host must know their classes (AddRunnerClasses) before a program runs.
inline constexpr const char* kNilObjectException = "NilObjectException";
inline constexpr const char* kDivideByZeroException = "DivideByZeroException";
inline constexpr const char* kInvalidArgumentException =
    "InvalidArgumentException";
// An array index outside the array's bounds.
inline constexpr const char* kOutOfBoundsException = "OutOfBoundsException";
// Calls nested deeper than kMaxCalls, or deeper than the runner's stack.
inline constexpr const char* kStackOverflowException = "StackOverflowException";
// A Variant's value where a type it does not have is needed.
inline constexpr const char* kTypeMismatchException = "TypeMismatchException";
// A Dictionary's Value or Remove of a key it does not hold.
inline constexpr const char* kKeyNotFoundException = "KeyNotFoundException";
// The class that stands for every exception: Catch e As RuntimeException
// takes any, and x IsA RuntimeException holds for any object.
inline constexpr const char* kRuntimeException = "RuntimeException";

// The longest String: a longer one ends the run as out of memory.
inline constexpr size_t kMaxString = 2147483647;

// The most elements an array holds: its indices are Integers.
inline constexpr int64_t kMaxElements = std::numeric_limits<int32_t>::max();

// A host object, or Nil. Each ObjectRef is one of the object's references
// (a variable, an element, an argument, a result, a raised exception), so
// the object ends, its destructor run, when the last one lets go.
class ObjectRef {
 public:
  ObjectRef() = default;
  // Takes over a reference that the caller holds (from NewInstance, Settle,
  // TakeRaised or RetainObject).
  static ObjectRef Adopt(void* handle) {
    ObjectRef r;
    r.handle_ = handle;
    return r;
  }
  ObjectRef(const ObjectRef& other) : handle_(other.handle_) {
    if (handle_ != nullptr) {
      standin::Hold(handle_);
    }
  }
  ObjectRef(ObjectRef&& other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
  }
  ObjectRef& operator=(const ObjectRef& other) {
    ObjectRef copy(other);
    std::swap(handle_, copy.handle_);
    return *this;
  }
  ObjectRef& operator=(ObjectRef&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~ObjectRef() {
    if (handle_ != nullptr) {
      standin::Drop(handle_);
    }
  }

  void* handle() const { return handle_; }  // null for Nil

 private:
  void* handle_ = nullptr;
};

// The run cannot have the memory it needs, or a String would pass
// kMaxString bytes.
struct OutOfMemory {};

// A String's bytes: shared by every copy and never changed while shared,
// so that reading a variable copies no bytes.
class Str {
 public:
  Str() = default;
  explicit Str(std::string bytes) {
    if (!bytes.empty()) {
      Check(bytes.size());
      bytes_ = NewBuffer(std::move(bytes));
      gBuffersMade.fetch_add(1, std::memory_order_relaxed);
    }
  }
  Str(const Str& other) noexcept : bytes_(other.bytes_) {
    if (bytes_ != nullptr) {
      ++bytes_->holders;
    }
  }
  Str(Str&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)) {}
  Str& operator=(const Str& other) noexcept {
    Str copy(other);
    std::swap(bytes_, copy.bytes_);
    return *this;
  }
  Str& operator=(Str&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~Str() {
    if (bytes_ != nullptr && --bytes_->holders == 0) {
      FreeBuffer(bytes_);
    }
  }

  // How many buffers of bytes were made so far: what shows whether
  // appends happen in place.
  static size_t BuffersMade() {
    return gBuffersMade.load(std::memory_order_relaxed);
  }
  // The one-byte String of each byte, made once (Mid(s, i, 1), Chr).
  static const Str& Byte(unsigned char b) {
    static const std::array<Str, 256> kBytes = [] {
      std::array<Str, 256> all;
      for (size_t i = 0; i < all.size(); ++i) {
        all[i] = Str(std::string(1, static_cast<char>(i)));
      }
      return all;
    }();
    return kBytes[b];
  }
  static Str Of(std::string_view bytes) {
    return bytes.size() == 1 ? Byte(static_cast<unsigned char>(bytes[0]))
                             : Str(std::string(bytes));
  }

  std::string_view View() const {
    return bytes_ != nullptr ? std::string_view(bytes_->text)
                             : std::string_view();
  }
  size_t Size() const { return bytes_ != nullptr ? bytes_->text.size() : 0; }

  // Appends in place when nothing else holds the bytes (amortized in the
  // length of more), else onto a copy.
  void Append(std::string_view more) {
    if (more.empty()) {
      return;
    }
    Check(Size() + more.size());
    if (bytes_ != nullptr && bytes_->holders == 1) {
      bytes_->text.append(more);
      return;
    }
    std::string joined;
    joined.reserve(Size() + more.size());
    joined.append(View());
    joined.append(more);
    *this = Str(std::move(joined));
  }

 private:
  // The bytes and how many Strs hold them. Counted without atomics: a
  // run's Strings are used by its own thread only.
  struct Buffer {
    size_t holders;
    std::string text;
  };

  static void Check(size_t size) {
    if (size > kMaxString) {
      throw OutOfMemory{};
    }
  }
  // A buffer held once, and its end (values.cpp).
  static Buffer* NewBuffer(std::string bytes);
  static void FreeBuffer(Buffer* buffer) noexcept;

  Buffer* bytes_ = nullptr;  // null for ""
  static inline std::atomic<size_t> gBuffersMade{0};
};

struct Array;
using ArrayRef = std::shared_ptr<Array>;
struct Dictionary;                                  // dictionary.h
using DictionaryRef = std::shared_ptr<Dictionary>;  // null for Nil

// A value of any type; a Variant holds one of these as it is.
using Value = std::variant<int32_t, double, bool, Str, ObjectRef, ArrayRef,
                           DictionaryRef>;

// An array's elements in the storage of their type: an Integer in 4
// bytes, a Double in 8, a Boolean in 1, a String or an object as one
// reference (and any other element as a Value).
using Elements = std::variant<std::vector<int32_t>, std::vector<double>,
                              std::vector<uint8_t>, std::vector<Str>,
                              std::vector<ObjectRef>, std::vector<Value>>;

// An array: elements 0 to last in each dimension, row by row; the program
// holds it by reference (a parameter is the same array).
struct Array {
  Type element;
  int rank = 1;
  std::array<int32_t, 2> last = {-1, -1};
  Elements items;

  Array() = default;
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  // Ends the arrays and Dictionaries its Variants held last, one after
  // another (dictionary.cpp).
  ~Array();
};

inline Value Default(const Type& t);

// An empty array of rank dimensions of element.
inline ArrayRef NewArray(const Type& element, int rank) {
  auto a = std::make_shared<Array>();
  a->element = element;
  a->rank = rank;
  switch (element.kind) {
    case TypeKind::Integer:
      break;  // the first alternative
    case TypeKind::Double:
      a->items.emplace<std::vector<double>>();
      break;
    case TypeKind::Boolean:
      a->items.emplace<std::vector<uint8_t>>();
      break;
    case TypeKind::String:
      a->items.emplace<std::vector<Str>>();
      break;
    case TypeKind::Object:
      a->items.emplace<std::vector<ObjectRef>>();
      break;
    case TypeKind::Array:
    case TypeKind::Dictionary:
    case TypeKind::Variant:
    case TypeKind::Nil:
    case TypeKind::Void:
      a->items.emplace<std::vector<Value>>();
      break;
  }
  return a;
}

inline size_t Size(const Array& a) {
  return std::visit([](const auto& items) { return items.size(); }, a.items);
}

// Element i as a Value.
inline Value ElementAt(const Array& a, size_t i) {
  return std::visit(
      [i](const auto& items) -> Value {
        if constexpr (std::is_same_v<std::decay_t<decltype(items)>,
                                     std::vector<uint8_t>>) {
          return items[i] != 0;
        } else {
          return items[i];
        }
      },
      a.items);
}

namespace detail {

// v as an element of type T (v already of the array's element type).
template <class T>
T AsElement(Value&& v) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return std::get<bool>(v) ? 1 : 0;
  } else if constexpr (std::is_same_v<T, double>) {
    if (const auto* i = std::get_if<int32_t>(&v)) {
      return *i;
    }
    return std::get<double>(v);
  } else if constexpr (std::is_same_v<T, Value>) {
    return std::move(v);
  } else {
    return std::get<T>(std::move(v));
  }
}

}  // namespace detail

// Stores v, of the element type (an Integer widened for Double), at i.
inline void StoreAt(Array& a, size_t i, Value v) {
  std::visit(
      [&](auto& items) {
        using T = typename std::decay_t<decltype(items)>::value_type;
        items[i] = detail::AsElement<T>(std::move(v));
      },
      a.items);
}

// v inserted before element i (i at most the size).
inline void InsertAt(Array& a, size_t i, Value v) {
  std::visit(
      [&](auto& items) {
        using T = typename std::decay_t<decltype(items)>::value_type;
        items.insert(items.begin() + static_cast<ptrdiff_t>(i),
                     detail::AsElement<T>(std::move(v)));
      },
      a.items);
}

inline void RemoveAt(Array& a, size_t i) {
  std::visit(
      [i](auto& items) {
        items.erase(items.begin() + static_cast<ptrdiff_t>(i));
      },
      a.items);
}

// Gives a rows x columns elements (columns 1 for one dimension), keeping
// those within both the old and the new bounds, new ones their type's
// default; a.last is left to the caller.
inline void ResizeElements(Array& a, size_t rows, size_t columns) {
  std::visit(
      [&](auto& items) {
        using T = typename std::decay_t<decltype(items)>::value_type;
        T fresh{};
        if constexpr (std::is_same_v<T, Value>) {
          fresh = Default(a.element);
        }
        if (a.rank == 1) {
          items.resize(rows, fresh);
          return;
        }
        const auto oldRows = static_cast<size_t>(int64_t{a.last[0]} + 1);
        const auto oldColumns = static_cast<size_t>(int64_t{a.last[1]} + 1);
        std::decay_t<decltype(items)> resized;
        resized.reserve(rows * columns);
        for (size_t r = 0; r < rows; ++r) {
          for (size_t c = 0; c < columns; ++c) {
            if (r < oldRows && c < oldColumns) {
              resized.push_back(std::move(items[r * oldColumns + c]));
            } else {
              resized.push_back(fresh);
            }
          }
        }
        items = std::move(resized);
      },
      a.items);
}

inline bool IsNumber(const Value& v) {
  return std::holds_alternative<int32_t>(v) ||
         std::holds_alternative<double>(v);
}

// Whether v has a text that Print writes: a number, a Boolean or a String.
inline bool HasText(const Value& v) {
  return IsNumber(v) || std::holds_alternative<bool>(v) ||
         std::holds_alternative<Str>(v);
}

inline double AsDouble(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    return *i;
  }
  return std::get<double>(v);
}

inline int32_t Wrapped(uint32_t bits) { return static_cast<int32_t>(bits); }

// The text Print writes for a value; a String is its own text.
inline std::string Text(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    return std::to_string(*i);
  }
  if (const auto* d = std::get_if<double>(&v)) {
    return DoubleText(*d);
  }
  if (const auto* b = std::get_if<bool>(&v)) {
    return *b ? "True" : "False";
  }
  if (const auto* s = std::get_if<Str>(&v)) {
    return std::string(s->View());
  }
  return {};
}

// Appends the text of v to out.
inline void AppendText(Str& out, const Value& v) {
  if (const auto* s = std::get_if<Str>(&v)) {
    out.Append(s->View());
  } else {
    out.Append(Text(v));
  }
}

inline Value Default(const Type& t) {
  switch (t.kind) {
    case TypeKind::Integer:
      return int32_t{0};
    case TypeKind::Double:
      return 0.0;
    case TypeKind::Boolean:
      return false;
    case TypeKind::String:
      return Str();
    case TypeKind::Array:
      return NewArray(t.Element(), t.rank);
    case TypeKind::Dictionary:
      return DictionaryRef{};
    case TypeKind::Object:
    case TypeKind::Nil:
    case TypeKind::Variant:  // Nil until given a value
    case TypeKind::Void:
      break;
  }
  return ObjectRef{};
}

// A value stored into a variable or passed as a parameter of type t (one
// the check let through): an Integer widened for a Double, Nil (an object's)
// as a Dictionary's Nil.
inline Value Converted(Value v, const Type& t) {
  if (t.kind == TypeKind::Double) {
    if (const auto* i = std::get_if<int32_t>(&v)) {
      return static_cast<double>(*i);
    }
  } else if (t.kind == TypeKind::Dictionary &&
             std::holds_alternative<ObjectRef>(v)) {
    return DictionaryRef{};
  }
  return v;
}

}  // namespace runner
