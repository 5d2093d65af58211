#include "checker.h"

#include <algorithm>
#include <map>

#include "diagnostics.h"
#include "names.h"

namespace runner {

namespace {

const char* OperatorName(Tok op) {
  switch (op) {
    case Tok::Plus:
      return "Add";
    case Tok::Minus:
      return "Subtract";
    case Tok::Star:
      return "Multiply";
    case Tok::Slash:
      return "Divide";
    case Tok::Caret:
      return "Power";
    default:
      return nullptr;
  }
}

const char* OperatorText(Tok op) {
  switch (op) {
    case Tok::Plus:
      return "+";
    case Tok::Minus:
      return "-";
    case Tok::Star:
      return "*";
    case Tok::Slash:
      return "/";
    case Tok::Caret:
      return "^";
    case Tok::Equal:
      return "=";
    case Tok::NotEqual:
      return "<>";
    case Tok::Less:
      return "<";
    case Tok::Greater:
      return ">";
    case Tok::LessEqual:
      return "<=";
    case Tok::GreaterEqual:
      return ">=";
    default:
      return "?";
  }
}

bool IsEquality(Tok op) { return op == Tok::Equal || op == Tok::NotEqual; }

// "a Fraction", "an Integer", "Nil".
std::string Described(const Type& t) {
  if (t.kind == TypeKind::Nil) {
    return "Nil";
  }
  if (t.kind == TypeKind::Void) {
    return "nothing";
  }
  const std::string name = TypeName(t);
  const char first = Folded(name.substr(0, 1))[0];
  const bool vowel = first == 'a' || first == 'e' || first == 'i' ||
                     first == 'o' || first == 'u';
  return (vowel ? "an " : "a ") + name;
}

std::string ArgumentList(const std::vector<Type>& types) {
  std::string out = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    out += (i ? ", " : "") + TypeName(types[i]);
  }
  return out + ")";
}

std::string WithHint(std::string message, const std::string& name,
                     std::vector<std::string> candidates) {
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()),
                   candidates.end());
  const std::string close = ClosestName(name, candidates);
  if (!close.empty()) {
    message += "; did you mean '" + close + "'?";
  }
  return message;
}

bool KnownClass(const Type& t) {
  return t.kind == TypeKind::Object && !t.className.empty();
}

class Checker {
 public:
  Checker(Program& program, const Catalog& catalog)
      : program_(program), catalog_(catalog) {}

  void Run() {
    scopes_.emplace_back();
    Statements(program_.statements);
  }

 private:
  [[noreturn]] static void Fail(int line, int column,
                                const std::string& message) {
    throw CheckError(line, column, message);
  }
  [[noreturn]] static void Fail(const Expr& e, const std::string& message) {
    Fail(e.line, e.column, message);
  }

  // ---- Variables ----

