#include "lexer.h"

#include <charconv>
#include <system_error>

#include "../hex.h"
#include "diagnostics.h"
#include "names.h"
#include "operators.h"

namespace runner {

namespace {

// clang-format off: one keyword a row
constexpr KeywordInfo kKeywords[] = {
    {"As", Tok::As, false},
    {"ByRef", Tok::ByRef, false},
    {"ByVal", Tok::ByVal, false},
    {"Call", Tok::Call, true},
    {"Case", Tok::Case, true},
    {"Catch", Tok::Catch, true},
    {"Const", Tok::Const, true},
    {"Continue", Tok::Continue, true},
    {"Dim", Tok::Dim, true},
    {"Do", Tok::Do, true},
    {"DownTo", Tok::DownTo, false},
    {"Each", Tok::Each, false},
    {"Else", Tok::Else, true},
    {"ElseIf", Tok::ElseIf, true},
    {"End", Tok::End, true},
    {"Exit", Tok::Exit, true},
    {"False", Tok::False, false},
    {"Finally", Tok::Finally, true},
    {"For", Tok::For, true},
    {"Function", Tok::Function, true},
    {"If", Tok::If, true},
    {"In", Tok::In, false},
    {"Is", Tok::Is, false},
    {"IsA", Tok::IsA, false},
    {"Loop", Tok::Loop, true},
    {"New", Tok::New, false},
    {"Next", Tok::Next, true},
    {"Nil", Tok::Nil, false},
    {"Optional", Tok::Optional, false},
    {"ParamArray", Tok::ParamArray, false},
    {"Print", Tok::Print, true},
    {"Raise", Tok::Raise, true},
    {"Redim", Tok::Redim, true},
    {"Rem", Tok::Rem, true},
    {"Return", Tok::Return, true},
    {"Select", Tok::Select, true},
    {"Step", Tok::Step, false},
    {"Sub", Tok::Sub, true},
    {"Then", Tok::Then, false},
    {"To", Tok::To, false},
    {"True", Tok::True, false},
    {"Try", Tok::Try, true},
    {"Until", Tok::Until, false},
    {"Var", Tok::Var, true},
    {"Wend", Tok::Wend, true},
    {"While", Tok::While, true},
};
// clang-format on

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

// The base a letter after '&' gives a literal: &h, &o, &b; 0 for none.
int RadixOf(char c) {
  switch (c) {
    case 'h':
    case 'H':
      return 16;
    case 'o':
    case 'O':
      return 8;
    case 'b':
    case 'B':
      return 2;
    default:
      return 0;
  }
}

// The digit's value in the base; -1 for no digit of it.
int DigitOf(char c, int radix) {
  int d = -1;
  if (IsDigit(c)) {
    d = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    d = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    d = c - 'A' + 10;
  }
  return d < radix ? d : -1;
}

class Lexer {
 public:
  Lexer(std::string_view source, int firstLine)
      : src_(source), line_(firstLine) {}

  std::vector<Token> Run() {
    while (pos_ < src_.size()) {
      const char c = src_[pos_];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '\n') {
        Add(Tok::EndOfLine, "\n", pos_);
        ++pos_;
        ++line_;
        lineStart_ = pos_;
      } else if (c == '\'' || (c == '/' && Peek(1) == '/')) {
        while (pos_ < src_.size() && src_[pos_] != '\n') {
          ++pos_;
        }
      } else if (c == '_' && Continues()) {
        // " _" at a line's end: the statement goes on on the next line
        // (at the text's end, on none).
        while (pos_ < src_.size() && src_[pos_] != '\n') {
          ++pos_;
        }
        if (pos_ < src_.size()) {
          ++pos_;
          ++line_;
          lineStart_ = pos_;
        }
      } else if (IsNameStart(c)) {
        const size_t start = pos_;
        while (pos_ < src_.size() && IsNamePart(src_[pos_])) {
          ++pos_;
        }
        Word(start);
      } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
        Number();
      } else if (c == '&' && RadixOf(Peek(1)) != 0 &&
                 DigitOf(Peek(2), RadixOf(Peek(1))) >= 0) {
        Radix();
      } else if (c == '"') {
        String();
      } else {
        Operator();
      }
    }
    Add(Tok::EndOfLine, "", pos_);
    Add(Tok::EndOfFile, "", pos_);
    return std::move(tokens_);
  }

