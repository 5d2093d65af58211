// Short programs of calls on both native plug-ins, made through the stand-in
// host as a host program would make them.
//
// The handlers come from what the plug-ins register: every class method,
// property getter and global method, with each parameter's type read from
// its declaration text, so a new row is fuzzed as soon as it is registered.
// Each input is a program: a step either makes a raw object (a new
// instance whose instance data the input then overwrites, such as a zero or
// negative denominator) or calls one handler with arguments decoded from the
// input: Integers biased to the boundaries, Doubles, byte strings (zero
// bytes, bytes from 0x80 up, long runs, fraction-like text), null strings,
// null objects (self too, in every class of both plug-ins), and objects
// and strings made by earlier steps.
//
// After every call:
//  - the plug-in raised nothing but its registered exception classes (the
//    MD5 plug-in nothing at all), never a null or foreign object, at most
//    one per call, and a handler that raised returned its first argument;
//  - no operand changed: self and every object argument read the same
//    instance data before and after, except self of a constructor and of a
//    method without a result (Process, Clear), which exist to change it;
//  - a null object operand raised nothing;
//  - a returned string is one the host made; a returned object is the
//    host's, of the declared class, and a new one (no operand) unless the
//    call raised; every Fraction result has a denominator of at least 0,
//    a positive one when its operands have positive ones;
//  - a comparison answers the exact order of the two stored values whatever
//    the signs of their denominators (where one is 0, which has no value,
//    the sign of x.num * y.den - y.num * x.den), and 0 for a null operand;
//  - every Fraction constructor stores exactly what its rule gives (the
//    text one what the parse's reference reads), and raises exactly when
//    the rule refuses;
//  - every other Fraction handler on operands with a value (no zero
//    denominator) delivers exactly the value of an exact 128-bit rational
//    model, in fields inside the range, or raises: division by zero and
//    bad argument exactly where the operands call for them, overflow
//    anywhere else, but never where the steps form exactly the result's
//    fields (products, quotients, squares and powers of reduced fractions
//    inside the range, negation and Abs inside the range, sums of whole
//    numbers) and the value fits; a null operand gives the fixed answer;
//    ConvToDouble gives the double of the value, NaN for a zero den.
// The sanitizers report crashes and undefined behaviour, and libFuzzer's
// leak check (-detect_leaks=1) any heap block a handler did not release.
// One host with both plug-ins serves the whole run; each input ends with
// every object and string it made released. With PLUGIN_FUZZ_TRACE set in
// the environment, each call is printed as it is made, to read a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog.h"
#include "fuzz_input.h"
#include "handler_call.h"
#include "interpreter.h"
#include "standin_host.h"
#include "tests/support/exact_model.h"
#include "tests/support/parse_reference.h"
#include "tests/support/quillon_rows.h"

