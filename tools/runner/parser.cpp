#include "parser.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "diagnostics.h"
#include "names.h"

namespace runner {

namespace {

std::vector<std::string> StatementWords() {
  std::vector<std::string> words;
  for (const KeywordInfo& k : Keywords()) {
    if (k.statement) {
      words.emplace_back(k.text);
    }
  }
  return words;
}

// What a word that ends a block is written as, for messages.
std::string Spelled(const Token& t) {
  const std::string_view k = KeywordText(t.kind);
  return k.empty() ? t.text : std::string(k);
}

// Every block: the word that opens it, how messages name it, the word that
// closes it (and the word after End), how the closer is written, and the
// words that divide it. The messages about words that close blocks, and
// the closing of each block, read it.
struct BlockInfo {
  Tok opener;
  const char* name;  // "Select Case"
  Tok closer;        // Next, Wend, Loop or End
  Tok endWord;       // after End: If, Select, ...; EndOfFile for none
  const char* closerText;
  std::array<Tok, 2> dividers;  // EndOfFile for none
};

constexpr Tok kNone = Tok::EndOfFile;

constexpr BlockInfo kBlocks[] = {
    {Tok::If, "If", Tok::End, Tok::If, "End If", {Tok::Else, Tok::ElseIf}},
    {Tok::For, "For", Tok::Next, kNone, "Next", {kNone, kNone}},
    {Tok::While, "While", Tok::Wend, kNone, "Wend", {kNone, kNone}},
    {Tok::Do, "Do", Tok::Loop, kNone, "Loop", {kNone, kNone}},
    {Tok::Select,
     "Select Case",
     Tok::End,
     Tok::Select,
     "End Select",
     {Tok::Case, kNone}},
    {Tok::Try,
     "Try",
     Tok::End,
     Tok::Try,
     "End Try",
     {Tok::Catch, Tok::Finally}},
    {Tok::Sub, "Sub", Tok::End, Tok::Sub, "End Sub", {kNone, kNone}},
    {Tok::Function,
     "Function",
     Tok::End,
     Tok::Function,
     "End Function",
     {kNone, kNone}},
};

const BlockInfo& BlockOf(Tok opener) {
  for (const BlockInfo& b : kBlocks) {
    if (b.opener == opener) {
      return b;
    }
  }
  throw std::logic_error("no block opens with this word");
}

// The block that a closing or dividing word (not End) belongs to; that
// "End word" closes, with end; null for none.
const BlockInfo* BlockEndedBy(Tok word, bool end) {
  for (const BlockInfo& b : kBlocks) {
    if (end ? (b.closer == Tok::End && b.endWord == word)
            : (word != Tok::End && (b.closer == word || b.dividers[0] == word ||
                                    b.dividers[1] == word))) {
      return &b;
    }
  }
  return nullptr;
}

class Parser {
 public:
  Parser(std::vector<Token> tokens, int firstLine,
         const std::vector<std::string>& callables)
      : t_(std::move(tokens)), firstLine_(firstLine), callables_(callables) {}