  int Lookup(const std::string& name) const {
    const std::string key = Folded(name);
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      auto found = it->find(key);
      if (found != it->end()) {
        return found->second;
      }
    }
    return -1;
  }

  std::vector<std::string> VisibleNames() const {
    std::vector<std::string> out;
    for (const auto& scope : scopes_) {
      for (const auto& entry : scope) {
        out.push_back(spelling_[static_cast<size_t>(entry.second)]);
      }
    }
    return out;
  }

  int Declare(const std::string& name, int line, int column, const Type& t) {
    if (Lookup(name) >= 0) {
      Fail(line, column, "'" + name + "' is already declared");
    }
    const int slot = static_cast<int>(program_.slots.size());
    program_.slots.push_back(t);
    spelling_.push_back(name);
    scopes_.back()[Folded(name)] = slot;
    return slot;
  }

  const ClassInfo& FindClass(const std::string& name, int line, int column) {
    const ClassInfo* cls = catalog_.FindClass(name);
    if (cls == nullptr) {
      std::vector<std::string> names;
      for (const ClassInfo& c : catalog_.classes) {
        names.push_back(c.name);
      }
      Fail(line, column,
           WithHint("unknown class '" + name + "'", name, std::move(names)));
    }
    return *cls;
  }

  // ---- Statements ----

  void Statements(std::vector<Stmt>& list) {
    for (Stmt& s : list) {
      Statement(s);
    }
  }

  void Block(std::vector<Stmt>& list) {
    scopes_.emplace_back();
    Statements(list);
    scopes_.pop_back();
  }

  static void Store(const Expr& value, const Type& to,
                    const std::string& variable) {
    if (FitOf(value.type, to) == Fit::None) {
      Fail(value, Described(value.type) + " cannot be stored in " +
                      TypeName(to) + " variable '" + variable + "'");
    }
  }

  void Statement(Stmt& s) {
    switch (s.kind) {
      case StmtKind::Dim: {
        if (s.asNew) {
          Value(*s.value);  // an unknown class shows as such
        }
        s.type = catalog_.FindType(s.typeName);
        if (s.type.kind == TypeKind::Void) {
          Fail(s.line, s.typeColumn,
               WithHint("unknown type '" + s.typeName + "'", s.typeName,
                        catalog_.TypeNames()));
        }
        if (s.value) {
          if (!s.asNew) {
            Value(*s.value);
          }
          Store(*s.value, s.type, s.variable);
        }
        s.slot = Declare(s.variable, s.line, s.variableColumn, s.type);
        return;
      }
      case StmtKind::Assign: {
        s.slot = Lookup(s.variable);
        if (s.slot < 0) {
          Fail(s.line, s.variableColumn,
               WithHint("unknown variable '" + s.variable + "'", s.variable,
                        VisibleNames()));
        }
        s.type = program_.slots[static_cast<size_t>(s.slot)];
        Value(*s.value);
        Store(*s.value, s.type, s.variable);
        return;
      }
      case StmtKind::Print: {
        Value(*s.value);
        const TypeKind k = s.value->type.kind;
        if (k != TypeKind::Integer && k != TypeKind::Double &&
            k != TypeKind::String && k != TypeKind::Boolean) {
          Fail(*s.value, "cannot print " + Described(s.value->type) +
                             "; print a String, a number or a Boolean");
        }
        return;
      }
      case StmtKind::Call: {
        Expr& e = *s.value;
        Expression(e);
        if (e.action != Action::Method && e.action != Action::Global) {
          Fail(e,
               "this expression is not a statement; only a method call "
               "can stand alone");
        }
        return;
      }
      case StmtKind::Try: {
        Block(s.body);
        for (CatchClause& c : s.catches) {
          if (!c.className.empty()) {
            c.cls = &FindClass(c.className, c.line, c.classColumn);
          }
          scopes_.emplace_back();
          if (!c.variable.empty()) {
            const Type t =
                c.cls ? Type::Class(c.cls->name) : Type::Class(std::string());
            c.slot = Declare(c.variable, c.line, c.variableColumn, t);
          }
          Statements(c.body);
          scopes_.pop_back();
        }
        return;
      }
    }
  }

  // ---- Expressions ----

  // An expression that must give a value.
  void Value(Expr& e) {
    Expression(e);
    if (e.type.kind == TypeKind::Void) {
      Fail(e,
           "'" + (e.callable ? e.callable->name : e.text) + "' gives no value");
    }
  }

  std::vector<Type> Arguments(Expr& e) {
    std::vector<Type> types;
    for (ExprPtr& a : e.arguments) {
      Value(*a);
      types.push_back(a->type);
    }
    return types;
  }

  // Picks the row for a call and refuses one the runner cannot make.
  static const Callable& Resolve(const Expr& at,
                                 const std::vector<Callable>& rows,
                                 const std::string& name,
                                 const std::vector<Type>& args,
                                 const std::string& what) {
    std::vector<const Callable*> candidates;
    for (const Callable& c : rows) {
      if (SameName(c.name, name)) {
        candidates.push_back(&c);
      }
    }
    const Choice choice = ChooseOverload(candidates, args);
    if (choice.ambiguous) {
      Fail(at,
           "call of " + what + " with " + ArgumentList(args) + " is ambiguous");
    }
    if (choice.callable == nullptr) {
      std::string message =
          "no declaration of " + what + " takes " + ArgumentList(args);
      if (!candidates.empty()) {
        message += "; there is";
        for (size_t i = 0; i < candidates.size(); ++i) {
          message += std::string(i ? "," : "") + " '" +
                     candidates[i]->declaration + "'";
        }
      }
      Fail(at, message);
    }
    if (!choice.callable->refusal.empty()) {
      Fail(at, "cannot call '" + choice.callable->declaration +
                   "': " + choice.callable->refusal);
    }
    return *choice.callable;
  }

  static bool HasName(const std::vector<Callable>& rows,
                      const std::string& name) {
    return std::any_of(rows.begin(), rows.end(), [&](const Callable& c) {
      return SameName(c.name, name);
    });
  }

  void Expression(Expr& e) {
    switch (e.kind) {
      case ExprKind::Integer:
        if (e.integer > 2147483647u) {
          Fail(e, "Integer literal does not fit in 32 bits");
        }
        e.type = Type::Of(TypeKind::Integer);
        return;
      case ExprKind::Double:
        e.type = Type::Of(TypeKind::Double);
        return;
      case ExprKind::String:
        e.type = Type::Of(TypeKind::String);
        return;
      case ExprKind::Boolean:
        e.type = Type::Of(TypeKind::Boolean);
        return;
      case ExprKind::Nil:
        e.type = Type::Of(TypeKind::Nil);
        return;
      case ExprKind::Name:
        return Name(e);
      case ExprKind::New:
        return New(e);
      case ExprKind::Call:
        return GlobalCall(e);
      case ExprKind::Member:
        return Member(e);
      case ExprKind::Negate:
        return Negate(e);
      case ExprKind::Binary:
        if (OperatorName(e.op) != nullptr) {
          return Arithmetic(e);
        }
        return Comparison(e);
    }
  }

  void Name(Expr& e) {
    e.slot = Lookup(e.text);
    if (e.slot >= 0) {
      e.action = Action::Variable;
      e.type = program_.slots[static_cast<size_t>(e.slot)];
      return;
    }
    // A global method called without parentheses.
    if (HasName(catalog_.globals, e.text)) {
      return GlobalCall(e);
    }
    std::vector<std::string> names = VisibleNames();
    Fail(e, WithHint("unknown variable '" + e.text + "'", e.text,
                     std::move(names)));
  }

  void New(Expr& e) {
    const ClassInfo& cls = FindClass(e.text, e.line, e.column);
    e.cls = &cls;
    e.type = Type::Class(cls.name);
    e.action = Action::Construct;
    const std::vector<Type> args = Arguments(e);
    if (cls.constructors.empty() && args.empty()) {
      return;  // the class constructor alone
    }
    e.callable = &Resolve(e, cls.constructors, cls.name, args,
                          "constructor '" + cls.name + "'");
  }

  void GlobalCall(Expr& e) {
    if (!HasName(catalog_.globals, e.text)) {
      if (Lookup(e.text) >= 0) {
        Fail(e, "'" + e.text + "' is a variable, not a method");
      }
      std::vector<std::string> names;
      for (const Callable& c : catalog_.globals) {
        names.push_back(c.name);
      }
      Fail(e, WithHint("unknown method '" + e.text + "'", e.text,
                       std::move(names)));
    }
    const std::vector<Type> args = Arguments(e);
    e.callable =
        &Resolve(e, catalog_.globals, e.text, args, "'" + e.text + "'");
    e.action = Action::Global;
    e.type = e.callable->result;
  }

  // The class of an object operand, or a check-time error.
  const ClassInfo& MemberClass(const Expr& target, const Expr& at) {
    const Type& t = target.type;
    if (t.kind == TypeKind::Nil) {
      Fail(at, "Nil has no members");
    }
    if (t.kind != TypeKind::Object) {
      Fail(at, Described(t) + " has no members");
    }
    if (t.className.empty()) {
      Fail(at,
           "the class of this object is not known; catch it as "
           "'Catch e As ClassName' to use its members");
    }
    return *catalog_.FindClass(t.className);
  }

  void Member(Expr& e) {
    Value(*e.left);
    const ClassInfo& cls = MemberClass(*e.left, e);
    e.cls = &cls;
    const PropertyInfo* property = nullptr;
    for (const PropertyInfo& p : cls.properties) {
      if (SameName(p.name, e.text)) {
        property = &p;
      }
    }
    const bool method = HasName(cls.methods, e.text);
    if (property != nullptr && !e.parentheses) {
      if (!property->refusal.empty()) {
        Fail(e, "cannot read property '" + property->name +
                    "': " + property->refusal);
      }
      e.property = property;
      e.action = Action::Property;
      e.type = property->type;
      return;
    }
    if (!method) {
      if (property != nullptr) {
        Fail(e, "'" + property->name +
                    "' is a property; read it without parentheses");
      }
      std::vector<std::string> names;
      for (const Callable& c : cls.methods) {
        names.push_back(c.name);
      }
      for (const PropertyInfo& p : cls.properties) {
        names.push_back(p.name);
      }
      Fail(e, WithHint(cls.name + " has no method or property '" + e.text + "'",
                       e.text, std::move(names)));
    }
    const std::vector<Type> args = Arguments(e);
    e.callable = &Resolve(e, cls.methods, e.text, args,
                          "'" + cls.name + "." + e.text + "'");
    e.action = Action::Method;
    e.type = e.callable->result;
  }

  // The operator row of an object operand's class, if one fits.
  const Callable* OperatorRow(const Expr& at, const Type& self,
                              const std::string& name, const Type& other) {
    if (!KnownClass(self)) {
      return nullptr;
    }
    const ClassInfo& cls = *catalog_.FindClass(self.className);
    std::vector<const Callable*> candidates;
    for (const Callable& c : cls.methods) {
      if (SameName(c.name, name)) {
        candidates.push_back(&c);
      }
    }
    const Choice choice = ChooseOverload(candidates, {other});
    if (choice.ambiguous) {
      Fail(at, "'" + cls.name + "." + name + "' with " + ArgumentList({other}) +
                   " is ambiguous");
    }
    if (choice.callable != nullptr && !choice.callable->refusal.empty()) {
      Fail(at, "cannot call '" + choice.callable->declaration +
                   "': " + choice.callable->refusal);
    }
    return choice.callable;
  }

  void Negate(Expr& e) {
    Expr& operand = *e.left;
    if (operand.kind == ExprKind::Integer) {
      // -2147483648 is written as the negation of 2^31.
      operand.type = Type::Of(TypeKind::Integer);
    } else {
      Value(operand);
    }
    switch (operand.type.kind) {
      case TypeKind::Integer:
        e.action = Action::NegateInteger;
        e.type = operand.type;
        return;
      case TypeKind::Double:
        e.action = Action::NegateDouble;
        e.type = operand.type;
        return;
      default:
        break;
    }
    if (KnownClass(operand.type)) {
      const ClassInfo& cls = *catalog_.FindClass(operand.type.className);
      for (const Callable& c : cls.methods) {
        if (SameName(c.name, "Operator_Negate") && c.parameters.empty()) {
          if (!c.refusal.empty()) {
            Fail(e, "cannot call '" + c.declaration + "': " + c.refusal);
          }
          e.callable = &c;
        }
      }
      if (e.callable != nullptr && e.callable->result.kind != TypeKind::Void) {
        e.action = Action::NegateObject;
        e.type = e.callable->result;
        return;
      }
    }
    Fail(e, "no operator '-' for " + Described(operand.type));
  }

  void Arithmetic(Expr& e) {
    Value(*e.left);
    Value(*e.right);
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    const std::string name = std::string("Operator_") + OperatorName(e.op);
    if (a.IsNumber() && b.IsNumber()) {
      const bool integers = a.kind == TypeKind::Integer &&
                            b.kind == TypeKind::Integer && e.op != Tok::Slash &&
                            e.op != Tok::Caret;
      e.action = integers ? Action::IntegerMath : Action::DoubleMath;
      e.type = Type::Of(integers ? TypeKind::Integer : TypeKind::Double);
      return;
    }
    if (e.op == Tok::Plus && a.kind == TypeKind::String &&
        b.kind == TypeKind::String) {
      e.action = Action::Concatenate;
      e.type = a;
      return;
    }
    if (const Callable* row = OperatorRow(e, a, name, b)) {
      e.callable = row;
      e.action = Action::LeftOperator;
    } else if (const Callable* right = OperatorRow(e, b, name + "Right", a)) {
      e.callable = right;
      e.action = Action::RightOperator;
    } else {
      Fail(e, std::string("no operator '") + OperatorText(e.op) + "' for " +
                  Described(a) + " and " + Described(b));
    }
    if (e.callable->result.kind == TypeKind::Void) {
      Fail(e, "'" + e.callable->declaration + "' gives no value");
    }
    e.type = e.callable->result;
  }

  void Comparison(Expr& e) {
    Value(*e.left);
    Value(*e.right);
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    e.type = Type::Of(TypeKind::Boolean);
    const std::string text = OperatorText(e.op);
    if (a.kind == TypeKind::Nil || b.kind == TypeKind::Nil) {
      const Type& other = a.kind == TypeKind::Nil ? b : a;
      if (!IsEquality(e.op)) {
        Fail(e, "Nil can only be compared with '=' or '<>'");
      }
      if (other.kind != TypeKind::Nil && other.kind != TypeKind::Object) {
        Fail(e, "cannot compare " + Described(other) + " with Nil");
      }
      e.action = Action::CompareReferences;
      return;
    }
    if (a.IsNumber() && b.IsNumber()) {
      e.action = Action::CompareNumbers;
      return;
    }
    if (a.kind == TypeKind::String && b.kind == TypeKind::String) {
      e.action = Action::CompareStrings;
      return;
    }
    if (a.kind == TypeKind::Boolean && b.kind == TypeKind::Boolean) {
      if (!IsEquality(e.op)) {
        Fail(e, "Booleans can only be compared with '=' or '<>'");
      }
      e.action = Action::CompareBooleans;
      return;
    }
    if (const Callable* row = OperatorRow(e, a, "Operator_Compare", b)) {
      e.callable = row;
      e.action = Action::LeftCompare;
    } else if (const Callable* right =
                   OperatorRow(e, b, "Operator_Compare", a)) {
      e.callable = right;
      e.action = Action::RightCompare;
    } else if (a.IsObject() && b.IsObject() && IsEquality(e.op)) {
      e.action = Action::CompareReferences;
      return;
    } else {
      Fail(e, "no operator '" + text + "' for " + Described(a) + " and " +
                  Described(b));
    }
    if (e.callable->result.kind != TypeKind::Integer) {
      Fail(e, "'" + e.callable->declaration + "' does not give an Integer");
    }
  }

  Program& program_;
  const Catalog& catalog_;
  std::vector<std::map<std::string, int>> scopes_;
  std::vector<std::string> spelling_;  // each slot's name as declared
};

}  // namespace