namespace {

using fuzz::Check;
using fuzz::Fail;
using runner::Type;
using runner::TypeKind;
using standin::Function;
using standin::Object;
using standin::String;

// What a Fraction handler computes, by its declaration. The Right forms of
// sums and products compute what the plain forms do.
enum class FractionOp {
  None,
  New,
  FromPair,
  FromInteger,
  FromText,
  Negate,
  Add,
  Subtract,
  SubtractRight,
  Multiply,
  Divide,
  DivideRight,
  Power,
  Abs,
  Sqr,
  ToDouble
};

struct FractionRow {
  const char* declaration;
  FractionOp op;
};

constexpr FractionRow kFractionRows[] = {
    {quillon_rows::kNew, FractionOp::New},
    {quillon_rows::kFromPair, FractionOp::FromPair},
    {quillon_rows::kFromInteger, FractionOp::FromInteger},
    {quillon_rows::kFromText, FractionOp::FromText},
    {quillon_rows::kNegate, FractionOp::Negate},
    {quillon_rows::kAdd, FractionOp::Add},
    {quillon_rows::kAddInteger, FractionOp::Add},
    {quillon_rows::kAddRight, FractionOp::Add},
    {quillon_rows::kSubtract, FractionOp::Subtract},
    {quillon_rows::kSubtractInteger, FractionOp::Subtract},
    {quillon_rows::kSubtractRight, FractionOp::SubtractRight},
    {quillon_rows::kMultiply, FractionOp::Multiply},
    {quillon_rows::kMultiplyInteger, FractionOp::Multiply},
    {quillon_rows::kMultiplyRight, FractionOp::Multiply},
    {quillon_rows::kDivide, FractionOp::Divide},
    {quillon_rows::kDivideInteger, FractionOp::Divide},
    {quillon_rows::kDivideRight, FractionOp::DivideRight},
    {quillon_rows::kPower, FractionOp::Power},
    {quillon_rows::kConvToDouble, FractionOp::ToDouble},
    {quillon_rows::kAbs, FractionOp::Abs},
    {quillon_rows::kSqr, FractionOp::Sqr},
    {quillon_rows::kPow, FractionOp::Power},
};

FractionOp FractionOpOf(const std::string& declaration) {
  for (const FractionRow& row : kFractionRows) {
    if (declaration == row.declaration) {
      return row.op;
    }
  }
  return FractionOp::None;
}

// One handler the host can call.
struct Entry {
  std::string className;  // empty for a global method
  std::string declaration;
  Function function = nullptr;
  size_t plugin = 0;         // index into kPlugins
  bool constructor = false;  // self is a new instance it sets up
  bool changesSelf = false;  // a method without a result (Process, Clear)
  std::vector<Type> params;  // as declared, self not among them
  Type result;
  FractionOp fraction = FractionOp::None;  // a Fraction handler's work
};

struct PluginInfo {
  const char* file;
  bool raises;  // it registers exception classes and raises them
};

// Quillon raises its three exceptions; Varnex raises nothing.
constexpr PluginInfo kPlugins[] = {{"Quillon", true}, {"Varnex", false}};

// The class whose results keep a positive denominator when every operand
// has one; its instance data is the numerator, then the denominator.
constexpr char kFraction[] = "Fraction";

constexpr size_t kMaxSteps = 48;

// A Fraction's instance data, as this fuzzer reads it.
struct FractionFields {
  int32_t num;
  int32_t den;
};

using exact::Gcd;
using exact::i128;
using exact::kLargest;

int Sign(i128 v) { return (v > 0) - (v < 0); }

// The order of x and y as rational values: each brought to a positive
// denominator first, then cross-multiplied exactly. A zero denominator has
// no value; such pairs answer by the sign of x.num * y.den - y.num * x.den.
int ExactOrder(const FractionFields& x, const FractionFields& y) {
  if (x.den == 0 || y.den == 0) {
    return Sign(i128{x.num} * y.den - i128{y.num} * x.den);
  }
  const i128 xn = x.den < 0 ? -i128{x.num} : i128{x.num};
  const i128 xd = x.den < 0 ? -i128{x.den} : i128{x.den};
  const i128 yn = y.den < 0 ? -i128{y.num} : i128{y.num};
  const i128 yd = y.den < 0 ? -i128{y.den} : i128{y.den};
  return Sign(xn * yd - yn * xd);
}

// ---- The exact model of the Fraction handlers -------------------------------

// A rational in lowest terms with a positive denominator, exact in 128 bits
// for every value of two 32-bit parts and every sum, product or quotient
// of two such.
struct Exact {
  i128 n;
  i128 d;
  friend bool operator==(const Exact&, const Exact&) = default;
};

// n/d in lowest terms; for a d of 0, which has no value, {0, 0}, which
// fits nothing.
Exact LowestTerms(i128 n, i128 d) {
  if (d == 0) {
    return {0, 0};
  }
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const i128 g = Gcd(n, d);
  return {n / g, d / g};
}

// The value of a Fraction's fields; false for a zero denominator, which
// has none.
bool ValueOf(const FractionFields& f, Exact& value) {
  if (f.den == 0) {
    return false;
  }
  value = LowestTerms(f.num, f.den);
  return true;
}

// Both parts of magnitude at most 2^31 - 1: a value a Fraction can hold.
bool FitsExact(const Exact& q) {
  return exact::Abs(q.n) <= kLargest && q.d >= 1 && q.d <= kLargest;
}

// In lowest terms with a positive denominator and both fields inside the
// range: there products, quotients and powers form exactly the result's
// fields, and overflow only when the result does not fit.
bool Plain(const FractionFields& f) {
  return f.den > 0 && f.num != INT32_MIN && Gcd(f.num, f.den) == 1;
}

Exact Sum(const Exact& x, const Exact& y) {
  return LowestTerms(x.n * y.d + y.n * x.d, x.d * y.d);
}
Exact Difference(const Exact& x, const Exact& y) {
  return LowestTerms(x.n * y.d - y.n * x.d, x.d * y.d);
}
Exact Product(const Exact& x, const Exact& y) {
  return LowestTerms(x.n * y.n, x.d * y.d);
}
// y.n is not 0.
Exact Quotient(const Exact& x, const Exact& y) {
  return LowestTerms(x.n * y.d, x.d * y.n);
}

// x^k exactly while it fits; a value with a zero denominator (which fits
// nothing) once a part leaves the range. x.n is not 0.
Exact PowerOf(const Exact& x, int32_t k) {
  const int64_t m = k < 0 ? -int64_t{k} : int64_t{k};
  Exact p{1, 1};
  if (exact::Abs(x.n) == 1 && x.d == 1) {
    p.n = x.n < 0 && m % 2 != 0 ? -1 : 1;
  } else {
    // A part of magnitude 2 or more leaves the range within 32 steps.
    for (int64_t i = 0; i < m; ++i) {
      p = {p.n * x.n, p.d * x.d};
      if (!FitsExact(p)) {
        return {0, 0};
      }
    }
  }
  return k < 0 ? LowestTerms(p.d, p.n) : p;
}

std::string Text(const Exact& q) {
  return std::to_string(static_cast<long long>(q.n)) + "/" +
         std::to_string(static_cast<long long>(q.d));
}

bool Tracing() {
  static const bool tracing = std::getenv("PLUGIN_FUZZ_TRACE") != nullptr;
  return tracing;
}

class Registry {
 public:
  void Load() {
    for (size_t i = 0; i < std::size(kPlugins); ++i) {
      const size_t classesBefore = host_.classes().size();
      const size_t globalsBefore = host_.globals().size();
      host_.Load(standin::PluginBesideProgram(kPlugins[i].file));
      for (size_t c = classesBefore; c < host_.classes().size(); ++c) {
        classPlugin_.push_back(i);
      }
      for (size_t g = globalsBefore; g < host_.globals().size(); ++g) {
        globalPlugin_.push_back(i);
      }
    }
    // Classes with nothing to call are the exception classes.
    for (size_t c = 0; c < host_.classes().size(); ++c) {
      const standin::Class& cls = host_.classes()[c];
      if (cls.methods.empty() && cls.properties.empty()) {
        exceptions_.insert(cls.name);
        Check(kPlugins[classPlugin_[c]].raises,
              "an exception class outside the Fraction plug-in");
      } else {
        if (cls.dataSize > 0) {
          dataClasses_.push_back(cls.name);
        }
      }
    }
    // The rows with their types, as the runner reads them; the catalog
    // keeps the host's order of classes and of globals, and of each
    // class's constructors and of its other methods.
    const runner::Catalog catalog = runner::CatalogOf(host_);
    Check(catalog.classes.size() == host_.classes().size(),
          "a class the catalog does not hold");
    for (size_t c = 0; c < host_.classes().size(); ++c) {
      const standin::Class& cls = host_.classes()[c];
      const runner::ClassInfo& info = catalog.classes[c];
      size_t constructors = 0;
      size_t methods = 0;
      for (const standin::Method& m : cls.methods) {
        if (constructors < info.constructors.size() &&
            info.constructors[constructors].declaration == m.declaration) {
          entries_.push_back(FromCallable(
              cls.name, info.constructors[constructors++], classPlugin_[c]));
        } else if (methods < info.methods.size() &&
                   info.methods[methods].declaration == m.declaration) {
          entries_.push_back(
              FromCallable(cls.name, info.methods[methods++], classPlugin_[c]));
        } else {
          Unreadable(m.declaration);
        }
      }
      for (const runner::PropertyInfo& p : info.properties) {
        CheckCallable(cls.name + "." + p.name, p.refusal);
        Entry e;
        e.className = cls.name;
        e.declaration = p.name;
        e.function = p.getter;
        e.plugin = classPlugin_[c];
        e.result = p.type;
        Check(e.function != nullptr, "a property without a getter");
        entries_.push_back(e);
      }
    }
    size_t g = 0;
    for (const runner::Callable& k : catalog.globals) {
      if (k.builtin != nullptr) {
        continue;  // the runner's own, no handler of a plug-in
      }
      Check(g < host_.globals().size(), "a global the host does not hold");
      if (host_.globals()[g].declaration != k.declaration) {
        Unreadable(host_.globals()[g].declaration);
      }
      entries_.push_back(FromCallable("", k, globalPlugin_[g]));
      ++g;
    }
    if (g < host_.globals().size()) {
      Unreadable(host_.globals()[g].declaration);
    }
    Check(!entries_.empty() && !exceptions_.empty(), "nothing registered");
  }

