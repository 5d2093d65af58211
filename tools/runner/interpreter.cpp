#include "interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "diagnostics.h"
#include "handler_call.h"
#include "names.h"
#include "numbers.h"

namespace runner {

namespace {

struct ObjectRef {
  void* handle = nullptr;  // null for Nil
};

using Value = std::variant<int32_t, double, bool, std::string, ObjectRef>;

// An exception of the program on its way to a Catch.
struct Raised {
  std::string className;
  void* object;
  int line;
};

CType CTypeOf(const Type& t) {
  switch (t.kind) {
    case TypeKind::Integer:
      return CType::Integer;
    case TypeKind::Double:
      return CType::Double;
    case TypeKind::String:
    case TypeKind::Object:
      return CType::Handle;
    default:
      return CType::None;
  }
}

double AsDouble(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    return *i;
  }
  return std::get<double>(v);
}

int32_t Wrapped(uint32_t bits) { return static_cast<int32_t>(bits); }

int32_t IntegerMath(Tok op, int32_t a, int32_t b) {
  const auto x = static_cast<uint32_t>(a);
  const auto y = static_cast<uint32_t>(b);
  switch (op) {
    case Tok::Plus:
      return Wrapped(x + y);
    case Tok::Minus:
      return Wrapped(x - y);
    default:
      return Wrapped(x * y);
  }
}

double DoubleMath(Tok op, double a, double b) {
  switch (op) {
    case Tok::Plus:
      return a + b;
    case Tok::Minus:
      return a - b;
    case Tok::Star:
      return a * b;
    case Tok::Slash:
      return a / b;
    default:
      return Power(a, b);
  }
}

// The comparison's truth given the sign of left against right.
bool Holds(Tok op, int sign) {
  switch (op) {
    case Tok::Equal:
      return sign == 0;
    case Tok::NotEqual:
      return sign != 0;
    case Tok::Less:
      return sign < 0;
    case Tok::Greater:
      return sign > 0;
    case Tok::LessEqual:
      return sign <= 0;
    default:
      return sign >= 0;
  }
}

bool CompareDoubles(Tok op, double a, double b) {
  // Spelled out so that NaN is unequal to everything and unordered.
  switch (op) {
    case Tok::Equal:
      return a == b;
    case Tok::NotEqual:
      return a != b;
    case Tok::Less:
      return a < b;
    case Tok::Greater:
      return a > b;
    case Tok::LessEqual:
      return a <= b;
    default:
      return a >= b;
  }
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

class Interpreter {
 public:
  Interpreter(const Program& program, standin::Host& host, std::ostream& out,
              const std::string* listing)
      : program_(program), host_(host), out_(out) {
    if (listing != nullptr) {
      listing_ = SourceLines(*listing);
      listingOn_ = true;
    }
    slots_.resize(program.slots.size());
    for (size_t i = 0; i < program.slots.size(); ++i) {
      slots_[i] = Default(program.slots[i]);
    }
  }

  Outcome Run() {
    host_.TakeRaises();  // nothing from before the program counts
    try {
      Statements(program_.statements);
    } catch (const Raised& r) {
      out_.flush();
      return {true, r.className, r.line};
    }
    ListThrough(static_cast<int>(listing_.size()));
    out_.flush();
    return {};
  }

 private:
  static Value Default(const Type& t) {
    switch (t.kind) {
      case TypeKind::Integer:
        return int32_t{0};
      case TypeKind::Double:
        return 0.0;
      case TypeKind::Boolean:
        return false;
      case TypeKind::String:
        return std::string();
      default:
        return ObjectRef{};
    }
  }

  // A value stored into a variable or passed as a parameter of type t.
  static Value Converted(Value v, const Type& t) {
    if (t.kind == TypeKind::Double) {
      if (const auto* i = std::get_if<int32_t>(&v)) {
        return static_cast<double>(*i);
      }
    }
    return v;
  }

  void Statements(const std::vector<Stmt>& list) {
    for (const Stmt& s : list) {
      line_ = s.line;
      ListThrough(s.line);
      Statement(s);
    }
  }

  void Statement(const Stmt& s) {
    switch (s.kind) {
      case StmtKind::Dim:
        slots_[static_cast<size_t>(s.slot)] =
            s.value ? Converted(Evaluate(*s.value), s.type) : Default(s.type);
        return;
      case StmtKind::Assign:
        slots_[static_cast<size_t>(s.slot)] =
            Converted(Evaluate(*s.value), s.type);
        return;
      case StmtKind::Print:
        Print(Evaluate(*s.value));
        return;
      case StmtKind::Call:
        Evaluate(*s.value);
        return;
      case StmtKind::Try:
        try {
          Statements(s.body);
        } catch (const Raised& r) {
          const CatchClause* taker = nullptr;
          for (const CatchClause& c : s.catches) {
            if (c.cls == nullptr || SameName(c.cls->name, r.className)) {
              taker = &c;
              break;
            }
          }
          if (taker == nullptr) {
            throw;
          }
          if (taker->slot >= 0) {
            slots_[static_cast<size_t>(taker->slot)] = ObjectRef{r.object};
          }
          Statements(taker->body);
        }
        return;
    }
  }

  // Lists the source lines not yet listed, up to line (1-based).
  void ListThrough(int line) {
    if (!listingOn_) {
      return;
    }
    const size_t last =
        std::min(static_cast<size_t>(std::max(line, 0)), listing_.size());
    for (; listed_ < last; ++listed_) {
      char number[16];
      const int n =
          std::snprintf(number, sizeof number, "%4zu | ", listed_ + 1);
      out_.write(number, n);
      out_ << listing_[listed_] << '\n';
    }
  }

  void Print(const Value& v) {
    if (listingOn_) {
      out_ << "     > ";
    }
    if (const auto* i = std::get_if<int32_t>(&v)) {
      out_ << *i;
    } else if (const auto* d = std::get_if<double>(&v)) {
      out_ << DoubleText(*d);
    } else if (const auto* b = std::get_if<bool>(&v)) {
      out_ << (*b ? "True" : "False");
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      out_.write(s->data(), static_cast<std::streamsize>(s->size()));
    }
    out_ << '\n';
  }

  [[noreturn]] void RaiseNil() {
    throw Raised{kNilObjectException, host_.NewInstance(kNilObjectException),
                 line_};
  }

  Raw ToRaw(const Value& v) {
    Raw r;
    if (const auto* i = std::get_if<int32_t>(&v)) {
      r.integer = *i;
    } else if (const auto* d = std::get_if<double>(&v)) {
      r.real = *d;
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      r.handle = host_.MakeString(*s);
    } else if (const auto* o = std::get_if<ObjectRef>(&v)) {
      r.handle = o->handle;
    }
    return r;
  }

  Value FromRaw(const Raw& r, const Type& t) {
    switch (t.kind) {
      case TypeKind::Integer:
        return r.integer;
      case TypeKind::Double:
        return r.real;
      case TypeKind::String:
        return r.handle == nullptr ? std::string() : host_.Read(r.handle);
      default:
        return ObjectRef{r.handle};
    }
  }

  // A raise during the last handler call becomes the program's exception;
  // when a handler raised more than once, its first raise counts.
  void ThrowRaised() {
    std::vector<standin::Raise> raises = host_.TakeRaises();
    if (!raises.empty()) {
      throw Raised{raises.front().className, raises.front().object, line_};
    }
  }

  // Calls a handler; self (if any) first, then the arguments, each passed
  // as the declared parameter's type. A raise discards the result.
  Value Call(Handler f, const Type& result, std::vector<Type> parameters,
             std::vector<Value> args) {
    std::vector<CType> types;
    std::vector<Raw> raws;
    for (size_t i = 0; i < args.size(); ++i) {
      types.push_back(CTypeOf(parameters[i]));
      raws.push_back(ToRaw(Converted(std::move(args[i]), parameters[i])));
    }
    const Raw r = CallHandler(f, CTypeOf(result), types, raws);
    ThrowRaised();
    return result.kind == TypeKind::Void ? Value{ObjectRef{}}
                                         : FromRaw(r, result);
  }

  // A method row on self: NilObjectException when self is Nil.
  Value CallMethod(const Callable& c, const Value& self,
                   std::vector<Value> args) {
    const void* handle = std::get<ObjectRef>(self).handle;
    if (handle == nullptr) {
      RaiseNil();
    }
    std::vector<Type> parameters = c.parameters;
    parameters.insert(parameters.begin(), Type::Class("self"));
    args.insert(args.begin(), self);
    return Call(c.function, c.result, std::move(parameters), std::move(args));
  }

  std::vector<Value> Arguments(const Expr& e) {
    std::vector<Value> out;
    for (const ExprPtr& a : e.arguments) {
      out.push_back(Evaluate(*a));
    }
    return out;
  }

  static Value Builtin(const Callable& c, const std::vector<Value>& args) {
    const std::string& s = std::get<std::string>(args.at(0));
    if (c.builtin == Builtin::EncodeHex) {
      return Hex(s);
    }
    constexpr auto kMax =
        static_cast<size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(s.size() < kMax ? s.size() : kMax);
  }

  Value Evaluate(const Expr& e) {
    switch (e.action) {
      case Action::None:
        break;
      case Action::Variable:
        return slots_[static_cast<size_t>(e.slot)];
      case Action::IntegerMath:
        return IntegerMath(e.op, std::get<int32_t>(Evaluate(*e.left)),
                           std::get<int32_t>(Evaluate(*e.right)));
      case Action::DoubleMath: {
        const double a = AsDouble(Evaluate(*e.left));
        return DoubleMath(e.op, a, AsDouble(Evaluate(*e.right)));
      }
      case Action::Concatenate: {
        std::string a = std::get<std::string>(Evaluate(*e.left));
        return a + std::get<std::string>(Evaluate(*e.right));
      }
      case Action::CompareNumbers: {
        const Value a = Evaluate(*e.left);
        const Value b = Evaluate(*e.right);
        if (std::holds_alternative<int32_t>(a) &&
            std::holds_alternative<int32_t>(b)) {
          const int32_t x = std::get<int32_t>(a);
          const int32_t y = std::get<int32_t>(b);
          return Holds(e.op, (x > y) - (x < y));
        }
        return CompareDoubles(e.op, AsDouble(a), AsDouble(b));
      }
      case Action::CompareStrings: {
        const std::string a = std::get<std::string>(Evaluate(*e.left));
        const int c = a.compare(std::get<std::string>(Evaluate(*e.right)));
        return Holds(e.op, (c > 0) - (c < 0));
      }
      case Action::CompareBooleans: {
        const bool a = std::get<bool>(Evaluate(*e.left));
        return Holds(e.op, a == std::get<bool>(Evaluate(*e.right)) ? 0 : 1);
      }
      case Action::CompareReferences: {
        const Value a = Evaluate(*e.left);
        const Value b = Evaluate(*e.right);
        const bool same =
            std::get<ObjectRef>(a).handle == std::get<ObjectRef>(b).handle;
        return Holds(e.op, same ? 0 : 1);
      }
      case Action::LeftOperator: {
        const Value a = Evaluate(*e.left);
        return CallMethod(*e.callable, a, {Evaluate(*e.right)});
      }
      case Action::RightOperator: {
        const Value a = Evaluate(*e.left);
        return CallMethod(*e.callable, Evaluate(*e.right), {a});
      }
      case Action::LeftCompare: {
        const Value a = Evaluate(*e.left);
        const int32_t r =
            std::get<int32_t>(CallMethod(*e.callable, a, {Evaluate(*e.right)}));
        return Holds(e.op, (r > 0) - (r < 0));
      }
      case Action::RightCompare: {
        // right.Compare(left) gives the sign of right against left.
        const Value a = Evaluate(*e.left);
        const int32_t r =
            std::get<int32_t>(CallMethod(*e.callable, Evaluate(*e.right), {a}));
        return Holds(e.op, (r < 0) - (r > 0));
      }
      case Action::NegateInteger:
        if (e.left->kind == ExprKind::Integer) {
          return Wrapped(0u - e.left->integer);
        }
        return Wrapped(
            0u - static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.left))));
      case Action::NegateDouble:
        return -std::get<double>(Evaluate(*e.left));
      case Action::NegateObject:
        return CallMethod(*e.callable, Evaluate(*e.left), {});
      case Action::Method: {
        const Value self = Evaluate(*e.left);
        return CallMethod(*e.callable, self, Arguments(e));
      }
      case Action::Property: {
        const Value self = Evaluate(*e.left);
        if (std::get<ObjectRef>(self).handle == nullptr) {
          RaiseNil();
        }
        return Call(e.property->getter, e.property->type, {Type::Class("self")},
                    {self});
      }
      case Action::Global: {
        std::vector<Value> args = Arguments(e);
        if (e.callable->builtin != Builtin::None) {
          return Builtin(*e.callable, args);
        }
        return Call(e.callable->function, e.callable->result,
                    e.callable->parameters, std::move(args));
      }
      case Action::Construct: {
        std::vector<Value> args = Arguments(e);
        void* self = host_.NewInstance(e.cls->name);
        if (self == nullptr) {
          throw std::runtime_error("the host made no " + e.cls->name);
        }
        ThrowRaised();  // the class constructor is a handler too
        if (e.callable != nullptr) {
          CallMethod(*e.callable, ObjectRef{self}, std::move(args));
        }
        return ObjectRef{self};
      }
    }
    // Literals.
    switch (e.kind) {
      case ExprKind::Integer:
        return Wrapped(e.integer);
      case ExprKind::Double:
        return e.real;
      case ExprKind::String:
        return e.text;
      case ExprKind::Boolean:
        return e.boolean;
      default:
        return ObjectRef{};
    }
  }

  const Program& program_;
  standin::Host& host_;
  std::ostream& out_;
  std::vector<Value> slots_;
  int line_ = 0;
  bool listingOn_ = false;
  std::vector<std::string_view> listing_;  // of the source Run was given
  size_t listed_ = 0;                      // source lines listed so far
};