  Program Run() {
    program_.statements = Block();
    // Block also stops at words such as Next or End If. With no opener around to take them, one
    // found here is an error.
    if (!At(Tok::EndOfFile)) {
      Stray();
    }
    // The move is spelled out because returning a member does not move it by itself.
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
  bool At(Tok kind, size_t ahead = 0) const { return Peek(ahead).kind == kind; }
  // A word that closes or divides a block: End, Next, Else, Catch, ...
  bool AtBlockEnd() const {
    return At(Tok::End) || BlockEndedBy(Peek().kind, false) != nullptr;
  }
  // The end of a statement: its line's end, or the Else of a one-line If.
  bool AtStatementEnd() const {
    return At(Tok::EndOfLine) || (inlineIf_ > 0 && At(Tok::Else));
  }

  [[noreturn]] static void Fail(const Token& at, const std::string& message) {
    throw CheckError(at.line, at.column, message);
  }

  static std::string Shown(const Token& t) {
    switch (t.kind) {
      case Tok::EndOfLine:
        // An EndOfLine token without text is reported as the end of the file, since there is no
        // line break in the source to speak of.
        return t.text.empty() ? "end of file" : "end of line";
      case Tok::EndOfFile:
        return "end of file";
      case Tok::String:
        return "a string";
      default:
        return "'" + t.text + "'";
    }
  }

  // The text in what goes into the message unquoted, so a caller can name alternatives, as in "','
  // or ')'".
  void Expect(Tok kind, const char* what) {
    if (!At(kind)) {
      Fail(Peek(),
           std::string("expected ") + what + ", found " + Shown(Peek()));
    }
    Next();
  }

  void ExpectWord(Tok kind) {
    if (!At(kind)) {
      Fail(Peek(), "expected '" + std::string(KeywordText(kind)) + "', found " +
                       Shown(Peek()));
    }
    Next();
  }

  // Steps past the line's end; the Else of a one-line If stays.
  void EndOfStatement() {
    if (At(Tok::Rem)) {
      Fail(Peek(),
           "'Rem' begins a comment only at the start of a line; after a "
           "statement write ' or //");
    }
    if (!AtStatementEnd()) {
      Fail(Peek(), "expected end of line, found " + Shown(Peek()));
    }
    if (At(Tok::EndOfLine)) {
      Next();
    }
  }

  // A name that is not a keyword: a variable, class or member.
  const Token& Identifier(const char* what) {
    if (!At(Tok::Name)) {
      Fail(Peek(),
           std::string("expected ") + what + ", found " + Shown(Peek()));
    }
    return Next();
  }

  // Counts nesting for as long as it lives, so that deeply nested input gives an error rather than
  // exhausting the call stack. Blocks, procedures and Climb all create one, so statements and
  // expressions draw on the same kMaxNesting. Statement also reads the count to tell whether it is
  // at the top level.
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

  // A block being read, for messages about the words that close blocks.
  struct Open {
    Open(Parser& p, const Token& opener) : parser(p) {
      parser.open_.push_back({&opener, BlockOf(opener.kind).closerText});
    }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    ~Open() { parser.open_.pop_back(); }
    Parser& parser;
  };

  // The opener of a block that the file ended inside; the prompt reads on.
  [[noreturn]] static void Unclosed(const Token& opener,
                                    const std::string& closer) {
    throw CheckError(opener.line, opener.column,
                     "'" + Spelled(opener) + "' without '" + closer + "'",
                     /*incomplete=*/true);
  }

  // A token's line as a message names it, counted within the text.
  std::string LineOf(const Token& t) const {
    return std::to_string(t.line - firstLine_ + 1);
  }

  // The blocks open here, innermost first, and what closes each.
  std::string OpenBlocks() const {
    if (open_.empty()) {
      return "no block is open";
    }
    std::string out = "open here: ";
    for (size_t i = open_.size(); i-- > 0;) {
      // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict)
      // on one long chain of + here.
      out.append("'").append(Spelled(*open_[i].first));
      out.append("' of line ").append(LineOf(*open_[i].first));
      out.append(" (closed by '").append(open_[i].second).append("')");
      out.append(i > 0 ? ", " : "");
    }
    return out;
  }

  // Whether the End here is followed by a word that names a block.
  bool AtEndOfBlock() const {
    return At(Tok::End) && BlockEndedBy(Peek(1).kind, true) != nullptr;
  }

  // "End" alone or "End X" for an X that is no block: what is open.
  [[noreturn]] void EndOfNothing() {
    const Token& end = Peek();
    std::string written = "End";
    // The following word is quoted when there is one: "End While" outside all blocks gives "'End
    // While' closes no block; no block is open", while End alone gets "by itself" added.
    if (!At(Tok::EndOfLine, 1) && !At(Tok::EndOfFile, 1)) {
      written += " " + Peek(1).text;
    }
    Fail(end, "'" + written + "' closes no block" +
                  (written == "End" ? " by itself" : "") + "; " + OpenBlocks());
  }

  // A block-ending word where no open block takes it.
  [[noreturn]] void Stray() {
    const Token& t = Peek();
    if (At(Tok::End) && !AtEndOfBlock()) {
      EndOfNothing();
    }
    if (At(Tok::End)) {  // AtEndOfBlock holds here
      Fail(t, "'End " + Spelled(Peek(1)) + "' without '" +
                  BlockEndedBy(Peek(1).kind, true)->name + "'");
    }
    Fail(t, "'" + Spelled(t) + "' without '" +
                BlockEndedBy(t.kind, false)->name + "'");
  }

  // Statements up to the end of the file or a block-ending word (left for
  // the caller).
  std::vector<Stmt> Block() {
    std::vector<Stmt> out;
    for (;;) {
      // Blank lines arrive as bare EndOfLine tokens and leave no statement.
      if (At(Tok::EndOfLine)) {
        Next();
        continue;
      }
      if (At(Tok::EndOfFile) || AtBlockEnd()) {
        return out;
      }
      // A procedure definition adds nothing to out; it goes to program_.procedures instead.
      Statement(out);
    }
  }

  // Whether the words here close the block b.
  bool AtCloser(const BlockInfo& b) const {
    return At(b.closer) && (b.endWord == kNone || At(b.endWord, 1));
  }

  // The closing word(s) of the block opener opened, or the message that
  // says what stands instead.
  void Close(const Token& opener) {
    const BlockInfo& b = BlockOf(opener.kind);
    if (At(Tok::EndOfFile)) {
      Unclosed(opener, b.closerText);
    }
    if (!AtCloser(b)) {
      Mismatch(opener, b.closerText);
    }
    Next();
    if (b.endWord != kNone) {
      Next();
    }
  }

  // The block of an opener, then its closing word(s).
  std::vector<Stmt> BlockUntil(const Token& opener) {
    std::vector<Stmt> body = Block();
    Close(opener);
    return body;
  }

  [[noreturn]] void Mismatch(const Token& opener, const std::string& shown) {
    if (At(Tok::End) && !AtEndOfBlock()) {
      EndOfNothing();
    }
    std::string found = Spelled(Peek());
    if (At(Tok::End)) {
      found += " " + Spelled(Peek(1));
    }
    Fail(Peek(), "expected '" + shown + "' for the '" + Spelled(opener) +
                     "' of line " + LineOf(opener) + ", found '" + found + "'");
  }

  static Stmt Begin(int line, int column) {
    Stmt s;
    s.line = line;
    s.column = column;
    return s;
  }
  static Stmt Begin(const Token& first) {
    return Begin(first.line, first.column);
  }

  void Statement(std::vector<Stmt>& out) {
    const Token& first = Peek();
    if (At(Tok::Sub) || At(Tok::Function)) {
      if (depth_ > 0 || inlineIf_ > 0) {
        Fail(first, "'" + Spelled(first) +
                        "' can only stand at the top level of a program");
      }
      ProcedureDefinition();
      return;
    }
    Stmt s = Begin(first);
    switch (first.kind) {
      case Tok::Dim:
      case Tok::Var: {
        Next();
        std::vector<Stmt> dims;
        Dims(s, dims);
        EndOfStatement();
        for (Stmt& d : dims) {
          out.push_back(std::move(d));
        }
        return;
      }
      case Tok::Const:
        Next();
        Const(s);
        break;
      case Tok::Redim:
        Next();
        Redim(s);
        break;
      case Tok::Print: {
        const Token& print = Next();
        s.kind = StmtKind::Print;
        if (AtStatementEnd()) {
          s.printed = Make(ExprKind::String, print);  // an empty line
        } else {
          s.printed = Expression();
        }
        break;
      }
      case Tok::Try:
        Try(s);
        out.push_back(std::move(s));
        return;
      case Tok::If:
        If(s);
        out.push_back(std::move(s));
        return;
      case Tok::For:
        For(s);
        break;
      case Tok::While:
        While(s);
        break;
      case Tok::Do:
        Do(s);
        break;
      case Tok::Select:
        Select(s);
        break;
      case Tok::Exit:
      case Tok::Continue:
        Exit(s);
        break;
      case Tok::Raise:
        Next();
        s.kind = StmtKind::Raise;
        s.raised = Expression();
        break;
      case Tok::Return:
        Next();
        s.kind = StmtKind::Return;
        if (!AtStatementEnd()) {
          s.result = Expression();
        }
        break;
      case Tok::Name:
        Simple(s);
        break;
      case Tok::Call: {
        // Call Greet("Ann"), Call d.Process("abc"): the call, said so.
        Next();
        const Token& callee = Peek();
        if (!At(Tok::Name)) {
          Fail(callee, "expected a procedure or method to call, found " +
                           Shown(callee));
        }
        Simple(s);
        if (s.kind != StmtKind::Call) {
          Fail(callee, "'Call' takes a call, not an assignment");
        }
        break;
      }
      default:
        Fail(first, "expected a statement, found " + Shown(first));
    }
    EndOfStatement();
    out.push_back(std::move(s));
  }

  // "'=', '+=', '-=', ... or '^='": the assignments, for messages.
  static std::string AssignmentWords() {
    std::vector<std::string> words = {"'='"};
    for (const OperatorInfo& o : Operators()) {
      if (!o.compound.empty()) {
        words.push_back("'" + std::string(o.compound) + "'");
      }
    }
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
      out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    }
    return out;
  }