  standin::Host& host() { return host_; }
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<std::string>& dataClasses() const { return dataClasses_; }
  bool IsException(const std::string& name) const {
    return exceptions_.contains(name);
  }

 private:
  [[noreturn]] static void Unreadable(const std::string& declaration) {
    (void)std::fprintf(stderr, "not a declaration: %s\n", declaration.c_str());
    Fail("a declaration this fuzzer cannot read");
  }

  // Fails for a row the runner could not call: a type no handler takes, a
  // type of no registered class, or too many arguments.
  static void CheckCallable(const std::string& row,
                            const std::string& refusal) {
    if (!refusal.empty()) {
      (void)std::fprintf(stderr, "%s: %s\n", row.c_str(), refusal.c_str());
      Fail("a declaration this fuzzer cannot call");
    }
  }

  // A row of the host with the types the catalog read from its text.
  static Entry FromCallable(const std::string& className,
                            const runner::Callable& k, size_t plugin) {
    CheckCallable(k.declaration, k.refusal);
    Entry e;
    e.className = className;
    e.declaration = k.declaration;
    e.function = k.function;
    e.plugin = plugin;
    e.params = k.parameters;
    e.result = k.result;
    e.constructor = !className.empty() && k.name == className;
    e.changesSelf =
        !className.empty() && !e.constructor && e.result.kind == TypeKind::Void;
    if (kPlugins[plugin].raises) {
      e.fraction = FractionOpOf(k.declaration);
    }
    Check(e.function != nullptr, "a method without a handler");
    return e;
  }

