// The runner's front end on arbitrary program text, against a fixed set of
// declarations (no plug-in loaded): lexing, parsing and checking may only
// end in a CheckError that points into the text, and a program that passes
// the check must carry everything the interpreter relies on (every call
// resolved to a callable row its arguments fit, operands of the types each
// built-in operation reads, variables in their slots of the frame they run
// in, conditions Boolean, procedures' returns of their result type).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog.h"
#include "checker.h"
#include "diagnostics.h"
#include "parser.h"
#include "tests/support/quillon_rows.h"

namespace {

using namespace runner;

// Ends the process through abort, which works in builds where assert is compiled out and cannot be
// caught by the CheckError handler in LLVMFuzzerTestOneInput.
void Require(bool condition, const char* what) {
  if (!condition) {
    (void)std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

Catalog MakeCatalog() {
  std::vector<RowText> fraction;
  for (const char* d : quillon_rows::kMethods) {
    fraction.push_back({d});
  }
  std::vector<ClassText> classes = {
      {"Fraction", fraction, {}},
      {"FractionBadArgumentException", {}, {}},
      {"FractionDivideByZeroException", {}, {}},
      {"FractionIntegerOverflowException", {}, {}},
      {"MD5Digest",
       {{"Process(data As String)"}, {"Clear()"}},
       {{"Value", "String"}}},
      {"NilObjectException", {}, {}},
      {"DivideByZeroException", {}, {}},
      {"InvalidArgumentException", {}, {}},
      {"TypeMismatchException", {}, {}},
      {"KeyNotFoundException", {}, {}},
      // Rows the runner refuses or widens to, so those paths are reached.
      {"Probe",
       {{"Probe(x As Double)"},
        {"Flag(b As Boolean)"},
        {"Operator_Add(y As Double) As Probe"},
        {"Operator_MultiplyRight(x As Double) As Probe"},
        {"Operator_Compare(x As Double) As Integer"},
        {"Nothing() "},
        {"Many(a As Integer, b As Integer, c As Integer)"}},
       {{"Ready", "Boolean"}, {"Size", "Integer"}}},
  };
  std::vector<RowText> globals = {
      {"MD5(data As String) As String"},
  };
  for (const char* d : quillon_rows::kGlobals) {
    globals.push_back({d});
  }
  return BuildCatalog(classes, globals);
}

// A value of type value may be stored as type to: it fits, and a Variant's
// value is converted first unless it goes to a Variant.
bool Stored(const Type& value, const Type& to) {
  return FitOf(value, to) != Fit::None &&
         (value.kind != TypeKind::Variant || to.kind == TypeKind::Variant);
}

// The arguments of a call fit the row: one for each fixed parameter, but
// the Optional ones it may leave out, and any number more of a ParamArray's
// elements.
bool FitsCall(const Expr& e, const Callable& c) {
  const size_t fixed = c.parameters.size() - (c.paramArray ? 1 : 0);
  const size_t n = e.arguments.size();
  if (n + c.optional < fixed || (!c.paramArray && n > fixed)) {
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const Type& parameter =
        i < fixed ? c.parameters[i] : c.parameters.back().Element();
    if (!Stored(e.arguments[i]->type, parameter)) {
      return false;
    }
  }
  return true;
}

bool Fits(const Expr& e, const std::vector<Type>& parameters) {
  if (parameters.size() != e.arguments.size()) {
    return false;
  }
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (!Stored(e.arguments[i]->type, parameters[i])) {
      return false;
    }
  }
  return true;
}

// self is the operand whose class supplies the operator row and arg is the other one, whichever
// side they stood on. The order matters: the null test guards the later reads of c, and the count
// test guards parameters[0].
void Callable1(const Callable* c, const Type& self, const Type& arg) {
  Require(c != nullptr && c->refusal.empty(), "operator row callable");
  Require(c->parameters.size() == 1, "operator row takes one argument");
  Require(FitOf(arg, c->parameters[0]) != Fit::None, "operator row fits");
  Require(self.IsObject() && !self.className.empty(), "operator on a class");
}

// The type a slot names: the frame's own, or, from a procedure, the top
// level's at kTopSlot and above; nullptr where it names none.
const Type* SlotType(int slot, const std::vector<Type>& slots,
                     const Program& p) {
  const bool top = slot >= kTopSlot;
  const std::vector<Type>& frame = top ? p.slots : slots;
  const int index = top ? slot - kTopSlot : slot;
  return index >= 0 && static_cast<size_t>(index) < frame.size()
             ? &frame[static_cast<size_t>(index)]
             : nullptr;
}

// The tree's depth is capped by the parser. slots: the frame the
// expression runs in (the top level's, or its procedure's).
void Walk(const Expr& e, const Program& p,  // NOLINT(misc-no-recursion)
          const std::vector<Type>& slots) {
  if (e.left) {
    Walk(*e.left, p, slots);
  }
  if (e.right && e.action != Action::ClassTest) {
    Walk(*e.right, p, slots);  // (IsA's right is the class's name)
  }
  for (const ExprPtr& a : e.arguments) {
    Walk(*a, p, slots);
  }
  const Type* l = e.left ? &e.left->type : nullptr;
  const Type* r = e.right ? &e.right->type : nullptr;
  auto is = [](const Type* t, TypeKind k) { return t && t->kind == k; };
  switch (e.action) {
    case Action::None:
      Require(e.kind == ExprKind::Integer || e.kind == ExprKind::Double ||
                  e.kind == ExprKind::String || e.kind == ExprKind::Boolean ||
                  e.kind == ExprKind::Nil,
              "only literals are left unresolved");
      break;
    case Action::Variable:
      Require(SlotType(e.slot, slots, p) != nullptr &&
                  *SlotType(e.slot, slots, p) == e.type,
              "variable slot");
      break;
    case Action::IntegerMath:
    case Action::Bitwise:
      Require(is(l, TypeKind::Integer) && is(r, TypeKind::Integer),
              "integer math on Integers");
      break;
    case Action::Logical:
      Require(is(l, TypeKind::Boolean) && is(r, TypeKind::Boolean),
              "logic on Booleans");
      break;
    case Action::Join:
      for (const Type* t : {l, r}) {
        Require(t && (t->IsNumber() || t->kind == TypeKind::String ||
                      t->kind == TypeKind::Boolean),
                "joined values have text");
      }
      break;
    case Action::NotBoolean:
      Require(is(l, TypeKind::Boolean), "Not of a Boolean");
      break;
    case Action::NotInteger:
      Require(is(l, TypeKind::Integer), "Not of an Integer");
      break;
    case Action::Procedure:
      Require(e.callable && e.callable->procedure >= 0 &&
                  static_cast<size_t>(e.callable->procedure) <
                      p.procedures.size() &&
                  FitsCall(e, *e.callable),
              "procedure call");
      break;
    case Action::DoubleMath:
    case Action::CompareNumbers:
      Require(l && r && l->IsNumber() && r->IsNumber(), "numbers");
      break;
    case Action::Concatenate:
    case Action::CompareStrings:
      Require(is(l, TypeKind::String) && is(r, TypeKind::String), "strings");
      break;
    case Action::CompareBooleans:
      Require(is(l, TypeKind::Boolean) && is(r, TypeKind::Boolean), "Booleans");
      break;
    case Action::CompareReferences:
      for (const Type* t : {l, r}) {
        Require(t && (t->IsObject() || t->kind == TypeKind::Nil ||
                      t->kind == TypeKind::Dictionary),
                "references");
      }
      break;
    case Action::LeftOperator:
    case Action::LeftCompare:
      Callable1(e.callable, *l, *r);
      break;
    case Action::RightOperator:
    case Action::RightCompare:
      Callable1(e.callable, *r, *l);
      break;
    case Action::NegateInteger:
      Require(is(l, TypeKind::Integer), "negated Integer");
      break;
    case Action::NegateDouble:
      Require(is(l, TypeKind::Double), "negated Double");
      break;
    case Action::UnaryObject:
      Require(e.callable && e.callable->refusal.empty() &&
                  e.callable->parameters.empty() && l && l->IsObject(),
              "Operator_Negate or Operator_Not");
      break;
    case Action::Method:
      Require(e.callable && e.callable->refusal.empty() &&
                  Fits(e, e.callable->parameters) && l && l->IsObject() &&
                  !l->className.empty(),
              "method");
      break;
    case Action::Property:
      Require(e.property && e.property->refusal.empty() && l && l->IsObject() &&
                  e.type == e.property->type,
              "property");
      break;
    case Action::Global:
      Require(e.callable && e.callable->refusal.empty() &&
                  e.callable->procedure < 0 && !e.callable->builtin &&
                  Fits(e, e.callable->parameters),
              "global");
      break;
    case Action::Builtin:
      Require(
          e.callable && e.callable->builtin && Fits(e, e.callable->parameters),
          "built-in");
      break;
    case Action::Construct:
      Require(e.cls != nullptr &&
                  (e.callable == nullptr ? e.arguments.empty()
                                         : Fits(e, e.callable->parameters)),
              "constructor");
      break;
    case Action::Element: {
      Require(SlotType(e.slot, slots, p) != nullptr, "array slot");
      const Type& array = *SlotType(e.slot, slots, p);
      Require(array.kind == TypeKind::Array &&
                  static_cast<size_t>(array.rank) == e.arguments.size() &&
                  e.type == array.Element(),
              "element of an array of its rank");
      for (const ExprPtr& i : e.arguments) {
        Require(i->type.kind == TypeKind::Integer, "Integer index");
      }
      break;
    }
    case Action::ArrayMember: {
      // The array first, then the member's arguments: Integer indices, and
      // elements that fit the array; a member giving an Element (Pop) gives
      // one of the array's.
      Require(e.callable && e.callable->builtin &&
                  e.callable->parameters.size() == e.arguments.size() &&
                  !e.arguments.empty() &&
                  e.arguments[0]->type.kind == TypeKind::Array &&
                  e.type == (e.callable->elementResult
                                 ? e.arguments[0]->type.Element()
                                 : e.callable->result),
              "member of an array");
      const Type& array = e.arguments[0]->type;
      const int rank = e.callable->parameters[0].rank;
      Require(rank == 0 || rank == array.rank, "member of its rank");
      for (size_t i = 1; i < e.arguments.size(); ++i) {
        const Type& parameter = e.callable->parameters[i];
        Require(Stored(e.arguments[i]->type, parameter.kind == TypeKind::Void
                                                 ? array.Element()
                                                 : parameter),
                "member argument fits");
      }
      break;
    }
    case Action::ClassTest:
      Require(e.cls != nullptr && e.right && e.right->kind == ExprKind::Name &&
                  (is(l, TypeKind::Object) || is(l, TypeKind::Nil) ||
                   is(l, TypeKind::Variant)) &&
                  e.type.kind == TypeKind::Boolean,
              "IsA of an object and a class");
      break;
    case Action::NewDictionary:
      Require(e.arguments.empty() && e.type.kind == TypeKind::Dictionary,
              "New Dictionary");
      break;
    case Action::DictionaryMember:
      // The Dictionary first, then Variants; its type the row's result.
      // An assignment's row takes the value assigned last, beside them.
      Require(e.callable && e.callable->builtin && !e.arguments.empty() &&
                  e.arguments[0]->type.kind == TypeKind::Dictionary &&
                  (e.callable->store ? e.arguments.size() + 1 ==
                                               e.callable->parameters.size() &&
                                           e.type.kind == TypeKind::Variant
                                     : Fits(e, e.callable->parameters) &&
                                           e.type == e.callable->result),
              "member of a Dictionary");
      break;
    case Action::FromVariant:
      Require(is(l, TypeKind::Variant) && e.type.kind != TypeKind::Variant &&
                  e.type.kind != TypeKind::Void,
              "a Variant converted to a type");
      break;
    case Action::VariantOperator:
      Require((is(l, TypeKind::Variant) || is(r, TypeKind::Variant)) &&
                  (r != nullptr || e.type.kind == TypeKind::Variant),
              "an operator on a Variant");
      break;
    case Action::ExceptionMessage:
      Require(is(l, TypeKind::Object) && e.type.kind == TypeKind::String,
              "the Message of an exception");
      break;
    case Action::ErrorNumber:
      Require(is(l, TypeKind::Object) && e.type.kind == TypeKind::Integer,
              "the ErrorNumber of an exception");
      break;
    case Action::MakeArray:
      Require(
          e.type.kind == TypeKind::Array && e.type.rank == 1 &&
              !e.arguments.empty() &&
              Fits(e, std::vector<Type>(e.arguments.size(), e.type.Element())),
          "Array of its arguments");
      break;
    case Action::ReadLine:
      Require(e.type.kind == TypeKind::String && e.arguments.size() <= 1,
              "a line of standard input");
      break;
    case Action::EndOfInput:
      Require(e.type.kind == TypeKind::Boolean && e.arguments.empty(),
              "the end of standard input");
      break;
    case Action::WriteText:
    case Action::WriteLine:
      Require(e.type.kind == TypeKind::Void && e.arguments.size() == 1,
              "a write to standard output");
      break;
    case Action::Held:
      Require(e.kind == ExprKind::Held && e.type.kind != TypeKind::Void,
              "held value of a typed target");
      break;
  }
}

void WalkAll(const std::vector<Stmt>& list,  // NOLINT(misc-no-recursion)
             const Program& p, const std::vector<Type>& slots,
             const Procedure* procedure) {
  auto slotOk = [&](int slot) { return SlotType(slot, slots, p) != nullptr; };
  auto boolean = [](const ExprPtr& e) {
    return e && e->type.kind == TypeKind::Boolean;
  };
  for (const Stmt& s : list) {
    for (const Expr* e :
         {s.initial.get(), s.target.get(), s.value.get(), s.printed.get(),
          s.call.get(), s.raised.get(), s.result.get(), s.start.get(),
          s.limit.get(), s.step.get(), s.collection.get(), s.condition.get(),
          s.subject.get()}) {
      if (e != nullptr) {
        Walk(*e, p, slots);
        Require(e->type.kind != TypeKind::Void || e == s.call.get(),
                "values where values are needed");
      }
    }
    for (const ExprPtr& b : s.bounds) {
      Walk(*b, p, slots);
      Require(b->type.kind == TypeKind::Integer, "Integer bounds");
    }
    switch (s.kind) {
      case StmtKind::Print: {
        const TypeKind k = s.printed->type.kind;
        Require(k == TypeKind::Integer || k == TypeKind::Double ||
                    k == TypeKind::String || k == TypeKind::Boolean ||
                    k == TypeKind::Variant,
                "printable");
        break;
      }
      case StmtKind::Dim:
        Require(slotOk(s.slot) && *SlotType(s.slot, slots, p) == s.type,
                "statement slot");
        Require(!s.array ||
                    (s.type.kind == TypeKind::Array && s.bounds.size() <= 2 &&
                     (!s.initial || s.bounds.empty())),
                "array Dim: bounds or a value holding an array");
        if (s.initial) {
          Require(Stored(s.initial->type, s.type), "stored value fits");
        }
        break;
      case StmtKind::Redim:
        Require(s.target->action == Action::Variable &&
                    s.target->type.kind == TypeKind::Array &&
                    static_cast<size_t>(s.target->type.rank) == s.bounds.size(),
                "Redim of an array of its rank");
        break;
      case StmtKind::Assign:
        if (s.target->action == Action::Element) {
          Require(s.type == s.target->type, "element assigned");
        } else if (s.target->action == Action::DictionaryMember) {
          Require(s.type.kind == TypeKind::Variant && s.target->callable &&
                      s.target->callable->store &&
                      s.target->arguments.size() == 2,
                  "Dictionary value assigned");
          Require(!s.inPlace ||
                      (s.target->arguments[0]->action == Action::Variable &&
                       s.target->arguments[1]->action == Action::Variable),
                  "Dictionary and key in place are variables");
        } else {
          Require(s.target->action == Action::Variable && slotOk(s.slot) &&
                      *SlotType(s.slot, slots, p) == s.type,
                  "statement slot");
        }
        Require(Stored(s.value->type, s.type), "stored value fits");
        Require(!s.appends || (s.type.kind == TypeKind::String &&
                               s.value->right != nullptr),
                "appended String");
        break;
      case StmtKind::ForEach:
        Require(slotOk(s.slot) && s.collection->type.kind == TypeKind::Array &&
                    FitOf(s.collection->type.Element(), s.type) != Fit::None,
                "For Each element variable");
        break;
      case StmtKind::For:
        Require(slotOk(s.slot) && s.type.IsNumber() && s.limit &&
                    *SlotType(s.slot, slots, p) == s.type,
                "For counter");
        for (const Expr* e : {s.start.get(), s.limit.get(), s.step.get()}) {
          Require(e == nullptr || Stored(e->type, s.type),
                  "For bounds fit the counter");
        }
        break;
      case StmtKind::While:
        Require(s.test == LoopTest::None || boolean(s.condition),
                "loop condition");
        break;
      case StmtKind::Select:
        Require(
            slotOk(s.slot) && *SlotType(s.slot, slots, p) == s.subject->type,
            "Select subject slot");
        break;
      case StmtKind::Raise:
        Require(
            s.raised->type.IsObject() || s.raised->type.kind == TypeKind::Nil,
            "raised object or Nil");
        break;
      case StmtKind::Return:
        Require(procedure != nullptr, "Return inside a procedure");
        if (procedure == nullptr) {
          break;
        }
        Require(procedure->function == (s.result != nullptr) ||
                    (s.leave && s.result == nullptr),
                "Return value as the procedure declares");
        if (s.result) {
          Require(Stored(s.result->type, procedure->signature.result),
                  "returned value fits");
        }
        break;
      default:
        break;
    }
    WalkAll(s.body, p, slots, procedure);
    for (const Clause& c : s.clauses) {
      if (s.kind == StmtKind::If && c.condition) {
        Walk(*c.condition, p, slots);
        Require(boolean(c.condition), "If condition");
      }
      for (const ExprPtr& v : c.values) {
        Walk(*v, p, slots);
        Require(boolean(v), "Case test");
      }
      if (c.slot >= 0) {
        Require(slotOk(c.slot), "Catch slot");
      }
      WalkAll(c.body, p, slots, procedure);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and reused for later ones, so it is const and must hold no state from
  // a particular program.
  static const Catalog catalog = MakeCatalog();
  // The size is passed explicitly because the input has no terminating zero and may contain zero
  // bytes.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Counting starts at 1, so empty text has one line. "a" followed by a newline has two, which
  // lets an error at the very end stand on the empty last line.
  int lines = 1;
  for (const char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  Program program;
  // Just CheckError is an accepted outcome. Any other exception leaves this function and counts as
  // a failure.
  try {
    program = Parse(text);
    Check(program, catalog);
  } catch (const CheckError& e) {
    Require(e.line >= 1 && e.line <= lines && e.column >= 1,
            "error position inside the text");
    // Formatting runs on the same text, so rejected programs exercise the message code too. The
    // return then keeps a partly checked tree away from the walk below.
    const std::string shown = FormatCheckError("f.bas", text, e);
    Require(!shown.empty() && shown.back() == '\n', "formatted error");
    return 0;
  }
  WalkAll(program.statements, program, program.slots, nullptr);
  for (const auto& procedure : program.procedures) {
    // Locals can make the frame larger than the parameter list, but a smaller one would leave a
    // parameter without a slot.
    Require(procedure->slots.size() >= procedure->parameters.size(),
            "parameters in the frame");
    WalkAll(procedure->body, program, procedure->slots, procedure.get());
  }
  return 0;
}
