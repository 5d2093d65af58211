#include "checker.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "diagnostics.h"
#include "names.h"
#include "parser.h"

namespace runner {

namespace {

std::string ArgumentList(const std::vector<Type>& types) {
  std::string out = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    out += (i ? ", " : "") + TypeName(types[i]);
  }
  return out + ")";
}

// Names a user may take for another's: what a message that names one
// adds.
constexpr std::pair<const char*, const char*> kNameNotes[] = {
    {"Sqr",
     "'Sqr' is the square of a Fraction; a square root is 'Sqrt(x)' or "
     "'x ^ 0.5'"},
};

std::string WithNote(std::string message, std::string_view name) {
  for (const auto& [named, note] : kNameNotes) {
    if (SameName(named, name)) {
      message += std::string(" (") + note + ")";
    }
  }
  return message;
}

std::string WithHint(std::string message, const std::string& name,
                     std::vector<std::string> candidates) {
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()),
                   candidates.end());
  const std::string close = ClosestName(name, candidates);
  if (!close.empty()) {
    message += WithNote("; did you mean '" + close + "'?", close);
  }
  return message;
}

// An object may have an empty class name, as in a Catch without a class. Code that looks up the
// class and dereferences the result tests this first.
bool KnownClass(const Type& t) {
  return t.kind == TypeKind::Object && !t.className.empty();
}

std::string OperatorText(Op op) { return std::string(InfoOf(op).text); }

bool IsEquality(Op op) { return op == Op::Equal || op == Op::NotEqual; }

bool IsArray(const Type& t) { return t.kind == TypeKind::Array; }

bool IsVariant(const Type& t) { return t.kind == TypeKind::Variant; }

// A value with a text of its own; a Variant's is checked when it runs.
bool Printable(const Type& t) {
  return t.kind == TypeKind::Integer || t.kind == TypeKind::Double ||
         t.kind == TypeKind::String || t.kind == TypeKind::Boolean ||
         t.kind == TypeKind::Variant;
}

// What Is and = compare by reference: objects, Dictionaries and Nil.
bool Referenced(const Type& t) {
  return t.kind == TypeKind::Object || t.kind == TypeKind::Dictionary ||
         t.kind == TypeKind::Nil;
}

// Where a Variant's value is used as type t: the conversion, checked when
// it runs, wrapped around e.
[[gnu::noinline]] void Convert(ExprPtr& e, const Type& t) {
  if (!IsVariant(e->type) || IsVariant(t)) {
    return;
  }
  auto wrap = std::make_unique<Expr>();
  wrap->kind = ExprKind::Unary;
  wrap->line = e->line;
  wrap->column = e->column;
  wrap->text = e->text;
  wrap->written = e->written;
  wrap->height = e->height + 1;
  wrap->type = t;
  wrap->action = Action::FromVariant;
  wrap->left = std::move(e);
  e = std::move(wrap);
}

// Each argument as its parameter's type (those of a ParamArray as its
// element's).
[[gnu::noinline]] void ConvertArguments(std::vector<ExprPtr>& arguments,
                                        const Callable& c) {
  const size_t fixed = c.parameters.size() - (c.paramArray ? 1 : 0);
  for (size_t i = 0; i < arguments.size(); ++i) {
    Convert(arguments[i],
            i < fixed ? c.parameters[i] : c.parameters.back().Element());
  }
}

// The names of member rows, each once, in the rows' order (a name's rows
// stand together).
std::vector<std::string> MemberNames(const std::vector<Callable>& rows) {
  std::vector<std::string> names;
  for (const Callable& m : rows) {
    if (names.empty() || names.back() != m.name) {
      names.push_back(m.name);
    }
  }
  return names;
}

// "A, B and C".
std::string Enumerated(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return list;
}

// The last of a member's rows that takes count arguments after the value
// it is a member of; null if none does.
const Callable* RowFor(const std::vector<const Callable*>& rows, size_t count) {
  const Callable* row = nullptr;
  for (const Callable* r : rows) {
    if (r->parameters.size() == count + 1) {
      row = r;
    }
  }
  return row;
}

const char* LoopName(ExitKind k) {
  switch (k) {
    case ExitKind::For:
      return "For";
    case ExitKind::While:
      return "While";
    case ExitKind::Do:
      return "Do";
  }
  return "?";
}

// How a parameter or result is marked an array: "()", "(,)", or nothing.
std::string RankText(int rank) {
  return rank == 0 ? "" : rank == 1 ? "()" : "(,)";
}

// The declaration text of a procedure, as a row of a plug-in reads.
std::string DeclarationOf(const Procedure& p) {
  std::string out = p.name + "(";
  for (size_t i = 0; i < p.parameters.size(); ++i) {
    const bool many = p.paramArray && i + 1 == p.parameters.size();
    const bool optional =
        !p.byRef[i] && !many && p.defaultTexts[i].empty() &&
        i + p.optional + (p.paramArray ? 1 : 0) >= p.parameters.size();
    out += (i ? ", " : "") + std::string(p.byRef[i] ? "ByRef " : "") +
           (optional ? "Optional " : "") + (many ? "ParamArray " : "") +
           p.parameters[i] + RankText(p.parameterRanks[i]) + " As " +
           p.parameterTypes[i];
    if (!p.defaultTexts[i].empty()) {
      out += " = " + p.defaultTexts[i];
    }
  }
  out += ")";
  if (p.function) {
    out += " As " + p.resultType + RankText(p.resultRank);
  }
  return out;
}

// A name the top level declares: as written, and whether it is a Const.
struct TopName {
  std::string spelling;
  bool constant = false;
};

// The names a top level declares, anywhere in its blocks, so that a
// procedure naming one can be told why it cannot see it.
void TopLevelNames(const std::vector<Stmt>& list,  // NOLINT(misc-no-recursion)
                   std::map<std::string, TopName>& out) {
  for (const Stmt& s : list) {
    if ((s.kind == StmtKind::Dim || s.kind == StmtKind::For ||
         s.kind == StmtKind::ForEach) &&
        !s.variable.empty()) {
      // emplace keeps the entry already there, so when two blocks declare the same name, the first
      // spelling and Const mark are the ones reported.
      out.emplace(Folded(s.variable), TopName{s.variable, s.constant});
    }
    TopLevelNames(s.body, out);
    for (const Clause& c : s.clauses) {
      if (!c.variable.empty()) {
        out.emplace(Folded(c.variable), TopName{c.variable, false});
      }
      TopLevelNames(c.body, out);
    }
  }
}

class Checker {
 public:
  Checker(Program& program, const Catalog& catalog, CheckState& state)
      : program_(program), catalog_(catalog), state_(state) {}