  standin::Host host_;
  std::vector<size_t> classPlugin_;
  std::vector<size_t> globalPlugin_;
  std::vector<Entry> entries_;
  std::vector<std::string> dataClasses_;
  std::set<std::string> exceptions_;
};

Registry& TheRegistry() {
  static Registry* registry = [] {
    static Registry r;
    r.Load();
    return &r;
  }();
  return *registry;
}

// ---- Calls with the exact handler types -------------------------------------

struct Argument {
  TypeKind kind;
  int32_t integer = 0;
  double real = 0;
  void* handle = nullptr;  // a String or an Object
};

using Result = standin::Raw;

// Calls the handler with the C signature of its declared types.
Result Call(const Entry& e, const std::vector<Argument>& args) {
  std::vector<standin::CKind> kinds;
  std::vector<standin::Raw> raws;
  for (const Argument& a : args) {
    kinds.push_back(runner::CKindOf(Type::Of(a.kind)));
    raws.push_back({a.integer, a.real, a.handle});
  }
  return standin::CallHandler(e.function, runner::CKindOf(e.result), kinds,
                              raws);
}

// ---- Programs ---------------------------------------------------------------

class Program {
 public:
  Program(Registry& registry, fuzz::Input& in)
      : registry_(registry), host_(registry.host()), in_(in) {}

  void Run() {
    for (size_t step = 0; step < kMaxSteps && in_.left() > 0; ++step) {
      const uint8_t op = in_.Byte();
      if (op % 8 == 0) {
        MakeRaw();
      } else {
        const auto& entries = registry_.entries();
        Step(entries[in_.Byte() % entries.size()]);
      }
    }
  }

 private:
  struct Held {
    Object object;
    std::string className;
  };

  size_t DataSize(const std::string& className) const {
    return static_cast<size_t>(host_.FindClass(className).dataSize);
  }

  // A new instance whose data the input overwrites, word by word.
  Object MakeRaw() {
    const auto& classes = registry_.dataClasses();
    if (classes.empty()) {
      return nullptr;
    }
    const std::string& name = classes[in_.Byte() % classes.size()];
    Object o = host_.NewInstance(name);
    Check(o != nullptr, "the host made no object");
    auto* data = static_cast<unsigned char*>(host_.Data(o));
    const size_t size = DataSize(name);
    for (size_t at = 0; at < size; at += 4) {
      const int32_t word = (at % 8 == 4) ? in_.Denominator() : in_.Integer();
      std::memcpy(data + at, &word, size - at < 4 ? size - at : 4);
    }
    objects_.push_back({o, name});
    return o;
  }

  // An object of the class from earlier steps, else a new instance.
  Object Existing(const std::string& className) {
    std::vector<Object> candidates;
    for (const Held& h : objects_) {
      if (h.className == className) {
        candidates.push_back(h.object);
      }
    }
    const uint8_t pick = in_.Byte();
    if (candidates.empty() || pick == 255) {
      Object o = host_.NewInstance(className);
      Check(o != nullptr, "the host made no object");
      objects_.push_back({o, className});
      return o;
    }
    return candidates[pick % candidates.size()];
  }

  String NewString() {
    const uint8_t kind = in_.Byte();
    std::string bytes;
    switch (kind % 5) {
      case 0: {  // a long run of one byte
        const char c = static_cast<char>(in_.Byte());
        bytes.assign(static_cast<size_t>(in_.Byte()) * 16 + 200, c);
        break;
      }
      case 1: {  // text a fraction might be read from
        char text[64];
        (void)std::snprintf(text, sizeof text, "%s%d%s%d",
                            (kind & 8u) != 0 ? " " : "", in_.Integer(),
                            (kind & 16u) != 0 ? " / " : "/", in_.Denominator());
        bytes = text;
        break;
      }
      default:  // arbitrary bytes, zero and high bytes included
        bytes = in_.Bytes(in_.Byte() % 48);
        break;
    }
    String s = host_.MakeString(bytes);
    strings_.push_back(s);
    return s;
  }

