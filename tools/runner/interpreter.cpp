#include "interpreter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "../hex.h"
#include "interrupt.h"
#include "names.h"
#include "numbers.h"

namespace runner {

namespace {

using standin::Raw;

struct ObjectRef {
  void* handle = nullptr;  // null for Nil
};

using Value = std::variant<int32_t, double, bool, std::string, ObjectRef>;

// An exception of the program on its way to a Catch.
struct Raised {
  std::string className;
  void* object;
  int line;
  int column = 0;
  std::string detail;
};

// An error that ends the run whatever Try surrounds it.
struct RunError {
  int line;
  std::string message;
};

// How a statement ended: normally, or leaving its loop or procedure.
enum class Flow { Next, ExitFor, ExitWhile, ExitDo, Return };

double AsDouble(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    return *i;
  }
  return std::get<double>(v);
}

int32_t Wrapped(uint32_t bits) { return static_cast<int32_t>(bits); }

double DoubleMath(Op op, double a, double b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Subtract:
      return a - b;
    case Op::Multiply:
      return a * b;
    case Op::Divide:
      return a / b;
    default:
      return Power(a, b);
  }
}

// The comparison's truth given the sign of left against right.
bool Holds(Op op, int sign) {
  switch (op) {
    case Op::Equal:
      return sign == 0;
    case Op::NotEqual:
      return sign != 0;
    case Op::Less:
      return sign < 0;
    case Op::Greater:
      return sign > 0;
    case Op::LessEqual:
      return sign <= 0;
    default:
      return sign >= 0;
  }
}

bool CompareDoubles(Op op, double a, double b) {
  // Spelled out so that NaN is unequal to everything and unordered.
  switch (op) {
    case Op::Equal:
      return a == b;
    case Op::NotEqual:
      return a != b;
    case Op::Less:
      return a < b;
    case Op::Greater:
      return a > b;
    case Op::LessEqual:
      return a <= b;
    default:
      return a >= b;
  }
}

// The text Print writes for a value.
std::string Text(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    return std::to_string(*i);
  }
  if (const auto* d = std::get_if<double>(&v)) {
    return DoubleText(*d);
  }
  if (const auto* b = std::get_if<bool>(&v)) {
    return *b ? "True" : "False";
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    return *s;
  }
  return {};
}

