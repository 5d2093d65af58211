#include "parser.h"

#include <algorithm>

#include "diagnostics.h"
#include "names.h"

namespace runner {

namespace {

constexpr const char* kKeywords[] = {
    "dim",    "as",   "new",   "print", "try",    "catch", "end",      "true",
    "false",  "nil",  "if",    "then",  "elseif", "else",  "for",      "to",
    "step",   "next", "while", "wend",  "do",     "loop",  "until",    "exit",
    "select", "case", "is",    "raise", "return", "sub",   "function", "byval"};

// The words a statement may begin with, for the hint on an unknown one.
constexpr const char* kStatements[] = {
    "Dim",   "Print", "If",    "ElseIf", "Else",   "For",      "Next",
    "While", "Wend",  "Do",    "Loop",   "Select", "Case",     "Exit",
    "Try",   "Catch", "Raise", "Return", "Sub",    "Function", "End"};

// Words that end a block: the caller of Block decides what they mean.
constexpr const char* kBlockEnds[] = {"end",  "else", "elseif", "next",
                                      "wend", "loop", "case",   "catch"};

bool IsKeyword(const std::string& name) {
  return std::ranges::any_of(kKeywords,
                             [&](const char* k) { return SameName(name, k); });
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  Program Run() {
    program_.statements = Block();
    if (!At(Tok::EndOfFile)) {
      Stray();
    }
    return std::move(program_);
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    return t_[std::min(pos_ + ahead, t_.size() - 1)];
  }
  const Token& Next() {
    const Token& t = t_[pos_];
    if (t.kind != Tok::EndOfFile) {
      ++pos_;
    }
    return t;
  }
  bool At(Tok kind) const { return Peek().kind == kind; }
  bool AtWord(const char* word, size_t ahead = 0) const {
    return Peek(ahead).kind == Tok::Name && SameName(Peek(ahead).text, word);
  }
  bool AtBlockEnd() const {
    return std::ranges::any_of(kBlockEnds,
                               [&](const char* w) { return AtWord(w); });
  }

  [[noreturn]] static void Fail(const Token& at, const std::string& message) {
    throw CheckError(at.line, at.column, message);
  }

  static std::string Shown(const Token& t) {
    switch (t.kind) {
      case Tok::EndOfLine:
        return t.text.empty() ? "end of file" : "end of line";
      case Tok::EndOfFile:
        return "end of file";
      case Tok::String:
        return "a string";
      default:
        return "'" + t.text + "'";
    }
  }

  void Expect(Tok kind, const char* what) {
    if (!At(kind)) {
      Fail(Peek(),
           std::string("expected ") + what + ", found " + Shown(Peek()));
    }
    Next();
  }

  void ExpectWord(const char* word, const char* shown) {
    if (!AtWord(word)) {
      Fail(Peek(),
           std::string("expected '") + shown + "', found " + Shown(Peek()));
    }
    Next();
  }

  void EndOfStatement() {
    if (inlineIf_ > 0 && AtWord("else")) {
      return;  // the Else of a one-line If
    }
    if (!At(Tok::EndOfLine)) {
      Fail(Peek(), "expected end of line, found " + Shown(Peek()));
    }
    Next();
  }

  // A name that is not a keyword: a variable, class or member.
  const Token& Identifier(const char* what) {
    if (!At(Tok::Name) || IsKeyword(Peek().text)) {
      Fail(Peek(),
           std::string("expected ") + what + ", found " + Shown(Peek()));
    }
    return Next();
  }

  struct Depth {
    explicit Depth(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxNesting) {
        Fail(parser.Peek(), "nested too deeply: more than " +
                                std::to_string(kMaxNesting) + " levels");
      }
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    ~Depth() { --parser.depth_; }
    Parser& parser;
  };

  // The opener of a block that the file ended inside; the prompt reads on.
  [[noreturn]] static void Unclosed(const Token& opener,
                                    const std::string& closer) {
    throw CheckError(opener.line, opener.column,
                     "'" + opener.text + "' without '" + closer + "'",
                     /*incomplete=*/true);
  }

  // A block-ending word where no open block takes it.
  [[noreturn]] void Stray() {
    const Token& t = Peek();
    std::string opener = "If";
    if (AtWord("next")) {
      opener = "For";
    } else if (AtWord("wend")) {
      opener = "While";
    } else if (AtWord("loop")) {
      opener = "Do";
    } else if (AtWord("case")) {
      opener = "Select Case";
    } else if (AtWord("catch")) {
      opener = "Try";
    } else if (AtWord("end")) {
      const Token& what = Peek(1);
      if (what.kind == Tok::Name && !SameName(what.text, "if")) {
        opener = what.text;
      }
      Fail(t, "'End " + (what.kind == Tok::Name ? what.text : "") +
                  "' without '" + opener + "'");
    }
    Fail(t, "'" + t.text + "' without '" + opener + "'");
  }

  // Statements up to the end of the file or a block-ending word (left for
  // the caller).
  std::vector<Stmt> Block() {
    std::vector<Stmt> out;
    for (;;) {
      if (At(Tok::EndOfLine)) {
        Next();
        continue;
      }
      if (At(Tok::EndOfFile) || AtBlockEnd()) {
        return out;
      }
      Statement(out);
    }
  }

  // The block of an opener, then its closing word(s).
  std::vector<Stmt> BlockUntil(const Token& opener, const char* first,
                               const char* second, const std::string& shown) {
    std::vector<Stmt> body = Block();
    if (At(Tok::EndOfFile)) {
      Unclosed(opener, shown);
    }
    if (!AtWord(first) || (second != nullptr && !AtWord(second, 1))) {
      Mismatch(opener, shown);
    }
    Next();
    if (second != nullptr) {
      Next();
    }
    return body;
  }

  [[noreturn]] void Mismatch(const Token& opener, const std::string& shown) {
    std::string found = Peek().text;
    if (AtWord("end") && Peek(1).kind == Tok::Name) {
      found += " " + Peek(1).text;
    }
    Fail(Peek(), "expected '" + shown + "' for the '" + opener.text +
                     "' of line " + std::to_string(opener.line) + ", found '" +
                     found + "'");
  }

  static Stmt Begin(const Token& first) {
    Stmt s;
    s.line = first.line;
    s.column = first.column;
    return s;
  }

  void Statement(std::vector<Stmt>& out) {
    const Token& first = Peek();
    if (AtWord("sub") || AtWord("function")) {
      if (depth_ > 0 || inlineIf_ > 0) {
        Fail(first, "'" + first.text +
                        "' can only stand at the top level of a program");
      }
      ProcedureDefinition();
      return;
    }
    Stmt s = Begin(first);
    if (AtWord("dim")) {
      Next();
      Dim(s);
    } else if (AtWord("print")) {
      const Token& print = Next();
      s.kind = StmtKind::Print;
      if (At(Tok::EndOfLine) || (inlineIf_ > 0 && AtWord("else"))) {
        s.value = Make(ExprKind::String, print);  // an empty line
      } else {
        s.value = Expression();
      }
    } else if (AtWord("try")) {
      Try(s);
      out.push_back(std::move(s));
      return;
    } else if (AtWord("if")) {
      If(s);
      out.push_back(std::move(s));
      return;
    } else if (AtWord("for")) {
      For(s);
    } else if (AtWord("while")) {
      While(s);
    } else if (AtWord("do")) {
      Do(s);
    } else if (AtWord("select")) {
      Select(s);
    } else if (AtWord("exit")) {
      Exit(s);
    } else if (AtWord("raise")) {
      Next();
      s.kind = StmtKind::Raise;
      s.value = Expression();
    } else if (AtWord("return")) {
      Next();
      s.kind = StmtKind::Return;
      if (!At(Tok::EndOfLine) && !(inlineIf_ > 0 && AtWord("else"))) {
        s.value = Expression();
      }
    } else if (At(Tok::Name) && !IsKeyword(first.text)) {
      Simple(s);
    } else {
      Fail(first, "expected a statement, found " + Shown(first));
    }
    EndOfStatement();
    out.push_back(std::move(s));
  }

  // An assignment or a call standing alone.
  void Simple(Stmt& s) {
    const Token& first = Peek();
    ExprPtr target = Postfix();
    if (At(Tok::Equal)) {
      if (target->kind != ExprKind::Name && target->kind != ExprKind::Member) {
        Fail(Peek(), "only a variable can be assigned");
      }
      if (target->kind == ExprKind::Member && target->parentheses) {
        Fail(Peek(), "only a variable can be assigned");
      }
      Next();
      s.kind = StmtKind::Assign;
      s.variable = target->kind == ExprKind::Name ? target->text : "";
      s.variableColumn = target->column;
      if (target->kind == ExprKind::Member) {
        s.limit = std::move(target);  // a property: refused by the checker
      }
      s.value = Expression();
      return;
    }
    if (target->kind == ExprKind::Name && !At(Tok::EndOfLine) &&
        !(inlineIf_ > 0 && AtWord("else"))) {
      std::vector<std::string> words(std::begin(kStatements),
                                     std::end(kStatements));
      const std::string close = ClosestName(first.text, words);
      std::string message = "unknown statement '" + first.text + "'";
      if (!close.empty()) {
        message += "; did you mean '" + close + "'?";
      } else {
        message += "; a statement begins with";
        for (size_t i = 0; i < words.size(); ++i) {
          message += (i ? ", " : " ") + words[i];
        }
        message += ", a variable to assign or a call";
      }
      Fail(first, message);
    }
    s.kind = StmtKind::Call;
    s.value = std::move(target);
  }

  void Dim(Stmt& s) {
    s.kind = StmtKind::Dim;
    const Token& name = Identifier("a variable name");
    s.variable = name.text;
    s.variableColumn = name.column;
    ExpectWord("as", "As");
    if (AtWord("new")) {
      s.value = NewExpression();
      s.asNew = true;
      s.typeName = s.value->text;
      s.typeColumn = s.value->column;
      return;
    }
    const Token& type = Identifier("a type name");
    s.typeName = type.text;
    s.typeColumn = type.column;
    if (At(Tok::Equal)) {
      Next();
      s.value = Expression();
    }
  }

  void Try(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    s.kind = StmtKind::Try;
    EndOfStatement();
    s.body = Block();
    while (AtWord("catch")) {
      Clause c;
      c.line = Peek().line;
      c.column = Peek().column;
      Next();
      if (!At(Tok::EndOfLine)) {
        const Token& v = Identifier("a variable name");
        c.variable = v.text;
        c.variableColumn = v.column;
        if (AtWord("as")) {
          Next();
          const Token& cls = Identifier("a class name");
          c.className = cls.text;
          c.classColumn = cls.column;
        }
      }
      EndOfStatement();
      c.body = Block();
      s.clauses.push_back(std::move(c));
    }
    if (At(Tok::EndOfFile)) {
      Unclosed(opener, "End Try");
    }
    if (s.clauses.empty()) {
      if (AtWord("end") && AtWord("try", 1)) {
        Fail(Peek(), "'Try' without 'Catch'");
      }
      Mismatch(opener, "Catch");
    }
    if (!AtWord("end") || !AtWord("try", 1)) {
      Mismatch(opener, "End Try");
    }
    Next();
    Next();
    EndOfStatement();
  }

  void If(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    s.kind = StmtKind::If;
    Clause first;
    first.line = opener.line;
    first.column = opener.column;
    first.condition = Expression();
    ExpectWord("then", "Then");
    if (!At(Tok::EndOfLine)) {
      // One line: If cond Then statement [Else statement]
      ++inlineIf_;
      InlineStatement(first.body);
      s.clauses.push_back(std::move(first));
      if (AtWord("else")) {
        Clause other;
        other.line = Peek().line;
        other.column = Peek().column;
        Next();
        InlineStatement(other.body);
        s.clauses.push_back(std::move(other));
      }
      --inlineIf_;  // the last statement took the line's end
      return;
    }
    Next();
    first.body = Block();
    s.clauses.push_back(std::move(first));
    bool sawElse = false;
    for (;;) {
      if (At(Tok::EndOfFile)) {
        Unclosed(opener, "End If");
      }
      if (!sawElse && (AtWord("elseif") || AtWord("else"))) {
        Clause c;
        c.line = Peek().line;
        c.column = Peek().column;
        const bool elseIf = AtWord("elseif") || AtWord("if", 1);
        if (AtWord("else") && AtWord("if", 1)) {
          Next();  // "Else If" reads as ElseIf
        }
        Next();
        if (elseIf) {
          c.condition = Expression();
          ExpectWord("then", "Then");
        } else {
          sawElse = true;
        }
        EndOfStatement();
        c.body = Block();
        s.clauses.push_back(std::move(c));
        continue;
      }
      if (AtWord("end") && AtWord("if", 1)) {
        Next();
        Next();
        EndOfStatement();
        return;
      }
      Mismatch(opener, "End If");
    }
  }

  void InlineStatement(std::vector<Stmt>& body) {
    const Token& t = Peek();
    static constexpr const char* kSimple[] = {"print", "exit", "raise",
                                              "return"};
    const bool simple =
        std::ranges::any_of(kSimple, [&](const char* w) { return AtWord(w); });
    if (!simple && (t.kind != Tok::Name || IsKeyword(t.text))) {
      Fail(t,
           "a one-line 'If' takes one simple statement (Print, an "
           "assignment, a call, Exit, Raise or Return); write a block "
           "If ... End If for more");
    }
    Statement(body);
  }

  void For(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    s.kind = StmtKind::For;
    const Token& name = Identifier("a counter variable");
    s.variable = name.text;
    s.variableColumn = name.column;
    if (AtWord("as")) {
      Next();
      const Token& type = Identifier("a type name");
      s.typeName = type.text;
      s.typeColumn = type.column;
    }
    Expect(Tok::Equal, "'='");
    s.value = Expression();
    ExpectWord("to", "To");
    s.limit = Expression();
    if (AtWord("step")) {
      Next();
      s.step = Expression();
    }
    EndOfStatement();
    s.body = Block();
    if (At(Tok::EndOfFile)) {
      Unclosed(opener, "Next");
    }
    if (!AtWord("next")) {
      Mismatch(opener, "Next");
    }
    Next();
    if (At(Tok::Name) && !SameName(Peek().text, s.variable)) {
      Fail(Peek(), "'Next " + Peek().text + "' closes the 'For " + s.variable +
                       "' of line " + std::to_string(opener.line));
    }
    if (At(Tok::Name)) {
      Next();
    }
  }

  void While(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    s.kind = StmtKind::While;
    s.test = LoopTest::WhileBefore;
    s.value = Expression();
    EndOfStatement();
    s.body = BlockUntil(opener, "wend", nullptr, "Wend");
  }

  void Do(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    s.kind = StmtKind::While;
    s.exit = ExitKind::Do;
    if (AtWord("while") || AtWord("until")) {
      s.test = AtWord("while") ? LoopTest::WhileBefore : LoopTest::UntilBefore;
      Next();
      s.value = Expression();
    }
    EndOfStatement();
    s.body = BlockUntil(opener, "loop", nullptr, "Loop");
    if (AtWord("while") || AtWord("until")) {
      if (s.test != LoopTest::None) {
        Fail(Peek(), "a Do loop has one condition, at its Do or its Loop");
      }
      s.test = AtWord("while") ? LoopTest::WhileAfter : LoopTest::UntilAfter;
      Next();
      s.value = Expression();
    }
  }

  void Exit(Stmt& s) {
    Next();
    static constexpr std::pair<const char*, ExitKind> kExits[] = {
        {"for", ExitKind::For},
        {"while", ExitKind::While},
        {"do", ExitKind::Do}};
    for (const auto& [word, kind] : kExits) {
      if (AtWord(word)) {
        Next();
        s.kind = StmtKind::Exit;
        s.exit = kind;
        return;
      }
    }
    if (AtWord("sub") || AtWord("function")) {
      Next();
      s.kind = StmtKind::Return;
      s.leave = true;
      return;
    }
    Fail(Peek(),
         "expected 'For', 'While', 'Do', 'Sub' or 'Function' after "
         "'Exit', found " +
             Shown(Peek()));
  }

  // Select Case subject, then Case clauses; each value becomes the
  // comparison "subject = value" on a hidden variable holding the subject.
  void Select(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    ExpectWord("case", "Case");
    s.kind = StmtKind::Select;
    s.variable = "#select" + std::to_string(++selects_);
    s.value = Expression();
    EndOfStatement();
    while (At(Tok::EndOfLine)) {
      Next();
    }
    bool sawElse = false;
    while (AtWord("case")) {
      if (sawElse) {
        Fail(Peek(), "'Case' after 'Case Else'");
      }
      Clause c;
      c.line = Peek().line;
      c.column = Peek().column;
      Next();
      if (AtWord("else")) {
        Next();
        sawElse = true;
      } else {
        for (;;) {
          c.values.push_back(CaseValue(s.variable));
          if (!At(Tok::Comma)) {
            break;
          }
          Next();
        }
      }
      EndOfStatement();
      c.body = Block();
      s.clauses.push_back(std::move(c));
    }
    if (At(Tok::EndOfFile)) {
      Unclosed(opener, "End Select");
    }
    if (!AtWord("end") || !AtWord("select", 1)) {
      Mismatch(opener, s.clauses.empty() ? "Case" : "End Select");
    }
    Next();
    Next();
  }

  static ExprPtr Subject(const std::string& hidden, const Token& at) {
    ExprPtr e = Make(ExprKind::Name, at);
    e->text = hidden;
    return e;
  }

  // value, "a To b" or "Is op value".
  ExprPtr CaseValue(const std::string& hidden) {
    const Token& at = Peek();
    if (AtWord("is")) {
      Next();
      const OperatorInfo* info = InfixOf(Peek().kind);
      if (info == nullptr || !IsComparison(info->op)) {
        Fail(Peek(),
             "expected a comparison after 'Is', found " + Shown(Peek()));
      }
      const Token& op = Next();
      return Binary(op, info->op, Subject(hidden, at), Expression());
    }
    ExprPtr low = Expression();
    if (!AtWord("to")) {
      return Binary(at, Op::Equal, Subject(hidden, at), std::move(low));
    }
    const Token& to = Next();
    ExprPtr above =
        Binary(at, Op::GreaterEqual, Subject(hidden, at), std::move(low));
    ExprPtr below =
        Binary(to, Op::LessEqual, Subject(hidden, at), Expression());
    return Binary(to, Op::And, std::move(above), std::move(below));
  }

  void ProcedureDefinition() {
    Depth depth(*this);
    const Token& opener = Next();
    auto p = std::make_unique<Procedure>();
    p->function = SameName(opener.text, "function");
    const Token& name = Identifier("a procedure name");
    p->name = name.text;
    p->line = name.line;
    p->column = name.column;
    if (At(Tok::LeftParen)) {
      Next();
      if (!At(Tok::RightParen)) {
        for (;;) {
          if (AtWord("byval")) {
            Next();
          }
          const Token& param = Identifier("a parameter name");
          ExpectWord("as", "As");
          const Token& type = Identifier("a type name");
          p->parameters.push_back(param.text);
          p->parameterColumns.push_back(param.column);
          p->parameterTypes.push_back(type.text);
          if (!At(Tok::Comma)) {
            break;
          }
          Next();
        }
      }
      Expect(Tok::RightParen, "',' or ')'");
    }
    if (p->function) {
      ExpectWord("as", "As");
      const Token& type = Identifier("a type name");
      p->resultType = type.text;
      p->resultColumn = type.column;
    }
    EndOfStatement();
    const std::string closer = p->function ? "End Function" : "End Sub";
    p->body =
        BlockUntil(opener, "end", p->function ? "function" : "sub", closer);
    EndOfStatement();
    program_.procedures.push_back(std::move(p));
  }

  static ExprPtr Make(ExprKind kind, const Token& at) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->column = at.column;
    return e;
  }