  Argument Decode(const Type& t) {
    Argument a{t.kind};
    switch (t.kind) {
      case TypeKind::Integer:
        a.integer = in_.Integer();
        break;
      case TypeKind::Double:
        a.real = in_.Double();
        break;
      case TypeKind::String: {
        const uint8_t how = in_.Byte() % 6;
        if (how == 0) {
          a.handle = nullptr;
        } else if (how == 1 && !strings_.empty()) {
          a.handle = strings_[in_.Byte() % strings_.size()];
        } else {
          a.handle = NewString();
        }
        break;
      }
      case TypeKind::Object:
        a.handle = in_.Byte() % 6 == 0 ? nullptr : Existing(t.className);
        break;
      default:  // the catalog holds no row of other parameter types
        break;
    }
    return a;
  }

  void Trace(const Entry& e, const std::vector<Argument>& args) {
    (void)std::fprintf(stderr, "%s%s%s", e.className.c_str(),
                       e.className.empty() ? "" : ".", e.declaration.c_str());
    for (const Argument& a : args) {
      switch (a.kind) {
        case TypeKind::Integer:
          (void)std::fprintf(stderr, " %d", a.integer);
          break;
        case TypeKind::Double:
          (void)std::fprintf(stderr, " %g", a.real);
          break;
        case TypeKind::String:
          if (a.handle == nullptr) {
            (void)std::fprintf(stderr, " <null string>");
          } else {
            (void)std::fprintf(stderr, " \"%s\"", host_.Read(a.handle).c_str());
          }
          break;
        default:
          if (a.handle == nullptr) {
            (void)std::fprintf(stderr, " <null>");
          } else {
            int32_t words[2] = {0, 0};
            const std::string cls = host_.ClassOf(a.handle);
            std::memcpy(
                words, host_.Data(a.handle),
                DataSize(cls) < sizeof words ? DataSize(cls) : sizeof words);
            (void)std::fprintf(stderr, " %s[%d %d]", cls.c_str(), words[0],
                               words[1]);
          }
          break;
      }
    }
    (void)std::fprintf(stderr, "\n");
  }

  struct Snapshot {
    Object object;
    std::string bytes;
  };

  Snapshot Take(Object o, const std::string& className) {
    const auto* data = static_cast<const char*>(host_.Data(o));
    return {o, std::string(data, DataSize(className))};
  }

  void Step(const Entry& e) {
    std::vector<Argument> args;
    std::vector<Snapshot> before;
    Object self = nullptr;
    if (!e.className.empty()) {
      if (in_.Byte() % 8 == 0) {
        self = nullptr;  // every handler answers a null self
      } else if (e.constructor) {
        self = host_.NewInstance(e.className);
        Check(self != nullptr, "the host made no object");
        objects_.push_back({self, e.className});
      } else {
        self = Existing(e.className);
        if (!e.changesSelf) {
          before.push_back(Take(self, e.className));
        }
      }
      args.push_back({TypeKind::Object, 0, 0, self});
    }
    for (const Type& t : e.params) {
      args.push_back(Decode(t));
      if (t.kind == TypeKind::Object && args.back().handle != nullptr) {
        before.push_back(Take(args.back().handle, t.className));
      }
    }

    // Now and then the host can make no object, or no string, for the
    // length of one call.
    const uint8_t refusal = in_.Byte();
    const bool noObjects = refusal % 16 == 15;
    const bool noStrings = refusal % 16 == 14;
    if (Tracing()) {
      Trace(e, args);
      if (noObjects || noStrings) {
        (void)std::fprintf(stderr, "  (the host makes no %s)\n",
                           noObjects ? "objects" : "strings");
      }
    }
    host_.RefuseObjects(noObjects);
    host_.RefuseStrings(noStrings);
    const Result r = Call(e, args);
    host_.RefuseObjects(false);
    host_.RefuseStrings(false);

    const std::vector<standin::Raise> raised = host_.TakeRaised();
    Check(!noObjects || raised.empty(),
          "raised an exception the host could not make");
    if (kPlugins[e.plugin].raises) {
      Check(raised.size() <= 1, "more than one exception from one call");
      for (const standin::Raise& raise : raised) {
        if (!registry_.IsException(raise.className)) {
          (void)std::fprintf(stderr, "%s raised %s\n", e.declaration.c_str(),
                             raise.className.c_str());
          Fail("an exception of no registered exception class");
        }
      }
      for (const Argument& a : args) {
        Check(
            raised.empty() || a.kind != TypeKind::Object || a.handle != nullptr,
            "a null operand raised");
      }
    } else {
      Check(raised.empty(), "the MD5 plug-in raised an exception");
    }

    for (const Snapshot& s : before) {
      const auto* data = static_cast<const char*>(host_.Data(s.object));
      if (std::memcmp(data, s.bytes.data(), s.bytes.size()) != 0) {
        (void)std::fprintf(stderr, "%s %s changed an operand\n",
                           e.className.c_str(), e.declaration.c_str());
        Fail("an operand changed");
      }
    }

    switch (e.result.kind) {
      case TypeKind::String:
        if (noStrings) {
          Check(r.handle == nullptr, "a string the host could not make");
          break;
        }
        Check(r.handle != nullptr && host_.IsString(r.handle),
              "a returned string the host did not make");
        strings_.push_back(r.handle);
        break;
      case TypeKind::Object:
        if (noObjects) {
          Check(r.handle == nullptr, "an object the host could not make");
          break;
        }
        CheckObjectResult(e, args, raised, r.handle);
        break;
      case TypeKind::Integer:
        if (e.declaration.rfind("Operator_Compare", 0) == 0) {
          CheckComparison(args, r.integer);
        }
        break;
      default:
        break;
    }
    CheckFractionValue(e, args, raised, r, noObjects);
  }