  // The signatures of procedures from first on, so that any statement may
  // call them; then the top-level statements; then the procedures' bodies,
  // which see the names the top level declares outside its blocks.
  void Run(size_t first, std::vector<Stmt>& statements) {
    for (size_t i = first; i < program_.procedures.size(); ++i) {
      Signature(*program_.procedures[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < state_.spelling.size(); ++i) {
      topNames_.emplace(Folded(state_.spelling[i]),
                        TopName{state_.spelling[i], state_.constants[i]});
    }
    TopLevelNames(statements, topNames_);
    top_.slots = &program_.slots;
    top_.spelling = state_.spelling;
    top_.constants = state_.constants;
    top_.scopes.push_back(state_.top);
    frame_ = &top_;
    Statements(statements);
    for (size_t i = first; i < program_.procedures.size(); ++i) {
      Body(*program_.procedures[i]);
    }
    state_.top = top_.scopes.front();
    state_.spelling = top_.spelling;
    state_.constants = top_.constants;
  }

 private:
  // The variables of the program's top level or of one procedure.
  struct Frame {
    std::vector<Type>* slots = nullptr;
    std::vector<std::string> spelling;  // each slot's name as declared
    std::vector<bool> constants;        // each slot's: a Const
    std::vector<std::map<std::string, int>> scopes;
    std::vector<ExitKind> loops;  // the loops around the statement
    // Loops below this index stand outside the Finally being checked, which
    // nothing may leave; finally: how many Finally clauses are open.
    size_t fence = 0;
    int finally = 0;
    // Null at the top level, which is how Return and UnknownVariable tell the two apart.
    const Procedure* procedure = nullptr;
  };

  // Being noreturn, it lets a function such as FindClass use a pointer after the null test without
  // a further branch.
  [[noreturn]] static void Fail(int line, int column,
                                const std::string& message) {
    throw CheckError(line, column, message);
  }
  [[noreturn]] static void Fail(const Expr& e, const std::string& message) {
    Fail(e.line, e.column, message);
  }

  // ---- Procedures ----

  Type TypeNamed(const std::string& name, int line, int column,
                 int rank = 0) const {
    // FindType answers Void for a name it does not know. A rank of 0 leaves the type plain; Double
    // with rank 2 becomes Double(,).
    Type t = catalog_.FindType(name);
    if (t.kind == TypeKind::Void) {
      Fail(line, column,
           WithHint("unknown type '" + name + "'", name, catalog_.TypeNames()));
    }
    return rank > 0 ? Type::ArrayOf(t, rank) : t;
  }

  void Signature(Procedure& p, int index) {
    Callable& c = p.signature;
    c.name = p.name;
    c.declaration = DeclarationOf(p);
    c.procedure = index;
    c.optional = p.optional;
    c.paramArray = p.paramArray;
    for (size_t i = 0; i < p.parameters.size(); ++i) {
      c.parameters.push_back(TypeNamed(p.parameterTypes[i], p.line,
                                       p.parameterColumns[i],
                                       p.parameterRanks[i]));
    }
    if (p.function) {
      c.result = TypeNamed(p.resultType, p.line, p.resultColumn, p.resultRank);
    }
    auto same = [&](const Callable& other) {
      return SameName(other.name, c.name) && other.parameters == c.parameters;
    };
    for (const Callable& g : catalog_.globals) {
      if (same(g)) {
        Fail(p.line, p.column,
             "'" + c.declaration + "' has the parameters of '" + g.declaration +
                 "', which exists already");
      }
    }
    for (int i = 0; i < index; ++i) {
      const Procedure& q = *program_.procedures[static_cast<size_t>(i)];
      if (same(q.signature)) {
        Fail(p.line, p.column,
             "'" + p.name + "' is already defined with these parameters, " +
                 (q.line >= state_.firstLine
                      ? "at line " +
                            std::to_string(q.line - state_.firstLine + 1)
                      : std::string("in a piece typed before")));
      }
    }
  }

  void Body(Procedure& p) {
    Frame frame;
    frame.slots = &p.slots;
    frame.procedure = &p;
    frame.scopes.emplace_back();
    Frame* outer = frame_;
    frame_ = &frame;
    for (size_t i = 0; i < p.parameters.size(); ++i) {
      // A default value sees the module-level names, not the parameters.
      if (Expr* d = p.defaults[i].get()) {
        Value(*d);
        Store(*d, p.signature.parameters[i], p.parameters[i]);
      }
    }
    for (size_t i = 0; i < p.parameters.size(); ++i) {
      Declare(p.parameters[i], p.line, p.parameterColumns[i],
              p.signature.parameters[i]);
    }
    Statements(p.body);
    NoteUnread();
    frame_ = outer;
  }

  // ---- Variables ----

  // The slot of a name of the frame, innermost scope first; -1 if none.
  int LookupLocal(const std::string& name) const {
    const std::string key = Folded(name);
    for (auto it = frame_->scopes.rbegin(); it != frame_->scopes.rend(); ++it) {
      auto found = it->find(key);
      if (found != it->end()) {
        return found->second;
      }
    }
    return -1;
  }

  // The frame's own name, else (in a procedure) the top level's outside its
  // blocks, as kTopSlot + its slot; -1 if neither.
  int Lookup(const std::string& name) const {
    const int local = LookupLocal(name);
    if (local >= 0 || frame_ == &top_) {
      return local;
    }
    const auto found = top_.scopes.front().find(Folded(name));
    return found == top_.scopes.front().end() ? -1 : kTopSlot + found->second;
  }

  // The frame a slot of Lookup's lies in, and its index there.
  const Frame& FrameOf(int slot, size_t& index) const {
    if (slot >= kTopSlot) {
      index = static_cast<size_t>(slot - kTopSlot);
      return top_;
    }
    index = static_cast<size_t>(slot);
    return *frame_;
  }

  Type SlotType(int slot) const {
    size_t index = 0;
    const Frame& f = FrameOf(slot, index);
    return (*f.slots)[index];
  }

  const std::string& Spelling(int slot) const {
    size_t index = 0;
    const Frame& f = FrameOf(slot, index);
    return f.spelling[index];
  }

  std::vector<std::string> VisibleNames() const {
    std::vector<std::string> out;
    auto add = [&out](const Frame& f, const std::map<std::string, int>& scope) {
      for (const auto& entry : scope) {
        const std::string& name = f.spelling[static_cast<size_t>(entry.second)];
        if (name[0] != '#') {
          out.push_back(name);
        }
      }
    };
    for (const auto& scope : frame_->scopes) {
      add(*frame_, scope);
    }
    if (frame_ != &top_) {
      add(top_, top_.scopes.front());
    }
    return out;
  }

  int Declare(const std::string& name, int line, int column, const Type& t,
              bool constant = false) {
    if (LookupLocal(name) >= 0) {
      Fail(line, column, "'" + name + "' is already declared");
    }
    const int slot = static_cast<int>(frame_->slots->size());
    frame_->slots->push_back(t);
    frame_->spelling.push_back(name);
    frame_->constants.push_back(constant);
    frame_->scopes.back()[Folded(name)] = slot;
    return slot;
  }

  bool IsConstant(int slot) const {
    size_t index = 0;
    const Frame& f = FrameOf(slot, index);
    return f.constants[index];
  }

  [[noreturn]] void UnknownVariable(const std::string& name, int line,
                                    int column) const {
    if (frame_->procedure != nullptr) {
      const auto top = topNames_.find(Folded(name));
      if (top != topNames_.end()) {
        Fail(line, column,
             "'" + top->second.spelling + "' is a " +
                 (top->second.constant ? "constant" : "variable") +
                 " of a block of the top level; a procedure sees the top "
                 "level's names outside its blocks");
      }
    }
    Fail(line, column,
         WithHint("unknown variable '" + name + "'", name, VisibleNames()));
  }

  // A procedure's variable, declared without a value, that hides a
  // top-level one: noted at the procedure's end if nothing reads it but
  // its own updates (total += n), since what is stored in it is then lost.
  struct Unread {
    const Stmt* dim;
    bool constant;  // the hidden one's
  };

  // The slot is read: a read outside an update of itself keeps it quiet.
  void Read(int slot) {
    if (slot != updating_) {
      unread_.erase(slot);
    }
  }

  void NoteUnread() {
    for (const auto& [slot, u] : unread_) {
      const Stmt& dim = *u.dim;
      const std::string& owner = frame_->procedure->name;
      std::string message = "note: this Dim makes '" + dim.variable + "' ";
      message += owner + "'s own, hiding the top-level ";
      message += u.constant ? "constant" : "variable";
      message += ", and what " + owner + " stores in it is never read";
      program_.notes.emplace_back(dim.line, dim.variableColumn, message);
    }
    unread_.clear();
  }

  // A variable to assign: known, and not a Const.
  int Assignable(const std::string& name, int line, int column) const {
    const int slot = Lookup(name);
    if (slot < 0) {
      UnknownVariable(name, line, column);
    }
    if (IsConstant(slot)) {
      Fail(line, column,
           "'" + Spelling(slot) + "' is a constant; it cannot be assigned");
    }
    return slot;
  }

  // The reference leads into the catalog, and callers keep its address in the tree, so the catalog
  // must outlive the checked program.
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

  // Closing the scope ends the names alone. Their slots stay in the frame, so slot numbers already
  // written into the tree remain valid and are not given out again.
  void Block(std::vector<Stmt>& list) {
    frame_->scopes.emplace_back();
    Statements(list);
    frame_->scopes.pop_back();
  }

  // What a value is stored in, for the message when it does not fit.
  enum class Holder { Variable, Constant, Element };

  // Needs value.type, so Value must have run on it. An Integer fits a Double target, but not the
  // reverse: "a Double cannot be stored in Integer variable 'n'".
  static void Store(const Expr& value, const Type& to,
                    const std::string& variable,
                    Holder holder = Holder::Variable) {
    if (FitOf(value.type, to) == Fit::None) {
      const char* kind = holder == Holder::Element    ? " array '"
                         : holder == Holder::Constant ? " constant '"
                                                      : " variable '";
      Fail(value, Described(value.type) + " cannot be stored in " +
                      (holder == Holder::Element ? "an element of " : "") +
                      TypeName(to) + kind + variable + "'");
    }
  }

  // An index or a last index: an Integer (a Variant's checked as it runs).
  void Index(ExprPtr& e) {
    Value(*e);
    Convert(e, Type::Of(TypeKind::Integer));
    if (e->type.kind != TypeKind::Integer) {
      Fail(*e, "an array index is an Integer, not " + Described(e->type));
    }
  }

  void Condition(ExprPtr& e, const char* what) {
    Value(*e);
    Convert(e, Type::Of(TypeKind::Boolean));
    if (e->type.kind != TypeKind::Boolean) {
      Fail(*e, std::string("the condition of ") + what +
                   " must be a Boolean, not " + Described(e->type));
    }
  }

  // The kind is on the list just while the body is checked; the Exit case searches that list.
  void Loop(Stmt& s, ExitKind kind) {
    frame_->loops.push_back(kind);
    Block(s.body);
    frame_->loops.pop_back();
  }

  void Statement(Stmt& s) {
    switch (s.kind) {
      case StmtKind::Dim:
        return Dim(s);
      case StmtKind::Redim: {
        Expr& target = *s.target;
        target.slot = Assignable(target.text, target.line, target.column);
        target.type = SlotType(target.slot);
        target.action = Action::Variable;
        if (!IsArray(target.type)) {
          Fail(target, "Redim takes an array; '" + target.text + "' is " +
                           Described(target.type));
        }
        if (static_cast<int>(s.bounds.size()) != target.type.rank) {
          Fail(target,
               "'" + target.text + "' has " + std::to_string(target.type.rank) +
                   (target.type.rank == 1 ? " dimension" : " dimensions"));
        }
        for (ExprPtr& b : s.bounds) {
          Index(b);
        }
        s.type = target.type;
        return;
      }
      case StmtKind::Assign:
        return Assign(s);
      case StmtKind::Print: {
        Value(*s.printed);
        if (!Printable(s.printed->type)) {
          Fail(*s.printed, "cannot print " + Described(s.printed->type) +
                               "; print a String, a number or a Boolean");
        }
        return;
      }
      case StmtKind::Call: {
        Expr& e = *s.call;
        CallStatement(e);
        Expression(e);
        switch (e.action) {
          case Action::Method:
          case Action::Global:
          case Action::Builtin:
          case Action::Procedure:
          case Action::ReadLine:
          case Action::WriteText:
          case Action::WriteLine:
            return;
          case Action::ArrayMember:
          case Action::DictionaryMember:
            // a.Append(x) and d.Remove(k) stand alone; a.Ubound is a value.
            if (e.type.kind == TypeKind::Void) {
              return;
            }
            break;
          default:
            break;
        }
        Fail(e,
             "this expression is not a statement; only a call can stand "
             "alone");
      }
      case StmtKind::Try: {
        Block(s.body);
        for (Clause& c : s.clauses) {
          if (!c.className.empty()) {
            c.cls = &FindClass(c.className, c.line, c.classColumn);
          }
          frame_->scopes.emplace_back();
          if (!c.variable.empty()) {
            const Type t =
                c.cls ? Type::Class(c.cls->name) : Type::Class(std::string());
            c.slot = Declare(c.variable, c.line, c.variableColumn, t);
          }
          Statements(c.body);
          frame_->scopes.pop_back();
        }
        if (s.hasFinally) {
          const size_t fence = frame_->fence;
          frame_->fence = frame_->loops.size();
          ++frame_->finally;
          Block(s.finally);
          --frame_->finally;
          frame_->fence = fence;
        }
        return;
      }
      case StmtKind::If:
        for (Clause& c : s.clauses) {
          if (c.condition) {
            Condition(c.condition, "If");
          }
          Block(c.body);
        }
        return;
      case StmtKind::For:
        return For(s);
      case StmtKind::ForEach:
        return ForEach(s);
      case StmtKind::While:
        if (s.condition) {
          Condition(s.condition,
                    s.exit == ExitKind::Do ? "a Do loop" : "While");
        }
        return Loop(s, s.exit == ExitKind::Do ? ExitKind::Do : ExitKind::While);
      case StmtKind::Exit:
      case StmtKind::Continue: {
        const char* word = s.kind == StmtKind::Exit ? "Exit" : "Continue";
        if (s.innermost) {
          if (frame_->loops.empty()) {
            Fail(s.line, s.column,
                 std::string("'") + word + "' outside a loop" +
                     (s.kind == StmtKind::Exit && frame_->procedure != nullptr
                          ? std::string("; 'Exit ") +
                                (frame_->procedure->function ? "Function"
                                                             : "Sub") +
                                "' leaves the procedure"
                          : ""));
          }
          s.exit = frame_->loops.back();
          LeavesFinally(s, word, frame_->loops.size() - 1);
          return;
        }
        const auto loop =
            std::find(frame_->loops.rbegin(), frame_->loops.rend(), s.exit);
        if (loop == frame_->loops.rend()) {
          Fail(s.line, s.column,
               std::string("'") + word + " " + LoopName(s.exit) +
                   "' outside a " + LoopName(s.exit) + " loop");
        }
        LeavesFinally(s, word,
                      static_cast<size_t>(frame_->loops.rend() - loop) - 1);
        return;
      }
      case StmtKind::Select: {
        Value(*s.subject);
        frame_->scopes.emplace_back();
        s.slot = Declare(s.variable, s.line, s.column, s.subject->type);
        for (Clause& c : s.clauses) {
          for (ExprPtr& v : c.values) {
            Value(*v);
          }
          Block(c.body);
        }
        frame_->scopes.pop_back();
        return;
      }
      case StmtKind::Raise:
        Value(*s.raised);
        if (!s.raised->type.IsObject() &&
            s.raised->type.kind != TypeKind::Nil) {
          Fail(*s.raised, "Raise takes an exception object, not " +
                              Described(s.raised->type));
        }
        return;
      case StmtKind::Return:
        return Return(s);
    }
  }

  // A statement that begins with a name: the call of a procedure, global
  // or built-in; anything else named so is refused as the statement it
  // cannot be.
  void CallStatement(const Expr& e) {
    const bool bare = e.kind == ExprKind::Name ||
                      (e.kind == ExprKind::Call && !e.parentheses);
    if (!bare) {
      return;
    }
    const int slot = Lookup(e.text);
    if (IsInput(e)) {
      return;
    }
    if (slot >= 0 && e.kind == ExprKind::Call) {
      Fail(*e.arguments.front(), "'" + e.text +
                                     "' is a variable; assign it with '=' (" +
                                     e.text + " = ...)");
    }
    if (slot >= 0 || !GlobalsNamed(e.text).empty() ||
        catalog_.FindClass(e.text) != nullptr ||
        (frame_->procedure != nullptr && topNames_.contains(Folded(e.text)))) {
      return;  // the expression's own message
    }
    Fail(e, UnknownStatement(e.text, GlobalAndProcedureNames()));
  }

  void Dim(Stmt& s) {
    if (s.asNew) {
      Value(*s.initial);  // an unknown class shows as such
    }
    if (s.typeName.empty()) {
      // Dim x = expr: the value's type.
      Value(*s.initial);
      const Type& t = s.initial->type;
      if (t.kind == TypeKind::Nil) {
        Fail(*s.initial, "Nil has no type of its own; write 'Dim " +
                             s.variable + " As Class = Nil'");
      }
      s.type = t;
    } else {
      s.type =
          TypeNamed(s.typeName, s.line, s.typeColumn, s.array ? s.rank : 0);
      if (s.initial && !s.asNew) {
        Value(*s.initial);
      }
    }
    for (ExprPtr& b : s.bounds) {
      Index(b);
    }
    if (s.initial) {
      Store(*s.initial, s.type, s.variable,
            s.constant ? Holder::Constant : Holder::Variable);
      Convert(s.initial, s.type);
    }
    const int hidden = frame_ != &top_ ? Lookup(s.variable) : -1;
    s.slot = Declare(s.variable, s.line, s.variableColumn, s.type, s.constant);
    if (hidden >= kTopSlot && !s.initial && !s.array) {
      // A procedure's own Dim without a value, of a top-level name: if
      // nothing but its own updates reads it, the user most likely meant
      // the top-level one (noted at the procedure's end).
      unread_[s.slot] = Unread{&s, IsConstant(hidden)};
    }
  }

  void Assign(Stmt& s) {
    Expr& target = *s.target;
    if (target.kind == ExprKind::Member) {
      // object.Property = value
      Value(*target.left);
      if (target.left->type.kind == TypeKind::Dictionary) {
        return DictionaryStore(s);
      }
      if (IsArray(target.left->type)) {
        Fail(target, "'" + target.text + "' of an array cannot be assigned");
      }
      const ClassInfo& cls = MemberClass(*target.left, target);
      for (const PropertyInfo& p : cls.properties) {
        if (SameName(p.name, target.text)) {
          Fail(target,
               "'" + p.name + "' of " + cls.name + " is a read-only property");
        }
      }
      if (!Named(cls.methods, target.text).empty()) {
        Fail(target, "'" + target.text + "' is a method of " + cls.name +
                         "; only a variable can be assigned");
      }
      Fail(target, WithHint(cls.name + " has no property '" + target.text + "'",
                            target.text, {}));
    }
    std::string shown = target.text;
    bool element = false;
    if (target.kind == ExprKind::Call) {
      // a(i) = value: the array's element.
      const int slot = Lookup(target.text);
      if (slot < 0 || !IsArray(SlotType(slot))) {
        if (slot < 0 && GlobalsNamed(target.text).empty()) {
          UnknownVariable(target.text, target.line, target.column);
        }
        Fail(target, "only a variable or an array element can be assigned; '" +
                         target.text + "' is " +
                         (slot < 0 ? std::string("a function")
                                   : Described(SlotType(slot))));
      }
      Element(target, slot);
      s.type = target.type;
      element = true;
    } else {
      s.slot = Assignable(target.text, target.line, target.column);
      s.type = SlotType(s.slot);
      target.slot = s.slot;
      target.type = s.type;
      target.action = Action::Variable;
    }
    held_ = s.type;
    const int outer = updating_;
    updating_ = element ? -1 : s.slot;
    Value(*s.value);
    updating_ = outer;
    Store(*s.value, s.type, shown,
          element ? Holder::Element : Holder::Variable);
    Convert(s.value, s.type);
    const Expr& v = *s.value;
    s.appends =
        !element && s.type.kind == TypeKind::String &&
        (v.action == Action::Join || v.action == Action::Concatenate) &&
        (v.left->action == Action::Held ||
         (v.left->action == Action::Variable && v.left->slot == s.slot));
  }

  // a(i) or m(i, j) on the array in slot.
  void Element(Expr& e, int slot) {
    const Type t = SlotType(slot);
    if (static_cast<int>(e.arguments.size()) != t.rank) {
      Fail(e, "'" + e.text + "' has " + std::to_string(t.rank) +
                  (t.rank == 1 ? " dimension" : " dimensions") + ", not " +
                  std::to_string(e.arguments.size()));
    }
    for (ExprPtr& i : e.arguments) {
      Index(i);
    }
    e.slot = slot;
    e.action = Action::Element;
    e.type = t.Element();
  }

  void ForEach(Stmt& s) {
    frame_->scopes.emplace_back();
    Value(*s.collection);
    const Type& all = s.collection->type;
    if (!IsArray(all)) {
      Fail(*s.collection, "For Each takes an array, not " + Described(all));
    }
    // Without a written type the variable takes the element type. With one, the elements must fit
    // it, so a Double variable may walk an Integer array.
    s.type = s.typeName.empty() ? all.Element()
                                : TypeNamed(s.typeName, s.line, s.typeColumn);
    if (FitOf(all.Element(), s.type) == Fit::None) {
      Fail(s.line, s.typeColumn,
           "the elements of " + TypeName(all) + " cannot be stored in " +
               TypeName(s.type) + " variable '" + s.variable + "'");
    }
    // This always makes a new variable, so a name already in use is refused, unlike the counter of
    // a plain For. It comes after the collection was checked, which therefore cannot name it.
    s.slot = Declare(s.variable, s.line, s.variableColumn, s.type);
    // Counted as a For loop, so 'Exit For' leaves it.
    Loop(s, ExitKind::For);
    frame_->scopes.pop_back();
  }

  void For(Stmt& s) {
    frame_->scopes.emplace_back();
    if (!s.typeName.empty()) {
      s.type = TypeNamed(s.typeName, s.line, s.typeColumn);
      if (!s.type.IsNumber()) {
        Fail(s.line, s.typeColumn, "a For counter is an Integer or a Double");
      }
    } else {
      s.slot = Lookup(s.variable);
      if (s.slot >= 0 && IsConstant(s.slot)) {
        Fail(s.line, s.variableColumn,
             "'" + s.variable + "' is a constant; it cannot count a loop");
      }
      if (s.slot < 0) {
        Fail(s.line, s.variableColumn,
             "unknown variable '" + s.variable +
                 "'; declare the counter in the loop: 'For " + s.variable +
                 " As Integer = ...'");
      }
      s.type = SlotType(s.slot);
      if (!s.type.IsNumber()) {
        Fail(s.line, s.variableColumn,
             "a For counter is an Integer or a Double, not " +
                 Described(s.type));
      }
    }
    for (ExprPtr* e : {&s.start, &s.limit, &s.step}) {
      if (*e != nullptr) {
        Value(**e);
        Store(**e, s.type, s.variable);
        Convert(*e, s.type);
      }
    }
    if (!s.typeName.empty()) {
      s.slot = Declare(s.variable, s.line, s.variableColumn, s.type);
    }
    Loop(s, ExitKind::For);
    frame_->scopes.pop_back();
  }

  // An Exit or Continue of the loop at index must not leave a Finally.
  void LeavesFinally(const Stmt& s, const char* word, size_t index) const {
    if (index < frame_->fence) {
      Fail(s.line, s.column,
           std::string("'") + word +
               "' cannot leave a Finally, which runs to its end");
    }
  }

  void Return(Stmt& s) {
    const Procedure* p = frame_->procedure;
    if (p == nullptr) {
      Fail(s.line, s.column, "'Return' outside a Sub or Function");
    }
    if (frame_->finally > 0) {
      Fail(s.line, s.column,
           std::string("'") + (s.leave ? "Exit" : "Return") +
               "' cannot leave a Finally, which runs to its end");
    }
    if (!p->function) {
      if (s.result) {
        Fail(*s.result, "the Sub '" + p->name + "' returns no value");
      }
      return;
    }
    if (!s.result) {
      if (s.leave) {
        return;  // Exit Function: the result so far, or the default
      }
      Fail(s.line, s.column,
           "the Function '" + p->name + "' must return " +
               Described(p->signature.result));
    }
    Value(*s.result);
    if (FitOf(s.result->type, p->signature.result) == Fit::None) {
      Fail(*s.result, "the Function '" + p->name + "' returns " +
                          Described(p->signature.result) + ", not " +
                          Described(s.result->type));
    }
    Convert(s.result, p->signature.result);
    s.type = p->signature.result;
  }

  // ---- Expressions ----

  // An expression that must give a value.
  void Value(Expr& e) {
    // Expression may leave the type Void, after a Sub or Append for instance. Operands pass
    // through here so that the code using them need not handle Void. Array changes have no
    // callable, so the message falls back to the written name.
    Expression(e);
    if (e.type.kind == TypeKind::Void) {
      Fail(e,
           "'" + (e.callable ? e.callable->name : e.text) + "' gives no value");
    }
  }

  // Checks the arguments in place, from left to right. Overloads can be chosen only afterwards, as
  // the choice rests on these types.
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
                                 const std::vector<const Callable*>& candidates,
                                 const std::vector<Type>& args,
                                 const std::string& what) {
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
        message = WithNote(message, candidates.front()->name);
      }
      Fail(at, message);
    }
    if (!choice.callable->refusal.empty()) {
      Fail(at, "cannot call '" + choice.callable->declaration +
                   "': " + choice.callable->refusal);
    }
    return *choice.callable;
  }

  // Keeps the order of the rows. The pointers lead into rows, which must not grow while they are
  // in use.
  static std::vector<const Callable*> Named(const std::vector<Callable>& rows,
                                            const std::string& name) {
    std::vector<const Callable*> out;
    for (const Callable& c : rows) {
      if (SameName(c.name, name)) {
        out.push_back(&c);
      }
    }
    return out;
  }

  // The names of every global and procedure, for hints (no classes, unlike
  // the free CallableNames).
  std::vector<std::string> GlobalAndProcedureNames() const {
    std::vector<std::string> names;
    for (const Callable& c : catalog_.globals) {
      names.push_back(c.name);
    }
    for (const auto& p : program_.procedures) {
      names.push_back(p->name);
    }
    return names;
  }

  // Globals, built-ins and the program's procedures of that name.
  std::vector<const Callable*> GlobalsNamed(const std::string& name) const {
    // Procedures defined further down are included, which allows forward and recursive calls; this
    // relies on Run having filled in the signatures first.
    std::vector<const Callable*> out = Named(catalog_.globals, name);
    for (const auto& p : program_.procedures) {
      if (SameName(p->signature.name, name)) {
        out.push_back(&p->signature);
      }
    }
    return out;
  }

  void Expression(Expr& e) {
    switch (e.kind) {
      case ExprKind::Integer:
        if (e.integer > 2147483647u && !e.bits) {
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
      case ExprKind::Unary:
        return Unary(e);
      case ExprKind::Binary:
        return Binary(e);
      case ExprKind::Held:
        e.type = held_;
        e.action = Action::Held;
        return;
    }
  }

  [[gnu::noinline]] void Name(Expr& e) {
    e.slot = Lookup(e.text);
    if (e.slot >= 0) {
      e.action = Action::Variable;
      e.type = SlotType(e.slot);
      Read(e.slot);
      return;
    }
    if (IsInput(e)) {
      return Input(e);
    }
    // A global method or procedure called without parentheses.
    if (!GlobalsNamed(e.text).empty()) {
      return GlobalCall(e);
    }
    if (const ClassInfo* cls = catalog_.FindClass(e.text)) {
      Fail(e, "'" + cls->name + "' is a class; make one with 'New " +
                  cls->name + "'");
    }
    UnknownVariable(e.text, e.line, e.column);
  }

  [[gnu::noinline]] void New(Expr& e) {
    if (catalog_.FindClass(e.text) == nullptr &&
        catalog_.FindType(e.text).kind == TypeKind::Dictionary) {
      if (!e.arguments.empty()) {
        Fail(*e.arguments.front(), "'New Dictionary' takes no arguments");
      }
      e.type = Type::Of(TypeKind::Dictionary);
      e.action = Action::NewDictionary;
      return;
    }
    const ClassInfo& cls = FindClass(e.text, e.line, e.column);
    e.cls = &cls;
    e.type = Type::Class(cls.name);
    e.action = Action::Construct;
    const std::vector<Type> args = Arguments(e);
    if (cls.constructors.empty() && args.empty()) {
      return;  // the class constructor alone
    }
    e.callable = &Resolve(e, Named(cls.constructors, cls.name), args,
                          "constructor '" + cls.name + "'");
    ConvertArguments(e.arguments, *e.callable);
  }

  void GlobalCall(Expr& e) {
    if (IsInput(e)) {
      return Input(e);
    }
    const int variable = Lookup(e.text);
    const std::vector<const Callable*> candidates = GlobalsNamed(e.text);
    if (SameName(e.text, "Array") && e.parentheses && variable < 0 &&
        candidates.empty()) {
      return ArrayOf(e);
    }
    if (variable >= 0 && IsArray(SlotType(variable)) && e.parentheses) {
      return Element(e, variable);
    }
    const Callable* member = ValuedMember(e.text);
    if (!e.arguments.empty() && candidates.empty() && member != nullptr) {
      // Ubound(a), Ubound(m, dimension): a member that gives a value, the
      // array first.
      Value(*e.arguments.front());
      if (!IsArray(e.arguments.front()->type)) {
        Fail(e, member->name + " takes an array, not " +
                    Described(e.arguments.front()->type));
      }
      e.left = std::move(e.arguments.front());
      e.arguments.erase(e.arguments.begin());
      return ArrayMember(e);
    }
    if (candidates.empty()) {
      if (variable >= 0) {
        Fail(e, "'" + e.text + "' is a variable, not a function");
      }
      if (const ClassInfo* cls = catalog_.FindClass(e.text)) {
        ClassCalled(e, *cls);
      }
      if (frame_->procedure != nullptr && topNames_.contains(Folded(e.text))) {
        UnknownVariable(e.text, e.line, e.column);
      }
      Fail(e, WithHint("unknown function '" + e.text + "'", e.text,
                       GlobalAndProcedureNames()));
    }
    const std::vector<Type> args = Arguments(e);
    e.callable = &Resolve(e, candidates, args, "'" + e.text + "'");
    e.action = e.callable->procedure >= 0       ? Action::Procedure
               : e.callable->builtin != nullptr ? Action::Builtin
                                                : Action::Global;
    for (size_t i = 0; e.callable->literal != nullptr && i < args.size(); ++i) {
      const Expr& a = *e.arguments[i];
      if (a.kind == ExprKind::String) {
        const std::string problem = e.callable->literal(i, a.text);
        if (!problem.empty()) {
          Fail(a, problem);
        }
      }
    }
    e.type = e.callable->result;
    if (e.callable->procedure >= 0) {
      ByRefArguments(
          e, *program_.procedures[static_cast<size_t>(e.callable->procedure)]);
    }
    ConvertArguments(e.arguments, *e.callable);
  }

  // A class called like a function, Fraction(1, 2): the New that makes
  // one with those arguments, or, when no constructor takes them, New alone
  // and a method that does (New MD5Digest, then Process("abc")).
  [[noreturn]] void ClassCalled(Expr& e, const ClassInfo& cls) {
    const std::string made =
        "'" + cls.name + "' is a class; make one with 'New " + cls.name;
    const std::vector<Type> args = Arguments(e);
    if (args.empty() ||
        ChooseOverload(Named(cls.constructors, cls.name), args).callable !=
            nullptr) {
      Fail(e, made + e.written + "'");
    }
    const std::string none =
        "' (no constructor of it takes " + ArgumentList(args) + ")";
    for (const Callable& m : cls.methods) {
      if (ChooseOverload({&m}, args).callable != nullptr) {
        Fail(e, made + none + " and give it " +
                    (args.size() == 1 ? "the argument" : "the arguments") +
                    " with its method '" + m.name + "': 'Dim x As New " +
                    cls.name + "', then 'x." + m.name + e.written + "'");
      }
    }
    Fail(e, made + none);
  }

  // Each argument of a ByRef parameter is a variable or an element, which
  // the procedure may change: of the parameter's type exactly, no Const.
  void ByRefArguments(const Expr& e, const Procedure& p) const {
    for (size_t i = 0; i < e.arguments.size() && i < p.byRef.size(); ++i) {
      if (!p.byRef[i]) {
        continue;
      }
      const Expr& a = *e.arguments[i];
      const std::string what = "'" + p.parameters[i] + "' of '" + p.name + "'";
      if (a.action != Action::Variable && a.action != Action::Element) {
        Fail(a, "the ByRef parameter " + what +
                    " takes a variable or an array element, which it may "
                    "change");
      }
      if (a.action == Action::Variable && IsConstant(a.slot)) {
        Fail(a, "'" + a.text + "' is a constant; the ByRef parameter " + what +
                    " could change it");
      }
      if (a.type != p.signature.parameters[i]) {
        Fail(a, "the ByRef parameter " + what + " is " +
                    Described(p.signature.parameters[i]) + ", not " +
                    Described(a.type) + "; a ByRef argument has its type");
      }
    }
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
           "'Catch e As ClassName' to use its members (every exception has "
           "Message and ErrorNumber)");
    }
    return *catalog_.FindClass(t.className);
  }

  // A member of arrays of this name that gives a value; null if none.
  const Callable* ValuedMember(const std::string& name) const {
    for (const Callable& m : catalog_.arrayMembers) {
      if (SameName(m.name, name) && m.result.kind != TypeKind::Void) {
        return &m;
      }
    }
    return nullptr;
  }

  // A member of arrays on left (a.Ubound, a.Append(x), Ubound(a)): the row
  // of its name for this many arguments, the array becoming the first.
  void ArrayMember(Expr& e) {
    const Type& t = e.left->type;
    const std::vector<const Callable*> rows =
        Named(catalog_.arrayMembers, e.text);
    if (rows.empty()) {
      std::vector<std::string> names = MemberNames(catalog_.arrayMembers);
      const std::string list = Enumerated(names);
      Fail(e, WithHint(TypeName(t) + " has no member '" + e.text +
                           "'; an array has " + list,
                       e.text, std::move(names)));
    }
    const int rank = rows.front()->parameters.front().rank;
    if (rank != 0 && rank != t.rank) {
      Fail(e, "'" + rows.front()->name + "' changes a one-dimensional " +
                  "array; Redim changes " + TypeName(t));
    }
    const Callable* row = RowFor(rows, e.arguments.size());
    if (row == nullptr) {
      const char* usage = rows.front()->usage;
      Fail(e, usage != nullptr
                  ? usage
                  : "'" + rows.front()->name + "' takes other arguments");
    }
    for (size_t i = 0; i < e.arguments.size(); ++i) {
      ExprPtr& x = e.arguments[i];
      const Type& parameter = row->parameters[i + 1];
      if (parameter.kind == TypeKind::Integer) {
        Index(x);
        continue;
      }
      Value(*x);
      const Type wanted =
          parameter.kind == TypeKind::Void ? t.Element() : parameter;
      if (FitOf(x->type, wanted) == Fit::None) {
        Fail(*x, Described(x->type) + " cannot be stored in " + TypeName(t));
      }
      Convert(x, wanted);
    }
    e.arguments.insert(e.arguments.begin(), std::move(e.left));
    e.callable = row;
    e.action = Action::ArrayMember;
    e.type = row->elementResult ? t.Element() : row->result;
  }

  // The members of Dictionaries named so, the assignment's row (store) or
  // the others.
  std::vector<const Callable*> DictionaryRows(const std::string& name,
                                              bool store) const {
    std::vector<const Callable*> out;
    for (const Callable* c : Named(catalog_.dictionaryMembers, name)) {
      if (c->store == store) {
        out.push_back(c);
      }
    }
    return out;
  }

  // A member of Dictionaries on left (d.Count, d.Value(key)): the row of its
  // name for this many arguments, the Dictionary becoming the first. Any
  // value fits a Variant.
  [[gnu::noinline]] void DictionaryMember(Expr& e) {
    const std::vector<const Callable*> rows = DictionaryRows(e.text, false);
    if (rows.empty()) {
      std::vector<std::string> names = MemberNames(catalog_.dictionaryMembers);
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      const std::string list = Enumerated(names);
      Fail(e, WithHint("a Dictionary has no member '" + e.text +
                           "'; a Dictionary has " + list,
                       e.text, std::move(names)));
    }
    const Callable* row = RowFor(rows, e.arguments.size());
    if (row == nullptr) {
      Fail(e, rows.front()->usage);
    }
    Arguments(e);
    e.arguments.insert(e.arguments.begin(), std::move(e.left));
    e.callable = row;
    e.action = Action::DictionaryMember;
    e.type = row->result;
  }

  // d.Value(key) = value, d.Value(key) += value: the store row on the
  // Dictionary, the key and the value, the key evaluated once.
  [[gnu::noinline]] void DictionaryStore(Stmt& s) {
    Expr& target = *s.target;
    if (!SameName(target.text, "Value") || target.arguments.size() != 1) {
      Fail(target,
           "only a Dictionary's Value(key) can be assigned: 'd.Value(key) = "
           "value'");
    }
    const std::vector<const Callable*> rows = DictionaryRows("Value", true);
    Value(*target.arguments.front());
    target.arguments.insert(target.arguments.begin(), std::move(target.left));
    target.callable = rows.front();
    target.action = Action::DictionaryMember;
    target.type = Type::Of(TypeKind::Variant);
    s.type = target.type;
    held_ = s.type;
    Value(*s.value);
    s.inPlace = target.arguments[0]->action == Action::Variable &&
                target.arguments[1]->action == Action::Variable &&
                !CallsProcedure(*s.value);
  }

  // Whether e calls a Sub or Function of the program, which alone could
  // change a variable while e is evaluated.
  static bool CallsProcedure(const Expr& e) {  // NOLINT(misc-no-recursion)
    if (e.action == Action::Procedure) {
      return true;
    }
    for (const Expr* side : {e.left.get(), e.right.get()}) {
      if (side != nullptr && CallsProcedure(*side)) {
        return true;
      }
    }
    return std::ranges::any_of(e.arguments, [](const ExprPtr& a) {
      return CallsProcedure(*a);  // NOLINT(misc-no-recursion)
    });
  }

  // e.Message, e.ErrorNumber of an exception: an object whose class is
  // unknown (a Catch without one), RuntimeException, or any class whose
  // name ends in "Exception" that has no member of that name itself.
  bool ExceptionMember(Expr& e) {
    const Type& t = e.left->type;
    if (t.kind != TypeKind::Object || !e.arguments.empty() || e.parentheses) {
      return false;
    }
    const bool message = SameName(e.text, "Message");
    if (!message && !SameName(e.text, "ErrorNumber")) {
      return false;
    }
    if (!t.className.empty()) {
      const ClassInfo& cls = *catalog_.FindClass(t.className);
      const std::string_view name = cls.name;
      if (!name.ends_with("Exception") || !Named(cls.methods, e.text).empty() ||
          std::any_of(cls.properties.begin(), cls.properties.end(),
                      [&](const PropertyInfo& p) {
                        return SameName(p.name, e.text);
                      })) {
        return false;
      }
    }
    e.action = message ? Action::ExceptionMessage : Action::ErrorNumber;
    e.type = Type::Of(message ? TypeKind::String : TypeKind::Integer);
    return true;
  }

  // Input, Input(prompt): a line of standard input, where no variable or
  // global is named so.
  bool IsInput(const Expr& e) const {
    return SameName(e.text, "Input") && Lookup(e.text) < 0 &&
           GlobalsNamed(e.text).empty();
  }

  void Input(Expr& e) {
    if (e.arguments.size() > 1) {
      Fail(e, "'Input' takes at most a prompt: 'Input' or 'Input(\"Name? \")'");
    }
    for (ExprPtr& a : e.arguments) {
      Value(*a);
      if (a->type.kind != TypeKind::String) {
        Fail(*a,
             "the prompt of 'Input' is a String, not " + Described(a->type));
      }
    }
    e.action = Action::ReadLine;
    e.type = Type::Of(TypeKind::String);
  }

  // Array(1, 2, 3): a new one-dimensional array of the arguments, of
  // their type (Integers among Doubles widened; Nil among objects of one
  // class).
  void ArrayOf(Expr& e) {
    if (e.arguments.empty()) {
      Fail(e,
           "'Array' takes the elements: 'Array(1, 2, 3)'; an empty array "
           "is 'Dim a() As T'");
    }
    Type element;
    for (ExprPtr& a : e.arguments) {
      Value(*a);
      const Type& t = a->type;
      if (t.kind == TypeKind::Nil) {
        continue;
      }
      if (element.kind == TypeKind::Void || FitOf(element, t) == Fit::Widened) {
        element = t;
      } else if (FitOf(t, element) == Fit::None) {
        Fail(*a, "the elements of 'Array' have one type: " + Described(t) +
                     " after " + Described(element));
      }
    }
    if (element.kind == TypeKind::Void) {
      Fail(e, "an Array of Nil alone has no type; write 'Dim a(n) As Class'");
    }
    if (element.kind == TypeKind::Array) {
      Fail(e, "an array's elements are no arrays");
    }
    for (ExprPtr& a : e.arguments) {
      Convert(a, element);
    }
    e.action = Action::MakeArray;
    e.type = Type::ArrayOf(element, 1);
  }

  // s.Left(2), s.Uppercase, s.Length, s.Split(","): the built-in of that
  // name with the String first (Length is Len).
  void StringMethod(Expr& e) {
    static constexpr std::pair<const char*, const char*> kAliases[] = {
        {"Length", "Len"},
    };
    std::string name = e.text;
    for (const auto& [alias, builtin] : kAliases) {
      if (SameName(alias, name)) {
        name = builtin;
      }
    }
    // A built-in that takes a String first.
    const auto method = [](const Callable& c) {
      return c.builtin != nullptr && !c.parameters.empty() &&
             c.parameters.front().kind == TypeKind::String;
    };
    std::vector<const Callable*> rows;
    for (const Callable* c : Named(catalog_.globals, name)) {
      if (method(*c)) {
        rows.push_back(c);
      }
    }
    if (rows.empty()) {
      std::vector<std::string> names;
      for (const auto& [alias, builtin] : kAliases) {
        names.emplace_back(alias);
      }
      for (const Callable& c : catalog_.globals) {
        if (method(c)) {
          names.push_back(c.name);
        }
      }
      Fail(e, WithHint("a String has no method '" + e.text + "'", e.text,
                       std::move(names)));
    }
    std::vector<Type> args = {e.left->type};
    for (const Type& t : Arguments(e)) {
      args.push_back(t);
    }
    e.arguments.insert(e.arguments.begin(), std::move(e.left));
    e.callable = &Resolve(e, rows, args, "'String." + e.text + "'");
    e.action = Action::Builtin;
    e.type = e.callable->result;
  }

  // StdIn.ReadLine, StdIn.EOF, StdOut.Write(x), StdOut.WriteLine(x), where
  // no variable is named StdIn or StdOut.
  bool StreamMember(Expr& e) {
    const Expr& on = *e.left;
    if (on.kind != ExprKind::Name || Lookup(on.text) >= 0) {
      return false;
    }
    const bool in = SameName(on.text, "StdIn");
    if (!in && !SameName(on.text, "StdOut")) {
      return false;
    }
    struct Row {
      bool in;
      const char* name;
      Action action;
      TypeKind result;
      size_t arguments;
    };
    static constexpr Row kRows[] = {
        {true, "ReadLine", Action::ReadLine, TypeKind::String, 0},
        {true, "EOF", Action::EndOfInput, TypeKind::Boolean, 0},
        {false, "Write", Action::WriteText, TypeKind::Void, 1},
        {false, "WriteLine", Action::WriteLine, TypeKind::Void, 1},
    };
    for (const Row& r : kRows) {
      if (r.in != in || !SameName(r.name, e.text)) {
        continue;
      }
      if (e.arguments.size() != r.arguments) {
        Fail(e, "'" + on.text + "." + r.name + "' takes " +
                    (r.arguments == 0 ? "no arguments"
                                      : "the value to write: '" + on.text +
                                            "." + r.name + "(x)'"));
      }
      for (ExprPtr& a : e.arguments) {
        Value(*a);
        if (!Printable(a->type)) {
          Fail(*a, "cannot write " + Described(a->type) +
                       "; write a String, a number or a Boolean");
        }
      }
      e.action = r.action;
      e.type = Type::Of(r.result);
      e.left.reset();  // StdIn or StdOut names no variable to evaluate
      return true;
    }
    Fail(e, WithHint(on.text + " has no member '" + e.text + "'; " +
                         (in ? "StdIn has ReadLine and EOF"
                             : "StdOut has Write and WriteLine"),
                     e.text,
                     in ? std::vector<std::string>{"ReadLine", "EOF"}
                        : std::vector<std::string>{"Write", "WriteLine"}));
  }

  [[gnu::noinline]] void Member(Expr& e) {
    if (StreamMember(e)) {
      return;
    }
    Value(*e.left);
    if (IsArray(e.left->type)) {
      return ArrayMember(e);
    }
    if (e.left->type.kind == TypeKind::Dictionary) {
      return DictionaryMember(e);
    }
    if (IsVariant(e.left->type)) {
      Fail(e,
           "a Variant has no members; store its value in a variable of its "
           "type first (Dim f As Fraction = v)");
    }
    if (ExceptionMember(e)) {
      return;
    }
    if (e.left->type.kind == TypeKind::String) {
      return StringMethod(e);
    }
    const ClassInfo& cls = MemberClass(*e.left, e);
    e.cls = &cls;
    const PropertyInfo* property = nullptr;
    for (const PropertyInfo& p : cls.properties) {
      if (SameName(p.name, e.text)) {
        property = &p;
      }
    }
    const std::vector<const Callable*> methods = Named(cls.methods, e.text);
    if (property != nullptr && !e.parentheses && e.arguments.empty()) {
      if (!property->refusal.empty()) {
        Fail(e, "cannot read property '" + property->name +
                    "': " + property->refusal);
      }
      e.property = property;
      e.action = Action::Property;
      e.type = property->type;
      return;
    }
    if (methods.empty()) {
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
    e.callable =
        &Resolve(e, methods, args, "'" + cls.name + "." + e.text + "'");
    ConvertArguments(e.arguments, *e.callable);
    e.action = Action::Method;
    e.type = e.callable->result;
  }

  // The operator row of an object operand's class, if one fits.
  const Callable* OperatorRow(const Expr& at, const Type& self,
                              const std::string& name,
                              const std::vector<Type>& other) {
    // Null means that this operand offers no fitting row, and the caller tries its next choice.
    // Operands that are not objects of a known class end here, while an ambiguous or refused row
    // is an error at once.
    if (!KnownClass(self)) {
      return nullptr;
    }
    const ClassInfo& cls = *catalog_.FindClass(self.className);
    // other holds the operands besides self: none for a unary operator, one for a binary one.
    const Choice choice = ChooseOverload(Named(cls.methods, name), other);
    if (choice.ambiguous) {
      Fail(at, "'" + cls.name + "." + name + "' with " + ArgumentList(other) +
                   " is ambiguous");
    }
    if (choice.callable != nullptr && !choice.callable->refusal.empty()) {
      Fail(at, "cannot call '" + choice.callable->declaration +
                   "': " + choice.callable->refusal);
    }
    return choice.callable;
  }

  [[gnu::noinline]] void Unary(Expr& e) {
    if (e.op == Op::Positive) {
      // +x is x itself, for a number.
      Value(*e.left);
      if (!e.left->type.IsNumber()) {
        Fail(e, "no operator '+' for " + Described(e.left->type) +
                    "; a prefix '+' takes a number");
      }
      ExprPtr operand = std::move(e.left);
      e = std::move(*operand);
      return;
    }
    Expr& operand = *e.left;
    if (operand.kind == ExprKind::Integer && e.op == Op::Negate) {
      // -2147483648 is written as the negation of 2^31.
      operand.type = Type::Of(TypeKind::Integer);
    } else {
      Value(operand);
    }
    const TypeKind k = operand.type.kind;
    e.type = operand.type;
    if ((e.op == Op::Negate || e.op == Op::Not) && k == TypeKind::Variant) {
      e.action = Action::VariantOperator;  // on the value's own type
      return;
    }
    if (e.op == Op::Negate && k == TypeKind::Integer) {
      e.action = Action::NegateInteger;
      return;
    }
    if (e.op == Op::Negate && k == TypeKind::Double) {
      e.action = Action::NegateDouble;
      return;
    }
    if (e.op == Op::Not && k == TypeKind::Boolean) {
      e.action = Action::NotBoolean;
      return;
    }
    if (e.op == Op::Not && k == TypeKind::Integer) {
      e.action = Action::NotInteger;
      return;
    }
    const std::string row = "Operator_" + std::string(InfoOf(e.op).row);
    if (const Callable* c = OperatorRow(e, operand.type, row, {})) {
      if (c->result.kind != TypeKind::Void) {
        e.callable = c;
        e.action = Action::UnaryObject;
        e.type = c->result;
        return;
      }
    }
    Fail(e, "no operator '" + OperatorText(e.op) + "' for " +
                Described(operand.type));
  }

  // x IsA Class: an object (or Nil) against a class named on the right.
  [[gnu::noinline]] void ClassTest(Expr& e) {
    Value(*e.left);
    const Type& t = e.left->type;
    const ClassInfo& cls =
        FindClass(e.right->text, e.right->line, e.right->column);
    if (t.kind != TypeKind::Object && t.kind != TypeKind::Nil &&
        t.kind != TypeKind::Variant) {
      Fail(e, "'IsA' tests the class of an object, not of " + Described(t));
    }
    // RuntimeException stands for every exception class, on either side.
    const bool anyException =
        SameName(t.className, kRuntimeException) ||
        (SameName(cls.name, kRuntimeException) &&
         std::string_view(t.className).ends_with("Exception"));
    if (KnownClass(t) && !SameName(t.className, cls.name) && !anyException) {
      // A variable holds only objects of its own class.
      Fail(e, Described(t) + " is never " + Described(Type::Class(cls.name)) +
                  "; 'IsA' tests an object whose class is not known");
    }
    e.cls = &cls;
    e.action = Action::ClassTest;
    e.type = Type::Of(TypeKind::Boolean);
  }

  // x Is y: the same object, or both Nil.
  static void Identity(Expr& e) {
    for (const Expr* side : {e.left.get(), e.right.get()}) {
      const Type& t = side->type;
      if (!Referenced(t)) {
        Fail(e, "'Is' compares objects, not " + Described(t) +
                    (Printable(t) ? "; compare values with '='" : ""));
      }
    }
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    if (KnownClass(a) && KnownClass(b) && !SameName(a.className, b.className)) {
      Fail(e, Described(a) + " is never the same object as " + Described(b));
    }
    e.action = Action::CompareReferences;
    e.type = Type::Of(TypeKind::Boolean);
  }

  void Binary(Expr& e) {
    const OperatorInfo& info = InfoOf(e.op);
    if (info.kind == OpKind::ClassTest) {
      return ClassTest(e);
    }
    Value(*e.left);
    Value(*e.right);
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    if (IsVariant(a) || IsVariant(b)) {
      return VariantBinary(e);
    }
    switch (info.kind) {
      case OpKind::Comparison:
        return Comparison(e);
      case OpKind::Identity:
        return Identity(e);
      case OpKind::Join:
        for (const Type* t : {&a, &b}) {
          if (!Printable(*t)) {
            NotJoined(e, *t);
          }
        }
        e.action = Action::Join;
        e.type = Type::Of(TypeKind::String);
        return;
      case OpKind::Arithmetic:
        if (a.IsNumber() && b.IsNumber()) {
          const bool integers = a.kind == TypeKind::Integer &&
                                b.kind == TypeKind::Integer &&
                                e.op != Op::Divide && e.op != Op::Power;
          e.action = integers ? Action::IntegerMath : Action::DoubleMath;
          e.type = Type::Of(integers ? TypeKind::Integer : TypeKind::Double);
          return;
        }
        if (e.op == Op::Add && a.kind == TypeKind::String &&
            b.kind == TypeKind::String) {
          e.action = Action::Concatenate;
          e.type = a;
          return;
        }
        break;
      case OpKind::IntegerOnly:
        if (a.kind == TypeKind::Integer && b.kind == TypeKind::Integer) {
          e.action = Action::IntegerMath;
          e.type = a;
          return;
        }
        break;
      case OpKind::Logical:
        if (a.kind == TypeKind::Boolean && b.kind == TypeKind::Boolean) {
          e.action = Action::Logical;
          e.type = a;
          return;
        }
        if (a.kind == TypeKind::Integer && b.kind == TypeKind::Integer) {
          e.action = Action::Bitwise;
          e.type = a;
          return;
        }
        break;
      default:
        break;
    }
    return OperatorBinary(e);
  }

  [[noreturn, gnu::noinline]] static void NotJoined(const Expr& e,
                                                    const Type& t) {
    Fail(e, "'&' joins the text of numbers, Strings and Booleans, not of " +
                Described(t) +
                (KnownClass(t) ? "; join its Str() or Str2()" : ""));
  }

  // An operator of the left operand's row, or of the right one's ...Right
  // row; their messages built here, apart from the common cases (each
  // level of an expression nests Binary's frame).
  [[gnu::noinline]] void OperatorBinary(Expr& e) {
    const OperatorInfo& info = InfoOf(e.op);
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    const std::string name = "Operator_" + std::string(info.row);
    if (const Callable* row = OperatorRow(e, a, name, {b})) {
      e.callable = row;
      e.action = Action::LeftOperator;
    } else if (const Callable* right = OperatorRow(e, b, name + "Right", {a})) {
      e.callable = right;
      e.action = Action::RightOperator;
    } else {
      std::string message = "no operator '" + OperatorText(e.op) + "' for " +
                            Described(a) + " and " + Described(b);
      if (e.op == Op::Add &&
          (a.kind == TypeKind::String) != (b.kind == TypeKind::String) &&
          Printable(a) && Printable(b)) {
        message += "; join text and numbers with '&'";
      } else if (info.kind == OpKind::IntegerOnly && a.IsNumber() &&
                 b.IsNumber()) {
        message += "; it takes Integers (CInt converts a Double)";
      }
      Fail(e, message);
    }
    if (e.callable->result.kind == TypeKind::Void) {
      Fail(e, "'" + e.callable->declaration + "' gives no value");
    }
    e.type = e.callable->result;
  }

  // An operator with a Variant side, done on the values' own types when it
  // runs: the other side a Variant or a value of the runner's own (Nil, an
  // object or a Dictionary too for Is, = and <>). Comparisons and Is give a
  // Boolean, & a String, the others a Variant.
  [[gnu::noinline]] static void VariantBinary(Expr& e) {
    const OperatorInfo& info = InfoOf(e.op);
    const bool references =
        info.kind == OpKind::Identity ||
        (info.kind == OpKind::Comparison && IsEquality(e.op));
    for (const Expr* side : {e.left.get(), e.right.get()}) {
      const Type& t = side->type;
      const bool fits = info.kind == OpKind::Identity
                            ? IsVariant(t) || Referenced(t)
                            : Printable(t) || (references && Referenced(t));
      if (!fits) {
        Fail(e, "no operator '" + OperatorText(e.op) + "' for " +
                    Described(e.left->type) + " and " +
                    Described(e.right->type) +
                    "; store the Variant's value in a variable of its type "
                    "first");
      }
    }
    e.action = Action::VariantOperator;
    switch (info.kind) {
      case OpKind::Comparison:
      case OpKind::Identity:
        e.type = Type::Of(TypeKind::Boolean);
        return;
      case OpKind::Join:
        e.type = Type::Of(TypeKind::String);
        return;
      case OpKind::Arithmetic:
      case OpKind::IntegerOnly:
      case OpKind::Logical:
      // Prefix operators and IsA are not checked here.
      case OpKind::ClassTest:
      case OpKind::Negation:
      case OpKind::Positive:
      case OpKind::LogicalNot:
        e.type = Type::Of(TypeKind::Variant);
        return;
    }
  }

  void Comparison(Expr& e) {
    const Type& a = e.left->type;
    const Type& b = e.right->type;
    e.type = Type::Of(TypeKind::Boolean);
    const std::string text = OperatorText(e.op);
    if (a.kind == TypeKind::Nil || b.kind == TypeKind::Nil) {
      const Type& other = a.kind == TypeKind::Nil ? b : a;
      if (!IsEquality(e.op)) {
        Fail(e, "Nil can only be compared with '=' or '<>'");
      }
      if (!Referenced(other)) {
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
    if (const Callable* row = OperatorRow(e, a, "Operator_Compare", {b})) {
      e.callable = row;
      e.action = Action::LeftCompare;
    } else if (const Callable* right =
                   OperatorRow(e, b, "Operator_Compare", {a})) {
      e.callable = right;
      e.action = Action::RightCompare;
    } else if (((a.IsObject() && b.IsObject()) ||
                (a.kind == TypeKind::Dictionary &&
                 b.kind == TypeKind::Dictionary)) &&
               IsEquality(e.op)) {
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
  CheckState& state_;
  Frame top_;  // the top level's
  Frame* frame_ = nullptr;
  Type held_;  // the target's type while a compound assignment is checked
  std::map<std::string, TopName> topNames_;  // by folded name
  std::map<int, Unread> unread_;  // by slot, in the procedure being checked
  int updating_ = -1;  // the variable whose assigned value is being checked
};

}  // namespace

Fit FitOf(const Type& arg, const Type& parameter) {
  if (parameter.kind == TypeKind::Void || arg.kind == TypeKind::Void) {
    return Fit::None;
  }
  if (arg == parameter) {
    return Fit::Exact;
  }
  if (arg.kind == TypeKind::Nil && (parameter.kind == TypeKind::Object ||
                                    parameter.kind == TypeKind::Dictionary)) {
    return Fit::Exact;
  }
  if (parameter.kind == TypeKind::Variant ||
      (arg.kind == TypeKind::Variant && parameter.kind != TypeKind::Nil)) {
    return Fit::Converted;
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
  // A conversion costs more than any number of widenings.
  constexpr size_t kConversion = size_t{1} << 16;
  for (const Callable* c : candidates) {
    // Arguments for the fixed parameters, less those that may be left out,
    // and any number more for a ParamArray.
    const size_t fixed = c->parameters.size() - (c->paramArray ? 1 : 0);
    if (arguments.size() + c->optional < fixed ||
        (!c->paramArray && arguments.size() > fixed)) {
      continue;
    }
    size_t widened = 0;
    bool fits = true;
    for (size_t i = 0; i < arguments.size() && fits; ++i) {
      const Fit f =
          FitOf(arguments[i],
                i < fixed ? c->parameters[i] : c->parameters.back().Element());
      fits = f != Fit::None;
      widened += f == Fit::Widened ? 1 : f == Fit::Converted ? kConversion : 0;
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

std::vector<std::string> CallableNames(const Catalog& catalog,
                                       const Program& program) {
  std::vector<std::string> out;
  for (const Callable& c : catalog.globals) {
    out.push_back(c.name);
  }
  for (const ClassInfo& c : catalog.classes) {
    out.push_back(c.name);
  }
  for (const auto& p : program.procedures) {
    out.push_back(p->name);
  }
  return out;
}

// Starts from a fresh state, so program.slots must be empty: slot numbers also index the state's
// lists of names.
void Check(Program& program, const Catalog& catalog) {
  CheckState state;
  Checker(program, catalog, state).Run(0, program.statements);
}

void CheckPiece(Program& program, size_t firstProcedure,
                std::vector<Stmt>& statements, const Catalog& catalog,
                CheckState& state) {
  const CheckState before = state;
  const size_t slots = program.slots.size();
  const size_t notes = program.notes.size();
  try {
    Checker(program, catalog, state).Run(firstProcedure, statements);
  } catch (const CheckError&) {
    state = before;
    program.slots.resize(slots);
    program.notes.resize(notes, CheckError(0, 0, ""));
    program.procedures.resize(firstProcedure);
    throw;
  }
}

}  // namespace runner
