#include "parser.h"

#include <algorithm>

#include "diagnostics.h"
#include "names.h"

namespace runner {

namespace {

// Deeper nesting than these is refused rather than risking the stack, here
// and in the passes that walk the tree.
constexpr int kMaxDepth = 200;
constexpr int kMaxHeight = 1000;

constexpr const char* kKeywords[] = {"dim",   "as",  "new",  "print", "try",
                                     "catch", "end", "true", "false", "nil"};

bool IsKeyword(const std::string& name) {
  return std::ranges::any_of(kKeywords,
                             [&](const char* k) { return SameName(name, k); });
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  Program Run() {
    Program p;
    p.statements = Block(/*inTry=*/false);
    return p;
  }

 private:
  const Token& Peek() const { return t_[pos_]; }
  const Token& Next() {
    const Token& t = t_[pos_];
    if (t.kind != Tok::EndOfFile) {
      ++pos_;
    }
    return t;
  }
  bool At(Tok kind) const { return Peek().kind == kind; }
  bool AtWord(const char* word) const {
    return At(Tok::Name) && SameName(Peek().text, word);
  }

  [[noreturn]] static void Fail(const Token& at, const std::string& message) {
    throw CheckError(at.line, at.column, message);
  }

  static std::string Shown(const Token& t) {
    switch (t.kind) {
      case Tok::EndOfLine:
        return "end of line";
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

  void ExpectWord(const char* word) {
    if (!AtWord(word)) {
      Fail(Peek(),
           std::string("expected '") + word + "', found " + Shown(Peek()));
    }
    Next();
  }

  void EndOfStatement() {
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
      if (++parser.depth_ > kMaxDepth) {
        Fail(parser.Peek(), "nested too deeply");
      }
    }
    ~Depth() { --parser.depth_; }
    Parser& parser;
  };

  // Statements up to the end of the file, or in a Try up to its Catch or
  // End Try (left for the caller).
  std::vector<Stmt> Block(bool inTry) {
    std::vector<Stmt> out;
    for (;;) {
      if (At(Tok::EndOfLine)) {
        Next();
        continue;
      }
      if (At(Tok::EndOfFile)) {
        if (inTry) {
          Fail(Peek(), "'Try' without 'End Try'");
        }
        return out;
      }
      if (AtWord("catch") || AtWord("end")) {
        if (inTry) {
          return out;
        }
        Fail(Peek(), "'" + Peek().text + "' without 'Try'");
      }
      out.push_back(Statement());
    }
  }

  Stmt Statement() {
    const Token& first = Peek();
    Stmt s;
    s.line = first.line;
    s.column = first.column;
    if (AtWord("dim")) {
      Next();
      Dim(s);
    } else if (AtWord("print")) {
      Next();
      s.kind = StmtKind::Print;
      s.value = Expression();
    } else if (AtWord("try")) {
      Next();
      Try(s);
    } else if (At(Tok::Name) && !IsKeyword(first.text)) {
      ExprPtr target = Postfix();
      if (At(Tok::Equal)) {
        if (target->kind != ExprKind::Name) {
          Fail(Peek(), "only a variable can be assigned");
        }
        Next();
        s.kind = StmtKind::Assign;
        s.variable = target->text;
        s.variableColumn = target->column;
        s.value = Expression();
      } else {
        s.kind = StmtKind::Call;
        s.value = std::move(target);
      }
    } else {
      Fail(first, "expected a statement, found " + Shown(first));
    }
    EndOfStatement();
    return s;
  }

  void Dim(Stmt& s) {
    s.kind = StmtKind::Dim;
    const Token& name = Identifier("a variable name");
    s.variable = name.text;
    s.variableColumn = name.column;
    ExpectWord("as");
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
    s.kind = StmtKind::Try;
    EndOfStatement();
    s.body = Block(true);
    while (AtWord("catch")) {
      CatchClause c;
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
      c.body = Block(true);
      s.catches.push_back(std::move(c));
    }
    if (s.catches.empty()) {
      Fail(Peek(), "'Try' without 'Catch'");
    }
    ExpectWord("end");
    ExpectWord("try");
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
      throw CheckError(e->line, e->column, "expression too long");
    }
    return e;
  }

  static bool IsComparison(Tok k) {
    return k == Tok::Equal || k == Tok::NotEqual || k == Tok::Less ||
           k == Tok::Greater || k == Tok::LessEqual || k == Tok::GreaterEqual;
  }

  static ExprPtr Binary(const Token& op, ExprPtr left, ExprPtr right) {
    ExprPtr e = Make(ExprKind::Binary, op);
    e->op = op.kind;
    e->left = std::move(left);
    e->right = std::move(right);
    return Grown(std::move(e));
  }

  ExprPtr Expression() {
    Depth depth(*this);
    ExprPtr e = Sum();
    while (IsComparison(Peek().kind)) {
      const Token& op = Next();
      e = Binary(op, std::move(e), Sum());
    }
    return e;
  }

  ExprPtr Sum() {
    ExprPtr e = Product();
    while (At(Tok::Plus) || At(Tok::Minus)) {
      const Token& op = Next();
      e = Binary(op, std::move(e), Product());
    }
    return e;
  }

  ExprPtr Product() {
    ExprPtr e = Unary();
    while (At(Tok::Star) || At(Tok::Slash)) {
      const Token& op = Next();
      e = Binary(op, std::move(e), Unary());
    }
    return e;
  }

  // Unary minus binds less tightly than ^: -2 ^ 2 is -(2 ^ 2).
  ExprPtr Unary() {
    if (!At(Tok::Minus)) {
      return Power();
    }
    Depth depth(*this);
    const Token& op = Next();
    ExprPtr operand = Unary();
    ExprPtr e = Make(ExprKind::Negate, op);
    e->left = std::move(operand);
    return Grown(std::move(e));
  }

  // ^ groups from the left; its right operand may carry a minus (2 ^ -1).
  ExprPtr Power() {
    ExprPtr e = Postfix();
    while (At(Tok::Caret)) {
      const Token& op = Next();
      ExprPtr right = At(Tok::Minus) ? PowerOperand() : Postfix();
      e = Binary(op, std::move(e), std::move(right));
    }
    return e;
  }

  ExprPtr PowerOperand() {
    Depth depth(*this);
    const Token& op = Next();
    ExprPtr e = Make(ExprKind::Negate, op);
    e->left = At(Tok::Minus) ? PowerOperand() : Postfix();
    return Grown(std::move(e));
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
};

}  // namespace

Program Parse(std::string_view source) { return Parser(Lex(source)).Run(); }

}  // namespace runner