  // A Fraction's denominator, the second word of its instance data.
  int32_t Denominator(Object fraction) const {
    int32_t words[2];
    std::memcpy(words, host_.Data(fraction), sizeof words);
    return words[1];
  }

  // A Fraction's two fields.
  FractionFields Fields(Object fraction) const {
    FractionFields f{};
    std::memcpy(&f, host_.Data(fraction), sizeof f);
    return f;
  }

  // An operand as a Fraction's fields: an Integer as v/1; false for a null
  // object.
  bool Operand(const Argument& a, FractionFields& f) const {
    if (a.kind == TypeKind::Integer) {
      f = {a.integer, 1};
      return true;
    }
    if (a.handle == nullptr) {
      return false;
    }
    f = Fields(a.handle);
    return true;
  }

  [[noreturn]] static void FailValue(const Entry& e,
                                     const std::vector<FractionFields>& in,
                                     const std::string& what,
                                     const char* message) {
    (void)std::fprintf(stderr, "%s", e.declaration.c_str());
    for (const FractionFields& f : in) {
      (void)std::fprintf(stderr, " %d/%d", f.num, f.den);
    }
    (void)std::fprintf(stderr, ": %s\n", what.c_str());
    Fail(message);
  }

  // Whether the call raised exactly the named exception (nothing, for
  // null); the host that made no object for the call saw nothing raised.
  static bool RaisedAsExpected(const std::vector<standin::Raise>& raised,
                               const char* expected, bool noObjects) {
    if (expected == nullptr || noObjects) {
      return raised.empty();
    }
    return raised.size() == 1 && raised.front().className == expected;
  }

  // Every constructor stores exactly what its rule says, and every
  // operation either delivers exactly the value of the exact model, or
  // raises the exception its arguments call for, or overflow where the
  // steps may meet an intermediate that does not fit.
  void CheckFractionValue(const Entry& e, const std::vector<Argument>& args,
                          const std::vector<standin::Raise>& raised,
                          const Result& r, bool noObjects) {
    switch (e.fraction) {
      case FractionOp::None:
        return;
      case FractionOp::New:
      case FractionOp::FromPair:
      case FractionOp::FromInteger:
      case FractionOp::FromText:
        CheckConstructor(e, args, raised, noObjects);
        return;
      case FractionOp::ToDouble:
        CheckToDouble(e, args, r.real);
        return;
      default:
        CheckOperation(e, args, raised, r.handle, noObjects);
        return;
    }
  }

  void CheckConstructor(const Entry& e, const std::vector<Argument>& args,
                        const std::vector<standin::Raise>& raised,
                        bool noObjects) {
    if (args.front().handle == nullptr) {
      return;
    }
    const FractionFields stored = Fields(args.front().handle);
    FractionFields want{0, 1};
    const char* exception = nullptr;
    std::vector<FractionFields> in;
    switch (e.fraction) {
      case FractionOp::FromInteger:
        want = {args[1].integer, 1};
        break;
      case FractionOp::FromPair: {
        const int32_t num = args[1].integer;
        const int32_t den = args[2].integer;
        in.push_back({num, den});
        if (den >= 0) {
          want = {num, den};
        } else if (den == INT32_MIN) {
          // The den cannot take the sign; num is negated alone.
          want = {static_cast<int32_t>(0u - static_cast<uint32_t>(num)), den};
        } else {
          // The value, with its sign moved: refused when its numerator
          // (2^31, from -2^31 over an odd den) does not fit; else held
          // with only the sign moved (both halved first for -2^31).
          const Exact v = LowestTerms(num, den);
          if (v.n > kLargest) {
            exception = quillon_rows::kOverflow;
          } else {
            Exact held{};
            const bool kept = ValueOf(stored, held) && held == v &&
                              stored.den > 0 &&
                              (num == INT32_MIN || stored.den == -den);
            if (!kept) {
              FailValue(e, in,
                        "stored " + std::to_string(stored.num) + "/" +
                            std::to_string(stored.den),
                        "a pair stored other than its value");
            }
            want = stored;
          }
        }
        break;
      }
      case FractionOp::FromText: {
        String handle = args[1].handle;
        std::string bytes = handle == nullptr ? "" : host_.Read(handle);
        if (!bytes.empty()) {
          bytes = bytes.substr(0, std::strlen(bytes.c_str()));
          fraction::FractionData ref{};
          if (bench::ReferenceParse(ref, bytes)) {
            want = {ref.num, ref.den};
          } else {
            exception = quillon_rows::kBadArgument;
          }
        }
        break;
      }
      default:
        break;
    }
    if (stored.num != want.num || stored.den != want.den) {
      FailValue(e, in,
                "stored " + std::to_string(stored.num) + "/" +
                    std::to_string(stored.den) + ", not " +
                    std::to_string(want.num) + "/" + std::to_string(want.den),
                "a constructor stored other than its rule");
    }
    if (!RaisedAsExpected(raised, exception, noObjects)) {
      FailValue(e, in, exception == nullptr ? "raised" : exception,
                "a constructor raised other than its rule");
    }
  }