  // An assignment (x = v, a(i) = v, x += v) or a call standing alone.
  void Simple(Stmt& s) {
    const Token& first = Peek();
    const size_t start = pos_;
    ExprPtr target = Postfix();
    const OperatorInfo* compound =
        At(Tok::Compound) ? CompoundOf(Peek().text) : nullptr;
    if (At(Tok::Equal) || compound != nullptr) {
      // A member with arguments is a Dictionary's Value(key); the check
      // refuses it on anything else.
      const bool assignable = target->kind == ExprKind::Name ||
                              target->kind == ExprKind::Call ||
                              target->kind == ExprKind::Member;
      if (!assignable) {
        Fail(Peek(), "only a variable or an array element can be assigned");
      }
      const Token& op = Next();
      s.kind = StmtKind::Assign;
      s.target = std::move(target);
      if (compound != nullptr) {
        s.compound = true;
        s.op = compound->op;
        ExprPtr held = Make(ExprKind::Held, op);
        held->text = s.target->text + s.target->written;  // for messages
        s.value = Binary(op, compound->op, std::move(held), Expression());
      } else {
        s.value = Expression();
      }
      return;
    }
    if (target->kind == ExprKind::Call && !AtStatementEnd() &&
        (At(Tok::Comma) || InfixOf(Peek().kind) != nullptr)) {
      // Sum (1), 2 or Sum (1 + 2) * 3, 1: the parentheses were the first
      // argument's, not the call's.
      pos_ = start + 1;
      target = Make(ExprKind::Name, first);
      target->text = first.text;
    }
    const bool bare =
        target->kind == ExprKind::Name ||
        (target->kind == ExprKind::Member && !target->parentheses);
    if (target->kind == ExprKind::Name && InfixOf(Peek().kind) != nullptr &&
        PrefixOf(Peek().kind) == nullptr) {
      Fail(Peek(), "expected " + AssignmentWords() + " after '" + first.text +
                       "', found " + Shown(Peek()));
    }
    if (bare && !AtStatementEnd() && StartsExpression()) {
      if (target->kind == ExprKind::Name && LikelyMisspelt(first.text)) {
        Fail(first, UnknownStatement(first.text, {}));
      }
      // A call with its arguments and no parentheses: Greet "Ann", 2.
      const size_t from = pos_;
      for (;;) {
        target->arguments.push_back(Expression());
        if (!At(Tok::Comma)) {
          break;
        }
        Next();
      }
      target->written = "(" + Written(from, pos_) + ")";
      if (target->kind == ExprKind::Name) {
        target->kind = ExprKind::Call;
      }
      target = Grown(std::move(target));
    }
    s.kind = StmtKind::Call;
    s.call = std::move(target);
  }

