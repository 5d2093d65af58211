#include "interpreter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../hex.h"
#include "builtins.h"
#include "dictionary.h"
#include "interrupt.h"
#include "names.h"
#include "numbers.h"

namespace runner {

namespace {

using standin::Raw;

// An exception of the program on its way to a Catch.
struct Raised {
  std::string className;
  ObjectRef object;
  int line = 0;
  // Set by RaiseOwn for exceptions the runner itself raises; 0 when a handler or a Raise statement
  // is the source.
  int column = 0;
  std::string detail;
};

// Text as a message quotes it: in double quotes (one within doubled, as a
// program writes it), a byte below 0x20 or 0x7F as \xNN, and only its
// first kQuotedBytes bytes, with "..." after them, when it is longer.
std::string QuotedText(std::string_view text) {
  constexpr size_t kQuotedBytes = 40;
  std::string out = "\"";
  for (const char c : text.substr(0, kQuotedBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      hex::AppendByte(out, byte);
    } else {
      out += c == '"' ? "\"\"" : std::string(1, c);
    }
  }
  out += '"';
  if (text.size() > kQuotedBytes) {
    out += "...";
  }
  return out;
}

// An error that ends the run whatever Try surrounds it.
struct RunError {
  int line;
  std::string message;
};

// How a statement ended: normally, leaving its loop or procedure, or
// raising (the exception in Machine::pending_) on its way to a Try of the
// same procedure. (Each Continue... stands as far after its Exit... as
// ContinueOf says.) A raise inside an expression, and one that leaves a
// procedure, travels as a C++ exception instead.
enum class Flow {
  Next,
  ExitFor,
  ExitWhile,
  ExitDo,
  ContinueFor,
  ContinueWhile,
  ContinueDo,
  Return,
  Raise
};

// The flow that goes on to the next pass of the loop that exit leaves.
constexpr Flow ContinueOf(Flow exit) {
  return static_cast<Flow>(static_cast<int>(exit) + 3);
}

double DoubleMath(Op op, double a, double b) {
  switch (ArithmeticOf(op)) {
    case ArithmeticOp::Add:
      return a + b;
    case ArithmeticOp::Subtract:
      return a - b;
    case ArithmeticOp::Multiply:
      return a * b;
    case ArithmeticOp::Divide:
      return a / b;
    case ArithmeticOp::Power:
      return Power(a, b);
    // Integers alone: the checker gives them no DoubleMath.
    case ArithmeticOp::IntegerDivide:
    case ArithmeticOp::Modulo:
      break;
  }
  throw std::logic_error("no Double arithmetic for this operator");
}

// The comparison's truth given the sign of left against right.
bool Holds(Op op, int sign) {
  switch (ComparisonOf(op)) {
    case ComparisonOp::Equal:
      return sign == 0;
    case ComparisonOp::NotEqual:
      return sign != 0;
    case ComparisonOp::Less:
      return sign < 0;
    case ComparisonOp::Greater:
      return sign > 0;
    case ComparisonOp::LessEqual:
      return sign <= 0;
    case ComparisonOp::GreaterEqual:
      return sign >= 0;
  }
  throw std::logic_error("a comparison of an operator that is none");
}

bool CompareDoubles(Op op, double a, double b) {
  // Spelled out so that NaN is unequal to everything and unordered. Is
  // compares no numbers: the checker gives it no CompareNumbers.
  switch (ComparisonOf(op)) {
    case ComparisonOp::Equal:
      return a == b;
    case ComparisonOp::NotEqual:
      return a != b;
    case ComparisonOp::Less:
      return a < b;
    case ComparisonOp::Greater:
      return a > b;
    case ComparisonOp::LessEqual:
      return a <= b;
    case ComparisonOp::GreaterEqual:
      return a >= b;
  }
  throw std::logic_error("a comparison of an operator that is none");
}

// And, Or or Xor on the bits of a and b.
uint32_t BitwiseOf(Op op, uint32_t a, uint32_t b) {
  switch (LogicalOf(op)) {
    case LogicalOp::And:
      return a & b;
    case LogicalOp::Or:
      return a | b;
    case LogicalOp::Xor:
      return a ^ b;
  }
  throw std::logic_error("no logical operation for this operator");
}

}  // namespace

struct Machine {
  // Only a reference to the host is kept, so the host must outlive the Machine.
  Machine(standin::Host& host, OutputSink sink, RunOptions options)
      : host_(host), sink_(std::move(sink)), options_(options) {}