  void CheckToDouble(const Entry& e, const std::vector<Argument>& args,
                     double answer) {
    FractionFields x{};
    Exact v{};
    if (!Operand(args.front(), x)) {
      if (answer != 0.0) {
        FailValue(e, {}, std::to_string(answer), "ConvToDouble of null");
      }
      return;
    }
    if (!ValueOf(x, v)) {
      if (!std::isnan(answer)) {
        FailValue(e, {x}, std::to_string(answer), "no NaN for a zero den");
      }
      return;
    }
    // One division of two exact doubles rounds correctly, so every pair of
    // the value gives the double of its lowest terms.
    const double want = static_cast<double>(static_cast<int64_t>(v.n)) /
                        static_cast<double>(static_cast<int64_t>(v.d));
    if (answer != want) {
      FailValue(e, {x}, std::to_string(answer), "ConvToDouble not exact");
    }
  }

  void CheckOperation(const Entry& e, const std::vector<Argument>& args,
                      const std::vector<standin::Raise>& raised, Object result,
                      bool noObjects) {
    const FractionOp op = e.fraction;
    FractionFields a{};
    FractionFields b{};
    const bool haveA = Operand(args.front(), a);
    const bool binary = args.size() > 1;
    const bool haveB = !binary || Operand(args[1], b);
    const int32_t exponent = binary ? args[1].integer : 0;
    const bool power = op == FractionOp::Power;
    const bool unary = op == FractionOp::Negate || op == FractionOp::Abs ||
                       op == FractionOp::Sqr;
    std::vector<FractionFields> in;
    if (haveA) {
      in.push_back(a);
    }
    if (binary && !power && haveB) {
      in.push_back(b);
    }
    if (noObjects) {
      return;  // nothing made, nothing raised: checked by the caller
    }
    if (!haveA || !haveB) {
      // A null operand: a new zero from the arithmetic operators and
      // negation, null from the power and the global functions.
      const bool zero =
          !power && op != FractionOp::Abs && op != FractionOp::Sqr;
      if (zero ? result == nullptr || Fields(result).num != 0 ||
                     Fields(result).den != 1
               : result != nullptr) {
        FailValue(e, in, "", "a null operand's answer");
      }
      return;
    }
    Exact v{};
    Exact w{};
    if (!ValueOf(a, v) || (binary && !power && !ValueOf(b, w))) {
      return;  // a zero den has no value to follow
    }

    Exact want{};
    const char* exception = nullptr;
    bool mustDeliver = false;
    const bool plain = Plain(a) && (power || unary || Plain(b));
    switch (op) {
      case FractionOp::Add:
        want = Sum(v, w);
        mustDeliver = plain && a.den == 1 && b.den == 1;
        break;
      case FractionOp::Subtract:
        want = Difference(v, w);
        mustDeliver = plain && a.den == 1 && b.den == 1;
        break;
      case FractionOp::SubtractRight:
        want = Difference(w, v);
        mustDeliver = plain && a.den == 1 && b.den == 1;
        break;
      case FractionOp::Multiply:
        want = Product(v, w);
        mustDeliver = plain;
        break;
      case FractionOp::Divide:
        if (w.n == 0) {
          exception = quillon_rows::kDivideByZero;
        } else {
          want = Quotient(v, w);
        }
        mustDeliver = plain;
        break;
      case FractionOp::DivideRight:
        if (v.n == 0) {
          exception = quillon_rows::kDivideByZero;
        } else {
          want = Quotient(w, v);
        }
        mustDeliver = plain;
        break;
      case FractionOp::Power:
        if (v.n == 0 && exponent == 0) {
          exception = quillon_rows::kBadArgument;
        } else if (v.n == 0 && exponent < 0) {
          exception = quillon_rows::kDivideByZero;
        } else if (v.n == 0) {
          want = {0, 1};
        } else {
          want = PowerOf(v, exponent);
        }
        // Zero to a positive power is 0/1, anything else to the power 0 is
        // 1/1, whatever the den; an exponent of -2^31 lies outside the
        // range.
        mustDeliver = (plain && exponent != INT32_MIN) || exponent == 0 ||
                      (v.n == 0 && exponent > 0);
        break;
      case FractionOp::Negate:
        want = {-v.n, v.d};
        mustDeliver = a.den > 0 && a.num != INT32_MIN;  // no product formed
        break;
      case FractionOp::Abs:
        want = {exact::Abs(v.n), v.d};
        mustDeliver = a.den > 0 && a.num != INT32_MIN;
        break;
      case FractionOp::Sqr:
        want = Product(v, v);
        mustDeliver = plain;
        break;
      default:
        return;
    }
    mustDeliver = mustDeliver && exception == nullptr && FitsExact(want);

    if (exception != nullptr || !raised.empty()) {
      const bool overflow = exception == nullptr && raised.size() == 1 &&
                            raised.front().className == quillon_rows::kOverflow;
      if (!(exception != nullptr &&
            RaisedAsExpected(raised, exception, false)) &&
          !overflow) {
        FailValue(e, in, raised.empty() ? "nothing" : raised.front().className,
                  "an exception other than the operands call for");
      }
      if (overflow && mustDeliver) {
        FailValue(e, in, Text(want), "overflow for a value that fits");
      }
      return;
    }
    if (result == nullptr) {
      FailValue(e, in, "null", "no result and nothing raised");
    }
    const FractionFields got = Fields(result);
    Exact held{};
    // A field of -2^31 could only come from a product that does not fit.
    if (got.den <= 0 || got.num == INT32_MIN || !ValueOf(got, held) ||
        !FitsExact(want) || !(held == want)) {
      FailValue(
          e, in,
          "gave " + std::to_string(got.num) + "/" + std::to_string(got.den) +
              ", exactly " +
              (FitsExact(want) ? Text(want) : "a value that does not fit"),
          "a result other than the exact value");
    }
  }