  // Whether the token here can begin an expression (a call's first
  // argument without parentheses).
  bool StartsExpression() const {
    switch (Peek().kind) {
      case Tok::Integer:
      case Tok::Double:
      case Tok::String:
      case Tok::Name:
      case Tok::LeftParen:
      case Tok::True:
      case Tok::False:
      case Tok::Nil:
      case Tok::New:
        return true;
      default:
        return PrefixOf(Peek().kind) != nullptr;
    }
  }

  // Whether a name that begins a statement with arguments after it is
  // rather a statement word misspelt: close to one, and no procedure of the
  // text nor a name the caller knows. (So that the prompt refuses the line
  // as it is typed, before the block around it is whole.)
  bool LikelyMisspelt(const std::string& name) const {
    if (ClosestName(name, StatementWords()).empty()) {
      return false;
    }
    const auto same = [&](const std::string& known) {
      return SameName(known, name);
    };
    if (std::any_of(callables_.begin(), callables_.end(), same)) {
      return false;
    }
    // A Sub or Function of this name anywhere in the text.
    for (size_t i = 0; i + 1 < t_.size(); ++i) {
      if ((t_[i].kind == Tok::Sub || t_[i].kind == Tok::Function) &&
          t_[i + 1].kind == Tok::Name && SameName(t_[i + 1].text, name)) {
        return false;
      }
    }
    return true;
  }

  // "(n)", "(r, c)" or "()": an array's last indices, none for an empty one;
  // "(,)": an empty two-dimensional one.
  void Bounds(Stmt& s) {
    Next();  // (
    if (At(Tok::RightParen) || (At(Tok::Comma) && At(Tok::RightParen, 1))) {
      s.rank = At(Tok::Comma) ? 2 : 1;
      Next();
      if (s.rank == 2) {
        Next();
      }
      return;
    }
    for (;;) {
      s.bounds.push_back(Expression());
      if (s.bounds.size() > 2) {
        Fail(Peek(), "an array has one or two dimensions");
      }
      if (!At(Tok::Comma)) {
        break;
      }
      Next();
    }
    Expect(Tok::RightParen, "',' or ')'");
    s.rank = static_cast<int>(s.bounds.size());
  }

  // Dim a, b As T and Dim x As T, s As U = v: one Dim statement a name.
  // Names without a type take the next one's (As New makes each its own
  // object); a value belongs to one name only.
  void Dims(const Stmt& begin, std::vector<Stmt>& out) {
    std::vector<Stmt> pending;  // names waiting for their type
    for (;;) {
      Stmt s = Begin(begin.line, begin.column);
      s.kind = StmtKind::Dim;
      const Token* equal = nullptr;
      size_t newAt = 0;
      if (!Declarator(s, equal, newAt)) {
        pending.push_back(std::move(s));
        Next();  // ,
        continue;
      }
      for (Stmt& p : pending) {
        if (equal != nullptr && !s.asNew) {
          Fail(*equal, "one value for several names: declare '" + p.variable +
                           "' apart, or give each name its own 'As'");
        }
        p.typeName = s.typeName;
        p.typeColumn = s.typeColumn;
        if (s.asNew) {
          // Each its own object: the New read again for each name.
          const size_t after = pos_;
          pos_ = newAt;
          p.initial = NewExpression();
          p.asNew = true;
          pos_ = after;
        }
        out.push_back(std::move(p));
      }
      pending.clear();
      out.push_back(std::move(s));
      if (!At(Tok::Comma)) {
        return;
      }
      Next();
    }
  }

  // One name of a Dim, with its bounds, type and value; false for a name
  // followed by a comma, which takes the type of the names after it.
  // equal: the '=' of a value; newAt: where an As New begins.
  bool Declarator(Stmt& s, const Token*& equal, size_t& newAt) {
    const Token& name = Identifier("a variable name");
    s.variable = name.text;
    s.variableColumn = name.column;
    if (At(Tok::LeftParen)) {
      s.array = true;
      Bounds(s);
      if (At(Tok::Comma)) {
        return false;
      }
      ExpectWord(Tok::As);
      const Token& type = Identifier("a type name");
      s.typeName = type.text;
      s.typeColumn = type.column;
      if (At(Tok::Equal)) {
        // Dim a() As T = F(): the array a value holds.
        equal = &Next();
        if (!s.bounds.empty()) {
          Fail(*equal,
               "an array with its last index takes no value; write "
               "'Dim " +
                   s.variable + "() As " + s.typeName +
                   " = ...' to hold an array");
        }
        s.initial = Expression();
      }
      return true;
    }
    if (At(Tok::Comma)) {
      return false;
    }
    if (At(Tok::Equal)) {
      equal = &Next();
      s.initial = Expression();  // the type is the value's
      return true;
    }
    if (!At(Tok::As)) {
      Fail(Peek(), "expected 'As' or '=', found " + Shown(Peek()));
    }
    Next();
    if (At(Tok::New)) {
      newAt = pos_;
      s.initial = NewExpression();
      s.asNew = true;
      s.typeName = s.initial->text;
      s.typeColumn = s.initial->column;
      return true;
    }
    const Token& type = Identifier("a type name");
    s.typeName = type.text;
    s.typeColumn = type.column;
    if (At(Tok::Equal)) {
      equal = &Next();
      s.initial = Expression();
    }
    return true;
  }