  // Sets e's height from its children; refuses a tree too tall to walk.
  static ExprPtr Grown(ExprPtr e) {
    int below = 0;
    if (e->left) {
      below = std::max(below, e->left->height);
    }
    if (e->right) {
      below = std::max(below, e->right->height);
    }
    for (const ExprPtr& a : e->arguments) {
      below = std::max(below, a->height);
    }
    e->height = below + 1;
    if (e->height > kMaxHeight) {
      throw CheckError(e->line, e->column,
                       "expression too long: more than " +
                           std::to_string(kMaxHeight) + " operations deep");
    }
    return e;
  }

  static ExprPtr Binary(const Token& at, Op op, ExprPtr left, ExprPtr right) {
    ExprPtr e = Make(ExprKind::Binary, at);
    e->op = op;
    e->left = std::move(left);
    e->right = std::move(right);
    return Grown(std::move(e));
  }

  ExprPtr Expression() { return Climb(1); }

  // Precedence climbing over the operator table: operators binding at
  // least as tightly as floor; all group from the left.
  ExprPtr Climb(int floor) {
    Depth depth(*this);
    ExprPtr e;
    if (const OperatorInfo* prefix = PrefixOf(Peek().kind)) {
      const Token& op = Next();
      ExprPtr operand = Climb(std::max(prefix->prefix, floor));
      e = Make(ExprKind::Unary, op);
      e->op = prefix->op;
      e->left = std::move(operand);
      e = Grown(std::move(e));
    } else {
      e = Postfix();
    }
    for (;;) {
      const OperatorInfo* info = InfixOf(Peek().kind);
      if (info == nullptr || info->infix < floor) {
        return e;
      }
      const Token& op = Next();
      e = Binary(op, info->op, std::move(e), Climb(info->infix + 1));
    }
  }