 private:
  // Past the end gives '\0', which is no digit or name character, so scanning loops stop there
  // without a bounds check of their own.
  char Peek(size_t ahead) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
  }

  // Whether the '_' here, after a blank, ends its line (blanks may follow),
  // the text's last line included.
  bool Continues() const {
    if (pos_ == 0 || (src_[pos_ - 1] != ' ' && src_[pos_ - 1] != '\t')) {
      return false;
    }
    for (size_t i = pos_ + 1; i < src_.size(); ++i) {
      const char c = src_[i];
      if (c == '\n') {
        return true;
      }
      if (c != ' ' && c != '\t' && c != '\r') {
        return false;
      }
    }
    return true;
  }

  // Counts bytes from 1: a tab is one column, a two-byte UTF-8 character two. The position must
  // lie on the current line.
  int Column(size_t at) const { return static_cast<int>(at - lineStart_) + 1; }

  [[noreturn]] void Fail(size_t at, const std::string& message) const {
    throw CheckError(line_, Column(at), message);
  }

  // The reference returned holds only until the next Add, which may reallocate the list; Number
  // uses it at once to set the value.
  Token& Add(Tok kind, std::string text, size_t at) {
    Token t;
    t.kind = kind;
    t.text = std::move(text);
    t.line = line_;
    t.column = Column(at);
    tokens_.push_back(std::move(t));
    return tokens_.back();
  }

  void Number() {
    const size_t start = pos_;
    bool real = false;
    while (IsDigit(Peek(0))) {
      ++pos_;
    }
    if (Peek(0) == '.' && IsDigit(Peek(1))) {
      real = true;
      ++pos_;
      while (IsDigit(Peek(0))) {
        ++pos_;
      }
    }
    // An exponent is taken only when a digit follows. The two characters skipped are the e with
    // its sign (1e+5) or with its first digit (1e5); the loop reads what remains.
    if ((Peek(0) == 'e' || Peek(0) == 'E') &&
        (IsDigit(Peek(1)) ||
         ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      real = true;
      pos_ += 2;
      while (IsDigit(Peek(0))) {
        ++pos_;
      }
    }
    // Refuses 12abc at the a, instead of reading 12 and then a name; 1e without digits ends here
    // too.
    if (IsNamePart(Peek(0))) {
      Fail(pos_, "unexpected character after a number");
    }
    const std::string_view digits = src_.substr(start, pos_ - start);
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (real) {
      double value = 0;
      const auto r = std::from_chars(first, last, value);
      if (r.ec != std::errc() || r.ptr != last) {
        Fail(start, "Double literal out of range");
      }
      Add(Tok::Double, std::string(digits), start).real = value;
      return;
    }
    uint64_t value = 0;
    const auto r = std::from_chars(first, last, value);
    // The sign is a separate token, so 2147483648 passes here even without a minus, and 2147483649
    // fails. The 64-bit value keeps 4294967296 from wrapping to 0; longer numbers fail in
    // from_chars.
    if (r.ec != std::errc() || r.ptr != last || value > 2147483648u) {
      Fail(start, "Integer literal does not fit in 32 bits");
    }
    Add(Tok::Integer, std::string(digits), start).integer =
        static_cast<uint32_t>(value);
  }

  // &hFF, &o17, &b1010: the Integer of up to 32 bits, as written
  // (&hFFFFFFFF is -1).
  void Radix() {
    const size_t start = pos_;
    const int radix = RadixOf(Peek(1));
    pos_ += 2;
    uint64_t value = 0;
    while (DigitOf(Peek(0), radix) >= 0) {
      value = value * static_cast<uint64_t>(radix) +
              static_cast<uint64_t>(DigitOf(Peek(0), radix));
      if (value > 0xFFFFFFFFu) {
        Fail(start, "Integer literal does not fit in 32 bits");
      }
      ++pos_;
    }
    if (IsNamePart(Peek(0))) {
      Fail(pos_, "unexpected character after a number");
    }
    Token& t =
        Add(Tok::Integer, std::string(src_.substr(start, pos_ - start)), start);
    t.integer = static_cast<uint32_t>(value);
    t.bits = true;
  }

  void String() {
    const size_t start = pos_;
    ++pos_;
    std::string bytes;
    for (;;) {
      // A string cannot span lines; the error points at its opening quote, not at the line's end.
      if (pos_ >= src_.size() || src_[pos_] == '\n') {
        Fail(start, "unterminated string");
      }
      if (src_[pos_] == '"') {
        // A doubled quote is one quote of the text: "a""b" holds a"b. There are no other escapes,
        // so a backslash is an ordinary byte.
        if (Peek(1) == '"') {
          bytes += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      bytes += src_[pos_++];
    }
    Add(Tok::String, std::move(bytes), start);
  }

  // Whether the next token begins a statement: the first of its line.
  bool AtStatementStart() const {
    return tokens_.empty() || tokens_.back().kind == Tok::EndOfLine;
  }

  // A name, a keyword, or an operator written as a word (Mod, And, ...).
  void Word(size_t start) {
    const std::string_view word = src_.substr(start, pos_ - start);
    for (const KeywordInfo& k : kKeywords) {
      if (SameName(k.text, word)) {
        if (k.token == Tok::Rem && AtStatementStart()) {
          // Rem begins a comment to the line's end, as ' does.
          while (pos_ < src_.size() && src_[pos_] != '\n') {
            ++pos_;
          }
          return;
        }
        Add(k.token, std::string(word), start);
        return;
      }
    }
    for (const OperatorInfo& o : Operators()) {
      if (IsNameStart(o.text[0]) && SameName(o.text, word)) {
        Add(o.token, std::string(word), start);
        return;
      }
    }
    Add(Tok::Name, std::string(word), start);
  }

  // The longest operator text of the table that stands here, or a
  // punctuation mark.
  void Operator() {
    const size_t start = pos_;
    const std::string_view rest = src_.substr(pos_);
    const OperatorInfo* best = nullptr;
    for (const OperatorInfo& o : Operators()) {
      if (!IsNameStart(o.text[0]) && rest.starts_with(o.text) &&
          (best == nullptr || o.text.size() > best->text.size())) {
        best = &o;
      }
    }
    for (const OperatorInfo& o : Operators()) {
      if (!o.compound.empty() && rest.starts_with(o.compound)) {
        pos_ += o.compound.size();
        Add(Tok::Compound, std::string(o.compound), start);
        return;
      }
    }
    if (best != nullptr) {
      pos_ += best->text.size();
      Add(best->token, std::string(best->text), start);
      return;
    }
    static constexpr std::pair<char, Tok> kPunctuation[] = {
        {'(', Tok::LeftParen},
        {')', Tok::RightParen},
        {',', Tok::Comma},
        {'.', Tok::Dot},
    };
    const char c = src_[pos_];
    for (const auto& [mark, kind] : kPunctuation) {
      if (c == mark) {
        ++pos_;
        Add(kind, std::string(1, c), start);
        return;
      }
    }
    const auto byte = static_cast<unsigned char>(c);
    std::string shown;
    if (byte >= 0x20 && byte < 0x7f) {
      shown = std::string("'") + c + "'";
    } else {
      shown = "byte 0x";
      hex::AppendByte(shown, byte);
    }
    Fail(start, "unexpected " + shown);
  }

  std::string_view src_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

std::span<const KeywordInfo> Keywords() { return kKeywords; }

// Word operators such as Mod are not in this table, so their tokens give empty text as well.
std::string_view KeywordText(Tok token) {
  for (const KeywordInfo& k : kKeywords) {
    if (k.token == token) {
      return k.text;
    }
  }
  return {};
}

// Applies to a single line the blank rules of Lexer::Continues; the two must change together. "x =
// 1 _" continues, while "a_", a lone "_" and a blank line do not.
bool LineContinues(std::string_view line) {
  const size_t end = line.find_last_not_of(" \t\r");
  return end != std::string_view::npos && end > 0 && line[end] == '_' &&
         (line[end - 1] == ' ' || line[end - 1] == '\t');
}

std::vector<Token> Lex(std::string_view source, int firstLine) {
  return Lexer(source, firstLine).Run();
}

}  // namespace runner