  // Const NAME As T = expr, or Const NAME = literal.
  void Const(Stmt& s) {
    // A constant travels as a Dim with the constant flag set, so code that handles StmtKind::Dim
    // meets both.
    s.kind = StmtKind::Dim;
    s.constant = true;
    const Token& name = Identifier("a constant's name");
    s.variable = name.text;
    s.variableColumn = name.column;
    if (At(Tok::As)) {
      Next();
      const Token& type = Identifier("a type name");
      s.typeName = type.text;
      s.typeColumn = type.column;
      Expect(Tok::Equal, "'='");
      s.initial = Expression();
      return;
    }
    Expect(Tok::Equal, "'=' or 'As'");
    // Kept before the expression is read, so that the error points at its start and not at the
    // token behind it.
    const Token& at = Peek();
    s.initial = Expression();
    const Expr* literal = s.initial.get();
    // "-5" parses as Negate over the literal 5, so one minus is looked through. "-(-5)" still
    // shows a Unary beneath and is refused.
    if (literal->kind == ExprKind::Unary && literal->op == Op::Negate) {
      literal = literal->left.get();
    }
    const bool ok =
        literal->kind == ExprKind::Integer ||
        literal->kind == ExprKind::Double ||
        (literal == s.initial.get() && (literal->kind == ExprKind::String ||
                                        literal->kind == ExprKind::Boolean));
    if (!ok) {
      Fail(at,
           "a Const without 'As' takes a literal (a number, a string, True "
           "or False); write 'Const " +
               s.variable + " As Type = ...' for an expression");
    }
  }

  void Redim(Stmt& s) {
    s.kind = StmtKind::Redim;
    const Token& name = Identifier("an array's name");
    // The target is made a Name expression, as in an assignment; members and elements cannot be
    // resized with this syntax.
    s.target = Make(ExprKind::Name, name);
    s.target->text = name.text;
    if (!At(Tok::LeftParen)) {
      Fail(Peek(),
           "expected '(' and the new last index, found " + Shown(Peek()));
    }
    Bounds(s);
    if (s.bounds.empty()) {
      Fail(name, "Redim takes the new last index: 'Redim " + name.text +
                     "(n)'; -1 empties the array");
    }
  }