  Outcome Run(const Program& program, const std::vector<Stmt>& statements) {
    program_ = &program;
    flowCall_ = nullptr;
    raisedFlow_ = false;
    base_ = 0;
    frame_ = stack_.data();
    calls_ = 0;
    stackBase_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    Outcome outcome;
    try {
      while (stack_.size() < program.slots.size()) {
        Push(Default(program.slots[stack_.size()]));
      }
      host_.TakeRaised();   // nothing from before counts
      references_.clear();  // of calls a run error ended
      standin::Host::TakeOutOfMemory();
      if (Statements(statements) == Flow::Raise) {
        throw Raised(std::move(pending_));
      }
      // A request that came during the last statement, which no later
      // poll saw: the run was interrupted all the same.
      StopIfInterrupted();
    } catch (const Raised& r) {
      outcome = {true, r.className, r.line, r.column, r.detail, {}};
    } catch (const RunError& e) {
      outcome.line = e.line;
      outcome.error = e.message;
    } catch (const Interrupted&) {
      outcome.line = line_;
      outcome.error = kInterruptedError;
    } catch (const OutOfMemory&) {
      outcome.line = line_;
      outcome.error = "out of memory";
    } catch (const std::bad_alloc&) {
      outcome.line = line_;
      outcome.error = "out of memory";
    } catch (const std::length_error&) {
      outcome.line = line_;
      outcome.error = "out of memory";
    }
    base_ = 0;
    frame_ = stack_.data();
    if (!unfinished_.empty()) {
      sink_.printed(unfinished_);
      unfinished_.clear();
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
        Stopped();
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

  // A slot of the frame in reach. (A reference stays valid only until the
  // next call, which may move the stack.)
  // (A procedure names a top-level variable by kTopSlot + its slot.)
  Value& Slot(int slot) {
    if (slot >= kTopSlot) [[unlikely]] {
      return stack_[static_cast<size_t>(slot - kTopSlot)];
    }
    return frame_[slot];
  }

  // A value onto the stack, which may move it.
  void Push(Value v) {
    stack_.push_back(std::move(v));
    frame_ = stack_.data() + base_;
  }

  Flow Statement(const Stmt& s) {
    switch (s.kind) {
      case StmtKind::Dim:
        return Dim(s);
      case StmtKind::Redim:
        Redim(s);
        return Flow::Next;
      case StmtKind::Assign:
        Assign(s);
        return RaisedAsFlow();
      case StmtKind::Print:
        Print(s);
        return RaisedAsFlow();
      case StmtKind::Call:
        if (s.call->action == Action::Procedure) {
          return CallStatement(*s.call);
        }
        flowCall_ = s.call.get();
        Evaluate(*s.call);
        flowCall_ = nullptr;
        return RaisedAsFlow();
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
      case StmtKind::ForEach:
        return ForEach(s);
      case StmtKind::While:
        return While(s);
      case StmtKind::Exit:
      case StmtKind::Continue: {
        Flow exit = Flow::ExitFor;
        switch (s.exit) {
          case ExitKind::For:
            break;
          case ExitKind::While:
            exit = Flow::ExitWhile;
            break;
          case ExitKind::Do:
            exit = Flow::ExitDo;
            break;
        }
        return s.kind == StmtKind::Exit ? exit : ContinueOf(exit);
      }
      case StmtKind::Select:
        return Select(s);
      case StmtKind::Raise:
        return Raise(s);
      case StmtKind::Return:
        // Set after any call in the value: then it is this call's result.
        if (s.result && s.type.kind == TypeKind::Integer) {
          const int32_t v = IntegerOf(*s.result);
          result_ = v;
        } else if (s.result) {
          result_ = ValueFor(*s.result, s.type);
        }
        returned_ = s.result != nullptr;
        return Flow::Return;
    }
    return Flow::Next;
  }

  // Flow::Raise when the statement's own call raised (then in pending_).
  Flow RaisedAsFlow() {
    if (raisedFlow_) [[unlikely]] {
      raisedFlow_ = false;
      return Flow::Raise;
    }
    return Flow::Next;
  }

  [[gnu::noinline]] void Print(const Stmt& s) {
    flowCall_ = s.printed.get();
    const Value v = Evaluate(*s.printed);
    flowCall_ = nullptr;
    if (raisedFlow_) {
      return;
    }
    if (s.printed->type.kind == TypeKind::Variant && !HasText(v)) {
      Mismatch(*s.printed, "cannot print " + Described(TypeOf(v)) +
                               ", which a Variant holds");
    }
    PrintLine(v);
  }

  // A line of output: what StdOut.Write left pending, then v's text.
  void PrintLine(const Value& v) {
    const auto* text = std::get_if<Str>(&v);
    if (!unfinished_.empty()) {
      unfinished_ += Text(v);
      sink_.printed(unfinished_);
      unfinished_.clear();
    } else if (text != nullptr) {
      sink_.printed(text->View());
    } else {
      sink_.printed(Text(v));
    }
  }

  // ---- Standard input and output ----

  // Input, Input(prompt), StdIn.ReadLine: the next line without its end
  // (LF or CR LF); "" at the end of the input.
  [[gnu::noinline]] Value ReadLine(const Expr& e) {
    if (!e.arguments.empty()) {
      Write(Evaluate(*e.arguments.front()));
    }
    if (sink_.written) {
      // Whatever was written shows before the program waits for a line.
      sink_.written({});
    }
    std::istream* in = options_.input;
    std::string line;
    if (in == nullptr || !std::getline(*in, line)) {
      return Str();
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    return Str(std::move(line));
  }

  // Array(x, y, ...): each argument, of the element type already.
  [[gnu::noinline]] Value MakeArray(const Expr& e) {
    ArrayRef a = NewArray(e.type.Element(), 1);
    for (const ExprPtr& x : e.arguments) {
      InsertAt(*a, Size(*a), Evaluate(*x));
    }
    a->last[0] = static_cast<int32_t>(Size(*a)) - 1;
    return a;
  }

  // StdOut.Write(x), StdOut.WriteLine(x): a Variant's value must have text,
  // as for Print.
  [[gnu::noinline]] Value WriteOut(const Expr& e) {
    const Expr& x = *e.arguments.front();
    const Value v = Evaluate(x);
    if (x.type.kind == TypeKind::Variant && !HasText(v)) {
      Mismatch(x, "cannot write " + Described(TypeOf(v)) +
                      ", which a Variant holds");
    }
    if (e.action == Action::WriteText) {
      Write(v);
    } else {
      PrintLine(v);
    }
    return ObjectRef{};
  }

  bool AtEndOfInput() const {
    std::istream* in = options_.input;
    return in == nullptr || in->peek() == std::char_traits<char>::eof();
  }

  // StdOut.Write: the text without a line end.
  void Write(const Value& v) {
    const std::string text = Text(v);
    if (sink_.written) {
      sink_.written(text);
    } else {
      unfinished_ += text;
    }
  }

  [[gnu::noinline]] Flow Select(const Stmt& s) {
    Value subject = Evaluate(*s.subject);
    // The subject is evaluated once and kept in a slot of the frame. It is computed before Slot is
    // called, since a call within it may move the stack.
    Slot(s.slot) = std::move(subject);
    for (const Clause& c : s.clauses) {
      bool taken = c.values.empty();  // Case Else
      for (const ExprPtr& v : c.values) {
        if (taken) {
          break;
        }
        // Each entry is a whole Boolean test run by Truth, not a value to compare here. Once one
        // holds, the later tests of that and all following clauses are not evaluated.
        taken = Truth(*v);
      }
      if (taken) {
        return Statements(c.body);
      }
    }
    return Flow::Next;
  }

  // Raise x: the exception in pending_, to travel as Flow::Raise.
  [[gnu::noinline]] Flow Raise(const Stmt& s) {
    Value v = Evaluate(*s.raised);
    ObjectRef& object = std::get<ObjectRef>(v);
    if (object.handle() == nullptr) {
      RaiseNil(*s.raised);
    }
    pending_ = Raised{
        host_.ClassOf(object.handle()), std::move(object), s.line, 0, {}};
    return Flow::Raise;
  }

  [[gnu::noinline]] Flow Dim(const Stmt& s) {
    if (s.array && !s.initial) {
      std::array<int32_t, 2> last = {-1, -1};
      for (size_t i = 0; i < s.bounds.size(); ++i) {
        last[i] = LastIndex(*s.bounds[i]);
      }
      ArrayRef a = NewArray(s.type.Element(), s.type.rank);
      Resize(*a, last);
      Slot(s.slot) = std::move(a);
      return Flow::Next;
    }
    // The value first: a call in it may move the stack Slot points into.
    flowCall_ = s.initial.get();
    Value v =
        s.initial ? Converted(Evaluate(*s.initial), s.type) : Default(s.type);
    flowCall_ = nullptr;
    if (raisedFlow_) {
      return RaisedAsFlow();
    }
    Slot(s.slot) = std::move(v);
    return Flow::Next;
  }

  // A last index for Dim or Redim: -1 (empty) or more.
  int32_t LastIndex(const Expr& e) {
    const int32_t n = IntegerOf(e);
    // Refusing less than -1 keeps the row and column counts in Resize at 0 or more.
    if (n < -1) {
      RaiseOwn(kInvalidArgumentException, e.column,
               "an array's last index is -1 (empty) or more, not " +
                   std::to_string(n));
    }
    return n;
  }

  // Gives a the last indices last, keeping the elements within both, new
  // ones their type's default.
  static void Resize(Array& a, std::array<int32_t, 2> last) {
    if (a.rank == 1) {
      last[1] = 0;
    }
    const int64_t rows = int64_t{last[0]} + 1;
    const int64_t columns = int64_t{last[1]} + 1;
    if (rows * columns > kMaxElements) {
      throw OutOfMemory{};
    }
    ResizeElements(a, static_cast<size_t>(rows), static_cast<size_t>(columns));
    if (a.rank == 1) {
      a.last[0] = last[0];
    } else {
      a.last = last;
    }
  }

  [[gnu::noinline]] void Redim(const Stmt& s) {
    // A reference of its own keeps the array alive while the bounds are evaluated, as a call in
    // them could give the variable another array. The same Array is resized in place, so every
    // variable holding it sees the new size.
    const ArrayRef a = std::get<ArrayRef>(Slot(s.target->slot));
    std::array<int32_t, 2> last = {-1, -1};
    for (size_t i = 0; i < s.bounds.size(); ++i) {
      last[i] = LastIndex(*s.bounds[i]);
    }
    Resize(*a, last);
  }

  [[noreturn]] void OutOfBounds(const Expr& at, const std::string& what) {
    RaiseOwn(kOutOfBoundsException, at.column, what);
  }

  // The array a variable of the frame in reach holds.
  Array& ArrayIn(int slot) { return *std::get<ArrayRef>(Slot(slot)); }

  // Where the element of a at indices lies among its elements, or
  // OutOfBoundsException.
  size_t Position(const Array& a, const std::array<int32_t, 2>& index,
                  const Expr& at) {
    // One unsigned comparison: a negative index is beyond any size. (A
    // last index is at most kMaxElements - 1, so last + 1 does not wrap.)
    const auto rows = static_cast<uint32_t>(a.last[0] + 1);
    if (a.rank == 1 && static_cast<uint32_t>(index[0]) < rows) {
      return static_cast<size_t>(index[0]);
    }
    const auto columns = static_cast<uint32_t>(a.last[1] + 1);
    if (a.rank == 2 && static_cast<uint32_t>(index[0]) < rows &&
        static_cast<uint32_t>(index[1]) < columns) {
      return size_t{static_cast<uint32_t>(index[0])} * columns +
             static_cast<uint32_t>(index[1]);
    }
    return CheckedPosition(a, index, at);
  }

  [[gnu::noinline]] size_t CheckedPosition(const Array& a,
                                           const std::array<int32_t, 2>& index,
                                           const Expr& at) {
    for (int d = 0; d < a.rank; ++d) {
      const int32_t i = index[static_cast<size_t>(d)];
      const int32_t last = a.last[static_cast<size_t>(d)];
      if (i < 0 || i > last) {
        std::string what = "index " + std::to_string(i);
        if (a.rank == 2) {
          what += " of dimension " + std::to_string(d + 1);
        }
        what += last < 0 ? " of an empty array"
                         : " is outside 0 to " + std::to_string(last);
        if (at.kind == ExprKind::Call) {
          what += " ('" + at.text + "')";
        }
        OutOfBounds(at, what);
      }
    }
    const size_t columns = a.rank == 1 ? 1 : static_cast<size_t>(a.last[1]) + 1;
    const size_t row = static_cast<size_t>(index[0]);
    const size_t column = a.rank == 1 ? 0 : static_cast<size_t>(index[1]);
    return row * columns + column;
  }

  // (Built in a register, not stored and read back: a narrow store then a
  // wide load of the same bytes stalls.)
  std::array<int32_t, 2> Indices(const Expr& e) {
    if (e.arguments.size() == 1) {
      return {Operand(*e.arguments[0]), 0};
    }
    const int32_t i = Operand(*e.arguments[0]);
    return {i, Operand(*e.arguments[1])};
  }

  void Assign(const Stmt& s) {
    const Expr& target = *s.target;
    if (target.action == Action::DictionaryMember) {
      return DictionaryStore(s);
    }
    if (target.action == Action::Element) {
      // The indices once; the element read (for op=) and written at them.
      // The array is taken from its variable after each evaluation, which
      // a call may move the stack under (never the variable's array).
      const std::array<int32_t, 2> index = Indices(target);
      if (s.compound) {
        const Array& a = ArrayIn(target.slot);
        held_ = ElementAt(a, Position(a, index, target));
      }
      if (s.type.kind == TypeKind::Integer) {
        const int32_t v = Operand(*s.value);
        Array& a = ArrayIn(target.slot);
        if (auto* items = std::get_if<std::vector<int32_t>>(&a.items)) {
          (*items)[Position(a, index, target)] = v;
          return;
        }
        StoreAt(a, Position(a, index, target), v);
        return;
      }
      if (s.type.kind == TypeKind::Boolean) {
        const bool v = Truth(*s.value);
        Array& a = ArrayIn(target.slot);
        if (auto* items = std::get_if<std::vector<uint8_t>>(&a.items)) {
          (*items)[Position(a, index, target)] = v ? 1 : 0;
          return;
        }
        StoreAt(a, Position(a, index, target), v);
        return;
      }
      Value v = Converted(Evaluate(*s.value), s.type);
      held_ = Value{};  // holds no String's bytes longer than needed
      Array& a = ArrayIn(target.slot);
      StoreAt(a, Position(a, index, target), std::move(v));
      return;
    }
    if (s.appends) {
      // s = s & t, s &= t: t onto s's own bytes; a String literal's bytes
      // as they stand in the tree, with no String made and dropped.
      const Expr& right = *s.value->right;
      if (right.action == Action::None && right.kind == ExprKind::String) {
        std::get<Str>(Slot(s.slot)).Append(right.text);
        return;
      }
      const Value more = Evaluate(right);
      Str& text = std::get<Str>(Slot(s.slot));
      if (s.value->action == Action::Join) {
        AppendText(text, more);
      } else {
        text.Append(std::get<Str>(more).View());
      }
      return;
    }
    if (s.compound) {
      held_ = Slot(s.slot);
    }
    // A raise of the value's own call goes on as the statement's flow,
    // the variable untouched.
    flowCall_ = s.value.get();
    if (s.type.kind == TypeKind::Integer) {
      const int32_t v = Operand(*s.value);
      flowCall_ = nullptr;
      if (!raisedFlow_) {
        Slot(s.slot) = v;
      }
      return;
    }
    Value v = Converted(Evaluate(*s.value), s.type);
    flowCall_ = nullptr;
    if (s.compound) {
      held_ = Value{};
    }
    if (!raisedFlow_) {
      Slot(s.slot) = std::move(v);
    }
  }

  // d.Value(key) = value: the Dictionary and the key once, then (for op=)
  // the value held, then the value.
  [[gnu::noinline]] void DictionaryStore(const Stmt& s) {
    const Expr& target = *s.target;
    if (s.inPlace) {
      return StoreInPlace(s);
    }
    std::array<Value, 3> args;
    args[0] = Evaluate(*target.arguments[0]);
    if (!std::get<DictionaryRef>(args[0])) {
      RaiseNil(*target.arguments[0]);
    }
    args[1] = Evaluate(*target.arguments[1]);
    if (s.compound) {
      held_ = RunBuiltin(&DictionaryValue, std::span(args.data(), 2), target);
    }
    args[2] = Evaluate(*s.value);
    held_ = Value{};
    RunBuiltin(target.callable->builtin, args, target);
  }

  // d.Value(k) = v where v calls no procedure: d and k cannot change while
  // v is evaluated (and nothing grows the stack their slots lie in), so
  // they are read where they stand, before and after it.
  void StoreInPlace(const Stmt& s) {
    const Expr& dictionary = *s.target->arguments[0];
    const Expr& key = *s.target->arguments[1];
    if (!std::get<DictionaryRef>(Slot(dictionary.slot))) {
      RaiseNil(dictionary);
    }
    try {
      if (s.compound) {
        held_ = ValueOfKey(*std::get<DictionaryRef>(Slot(dictionary.slot)),
                           Slot(key.slot));
      }
      Value v = Evaluate(*s.value);
      held_ = Value{};
      StoreKey(*std::get<DictionaryRef>(Slot(dictionary.slot)), Slot(key.slot),
               std::move(v));
    } catch (const Refusal& r) {
      RaiseOwn(r.exception, s.target->arguments[r.argument]->column, r.detail);
    }
  }

  // The Finally runs however the rest ends: normally, leaving by Exit or
  // Return, or raising (then the exception goes on after it, unless the
  // Finally raises one of its own). A Return's result is kept while the
  // Finally calls what it calls.
  [[gnu::noinline]] Flow Try(const Stmt& s) {
    if (!s.hasFinally) {
      return TryCatch(s);
    }
    Flow flow = Flow::Next;
    try {
      flow = TryCatch(s);
    } catch (Raised& r) {  // raised in a Catch's expression
      pending_ = std::move(r);
      flow = Flow::Raise;
    }
    Raised held;
    if (flow == Flow::Raise) {
      held = std::move(pending_);
    }
    Value result = std::move(result_);
    const bool returned = returned_;
    if (Statements(s.finally) == Flow::Raise) {
      return Flow::Raise;  // the check lets nothing else leave it
    }
    result_ = std::move(result);
    returned_ = returned;
    if (flow == Flow::Raise) {
      pending_ = std::move(held);
    }
    return flow;
  }

  // A raise in the body, as a flow or a C++ exception, is taken by the
  // first clause of its class (RuntimeException: any); one that none takes
  // goes on as a flow.
  Flow TryCatch(const Stmt& s) {
    try {
      const Flow flow = Statements(s.body);
      if (flow != Flow::Raise) {
        return flow;
      }
    } catch (Raised& r) {
      pending_ = std::move(r);
      flowCall_ = nullptr;  // a statement the raise left
    }
    const Clause* taker = nullptr;
    for (const Clause& c : s.clauses) {
      if (c.cls == nullptr || SameName(c.cls->name, pending_.className) ||
          SameName(c.cls->name, kRuntimeException)) {
        taker = &c;
        break;
      }
    }
    if (taker == nullptr) {
      return Flow::Raise;
    }
    if (!pending_.detail.empty()) {
      RememberMessage(pending_.object, pending_.detail);
    }
    ObjectRef object = std::move(pending_.object);
    if (taker->slot >= 0) {
      Slot(taker->slot) = std::move(object);
    }
    return Statements(taker->body);
  }

  // The text of a runner's own exception that a Catch took, for its
  // Message: kept with a reference to the object, so that no other object
  // can have its address meanwhile; those only this table still holds go
  // as it grows.
  void RememberMessage(const ObjectRef& object, const std::string& text) {
    if (messages_.size() >= messagesKept_) {
      std::erase_if(messages_, [](const auto& m) {
        return static_cast<const standin::ObjectHeader*>(m.first.handle())
                   ->references == 1;
      });
      messagesKept_ = std::max<size_t>(16, messages_.size() * 2);
    }
    messages_.emplace_back(object, Str(text));
  }

  Value MessageOf(const Expr& e) {
    const Value v = Evaluate(*e.left);
    void* object = std::get<ObjectRef>(v).handle();
    if (object == nullptr) {
      RaiseNil(*e.left);
    }
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
      if (it->first.handle() == object) {
        return it->second;
      }
    }
    return Str();
  }

  // What a loop does after its body: go on, or leave with flow. An
  // interruption stops even a loop whose body is empty.
  bool Leaves(Flow flow, Flow mine, Flow& out) const {
    if (flow == Flow::Next || flow == ContinueOf(mine)) {
      if (PendingInterrupt() != 0) {
        Stopped();
      }
      return false;
    }
    out = flow == mine ? Flow::Next : flow;
    return true;
  }

  // The run stops at the statement in hand, which an interrupt request
  // cut short.
  [[noreturn]] void Stopped() const {
    throw RunError{line_, std::string(kInterruptedError)};
  }

  [[noreturn]] void RaiseOwn(const char* cls, int column, std::string detail) {
    throw Raised{cls, ObjectRef::Adopt(host_.NewInstance(cls)), line_, column,
                 std::move(detail)};
  }

  // The counter runs from the start to the bound, both evaluated once; it
  // ends when the next value would pass the bound or leave the Integer
  // range.
  Flow IntegerFor(const Stmt& s) {
    const int32_t start = IntegerOf(*s.start);
    const int32_t bound = IntegerOf(*s.limit);
    int32_t step = s.step ? IntegerOf(*s.step) : 1;
    if (step == 0) {
      RaiseOwn(kInvalidArgumentException, s.step->column,
               "a For loop with Step 0 never ends");
    }
    if (s.down) {
      step = DownStep(s, step);
    }
    Slot(s.slot) = start;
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

  // A DownTo loop's step: Step says how far each pass goes down.
  template <typename T>
  T DownStep(const Stmt& s, T step) {
    if (step < 0) {
      RaiseOwn(kInvalidArgumentException, s.step->column,
               "a DownTo loop's Step is how far each pass goes down, a "
               "positive number, not " +
                   Text(Value(step)));
    }
    return -step;
  }

  Flow DoubleFor(const Stmt& s) {
    const double start = AsDouble(Evaluate(*s.start));
    const double bound = AsDouble(Evaluate(*s.limit));
    double step = s.step ? AsDouble(Evaluate(*s.step)) : 1.0;
    if (step == 0 || std::isnan(step)) {
      RaiseOwn(kInvalidArgumentException, s.step->column,
               "a For loop with Step 0 never ends");
    }
    if (s.down) {
      step = DownStep(s, step);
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

  // Each element in order; an element appended or removed by the body
  // counts from the next pass.
  [[gnu::noinline]] Flow ForEach(const Stmt& s) {
    const ArrayRef a = std::get<ArrayRef>(Evaluate(*s.collection));
    const bool variants = a->element.kind == TypeKind::Variant &&
                          s.type.kind != TypeKind::Variant;
    for (size_t i = 0; i < Size(*a); ++i) {
      if (variants) {
        Value v = FromVariant(ElementAt(*a, i), s.type, *s.collection);
        Slot(s.slot) = std::move(v);
      } else {
        Slot(s.slot) = Converted(ElementAt(*a, i), s.type);
      }
      Flow out = Flow::Next;
      if (Leaves(Statements(s.body), Flow::ExitFor, out)) {
        return out;
      }
    }
    return Flow::Next;
  }

  Flow While(const Stmt& s) {
    // Do and While loops share this code; the recorded exit kind tells which Exit statement ends
    // this one.
    const Flow mine = s.exit == ExitKind::Do ? Flow::ExitDo : Flow::ExitWhile;
    for (;;) {
      if (s.test == LoopTest::WhileBefore && !Truth(*s.condition)) {
        return Flow::Next;
      }
      if (s.test == LoopTest::UntilBefore && Truth(*s.condition)) {
        return Flow::Next;
      }
      Flow out = Flow::Next;
      if (Leaves(Statements(s.body), mine, out)) {
        return out;
      }
      if (s.test == LoopTest::WhileAfter && !Truth(*s.condition)) {
        return Flow::Next;
      }
      if (s.test == LoopTest::UntilAfter && Truth(*s.condition)) {
        return Flow::Next;
      }
    }
  }

  // ---- Calls ----

  [[noreturn]] void RaiseNil(const Expr& target) {
    // Only the wording depends on the target, which is named where it has a name; the class and
    // the column's source are the same in each case.
    if (target.kind == ExprKind::Name || target.kind == ExprKind::Held) {
      RaiseOwn(kNilObjectException, target.column,
               "'" + target.text + "' is Nil");
    }
    if (target.action == Action::Element) {
      RaiseOwn(kNilObjectException, target.column,
               "'" + target.text + target.written + "' is Nil");
    }
    RaiseOwn(kNilObjectException, target.column, "the object is Nil");
  }

  Raw ToRaw(const Value& v) {
    Raw r;
    if (const auto* i = std::get_if<int32_t>(&v)) {
      r.integer = *i;
    } else if (const auto* d = std::get_if<double>(&v)) {
      r.real = *d;
    } else if (const auto* s = std::get_if<Str>(&v)) {
      r.handle = host_.MakeString(s->View());
    } else if (const auto* o = std::get_if<ObjectRef>(&v)) {
      r.handle = o->handle();  // the argument holds it through the call
    }
    return r;
  }

  // The result of a handler of type t, which crossed as kind (CKindOf t),
  // after its call: none for Void, a String read into the runner's own
  // bytes, an object held by a reference of the runner's; then whatever
  // else the plug-in made during the call ends.
  Value FromRaw(const Raw& r, const Type& t, standin::CKind kind) {
    switch (kind) {
      case standin::CKind::None:
        host_.Settle(nullptr);
        return ObjectRef{};
      case standin::CKind::Integer:
        host_.Settle(nullptr);
        return r.integer;
      case standin::CKind::Double:
        host_.Settle(nullptr);
        return r.real;
      case standin::CKind::Handle:
        if (t.kind == TypeKind::String) {
          Str text = r.handle == nullptr ? Str() : Str(host_.Read(r.handle));
          host_.Settle(nullptr);
          return text;
        }
        // (Settled for a Nil result too: what the handler made ends.)
        if (!host_.Settle(r.handle) && r.handle != nullptr) {
          host_.RetainObject(r.handle);  // self or an argument given back
        }
        return ObjectRef::Adopt(r.handle);
    }
    throw std::logic_error("a handler's result of a type none has");
  }

  // A raise during the last handler call becomes the program's exception,
  // at the call's column, saying which call raised it (and for a text
  // constructor, the text); when a handler raised more than once, its
  // first raise counts. What the handler made ends but for the exception.
  // A service that could not allocate for the handler ends the run as out
  // of memory, whatever the handler made of it. args are the call's, as
  // passed.
  void ThrowRaised(const Expr& at, const Value* self,
                   std::span<const Value> args) {
    const bool starved = standin::Host::TakeOutOfMemory();
    std::vector<standin::Raise> raises = host_.TakeRaised();
    if (raises.empty() && !starved) {
      return;
    }
    host_.ClearEvents();  // the raise's record, which nothing here reads
    host_.Settle(nullptr);
    for (size_t i = starved ? 0 : 1; i < raises.size(); ++i) {
      if (raises[i].held) {
        host_.ReleaseObject(raises[i].object);
      }
    }
    if (starved) {
      throw OutOfMemory{};
    }
    const standin::Raise& first = raises.front();
    ObjectRef object;
    if (first.held) {
      object = ObjectRef::Adopt(first.object);
    }
    if (&at == flowCall_) {
      // The statement's own call: the raise goes on as its flow.
      flowCall_ = nullptr;
      pending_ = Raised{first.className, std::move(object), line_, at.column,
                        RaisedBy(at, self, args)};
      raisedFlow_ = true;
      return;
    }
    throw Raised{first.className, std::move(object), line_, at.column,
                 RaisedBy(at, self, args)};
  }

  // The call at, as the message of an exception it raised names it.
  std::string RaisedBy(const Expr& at, const Value* self,
                       std::span<const Value> args) const {
    if (at.action == Action::Construct) {
      for (const Value& a : args) {
        if (const auto* text = std::get_if<Str>(&a)) {
          return "New " + at.cls->name + " refused the text " +
                 QuotedText(text->View());
        }
      }
      return at.callable != nullptr
                 ? "raised by New " + at.callable->declaration
                 : "raised by the class constructor of " + at.cls->name;
    }
    if (at.action == Action::Global) {
      return "raised by " + at.callable->declaration;
    }
    const std::string owner =
        self != nullptr
            ? host_.ClassOf(std::get<ObjectRef>(*self).handle()) + "."
            : std::string();
    if (at.action == Action::Property) {
      return "raised by the property " + owner + at.property->name;
    }
    if (at.kind == ExprKind::Binary || at.kind == ExprKind::Unary) {
      return "raised by '" + std::string(InfoOf(at.op).text) + "', " + owner +
             at.callable->declaration;
    }
    return "raised by " + owner + at.callable->declaration;
  }

  // The host strings made for a call's String arguments, let go of after
  // it whatever happens.
  struct MadeStrings {
    standin::Host& host;
    std::array<void*, standin::kMaxArguments> strings{};
    size_t count = 0;
    explicit MadeStrings(standin::Host& h) : host(h) {}
    MadeStrings(const MadeStrings&) = delete;
    MadeStrings& operator=(const MadeStrings&) = delete;
    ~MadeStrings() {
      for (size_t i = 0; i < count; ++i) {
        host.ReleaseString(strings[i]);
      }
    }
  };

  // Calls a handler; self (if any) first, then the arguments, each passed
  // as the declared parameter's type. A raise discards the result.
  // (The checker lets no row through with more than kMaxArguments.)
  // at is the call's expression, for the message of what it raises.
  Value Call(Handler f, const Type& result, const Type* self,
             const std::vector<Type>& parameters, const Value* selfValue,
             std::span<Value> args, const Expr& at) {
    std::array<standin::CKind, standin::kMaxArguments> kinds{};
    std::array<Raw, standin::kMaxArguments> raws;
    MadeStrings made(host_);
    size_t n = 0;
    if (self != nullptr) {
      kinds[n] = CKindOf(*self);
      raws[n++] = ToRaw(*selfValue);
    }
    for (size_t i = 0; i < args.size() && n < raws.size(); ++i) {
      kinds[n] = CKindOf(parameters[i]);
      args[i] = Converted(std::move(args[i]), parameters[i]);
      raws[n] = ToRaw(args[i]);
      if (parameters[i].kind == TypeKind::String) {
        made.strings[made.count++] = raws[n].handle;
      }
      ++n;
    }
    const standin::CKind kind = CKindOf(result);
    const Raw r = standin::CallHandler(f, kind, kinds.data(), raws.data(), n);
    ThrowRaised(at, selfValue, args);
    if (raisedFlow_) {
      return Default(result);  // dropped: the statement raises
    }
    return FromRaw(r, result, kind);
  }

  // A method row on self: NilObjectException when self is Nil. at is the
  // call, target the expression of self.
  Value CallMethod(const Callable& c, const Value& self, const Expr& target,
                   std::span<Value> args, const Expr& at) {
    if (std::get<ObjectRef>(self).handle() == nullptr) {
      RaiseNil(target);
    }
    static const Type kSelf = Type::Class("self");
    return Call(c.function, c.result, &kSelf, c.parameters, &self, args, at);
  }

  Value CallGlobal(const Expr& e) {
    std::vector<Value> args = Arguments(e);
    return Call(e.callable->function, e.callable->result, nullptr,
                e.callable->parameters, nullptr, args, e);
  }

  // Evaluates from left to right, which fixes the order in which effects in the arguments happen.
  std::vector<Value> Arguments(const Expr& e) {
    std::vector<Value> out;
    out.reserve(e.arguments.size());
    for (const ExprPtr& a : e.arguments) {
      out.push_back(Evaluate(*a));
    }
    return out;
  }

  Value CallProcedure(const Expr& e) {
    const Procedure& p = Invoke(e);
    if (returned_) {
      // Cleared as soon as the result is taken, so that no later call mistakes it for its own.
      returned_ = false;
      return std::move(result_);
    }
    // A function that ended without giving a value returns its type's default; a procedure that
    // gives none yields Nil as a placeholder.
    return p.function ? Default(p.signature.result) : Value{ObjectRef{}};
  }

  // StackOverflowException at the call e, which a Catch may take; the
  // stack the raise unwinds is the run's again.
  [[noreturn, gnu::noinline]] void TooDeep(const Expr& e, const Procedure& p,
                                           bool calls) {
    if (calls) {
      RaiseOwn(kStackOverflowException, e.column,
               "calls nested deeper than " + std::to_string(kMaxCalls) +
                   " (at '" + p.name + "'): a recursion without end?");
    }
    RaiseOwn(kStackOverflowException, e.column,
             "calls and expressions nested too deeply for the runner's "
             "stack (at '" +
                 p.name + "')");
  }

  // Runs the procedure e calls; its result, when a Return gave one, is
  // then in result_ (and returned_ set).
  // A procedure called alone: a raise that leaves it goes on as a flow,
  // and a result is dropped at once.
  [[gnu::noinline]] Flow CallStatement(const Expr& e) {
    Flow flow = Flow::Next;
    Invoke(e, &flow);
    if (returned_) {
      returned_ = false;
      result_ = Value{};
    }
    return flow;
  }

  // (With raising, a raise that leaves the procedure is left in pending_
  // and *raising set to Flow::Raise, instead of thrown.)
  const Procedure& Invoke(const Expr& e, Flow* raising = nullptr) {
    const Procedure& p =
        *program_->procedures[static_cast<size_t>(e.callable->procedure)];
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const uintptr_t used =
        here < stackBase_ ? stackBase_ - here : here - stackBase_;
    if (calls_ >= kMaxCalls || used > options_.stackBudget) {
      TooDeep(e, p, calls_ >= kMaxCalls);
    }
    // The frame goes on the stack above the caller's: the arguments (each
    // evaluated in the caller's frame), then the procedure's own variables.
    struct Restore {
      Machine& m;
      size_t base;
      size_t outerBase;
      int line;
      Restore(Machine& machine, size_t frameBase)
          : m(machine),
            base(frameBase),
            outerBase(machine.base_),
            line(machine.line_) {}
      Restore(const Restore&) = delete;
      Restore& operator=(const Restore&) = delete;
      ~Restore() {
        m.stack_.erase(m.stack_.begin() + static_cast<ptrdiff_t>(base),
                       m.stack_.end());
        m.base_ = outerBase;
        m.frame_ = m.stack_.data() + outerBase;
        m.line_ = line;
      }
    } restore(*this, stack_.size());
    const size_t references = references_.size();
    size_t passed = e.arguments.size();
    if (p.extended) {
      passed = PassExtended(e, p);
    } else {
      for (size_t i = 0; i < e.arguments.size(); ++i) {
        if (p.slots[i].kind == TypeKind::Integer) {
          const int32_t v = IntegerOf(*e.arguments[i]);
          Push(v);
        } else {
          Value v = ValueFor(*e.arguments[i], p.slots[i]);
          Push(std::move(v));
        }
      }
    }
    for (size_t i = passed; i < p.slots.size(); ++i) {
      Push(Default(p.slots[i]));
    }
    base_ = restore.base;
    frame_ = stack_.data() + base_;
    if (p.extended) {
      // The parameters left out: their default values, in the callee.
      for (size_t i = passed; i < p.parameters.size(); ++i) {
        if (const Expr* d = p.defaults[i].get()) {
          Value v = ValueFor(*d, p.slots[i]);
          Slot(static_cast<int>(i)) = std::move(v);
        }
      }
    }
    ++calls_;
    struct Count {
      int& calls;
      explicit Count(int& c) : calls(c) {}
      Count(const Count&) = delete;
      Count& operator=(const Count&) = delete;
      ~Count() { --calls; }
    } count(calls_);
    returned_ = false;
    // A raise that leaves the procedure goes on as a C++ exception (its
    // caller may be inside an expression), or as a flow for a caller that
    // takes one.
    const Flow flow = references_.size() > references
                          ? RunWithReferences(p, references)
                          : Statements(p.body);
    if (flow == Flow::Raise) {
      if (raising != nullptr) {
        *raising = flow;
        return p;
      }
      throw Raised(std::move(pending_));
    }
    if (flow != Flow::Return) {
      returned_ = false;
    }
    return p;
  }

  // Runs a procedure body with ByRef parameters from references on, and
  // stores them back however it ends.
  [[gnu::noinline]] Flow RunWithReferences(const Procedure& p,
                                           size_t references) {
    Flow flow = Flow::Next;
    try {
      flow = Statements(p.body);
    } catch (const Raised&) {
      WriteBack(references);  // what the procedure stored before it raised
      throw;
    }
    WriteBack(references);
    return flow;
  }

  // Where a ByRef argument lives: a variable's place on the stack, or an
  // element of an array.
  struct Reference {
    size_t parameter = 0;
    size_t stackIndex = 0;
    ArrayRef array;
    std::array<int32_t, 2> index = {0, 0};
  };

  // Pushes the parameters of a procedure with ByRef, Optional or ParamArray
  // ones, each argument evaluated in the caller's frame: a ByRef one's
  // value, whose place goes to references; the trailing arguments of a
  // ParamArray as one new array. Gives how many parameters were passed.
  [[gnu::noinline]] size_t PassExtended(const Expr& e, const Procedure& p) {
    const size_t fixed = p.parameters.size() - (p.paramArray ? 1 : 0);
    for (size_t i = 0; i < e.arguments.size() && i < fixed; ++i) {
      const Expr& a = *e.arguments[i];
      if (!p.byRef[i]) {
        Value v = ValueFor(a, p.slots[i]);
        Push(std::move(v));
        continue;
      }
      Reference r;
      r.parameter = i;
      if (a.action == Action::Element) {
        r.array = std::get<ArrayRef>(Slot(a.slot));
        r.index = Indices(a);
        Value v = ElementAt(*r.array, Position(*r.array, r.index, a));
        Push(std::move(v));
      } else {
        r.stackIndex = a.slot >= kTopSlot
                           ? static_cast<size_t>(a.slot - kTopSlot)
                           : base_ + static_cast<size_t>(a.slot);
        Value v = stack_[r.stackIndex];
        Push(std::move(v));
      }
      references_.push_back(std::move(r));
    }
    if (!p.paramArray) {
      return std::min(e.arguments.size(), fixed);
    }
    for (size_t i = e.arguments.size(); i < fixed; ++i) {
      Push(Default(p.slots[i]));
    }
    ArrayRef rest = NewArray(p.slots[fixed].Element(), 1);
    for (size_t i = fixed; i < e.arguments.size(); ++i) {
      InsertAt(*rest, Size(*rest), ValueFor(*e.arguments[i], rest->element));
    }
    rest->last[0] = static_cast<int32_t>(Size(*rest)) - 1;
    Push(std::move(rest));
    return p.parameters.size();
  }

  // Stores the final values of ByRef parameters where their arguments
  // live; an element the procedure has since cut from its array is skipped.
  void WriteBack(size_t from) {
    for (size_t i = from; i < references_.size(); ++i) {
      const Reference& r = references_[i];
      Value v = stack_[base_ + r.parameter];
      if (!r.array) {
        stack_[r.stackIndex] = std::move(v);
        continue;
      }
      Array& a = *r.array;
      bool inside = true;
      for (int d = 0; d < a.rank; ++d) {
        const auto k = static_cast<size_t>(d);
        inside = inside && r.index[k] >= 0 && r.index[k] <= a.last[k];
      }
      if (inside) {
        const size_t columns =
            a.rank == 1 ? 1 : static_cast<size_t>(a.last[1]) + 1;
        StoreAt(a,
                static_cast<size_t>(r.index[0]) * columns +
                    static_cast<size_t>(a.rank == 1 ? 0 : r.index[1]),
                std::move(v));
      }
    }
    references_.erase(references_.begin() + static_cast<ptrdiff_t>(from),
                      references_.end());
  }

  // A built-in: its arguments (a member's array first) of the declared
  // types, then its function; a refused argument raises at that argument.
  [[gnu::noinline]] Value Builtin(const Expr& e) {
    const Callable& c = *e.callable;
    std::array<Value, kMaxBuiltinArguments> args;
    const size_t n = e.arguments.size();
    for (size_t i = 0; i < n; ++i) {
      args[i] = Converted(Evaluate(*e.arguments[i]), c.parameters[i]);
    }
    if (e.action == Action::DictionaryMember &&
        !std::get<DictionaryRef>(args[0])) {
      RaiseNil(*e.arguments[0]);
    }
    return RunBuiltin(c.builtin, std::span(args.data(), n), e);
  }

  // A member of Dictionaries; one on a key when the Dictionary and the key
  // are variables, on them in place (nothing runs between reading them and
  // the member, so their slots stay put).
  [[gnu::noinline]] Value DictionaryMember(const Expr& e) {
    const Callable& c = *e.callable;
    if (c.keyed == nullptr || e.arguments[0]->action != Action::Variable ||
        e.arguments[1]->action != Action::Variable) {
      return Builtin(e);
    }
    const DictionaryRef& d =
        std::get<DictionaryRef>(Slot(e.arguments[0]->slot));
    if (!d) {
      RaiseNil(*e.arguments[0]);
    }
    try {
      return c.keyed(*d, Slot(e.arguments[1]->slot));
    } catch (const Refusal& r) {
      RaiseOwn(r.exception, e.arguments[r.argument]->column, r.detail);
    }
  }

  // f on args, e's arguments' values: a refused argument raises at it.
  Value RunBuiltin(BuiltinFunction f, std::span<Value> args, const Expr& e) {
    try {
      return f(args);
    } catch (const Refusal& r) {
      RaiseOwn(r.exception, e.arguments[r.argument]->column, r.detail);
    } catch (const Interrupted&) {
      Stopped();
    }
  }

  // ---- Variants ----

  // The type of the value a Variant holds.
  Type TypeOf(const Value& v) const {
    switch (v.index()) {
      case 0:
        return Type::Of(TypeKind::Integer);
      case 1:
        return Type::Of(TypeKind::Double);
      case 2:
        return Type::Of(TypeKind::Boolean);
      case 3:
        return Type::Of(TypeKind::String);
      default:
        break;
    }
    if (const auto* o = std::get_if<ObjectRef>(&v)) {
      return o->handle() == nullptr ? Type::Of(TypeKind::Nil)
                                    : Type::Class(host_.ClassOf(o->handle()));
    }
    if (const auto* a = std::get_if<ArrayRef>(&v)) {
      return Type::ArrayOf((*a)->element, (*a)->rank);
    }
    return std::get<DictionaryRef>(v) ? Type::Of(TypeKind::Dictionary)
                                      : Type::Of(TypeKind::Nil);
  }

  [[noreturn]] void Mismatch(const Expr& at, std::string detail) {
    RaiseOwn(kTypeMismatchException, at.column, std::move(detail));
  }

  [[gnu::noinline]] static Value NewDictionary() {
    return std::make_shared<Dictionary>();
  }

  // The Variant e.left gives, as e's type.
  [[gnu::noinline]] Value VariantAs(const Expr& e) {
    return FromVariant(Evaluate(*e.left), e.type, *e.left);
  }

  // v, which a Variant holds, as a value of type t: where a variable of
  // type t could hold it (an Integer widened for a Double, Nil for a class
  // or a Dictionary), else TypeMismatchException at e.
  Value FromVariant(Value v, const Type& t, const Expr& at) {
    bool fits = false;
    switch (t.kind) {
      case TypeKind::Integer:
      case TypeKind::String:
      case TypeKind::Boolean:
        fits = TypeOf(v) == t;
        break;
      case TypeKind::Double:
        fits = IsNumber(v);
        break;
      case TypeKind::Object:
      case TypeKind::Dictionary: {
        const Type held = TypeOf(v);
        fits = held.kind == TypeKind::Nil ||
               (held.kind == t.kind &&
                (t.className.empty() || SameName(held.className, t.className)));
        break;
      }
      case TypeKind::Array:
        fits = TypeOf(v) == t;
        break;
      case TypeKind::Variant:
        return v;
      // Never the type of a conversion.
      case TypeKind::Void:
      case TypeKind::Nil:
        break;
    }
    if (!fits) {
      Mismatch(at, "the Variant holds " + Described(TypeOf(v)) + ", not " +
                       Described(t));
    }
    return Converted(std::move(v), t);
  }

  // The run-time half of an operator with a Variant side: the operation
  // that the check gives to values of the operands' own types, or
  // TypeMismatchException where it gives none.
  [[gnu::noinline]] Value VariantOperator(const Expr& e) {
    Value a = Evaluate(*e.left);
    if (!e.right) {
      return VariantPrefix(e, a);
    }
    if (const auto* x = std::get_if<bool>(&a)) {
      // And and Or skip the right side as they do on Booleans.
      if (e.op == Op::And && !*x) {
        return false;
      }
      if (e.op == Op::Or && *x) {
        return true;
      }
    }
    const Value b = Evaluate(*e.right);
    const auto* i = std::get_if<int32_t>(&a);
    const auto* j = std::get_if<int32_t>(&b);
    const auto* s = std::get_if<Str>(&a);
    const auto* t = std::get_if<Str>(&b);
    const auto* p = std::get_if<bool>(&a);
    const auto* q = std::get_if<bool>(&b);
    const bool numbers = IsNumber(a) && IsNumber(b);
    switch (InfoOf(e.op).kind) {
      case OpKind::Join:
        if (HasText(a) && HasText(b)) {
          Str joined;
          AppendText(joined, a);
          AppendText(joined, b);
          return joined;
        }
        break;
      case OpKind::Arithmetic:
        if (i != nullptr && j != nullptr && e.op != Op::Divide &&
            e.op != Op::Power) {
          return IntegerOperation(e, *i, *j);
        }
        if (numbers) {
          return DoubleMath(e.op, AsDouble(a), AsDouble(b));
        }
        if (s != nullptr && t != nullptr && e.op == Op::Add) {
          Str joined = *s;
          joined.Append(t->View());
          return joined;
        }
        break;
      case OpKind::IntegerOnly:
        if (i != nullptr && j != nullptr) {
          return IntegerOperation(e, *i, *j);
        }
        break;
      case OpKind::Logical:
        if (p != nullptr && q != nullptr) {
          return e.op == Op::Xor ? *p != *q : *q;  // the left did not decide
        }
        if (i != nullptr && j != nullptr) {
          return Wrapped(BitwiseOf(e.op, static_cast<uint32_t>(*i),
                                   static_cast<uint32_t>(*j)));
        }
        break;
      case OpKind::Comparison:
        if (numbers) {
          if (i != nullptr && j != nullptr) {
            return Holds(e.op, (*i > *j) - (*i < *j));
          }
          return CompareDoubles(e.op, AsDouble(a), AsDouble(b));
        }
        if (s != nullptr && t != nullptr) {
          return Holds(e.op, CompareText(s->View(), t->View(), true));
        }
        if (IsEquality(e.op) && p != nullptr && q != nullptr) {
          return Holds(e.op, *p == *q ? 0 : 1);
        }
        if (IsEquality(e.op)) {
          // Values of kinds that never compare are unequal, as references
          // that are not the same.
          const bool same =
              IsReference(a) && IsReference(b) && Address(a) == Address(b);
          return Holds(e.op, same ? 0 : 1);
        }
        break;
      case OpKind::Identity:
        // The same object, Dictionary or array, or both Nil; a value of
        // another kind is never the same as anything.
        return IsReference(a) && IsReference(b) && Address(a) == Address(b);
      // Prefix operators and IsA: not an operator of two Variant sides.
      case OpKind::ClassTest:
      case OpKind::Negation:
      case OpKind::Positive:
      case OpKind::LogicalNot:
        break;
    }
    Mismatch(e, "no operator '" + std::string(InfoOf(e.op).text) + "' for " +
                    Described(TypeOf(a)) + " and " + Described(TypeOf(b)) +
                    ", which the Variant holds");
  }

  Value VariantPrefix(const Expr& e, const Value& a) {
    if (const auto* i = std::get_if<int32_t>(&a)) {
      const auto x = static_cast<uint32_t>(*i);
      return Wrapped(e.op == Op::Negate ? 0u - x : ~x);
    }
    if (const auto* d = std::get_if<double>(&a); d && e.op == Op::Negate) {
      return -*d;
    }
    if (const auto* b = std::get_if<bool>(&a); b && e.op == Op::Not) {
      return !*b;
    }
    Mismatch(e, "no operator '" + std::string(InfoOf(e.op).text) + "' for " +
                    Described(TypeOf(a)) + ", which the Variant holds");
  }

  static bool IsEquality(Op op) {
    return op == Op::Equal || op == Op::NotEqual;
  }

  static bool IsReference(const Value& v) {
    return std::holds_alternative<ObjectRef>(v) ||
           std::holds_alternative<DictionaryRef>(v) ||
           std::holds_alternative<ArrayRef>(v);
  }

  // An object's, a Dictionary's or an array's address; null for Nil.
  static const void* Address(const Value& v) {
    if (const auto* o = std::get_if<ObjectRef>(&v)) {
      return o->handle();
    }
    if (const auto* a = std::get_if<ArrayRef>(&v)) {
      return a->get();
    }
    return std::get<DictionaryRef>(v).get();
  }

  // ---- Expressions ----

  int32_t IntegerMath(const Expr& e) {
    const int32_t a = Operand(*e.left);
    return IntegerOperation(e, a, Operand(*e.right));
  }

  // e's operator on the Integers a and b: + - * wrap modulo 2^32; \ and
  // Mod truncate, a zero divisor raising.
  [[gnu::always_inline]] int32_t IntegerOperation(const Expr& e, int32_t a,
                                                  int32_t b) {
    const auto x = static_cast<uint32_t>(a);
    const auto y = static_cast<uint32_t>(b);
    switch (ArithmeticOf(e.op)) {
      case ArithmeticOp::Add:
        return Wrapped(x + y);
      case ArithmeticOp::Subtract:
        return Wrapped(x - y);
      case ArithmeticOp::Multiply:
        return Wrapped(x * y);
      case ArithmeticOp::IntegerDivide:
      case ArithmeticOp::Modulo:
        return Truncated(e, a, b);
      // Doubles alone: the checker gives them no IntegerMath.
      case ArithmeticOp::Divide:
      case ArithmeticOp::Power:
        break;
    }
    throw std::logic_error("no Integer arithmetic for this operator");
  }

  // a \ b or a Mod b as e says, truncating; a zero divisor raises.
  int32_t Truncated(const Expr& e, int32_t a, int32_t b) {
    if (b == 0) {
      RaiseOwn(kDivideByZeroException, e.column,
               e.op == Op::Modulo ? "Mod by zero" : "Integer division by zero");
    }
    if (b == -1) {
      // The one quotient beyond the range, -2147483648 \ -1, wraps.
      return e.op == Op::Modulo ? 0 : Wrapped(0u - static_cast<uint32_t>(a));
    }
    return e.op == Op::Modulo ? a % b : a / b;
  }

  bool Logical(const Expr& e) {
    const bool a = Truth(*e.left);
    switch (LogicalOf(e.op)) {
      case LogicalOp::And:
        return a && Truth(*e.right);
      case LogicalOp::Or:
        return a || Truth(*e.right);
      case LogicalOp::Xor:
        return a != Truth(*e.right);
    }
    throw std::logic_error("no logical operation for this operator");
  }

  int32_t Bitwise(const Expr& e) {
    const auto a = static_cast<uint32_t>(IntegerOf(*e.left));
    const auto b = static_cast<uint32_t>(IntegerOf(*e.right));
    return Wrapped(BitwiseOf(e.op, a, b));
  }

  // The value of e in the frame in reach. The common cases are here; the
  // rest each in a function of its own, so that this one's frame, taken at
  // every level of an expression and a call, stays small.
  Value Evaluate(const Expr& e) {
    switch (e.action) {
      case Action::None:
        return Literal(e);
      case Action::Variable:
        return Slot(e.slot);
      case Action::Held:
        return held_;
      case Action::IntegerMath:
        return IntegerMath(e);
      case Action::DoubleMath: {
        const double a = AsDouble(Evaluate(*e.left));
        return DoubleMath(e.op, a, AsDouble(Evaluate(*e.right)));
      }
      case Action::Logical:
      case Action::CompareNumbers:
      case Action::CompareBooleans:
      case Action::NotBoolean:
        return Truth(e);
      case Action::Bitwise:
        return Bitwise(e);
      case Action::NegateInteger:
      case Action::NotInteger:
        return IntegerOf(e);
      case Action::NegateDouble:
        return -std::get<double>(Evaluate(*e.left));
      case Action::Procedure:
        return CallProcedure(e);
      case Action::Element:
        return Element(e);
      case Action::Concatenate:
      case Action::Join:
        return Joined(e);
      case Action::CompareStrings:
        return CompareStrings(e);
      case Action::CompareReferences:
        return CompareReferences(e);
      case Action::ClassTest:
        return ClassTest(e);
      case Action::ReadLine:
        return ReadLine(e);
      case Action::MakeArray:
        return MakeArray(e);
      case Action::EndOfInput:
        return AtEndOfInput();
      case Action::WriteText:
      case Action::WriteLine:
        return WriteOut(e);
      case Action::ExceptionMessage:
        return MessageOf(e);
      case Action::ErrorNumber:
        if (std::get<ObjectRef>(Evaluate(*e.left)).handle() == nullptr) {
          RaiseNil(*e.left);
        }
        return int32_t{0};
      case Action::LeftOperator:
      case Action::RightOperator:
        return ObjectOperator(e);
      case Action::LeftCompare:
      case Action::RightCompare:
        return ObjectCompare(e);
      case Action::UnaryObject:
        return UnaryObject(e);
      case Action::Method:
        return Method(e);
      case Action::Property:
        return Property(e);
      case Action::Global:
        return CallGlobal(e);
      case Action::Builtin:
      case Action::ArrayMember:
        return Builtin(e);
      case Action::Construct:
        return Construct(e);
      case Action::NewDictionary:
        return NewDictionary();
      case Action::DictionaryMember:
        return DictionaryMember(e);
      case Action::FromVariant:
        return VariantAs(e);
      case Action::VariantOperator:
        return VariantOperator(e);
    }
    throw std::logic_error("an expression of no action");
  }

  // A Boolean expression's value.
  bool Truth(const Expr& e) {
    switch (e.action) {
      case Action::CompareNumbers:
        if (e.left->type.kind == TypeKind::Integer &&
            e.right->type.kind == TypeKind::Integer) {
          const int32_t x = Operand(*e.left);
          const int32_t y = Operand(*e.right);
          return Holds(e.op, (x > y) - (x < y));
        }
        return CompareMixed(e);
      case Action::Logical:
        return Logical(e);
      case Action::CompareBooleans: {
        const bool a = Truth(*e.left);
        return Holds(e.op, a == Truth(*e.right) ? 0 : 1);
      }
      case Action::NotBoolean:
        return !Truth(*e.left);
      case Action::Variable:
        return std::get<bool>(Slot(e.slot));
      case Action::Element: {
        const std::array<int32_t, 2> index = Indices(e);
        const Array& a = ArrayIn(e.slot);
        const size_t at = Position(a, index, e);
        if (const auto* items = std::get_if<std::vector<uint8_t>>(&a.items)) {
          return (*items)[at] != 0;
        }
        return std::get<bool>(ElementAt(a, at));
      }
      default:
        return std::get<bool>(Evaluate(e));
    }
  }

  // An Integer expression's value, the common forms without a Value.
  int32_t IntegerOf(const Expr& e) {
    switch (e.action) {
      case Action::Variable:
        return std::get<int32_t>(Slot(e.slot));
      case Action::IntegerMath:
        return IntegerMath(e);
      case Action::None:
        if (e.kind == ExprKind::Integer) {
          return Wrapped(e.integer);
        }
        break;
      case Action::NegateInteger:
        if (e.left->kind == ExprKind::Integer) {
          return Wrapped(0u - e.left->integer);
        }
        return Wrapped(0u - static_cast<uint32_t>(IntegerOf(*e.left)));
      case Action::NotInteger:
        return Wrapped(~static_cast<uint32_t>(IntegerOf(*e.left)));
      case Action::Procedure:
        Invoke(e);
        if (returned_) {
          returned_ = false;
          return std::get<int32_t>(result_);
        }
        return 0;
      case Action::Element:
        return IntegerElement(e);
      default:
        break;
    }
    return std::get<int32_t>(Evaluate(e));
  }

  // An Integer operand: a variable or a literal read here, without a call
  // of IntegerOf, which most operands are.
  [[gnu::always_inline]] int32_t Operand(const Expr& e) {
    if (e.action == Action::Variable) {
      return std::get<int32_t>(Slot(e.slot));
    }
    if (e.action == Action::None && e.kind == ExprKind::Integer) {
      return Wrapped(e.integer);
    }
    return IntegerOf(e);
  }

  // An element of an Integer array, read from its own storage.
  int32_t IntegerElement(const Expr& e) {
    const std::array<int32_t, 2> index = Indices(e);
    const Array& a = ArrayIn(e.slot);
    const size_t at = Position(a, index, e);
    if (const auto* items = std::get_if<std::vector<int32_t>>(&a.items)) {
      return (*items)[at];
    }
    return std::get<int32_t>(ElementAt(a, at));
  }

  // A value for a slot or parameter of type t.
  Value ValueFor(const Expr& e, const Type& t) {
    // Gives what Converted(Evaluate(e), t) would, but computes an Integer without going through a
    // Value.
    switch (t.kind) {
      case TypeKind::Integer:
        return IntegerOf(e);
      case TypeKind::Double:
        return AsDouble(Evaluate(e));
      default:
        return Evaluate(e);
    }
  }

  [[gnu::noinline]] bool CompareMixed(const Expr& e) {
    const double a = AsDouble(Evaluate(*e.left));
    return CompareDoubles(e.op, a, AsDouble(Evaluate(*e.right)));
  }

  [[gnu::noinline]] Value Element(const Expr& e) {
    const std::array<int32_t, 2> index = Indices(e);
    const Array& a = ArrayIn(e.slot);
    return ElementAt(a, Position(a, index, e));
  }

  static Value Literal(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Integer:
        return Wrapped(e.integer);
      case ExprKind::Double:
        return e.real;
      case ExprKind::String:
        return Str::Of(e.text);
      case ExprKind::Boolean:
        return e.boolean;
      case ExprKind::Nil:
        return ObjectRef{};
      // Not literals: the checker gives them an action.
      case ExprKind::Name:
      case ExprKind::New:
      case ExprKind::Call:
      case ExprKind::Member:
      case ExprKind::Unary:
      case ExprKind::Binary:
      case ExprKind::Held:
        break;
    }
    throw std::logic_error("an expression left unresolved");
  }

  // a & b, and + of Strings.
  [[gnu::noinline]] Value Joined(const Expr& e) {
    const Value a = Evaluate(*e.left);
    const Value b = Evaluate(*e.right);
    Str joined;
    AppendText(joined, a);
    AppendText(joined, b);
    return joined;
  }

  // As the dialect compares text: ASCII letters in any case.
  [[gnu::noinline]] Value CompareStrings(const Expr& e) {
    const Value a = Evaluate(*e.left);
    const Expr& right = *e.right;
    const bool literal =
        right.action == Action::None && right.kind == ExprKind::String;
    // A String literal compared as its bytes stand in the tree.
    const Value b = literal ? Value{} : Evaluate(right);
    try {
      return Holds(e.op, CompareText(std::get<Str>(a).View(),
                                     literal ? std::string_view(right.text)
                                             : std::get<Str>(b).View(),
                                     true));
    } catch (const Interrupted&) {
      Stopped();
    }
  }

  [[gnu::noinline]] Value CompareReferences(const Expr& e) {
    const Value a = Evaluate(*e.left);
    const Value b = Evaluate(*e.right);
    return Holds(e.op, Address(a) == Address(b) ? 0 : 1);
  }

  // x IsA C: an object (not Nil) of class C.
  [[gnu::noinline]] Value ClassTest(const Expr& e) {
    const Value v = Evaluate(*e.left);
    const auto* held = std::get_if<ObjectRef>(&v);  // a Variant may hold any
    void* object = held != nullptr ? held->handle() : nullptr;
    return object != nullptr && (SameName(host_.ClassOf(object), e.cls->name) ||
                                 SameName(e.cls->name, kRuntimeException));
  }

  // left.Operator_X(right), or right.Operator_XRight(left).
  [[gnu::noinline]] Value ObjectOperator(const Expr& e) {
    Value a = Evaluate(*e.left);
    Value b = Evaluate(*e.right);
    if (e.action == Action::LeftOperator) {
      return CallMethod(*e.callable, a, *e.left, std::span(&b, 1), e);
    }
    return CallMethod(*e.callable, b, *e.right, std::span(&a, 1), e);
  }

  // left.Operator_Compare(right) against 0, or right's with the sense
  // reversed: right.Compare(left) gives the sign of right against left.
  [[gnu::noinline]] Value ObjectCompare(const Expr& e) {
    Value a = Evaluate(*e.left);
    Value b = Evaluate(*e.right);
    if (e.action == Action::LeftCompare) {
      const int32_t r = std::get<int32_t>(
          CallMethod(*e.callable, a, *e.left, std::span(&b, 1), e));
      return Holds(e.op, (r > 0) - (r < 0));
    }
    const int32_t r = std::get<int32_t>(
        CallMethod(*e.callable, b, *e.right, std::span(&a, 1), e));
    return Holds(e.op, (r < 0) - (r > 0));
  }

  // Operator_Negate(), Operator_Not().
  [[gnu::noinline]] Value UnaryObject(const Expr& e) {
    return CallMethod(*e.callable, Evaluate(*e.left), *e.left, {}, e);
  }

  [[gnu::noinline]] Value Method(const Expr& e) {
    const Value self = Evaluate(*e.left);
    std::vector<Value> args = Arguments(e);
    return CallMethod(*e.callable, self, *e.left, args, e);
  }

  [[gnu::noinline]] Value Property(const Expr& e) {
    const Value self = Evaluate(*e.left);
    if (std::get<ObjectRef>(self).handle() == nullptr) {
      RaiseNil(*e.left);
    }
    static const Type kSelf = Type::Class("self");
    return Call(e.property->getter, e.property->type, &kSelf, {}, &self, {}, e);
  }

  // A new instance: the class constructor, then the constructor row.
  [[gnu::noinline]] Value Construct(const Expr& e) {
    std::vector<Value> args = Arguments(e);
    Value self = ObjectRef::Adopt(host_.NewInstance(e.cls->name));
    if (std::get<ObjectRef>(self).handle() == nullptr) {
      throw std::runtime_error("the host made no " + e.cls->name);
    }
    ThrowRaised(e, nullptr, {});  // the class constructor is a handler too
    if (raisedFlow_) {
      return self;
    }
    if (e.callable != nullptr) {
      CallMethod(*e.callable, self, e, args, e);
    } else {
      host_.Settle(nullptr);
    }
    return self;
  }

  standin::Host& host_;
  // What StdOut.Write wrote for a sink that takes no partial line.
  std::string unfinished_;
  // The places of the ByRef arguments of the calls under way, innermost
  // last.
  std::vector<Reference> references_;
  // The runner's own exceptions caught, with their texts (RememberMessage).
  std::vector<std::pair<ObjectRef, Str>> messages_;
  size_t messagesKept_ = 16;
  OutputSink sink_;
  RunOptions options_;
  const Program* program_ = nullptr;
  // The top level's variables, then each call's frame above its caller's.
  std::vector<Value> stack_;
  size_t base_ = 0;         // where the frame in reach begins
  Value* frame_ = nullptr;  // stack_.data() + base_
  Value result_;            // of the Function returning
  bool returned_ = false;   // whether its Return gave result_
  Value held_;              // what a compound assignment read from its target
  Raised pending_;          // the raise a Flow::Raise carries
  // The call that is the value of the statement running (Print, Dim, a
  // variable's assignment, a call alone), whose raise travels as the
  // statement's Flow::Raise rather than a C++ exception; raisedFlow_ says
  // it raised.
  const Expr* flowCall_ = nullptr;
  bool raisedFlow_ = false;
  int line_ = 0;
  int calls_ = 0;
  uintptr_t stackBase_ = 0;
};

void AddRunnerClasses(standin::Host& host) {
  for (const char* name :
       {kNilObjectException, kDivideByZeroException, kInvalidArgumentException,
        kOutOfBoundsException, kStackOverflowException, kTypeMismatchException,
        kKeyNotFoundException, kRuntimeException}) {
    host.RegisterNamedClass(name);
  }
}

// Keeps one Machine for its whole life, so top-level variables carry over from one Run to the
// next.
Runtime::Runtime(standin::Host& host, OutputSink sink, RunOptions options)
    : machine_(std::make_unique<Machine>(host, std::move(sink), options)) {}

// Defined here because std::unique_ptr needs the complete Machine to destroy it.
Runtime::~Runtime() = default;

Outcome Runtime::Run(const Program& program,
                     const std::vector<Stmt>& statements) {
  return machine_->Run(program, statements);
}

// Uses a Machine of its own, so nothing remains of the variables after the run.
Outcome Run(const Program& program, standin::Host& host, OutputSink sink,
            RunOptions options) {
  Machine machine(host, std::move(sink), options);
  return machine.Run(program, program.statements);
}

Outcome Run(const Program& program, standin::Host& host, std::ostream& out) {
  return Run(program, host, PlainOutput(out));
}

}  // namespace runner