  void Arguments(Expr& e) {
    e.parentheses = true;
    Expect(Tok::LeftParen, "'('");
    if (At(Tok::RightParen)) {
      Next();
      return;
    }
    for (;;) {
      e.arguments.push_back(Expression());
      if (At(Tok::Comma)) {
        Next();
        continue;
      }
      Expect(Tok::RightParen, "',' or ')'");
      return;
    }
  }

  ExprPtr Postfix() {
    ExprPtr e = Primary();
    while (At(Tok::Dot)) {
      Next();
      const Token& name = Identifier("a member name");
      ExprPtr m = Make(ExprKind::Member, name);
      m->text = name.text;
      m->left = std::move(e);
      if (At(Tok::LeftParen)) {
        Arguments(*m);
      }
      e = Grown(std::move(m));
    }
    return e;
  }

  ExprPtr NewExpression() {
    Next();  // New
    const Token& cls = Identifier("a class name");
    ExprPtr e = Make(ExprKind::New, cls);
    e->text = cls.text;
    if (At(Tok::LeftParen)) {
      Arguments(*e);
    }
    return Grown(std::move(e));
  }

  ExprPtr Primary() {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::Integer: {
        Next();
        ExprPtr e = Make(ExprKind::Integer, t);
        e->integer = t.integer;
        return e;
      }
      case Tok::Double: {
        Next();
        ExprPtr e = Make(ExprKind::Double, t);
        e->real = t.real;
        return e;
      }
      case Tok::String: {
        Next();
        ExprPtr e = Make(ExprKind::String, t);
        e->text = t.text;
        return e;
      }
      case Tok::LeftParen: {
        Next();
        ExprPtr e = Expression();
        Expect(Tok::RightParen, "')'");
        return e;
      }
      case Tok::Name:
        break;
      default:
        Fail(t, "expected an expression, found " + Shown(t));
    }
    if (SameName(t.text, "true") || SameName(t.text, "false")) {
      Next();
      ExprPtr e = Make(ExprKind::Boolean, t);
      e->boolean = SameName(t.text, "true");
      return e;
    }
    if (SameName(t.text, "nil")) {
      Next();
      return Make(ExprKind::Nil, t);
    }
    if (SameName(t.text, "new")) {
      return NewExpression();
    }
    const Token& name = Identifier("an expression");
    if (At(Tok::LeftParen)) {
      ExprPtr e = Make(ExprKind::Call, name);
      e->text = name.text;
      Arguments(*e);
      return Grown(std::move(e));
    }
    ExprPtr e = Make(ExprKind::Name, name);
    e->text = name.text;
    return e;
  }

  std::vector<Token> t_;
  size_t pos_ = 0;
  int depth_ = 0;
  int inlineIf_ = 0;
  int selects_ = 0;
  Program program_;
};

}  // namespace

Program Parse(std::string_view source) { return Parser(Lex(source)).Run(); }

}  // namespace runner