  void Try(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    const Open open(*this, opener);
    s.kind = StmtKind::Try;
    EndOfStatement();
    s.body = Block();
    while (At(Tok::Catch)) {
      Clause c;
      c.line = Peek().line;
      c.column = Peek().column;
      Next();
      if (!At(Tok::EndOfLine)) {
        const Token& v = Identifier("a variable name");
        c.variable = v.text;
        c.variableColumn = v.column;
        if (At(Tok::As)) {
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
    if (At(Tok::Finally)) {
      // What runs however the Try ends.
      Next();
      EndOfStatement();
      s.hasFinally = true;
      s.finally = Block();
      if (At(Tok::Catch)) {
        Fail(Peek(), "'Catch' after 'Finally'; the Finally comes last");
      }
    }
    if (s.clauses.empty() && !s.hasFinally && !At(Tok::EndOfFile)) {
      if (AtCloser(BlockOf(Tok::Try))) {
        Fail(Peek(), "'Try' without 'Catch' or 'Finally'");
      }
      Mismatch(opener, "Catch");
    }
    Close(opener);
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
    ExpectWord(Tok::Then);
    if (!At(Tok::EndOfLine)) {
      // One line: If cond Then statement [Else statement]
      ++inlineIf_;
      InlineStatement(first.body);
      s.clauses.push_back(std::move(first));
      if (At(Tok::Else)) {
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
    const Open open(*this, opener);
    Next();
    first.body = Block();
    s.clauses.push_back(std::move(first));
    bool sawElse = false;
    for (;;) {
      if (!sawElse && (At(Tok::ElseIf) || At(Tok::Else))) {
        Clause c;
        c.line = Peek().line;
        c.column = Peek().column;
        const bool elseIf = At(Tok::ElseIf) || At(Tok::If, 1);
        if (At(Tok::Else) && At(Tok::If, 1)) {
          Next();  // "Else If" reads as ElseIf
        }
        Next();
        if (elseIf) {
          c.condition = Expression();
          ExpectWord(Tok::Then);
        } else {
          sawElse = true;
        }
        EndOfStatement();
        c.body = Block();
        s.clauses.push_back(std::move(c));
        continue;
      }
      Close(opener);
      EndOfStatement();
      return;
    }
  }

  void InlineStatement(std::vector<Stmt>& body) {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::Print:
      case Tok::Call:
      case Tok::Exit:
      case Tok::Continue:
      case Tok::Raise:
      case Tok::Return:
      case Tok::Name:
        break;
      default:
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
    const Open open(*this, opener);
    const bool each = At(Tok::Each);
    if (each) {
      Next();
    }
    s.kind = each ? StmtKind::ForEach : StmtKind::For;
    const Token& name =
        Identifier(each ? "an element variable" : "a counter variable");
    s.variable = name.text;
    s.variableColumn = name.column;
    if (At(Tok::As)) {
      Next();
      const Token& type = Identifier("a type name");
      s.typeName = type.text;
      s.typeColumn = type.column;
    }
    if (each) {
      ExpectWord(Tok::In);
      s.collection = Expression();
    } else {
      Expect(Tok::Equal, "'='");
      s.start = Expression();
      if (At(Tok::DownTo)) {
        s.down = true;
        Next();
      } else if (!At(Tok::To)) {
        Fail(Peek(), "expected 'To' or 'DownTo', found " + Shown(Peek()));
      } else {
        Next();
      }
      s.limit = Expression();
      if (At(Tok::Step)) {
        Next();
        s.step = Expression();
      }
    }
    EndOfStatement();
    s.body = BlockUntil(opener);
    if (At(Tok::Name) && !SameName(Peek().text, s.variable)) {
      Fail(Peek(), "'Next " + Peek().text + "' closes the 'For " + s.variable +
                       "' of line " + LineOf(opener));
    }
    if (At(Tok::Name)) {
      Next();
    }
  }

  void While(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    const Open open(*this, opener);
    s.kind = StmtKind::While;
    s.test = LoopTest::WhileBefore;
    s.condition = Expression();
    EndOfStatement();
    s.body = BlockUntil(opener);
  }

  void Do(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    const Open open(*this, opener);
    s.kind = StmtKind::While;
    s.exit = ExitKind::Do;
    if (At(Tok::While) || At(Tok::Until)) {
      s.test = At(Tok::While) ? LoopTest::WhileBefore : LoopTest::UntilBefore;
      Next();
      s.condition = Expression();
    }
    EndOfStatement();
    s.body = BlockUntil(opener);
    if (At(Tok::While) || At(Tok::Until)) {
      if (s.test != LoopTest::None) {
        Fail(Peek(), "a Do loop has one condition, at its Do or its Loop");
      }
      s.test = At(Tok::While) ? LoopTest::WhileAfter : LoopTest::UntilAfter;
      Next();
      s.condition = Expression();
    }
  }

  // Exit or Continue, alone (the innermost loop) or with its loop's word.
  void Exit(Stmt& s) {
    const bool resume = Next().kind == Tok::Continue;
    s.kind = resume ? StmtKind::Continue : StmtKind::Exit;
    static constexpr std::pair<Tok, ExitKind> kExits[] = {
        {Tok::For, ExitKind::For},
        {Tok::While, ExitKind::While},
        {Tok::Do, ExitKind::Do}};
    for (const auto& [word, kind] : kExits) {
      if (At(word)) {
        Next();
        s.exit = kind;
        return;
      }
    }
    if (AtStatementEnd()) {
      s.innermost = true;
      return;
    }
    if (resume) {
      Fail(Peek(),
           "expected 'For', 'While', 'Do' or the line's end after "
           "'Continue', found " +
               Shown(Peek()));
    }
    if (At(Tok::Sub) || At(Tok::Function)) {
      Next();
      s.kind = StmtKind::Return;
      s.leave = true;
      return;
    }
    Fail(Peek(),
         "expected 'For', 'While', 'Do', 'Sub', 'Function' or the line's end "
         "after 'Exit', found " +
             Shown(Peek()));
  }

  // Select Case subject, then Case clauses; each value becomes the
  // comparison "subject = value" on a hidden variable holding the subject.
  void Select(Stmt& s) {
    Depth depth(*this);
    const Token& opener = Next();
    const Open open(*this, opener);
    ExpectWord(Tok::Case);
    s.kind = StmtKind::Select;
    s.variable = "#select" + std::to_string(++selects_);
    s.subject = Expression();
    EndOfStatement();
    while (At(Tok::EndOfLine)) {
      Next();
    }
    bool sawElse = false;
    while (At(Tok::Case)) {
      if (sawElse) {
        Fail(Peek(), "'Case' after 'Case Else'");
      }
      Clause c;
      c.line = Peek().line;
      c.column = Peek().column;
      Next();
      if (At(Tok::Else)) {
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
    if (s.clauses.empty() && !At(Tok::EndOfFile) &&
        !AtCloser(BlockOf(Tok::Select))) {
      Mismatch(opener, "Case");
    }
    Close(opener);
  }

  // Makes a new node at each call, since an expression owns its children and the two comparisons
  // of a range cannot share one.
  static ExprPtr Subject(const std::string& hidden, const Token& at) {
    ExprPtr e = Make(ExprKind::Name, at);
    e->text = hidden;
    return e;
  }

  // value, "a To b" or "Is op value".
  ExprPtr CaseValue(const std::string& hidden) {
    const Token& at = Peek();
    if (At(Tok::Is)) {
      Next();
      const OperatorInfo* info = InfixOf(Peek().kind);
      // InfixOf also finds operators such as + and And, so the second test is needed to turn "Is +
      // 3" away.
      if (info == nullptr || !IsComparison(info->op)) {
        Fail(Peek(),
             "expected a comparison after 'Is', found " + Shown(Peek()));
      }
      const Token& op = Next();
      return Binary(op, info->op, Subject(hidden, at), Expression());
    }
    ExprPtr low = Expression();
    if (!At(Tok::To)) {
      // The comparison carries the position of the value, because the hidden variable has no place
      // in the source.
      return Binary(at, Op::Equal, Subject(hidden, at), std::move(low));
    }
    const Token& to = Next();
    // "Case 1 To 5" becomes (subject >= 1) And (subject <= 5), so both ends belong to the range.
    // The lower half is placed at the first value and the upper half at the word To.
    ExprPtr above =
        Binary(at, Op::GreaterEqual, Subject(hidden, at), std::move(low));
    ExprPtr below =
        Binary(to, Op::LessEqual, Subject(hidden, at), Expression());
    return Binary(to, Op::And, std::move(above), std::move(below));
  }

  // "()" or "(,)" after a parameter's name or a result's type: an array.
  int Rank() {
    if (!At(Tok::LeftParen)) {
      return 0;
    }
    Next();
    int rank = 1;
    // Gives 0 for no parentheses, 1 for "()" and 2 for "(,)". A second comma stops the loop and
    // fails at the closing parenthesis below.
    while (At(Tok::Comma) && rank < 2) {
      Next();
      ++rank;
    }
    Expect(Tok::RightParen, "')' (an array parameter is written 'a() As T')");
    return rank;
  }

  // [ByVal | ByRef] [Optional] [ParamArray] name[()] As Type [= value].
  void Parameter(Procedure& p) {
    bool byRef = false;
    bool optional = false;
    bool many = false;
    for (;;) {
      if (At(Tok::ByVal) || At(Tok::ByRef)) {
        byRef = At(Tok::ByRef);
      } else if (At(Tok::Optional)) {
        optional = true;
      } else if (At(Tok::ParamArray)) {
        many = true;
      } else {
        break;
      }
      Next();
    }
    const Token& param = Identifier("a parameter name");
    int rank = Rank();
    ExpectWord(Tok::As);
    const Token& type = Identifier("a type name");
    if (many) {
      if (rank > 1 || byRef || optional) {
        Fail(param,
             "a ParamArray takes the trailing arguments as an array: "
             "'ParamArray " +
                 param.text + "() As " + type.text + "'");
      }
      rank = 1;
      p.paramArray = true;
    }
    ExprPtr value;
    std::string text;
    if (At(Tok::Equal)) {
      const Token& equal = Next();
      if (many || byRef) {
        Fail(equal, std::string("a ") + (many ? "ParamArray" : "ByRef") +
                        " parameter takes no default value");
      }
      const size_t from = pos_;
      value = Expression();
      text = Written(from, pos_);
      optional = true;
    }
    if (optional) {
      ++p.optional;
    } else if (p.optional > 0 && !many) {
      Fail(param, "'" + param.text +
                      "' must be Optional or have a default value, as the "
                      "parameters before it do");
    }
    p.extended = p.extended || byRef || optional || many;
    p.parameters.push_back(param.text);
    p.parameterColumns.push_back(param.column);
    p.parameterTypes.push_back(type.text);
    p.parameterRanks.push_back(rank);
    p.byRef.push_back(byRef);
    p.defaults.push_back(std::move(value));
    p.defaultTexts.push_back(std::move(text));
  }

  void ProcedureDefinition() {
    Depth depth(*this);
    const Token& opener = Next();
    auto p = std::make_unique<Procedure>();
    p->function = opener.kind == Tok::Function;
    const Open open(*this, opener);
    const Token& name = Identifier("a procedure name");
    p->name = name.text;
    p->line = name.line;
    p->column = name.column;
    if (At(Tok::LeftParen)) {
      Next();
      if (!At(Tok::RightParen)) {
        for (;;) {
          Parameter(*p);
          if (!At(Tok::Comma)) {
            break;
          }
          if (p->paramArray) {
            Fail(Peek(), "a ParamArray is the last parameter");
          }
          Next();
        }
      }
      Expect(Tok::RightParen, "',' or ')'");
    }
    if (p->function) {
      ExpectWord(Tok::As);
      const Token& type = Identifier("a type name");
      p->resultType = type.text;
      p->resultColumn = type.column;
      p->resultRank = Rank();
    }
    EndOfStatement();
    p->body = BlockUntil(opener);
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

  // 1 is the loosest binding power in the table, so no operator is held back.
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
      if (info->kind == OpKind::ClassTest) {
        // x IsA Class: a class name on the right, not a value.
        const Token& cls = Identifier("a class name after 'IsA'");
        ExprPtr named = Make(ExprKind::Name, cls);
        named->text = cls.text;
        e = Binary(op, info->op, std::move(e), std::move(named));
        continue;
      }
      e = Binary(op, info->op, std::move(e), Climb(info->infix + 1));
    }
  }

  void Arguments(Expr& e) {
    // Keeps "x.f()" distinct from "x.f"; Simple relies on it to refuse assigning to the former.
    e.parentheses = true;
    // Taken before the parenthesis is consumed, so the text rebuilt by Written includes both
    // parentheses.
    const size_t from = pos_;
    Expect(Tok::LeftParen, "'('");
    if (At(Tok::RightParen)) {
      Next();
      e.written = "()";
      return;
    }
    for (;;) {
      e.arguments.push_back(Expression());
      if (At(Tok::Comma)) {
        Next();
        continue;
      }
      Expect(Tok::RightParen, "',' or ')'");
      e.written = Written(from, pos_);
      return;
    }
  }

  // The tokens from..to again as text, for a hint that quotes them.
  std::string Written(size_t from, size_t to) const {
    std::string out;
    for (size_t i = from; i < to; ++i) {
      const Token& t = t_[i];
      // An operator counts as infix when an operand stands before it. After an opening
      // parenthesis, a comma or another infix operator, a minus is a sign and gets no spaces. The
      // i > from test guards the look at the previous token.
      const bool infix = InfixOf(t.kind) != nullptr && i > from &&
                         t_[i - 1].kind != Tok::LeftParen &&
                         t_[i - 1].kind != Tok::Comma &&
                         InfixOf(t_[i - 1].kind) == nullptr;
      if (t.kind == Tok::String) {
        out += '"';
        for (const char c : t.text) {
          // A quote inside a string is written twice in the source, so it is doubled again here.
          out += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        out += '"';
      } else if (infix) {
        out += " " + t.text + " ";
      } else if (t.kind == Tok::Not) {
        const Tok before = t_[i - 1].kind;
        out += (before == Tok::LeftParen || before == Tok::Comma ? "" : " ") +
               t.text + " ";
      } else {
        out += t.text;
      }
      if (t.kind == Tok::Comma) {
        out += ' ';
      }
    }
    return out;
  }

  ExprPtr Postfix() {
    ExprPtr e = Primary();
    // Each dot wraps what was read so far: "a.b(1).c" becomes member c of member b, called with 1,
    // of a. The loop does not recurse, so Grown is what limits a long chain. Parentheses are taken
    // directly behind a name, not behind another pair.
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
    // Callers come here with New as the current token. Without parentheses the argument list is
    // empty and the parentheses flag keeps its initial value.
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
        e->bits = t.bits;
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
      case Tok::True:
      case Tok::False: {
        Next();
        ExprPtr e = Make(ExprKind::Boolean, t);
        e->boolean = t.kind == Tok::True;
        return e;
      }
      case Tok::Nil:
        Next();
        return Make(ExprKind::Nil, t);
      case Tok::New:
        return NewExpression();
      case Tok::Name:
        break;
      default:
        Fail(t, "expected an expression, found " + Shown(t));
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
  int firstLine_;
  const std::vector<std::string>& callables_;
  size_t pos_ = 0;
  // Levels held by live Depth objects; 0 between statements at the top level.
  int depth_ = 0;
  // Above 0 while the statements of a one-line If are read, which is when Else may end a
  // statement.
  int inlineIf_ = 0;
  int selects_ = 0;
  std::vector<std::pair<const Token*, std::string>> open_;  // blocks, closers
  Program program_;
};

}  // namespace

namespace {

// Whether the text's last line ends in " _", going on on a line not typed
// yet.
bool EndsInContinuation(std::string_view source) {
  // In "a = 1 + _" and a line feed, end is 8, the underscore, the line feed follows at 9, and the
  // nine characters from 0 are tested. Without a line feed behind it the last line still counts as
  // being typed, and the answer is false, as it is for text that is all blank.
  const size_t end = source.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos ||
      source.find('\n', end) == std::string_view::npos) {
    return false;
  }
  const size_t before = source.rfind('\n', end);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  return LineContinues(source.substr(start, end + 1 - start));
}

}  // namespace

std::string UnknownStatement(const std::string& word,
                             const std::vector<std::string>& callables) {
  const std::vector<std::string> words = StatementWords();
  std::string close = ClosestName(word, words);
  if (close.empty()) {
    close = ClosestName(word, callables);
  }
  std::string message = "unknown statement '" + word + "'";
  if (!close.empty()) {
    return message + "; did you mean '" + close + "'?";
  }
  message += "; a statement begins with";
  for (size_t i = 0; i < words.size(); ++i) {
    message += (i ? ", " : " ") + words[i];
  }
  return message + ", a variable to assign or a call";
}

Program Parse(std::string_view source, int firstLine,
              const std::vector<std::string>& callables) {
  try {
    return Parser(Lex(source, firstLine), firstLine, callables).Run();
  } catch (const CheckError& e) {
    if (!e.incomplete && EndsInContinuation(source)) {
      throw CheckError(e.line, e.column, e.what(), /*incomplete=*/true);
    }
    throw;
  }
}

}  // namespace runner