  // Operator_Compare: self, then a Fraction or an Integer.
  void CheckComparison(const std::vector<Argument>& args, int32_t answer) {
    Check(args.size() == 2, "a comparison of other than two operands");
    const Argument& other = args[1];
    if (args[0].handle == nullptr ||
        (other.kind == TypeKind::Object && other.handle == nullptr)) {
      Check(answer == 0, "a comparison with a null operand answered");
      return;
    }
    const FractionFields x = Fields(args[0].handle);
    const FractionFields y = other.kind == TypeKind::Object
                                 ? Fields(other.handle)
                                 : FractionFields{other.integer, 1};
    if (ExactOrder(x, y) != answer) {
      (void)std::fprintf(stderr, "%d/%d ? %d/%d answered %d\n", x.num, x.den,
                         y.num, y.den, answer);
      Fail("a comparison differs from the order of the values");
    }
  }

  // Every Fraction operand other than null has a positive denominator.
  bool PositiveDenominators(const std::vector<Argument>& args) const {
    for (const Argument& a : args) {
      if (a.kind == TypeKind::Object && a.handle != nullptr &&
          host_.ClassOf(a.handle) == kFraction && Denominator(a.handle) <= 0) {
        return false;
      }
    }
    return true;
  }

  void CheckObjectResult(const Entry& e, const std::vector<Argument>& args,
                         const std::vector<standin::Raise>& raised,
                         Object result) {
    if (!raised.empty()) {
      // After raising, the handler hands back its first argument.
      Check(!args.empty() && result == args.front().handle,
            "a raising handler did not return its first argument");
      return;
    }
    if (result == nullptr) {
      return;
    }
    std::string cls;
    try {
      cls = host_.ClassOf(result);
    } catch (const std::runtime_error&) {
      Fail("a returned object the host did not make");
    }
    Check(cls == e.result.className, "a returned object of another class");
    for (const Argument& a : args) {
      Check(a.kind != TypeKind::Object || a.handle != result,
            "an operand returned as the result");
    }
    if (cls == kFraction) {
      Check(Denominator(result) >= 0,
            "a Fraction result with a negative denominator");
      Check(Denominator(result) > 0 || !PositiveDenominators(args),
            "a Fraction result of positive denominators has none");
    }
    objects_.push_back({result, cls});
  }

  Registry& registry_;
  standin::Host& host_;
  fuzz::Input& in_;
  std::vector<Held> objects_;
  std::vector<String> strings_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Registry& registry = TheRegistry();
  fuzz::Input in(data, size);
  {
    Program program(registry, in);
    program.Run();
  }
  registry.host().ReleaseAll();
  registry.host().ClearEvents();
  return 0;
}