// The record of the runner's own exception class: version 5, a name and
// nothing else; the host writes word 4 when it registers it.
standin::Word gNilObjectRecord[18] = {
    5, reinterpret_cast<standin::Word>(kNilObjectException)};

}  // namespace

void AddRunnerClasses(standin::Host& host) {
  // Through the registration service, as a plug-in registers; it reaches
  // the live host itself, which must be this one.
  standin::Host::ServiceRegisterClass(gNilObjectRecord);
  host.FindClass(kNilObjectException);  // throws if it went elsewhere
}

Catalog CatalogOf(const standin::Host& host) {
  std::vector<ClassText> classes;
  for (const standin::Class& c : host.classes()) {
    ClassText text{c.name, {}, {}};
    for (const standin::Method& m : c.methods) {
      text.methods.push_back({m.declaration, m.function});
    }
    for (const standin::Property& p : c.properties) {
      text.properties.push_back({p.name, p.type, p.getter});
    }
    classes.push_back(std::move(text));
  }
  std::vector<RowText> globals;
  for (const standin::Method& m : host.globals()) {
    globals.push_back({m.declaration, m.function});
  }
  return BuildCatalog(classes, globals);
}

Outcome Run(const Program& program, standin::Host& host, std::ostream& out,
            const std::string* listing) {
  return Interpreter(program, host, out, listing).Run();
}

}  // namespace runner