Fit FitOf(const Type& arg, const Type& parameter) {
  if (parameter.kind == TypeKind::Void || arg.kind == TypeKind::Void) {
    return Fit::None;
  }
  if (arg == parameter) {
    return Fit::Exact;
  }
  if (arg.kind == TypeKind::Nil && parameter.kind == TypeKind::Object) {
    return Fit::Exact;
  }
  if (arg.kind == TypeKind::Integer && parameter.kind == TypeKind::Double) {
    return Fit::Widened;
  }
  return Fit::None;
}

Choice ChooseOverload(const std::vector<const Callable*>& candidates,
                      const std::vector<Type>& arguments) {
  Choice choice;
  size_t best = SIZE_MAX;
  for (const Callable* c : candidates) {
    if (c->parameters.size() != arguments.size()) {
      continue;
    }
    size_t widened = 0;
    bool fits = true;
    for (size_t i = 0; i < arguments.size() && fits; ++i) {
      const Fit f = FitOf(arguments[i], c->parameters[i]);
      fits = f != Fit::None;
      widened += f == Fit::Widened ? 1 : 0;
    }
    if (!fits) {
      continue;
    }
    if (widened < best) {
      best = widened;
      choice = {c, false};
    } else if (widened == best) {
      choice.ambiguous = true;
    }
  }
  if (choice.ambiguous) {
    choice.callable = nullptr;
  }
  return choice;
}

void Check(Program& program, const Catalog& catalog) {
  Checker(program, catalog).Run();
}

}  // namespace runner