// The number that leading text spells: blanks, a sign, digits with a point
// and an exponent; 0 when there is none.
double LeadingNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  auto digit = [&](size_t at) {
    return at < s.size() && s[at] >= '0' && s[at] <= '9';
  };
  if (!digit(i) && !(i < s.size() && s[i] == '.' && digit(i + 1))) {
    return 0;
  }
  double value = 0;
  const char* first = s.data() + i;
  const auto r = std::from_chars(first, s.data() + s.size(), value,
                                 std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range of a Double: an infinity or a zero of the sign.
    size_t e = i;
    while (e < s.size() && (digit(e) || s[e] == '.')) {
      ++e;
    }
    const bool tiny = e < s.size() && (s[e] == 'e' || s[e] == 'E') &&
                      e + 1 < s.size() && s[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

// Round half to even, as BASIC's conversion to Integer does.
double RoundHalfEven(double x) {
  const double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(r, 2.0) != 0) {
    return r - std::copysign(1.0, x);
  }
  return r;
}

Value Default(const Type& t) {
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
Value Converted(Value v, const Type& t) {
  if (t.kind == TypeKind::Double) {
    if (const auto* i = std::get_if<int32_t>(&v)) {
      return static_cast<double>(*i);
    }
  }
  return v;
}

}  // namespace

struct Machine {
  Machine(standin::Host& host, OutputSink sink, RunOptions options)
      : host_(host), sink_(std::move(sink)), options_(options) {}

  Outcome Run(const Program& program, const std::vector<Stmt>& statements) {
    program_ = &program;
    while (top_.size() < program.slots.size()) {
      top_.push_back(Default(program.slots[top_.size()]));
    }
    frame_ = &top_;
    calls_ = 0;
    stackBase_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    host_.TakeRaised();  // nothing from before counts
    Outcome outcome;
    try {
      Statements(statements);
    } catch (const Raised& r) {
      outcome = {true, r.className, r.line, r.column, r.detail, {}};
    } catch (const RunError& e) {
      outcome.line = e.line;
      outcome.error = e.message;
    }
    if (sink_.finished) {
      sink_.finished(!outcome.unhandled && outcome.error.empty());
    }
    return outcome;
  }

  // ---- Statements ----

  Flow Statements(const std::vector<Stmt>& list) {
    for (const Stmt& s : list) {
      line_ = s.line;
      if (PendingInterrupt() != 0) {
        throw RunError{line_, "interrupted"};
      }
      if (sink_.reached) {
        sink_.reached(s.line);
      }
      const Flow flow = Statement(s);
      if (flow != Flow::Next) {
        return flow;
      }
    }
    return Flow::Next;
  }

  Value& Slot(int slot) const { return (*frame_)[static_cast<size_t>(slot)]; }

  bool Truth(const Expr& e) { return std::get<bool>(Evaluate(e)); }

  Flow Statement(const Stmt& s) {
    switch (s.kind) {
      case StmtKind::Dim:
        Slot(s.slot) =
            s.value ? Converted(Evaluate(*s.value), s.type) : Default(s.type);
        return Flow::Next;
      case StmtKind::Assign:
        Slot(s.slot) = Converted(Evaluate(*s.value), s.type);
        return Flow::Next;
      case StmtKind::Print:
        sink_.printed(Text(Evaluate(*s.value)));
        return Flow::Next;
      case StmtKind::Call:
        Evaluate(*s.value);
        return Flow::Next;
      case StmtKind::Try:
        return Try(s);
      case StmtKind::If:
        for (const Clause& c : s.clauses) {
          if (!c.condition || Truth(*c.condition)) {
            return Statements(c.body);
          }
        }
        return Flow::Next;
      case StmtKind::For:
        return s.type.kind == TypeKind::Integer ? IntegerFor(s) : DoubleFor(s);
      case StmtKind::While:
        return While(s);
      case StmtKind::Exit:
        switch (s.exit) {
          case ExitKind::For:
            return Flow::ExitFor;
          case ExitKind::While:
            return Flow::ExitWhile;
          case ExitKind::Do:
            return Flow::ExitDo;
        }
        return Flow::Next;
      case StmtKind::Select:
        Slot(s.slot) = Evaluate(*s.value);
        for (const Clause& c : s.clauses) {
          bool taken = c.values.empty();  // Case Else
          for (const ExprPtr& v : c.values) {
            if (taken) {
              break;
            }
            taken = Truth(*v);
          }
          if (taken) {
            return Statements(c.body);
          }
        }
        return Flow::Next;
      case StmtKind::Raise: {
        void* object = std::get<ObjectRef>(Evaluate(*s.value)).handle;
        if (object == nullptr) {
          RaiseNil(*s.value);
        }
        throw Raised{host_.ClassOf(object), object, s.line, 0, {}};
      }
      case StmtKind::Return:
        // Set after any call in the value: then it is this call's result.
        if (s.value) {
          result_ = Converted(Evaluate(*s.value), s.type);
        }
        returned_ = s.value != nullptr;
        return Flow::Return;
    }
    return Flow::Next;
  }

  Flow Try(const Stmt& s) {
    try {
      return Statements(s.body);
    } catch (const Raised& r) {
      const Clause* taker = nullptr;
      for (const Clause& c : s.clauses) {
        if (c.cls == nullptr || SameName(c.cls->name, r.className)) {
          taker = &c;
          break;
        }
      }
      if (taker == nullptr) {
        throw;
      }
      if (taker->slot >= 0) {
        Slot(taker->slot) = ObjectRef{r.object};
      }
      return Statements(taker->body);
    }
  }

  // What a loop does after its body: go on, or leave with flow.
  static bool Leaves(Flow flow, Flow mine, Flow& out) {
    if (flow == Flow::Next) {
      return false;
    }
    out = flow == mine ? Flow::Next : flow;
    return true;
  }

  [[noreturn]] void RaiseOwn(const char* cls, int column, std::string detail) {
    throw Raised{cls, host_.NewInstance(cls), line_, column, std::move(detail)};
  }

  // The counter runs from the start to the bound, both evaluated once; it
  // ends when the next value would pass the bound or leave the Integer
  // range.
  Flow IntegerFor(const Stmt& s) {
    const int32_t start = std::get<int32_t>(Evaluate(*s.value));
    const int32_t bound = std::get<int32_t>(Evaluate(*s.limit));
    const int32_t step = s.step ? std::get<int32_t>(Evaluate(*s.step)) : 1;
    if (step == 0) {
      RaiseOwn(kInvalidArgumentException, s.step->column,
               "a For loop with Step 0 never ends");
    }
    Value& counter = Slot(s.slot);
    counter = start;
    for (;;) {
      const int32_t i = std::get<int32_t>(Slot(s.slot));
      if (step > 0 ? i > bound : i < bound) {
        return Flow::Next;
      }
      Flow out = Flow::Next;
      if (Leaves(Statements(s.body), Flow::ExitFor, out)) {
        return out;
      }
      const int64_t next = int64_t{std::get<int32_t>(Slot(s.slot))} + step;
      if (next > std::numeric_limits<int32_t>::max() ||
          next < std::numeric_limits<int32_t>::min()) {
        return Flow::Next;
      }
      Slot(s.slot) = static_cast<int32_t>(next);
    }
  }

  Flow DoubleFor(const Stmt& s) {
    const double start = AsDouble(Evaluate(*s.value));
    const double bound = AsDouble(Evaluate(*s.limit));
    const double step = s.step ? AsDouble(Evaluate(*s.step)) : 1.0;
    if (step == 0 || std::isnan(step)) {
      RaiseOwn(kInvalidArgumentException, s.step->column,
               "a For loop with Step 0 never ends");
    }
    Slot(s.slot) = start;
    for (;;) {
      const double i = std::get<double>(Slot(s.slot));
      if (!(step > 0 ? i <= bound : i >= bound)) {
        return Flow::Next;
      }
      Flow out = Flow::Next;
      if (Leaves(Statements(s.body), Flow::ExitFor, out)) {
        return out;
      }
      Slot(s.slot) = std::get<double>(Slot(s.slot)) + step;
    }
  }

  Flow While(const Stmt& s) {
    const Flow mine = s.exit == ExitKind::Do ? Flow::ExitDo : Flow::ExitWhile;
    for (;;) {
      if (s.test == LoopTest::WhileBefore && !Truth(*s.value)) {
        return Flow::Next;
      }
      if (s.test == LoopTest::UntilBefore && Truth(*s.value)) {
        return Flow::Next;
      }
      Flow out = Flow::Next;
      if (Leaves(Statements(s.body), mine, out)) {
        return out;
      }
      if (s.test == LoopTest::WhileAfter && !Truth(*s.value)) {
        return Flow::Next;
      }
      if (s.test == LoopTest::UntilAfter && Truth(*s.value)) {
        return Flow::Next;
      }
    }
  }

  // ---- Calls ----

  [[noreturn]] void RaiseNil(const Expr& target) {
    if (target.kind == ExprKind::Name) {
      RaiseOwn(kNilObjectException, target.column,
               "'" + target.text + "' is Nil");
    }
    RaiseOwn(kNilObjectException, target.column, "the object is Nil");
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

  Value FromRaw(const Raw& r, const Type& t) const {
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
    std::vector<standin::Raise> raises = host_.TakeRaised();
    if (!raises.empty()) {
      throw Raised{
          raises.front().className, raises.front().object, line_, 0, {}};
    }
  }

  // Calls a handler; self (if any) first, then the arguments, each passed
  // as the declared parameter's type. A raise discards the result.
  Value Call(Handler f, const Type& result, const Type* self,
             const std::vector<Type>& parameters, const Value* selfValue,
             std::vector<Value> args) {
    std::vector<Type> types;
    std::vector<Raw> raws;
    if (self != nullptr) {
      types.push_back(*self);
      raws.push_back(ToRaw(*selfValue));
    }
    for (size_t i = 0; i < args.size(); ++i) {
      types.push_back(parameters[i]);
      raws.push_back(ToRaw(Converted(std::move(args[i]), parameters[i])));
    }
    const Raw r = standin::CallHandler(f, result, types, raws);
    ThrowRaised();
    return result.kind == TypeKind::Void ? Value{ObjectRef{}}
                                         : FromRaw(r, result);
  }

  // A method row on self: NilObjectException when self is Nil.
  Value CallMethod(const Callable& c, const Value& self, const Expr& target,
                   std::vector<Value> args) {
    if (std::get<ObjectRef>(self).handle == nullptr) {
      RaiseNil(target);
    }
    static const Type kSelf = Type::Class("self");
    return Call(c.function, c.result, &kSelf, c.parameters, &self,
                std::move(args));
  }

  std::vector<Value> Arguments(const Expr& e) {
    std::vector<Value> out;
    out.reserve(e.arguments.size());
    for (const ExprPtr& a : e.arguments) {
      out.push_back(Evaluate(*a));
    }
    return out;
  }

  Value CallProcedure(const Expr& e) {
    const Procedure& p =
        *program_->procedures[static_cast<size_t>(e.callable->procedure)];
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const uintptr_t used =
        here < stackBase_ ? stackBase_ - here : here - stackBase_;
    if (calls_ >= kMaxCalls) {
      throw RunError{line_, "calls nested deeper than " +
                                std::to_string(kMaxCalls) + " (at '" + p.name +
                                "'): a recursion without end?"};
    }
    if (used > options_.stackBudget) {
      throw RunError{line_,
                     "calls and expressions nested too deeply for the "
                     "runner's stack (at '" +
                         p.name + "')"};
    }
    std::vector<Value> frame;
    frame.reserve(p.slots.size());
    for (size_t i = 0; i < e.arguments.size(); ++i) {
      frame.push_back(Converted(Evaluate(*e.arguments[i]), p.slots[i]));
    }
    for (size_t i = frame.size(); i < p.slots.size(); ++i) {
      frame.push_back(Default(p.slots[i]));
    }
    std::vector<Value>* outer = frame_;
    const int line = line_;
    frame_ = &frame;
    ++calls_;
    struct Restore {
      Machine& m;
      std::vector<Value>* frame;
      int line;
      Restore(Machine& machine, std::vector<Value>* outerFrame, int outerLine)
          : m(machine), frame(outerFrame), line(outerLine) {}
      Restore(const Restore&) = delete;
      Restore& operator=(const Restore&) = delete;
      ~Restore() {
        m.frame_ = frame;
        m.line_ = line;
        --m.calls_;
      }
    } restore(*this, outer, line);
    const Flow flow = Statements(p.body);
    if (flow == Flow::Return && returned_) {
      returned_ = false;
      return std::move(result_);
    }
    return p.function ? Default(p.signature.result) : Value{ObjectRef{}};
  }

  Value Builtin(const Expr& e) {
    const Callable& c = *e.callable;
    std::vector<Value> args = Arguments(e);
    for (size_t i = 0; i < args.size(); ++i) {
      args[i] = Converted(std::move(args[i]), c.parameters[i]);
    }
    auto text = [&](size_t i) -> const std::string& {
      return std::get<std::string>(args[i]);
    };
    auto integer = [&](size_t i) { return std::get<int32_t>(args[i]); };
    auto real = [&](size_t i) { return std::get<double>(args[i]); };
    auto invalid = [&](size_t i, const std::string& why) {
      RaiseOwn(kInvalidArgumentException, e.arguments[i]->column,
               c.name + ": " + why);
    };
    auto count = [&](size_t i) {
      if (integer(i) < 0) {
        invalid(i, "a count of " + std::to_string(integer(i)));
      }
      return static_cast<size_t>(integer(i));
    };
    switch (c.builtin) {
      case Builtin::None:
        break;
      case Builtin::EncodeHex:
        return hex::Encode(text(0));
      case Builtin::Len: {
        constexpr auto kMax =
            static_cast<size_t>(std::numeric_limits<int32_t>::max());
        return static_cast<int32_t>(std::min(text(0).size(), kMax));
      }
      case Builtin::Str:
        return Text(args[0]);
      case Builtin::Val:
        return LeadingNumber(text(0));
      case Builtin::Floor:
        return std::floor(real(0));
      case Builtin::Ceil:
        return std::ceil(real(0));
      case Builtin::Round:
        return std::round(real(0));
      case Builtin::AbsInteger: {
        const int32_t x = integer(0);
        return x < 0 ? Wrapped(0u - static_cast<uint32_t>(x)) : x;
      }
      case Builtin::AbsDouble:
        return std::fabs(real(0));
      case Builtin::ToDouble:
        return real(0);
      case Builtin::ToInteger: {
        const double r = RoundHalfEven(real(0));
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
          invalid(0, DoubleText(real(0)) + " is beyond the Integer range");
        }
        return static_cast<int32_t>(r);
      }
      case Builtin::Chr:
        if (integer(0) < 0 || integer(0) > 255) {
          invalid(0, std::to_string(integer(0)) + " is no byte (0 to 255)");
        }
        return std::string(1, static_cast<char>(integer(0)));
      case Builtin::Asc:
        if (text(0).empty()) {
          invalid(0, "the empty string has no first byte");
        }
        return int32_t{static_cast<unsigned char>(text(0)[0])};
      case Builtin::Left:
        return text(0).substr(0, count(1));
      case Builtin::Right: {
        const size_t n = std::min(count(1), text(0).size());
        return text(0).substr(text(0).size() - n);
      }
      case Builtin::Mid: {
        if (integer(1) < 1) {
          invalid(1, "a start of " + std::to_string(integer(1)) +
                         " (the first byte is 1)");
        }
        const auto start = static_cast<size_t>(integer(1)) - 1;
        if (start >= text(0).size()) {
          return std::string();
        }
        return args.size() == 3 ? text(0).substr(start, count(2))
                                : text(0).substr(start);
      }
    }
    throw std::logic_error("a built-in without an operation");
  }

  // ---- Expressions ----

  Value IntegerMath(const Expr& e) {
    const auto x = static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.left)));
    const auto y = static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.right)));
    switch (e.op) {
      case Op::Add:
        return Wrapped(x + y);
      case Op::Subtract:
        return Wrapped(x - y);
      case Op::Multiply:
        return Wrapped(x * y);
      default:
        break;
    }
    const auto a = static_cast<int32_t>(x);
    const auto b = static_cast<int32_t>(y);
    if (b == 0) {
      RaiseOwn(kDivideByZeroException, e.column,
               e.op == Op::Modulo ? "Mod by zero" : "Integer division by zero");
    }
    if (b == -1) {
      // The one quotient beyond the range, -2147483648 \ -1, wraps.
      return e.op == Op::Modulo ? 0 : Wrapped(0u - x);
    }
    return e.op == Op::Modulo ? a % b : a / b;
  }

  Value Logical(const Expr& e) {
    const bool a = Truth(*e.left);
    switch (e.op) {
      case Op::And:
        return a && Truth(*e.right);
      case Op::Or:
        return a || Truth(*e.right);
      default:
        return a != Truth(*e.right);
    }
  }

  Value Bitwise(const Expr& e) {
    const auto a = static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.left)));
    const auto b = static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.right)));
    switch (e.op) {
      case Op::And:
        return Wrapped(a & b);
      case Op::Or:
        return Wrapped(a | b);
      default:
        return Wrapped(a ^ b);
    }
  }

  Value Evaluate(const Expr& e) {
    switch (e.action) {
      case Action::None:
        break;
      case Action::Variable:
        return Slot(e.slot);
      case Action::IntegerMath:
        return IntegerMath(e);
      case Action::DoubleMath: {
        const double a = AsDouble(Evaluate(*e.left));
        return DoubleMath(e.op, a, AsDouble(Evaluate(*e.right)));
      }
      case Action::Concatenate: {
        std::string a = std::get<std::string>(Evaluate(*e.left));
        return a + std::get<std::string>(Evaluate(*e.right));
      }
      case Action::Join: {
        std::string a = Text(Evaluate(*e.left));
        return a + Text(Evaluate(*e.right));
      }
      case Action::Logical:
        return Logical(e);
      case Action::Bitwise:
        return Bitwise(e);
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
        return CallMethod(*e.callable, a, *e.left, {Evaluate(*e.right)});
      }
      case Action::RightOperator: {
        const Value a = Evaluate(*e.left);
        return CallMethod(*e.callable, Evaluate(*e.right), *e.right, {a});
      }
      case Action::LeftCompare: {
        const Value a = Evaluate(*e.left);
        const int32_t r = std::get<int32_t>(
            CallMethod(*e.callable, a, *e.left, {Evaluate(*e.right)}));
        return Holds(e.op, (r > 0) - (r < 0));
      }
      case Action::RightCompare: {
        // right.Compare(left) gives the sign of right against left.
        const Value a = Evaluate(*e.left);
        const int32_t r = std::get<int32_t>(
            CallMethod(*e.callable, Evaluate(*e.right), *e.right, {a}));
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
      case Action::NotBoolean:
        return !Truth(*e.left);
      case Action::NotInteger:
        return Wrapped(
            ~static_cast<uint32_t>(std::get<int32_t>(Evaluate(*e.left))));
      case Action::UnaryObject:
        return CallMethod(*e.callable, Evaluate(*e.left), *e.left, {});
      case Action::Method: {
        const Value self = Evaluate(*e.left);
        return CallMethod(*e.callable, self, *e.left, Arguments(e));
      }
      case Action::Property: {
        const Value self = Evaluate(*e.left);
        if (std::get<ObjectRef>(self).handle == nullptr) {
          RaiseNil(*e.left);
        }
        static const Type kSelf = Type::Class("self");
        return Call(e.property->getter, e.property->type, &kSelf, {}, &self,
                    {});
      }
      case Action::Global:
        if (e.callable->builtin != Builtin::None) {
          return Builtin(e);
        }
        return Call(e.callable->function, e.callable->result, nullptr,
                    e.callable->parameters, nullptr, Arguments(e));
      case Action::Procedure:
        return CallProcedure(e);
      case Action::Construct: {
        std::vector<Value> args = Arguments(e);
        void* self = host_.NewInstance(e.cls->name);
        if (self == nullptr) {
          throw std::runtime_error("the host made no " + e.cls->name);
        }
        ThrowRaised();  // the class constructor is a handler too
        if (e.callable != nullptr) {
          CallMethod(*e.callable, ObjectRef{self}, e, std::move(args));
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

  standin::Host& host_;
  OutputSink sink_;
  RunOptions options_;
  const Program* program_ = nullptr;
  std::vector<Value> top_;               // the top level's variables
  std::vector<Value>* frame_ = nullptr;  // the variables in reach
  Value result_;                         // of the Function returning
  bool returned_ = false;                // whether its Return gave result_
  int line_ = 0;
  int calls_ = 0;
  uintptr_t stackBase_ = 0;
};

void AddRunnerClasses(standin::Host& host) {
  for (const char* name : {kNilObjectException, kDivideByZeroException,
                           kInvalidArgumentException}) {
    host.RegisterNamedClass(name);
  }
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

Runtime::Runtime(standin::Host& host, OutputSink sink, RunOptions options)
    : machine_(std::make_unique<Machine>(host, std::move(sink), options)) {}

Runtime::~Runtime() = default;

Outcome Runtime::Run(const Program& program,
                     const std::vector<Stmt>& statements) {
  return machine_->Run(program, statements);
}

Outcome Run(const Program& program, standin::Host& host, OutputSink sink,
            RunOptions options) {
  Machine machine(host, std::move(sink), options);
  return machine.Run(program, program.statements);
}

Outcome Run(const Program& program, standin::Host& host, std::ostream& out) {
  return Run(program, host, PlainOutput(out));
}

}  // namespace runner
