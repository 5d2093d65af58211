#include "declarations.h"

#include "diagnostics.h"
#include "lexer.h"

namespace runner {

namespace {

// Reads the program lexer's tokens of one declaration.
class Reader {
 public:
  explicit Reader(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  bool Take(Tok kind) {
    if (t_[pos_].kind == kind) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool AtAs() const { return t_[pos_].kind == Tok::As; }

  bool AtEnd() const {
    return t_[pos_].kind == Tok::EndOfLine &&
           t_[pos_ + 1].kind == Tok::EndOfFile;
  }

  // A word: a row or parameter may be named like a keyword of programs.
  std::optional<std::string> Name() {
    if (t_[pos_].kind != Tok::Name && KeywordText(t_[pos_].kind).empty()) {
      return std::nullopt;
    }
    return t_[pos_++].text;
  }

  // The keyword "As" followed by a type name.
  std::optional<std::string> AsType() {
    if (!Take(Tok::As)) {
      return std::nullopt;
    }
    return Name();
  }

 private:
  std::vector<Token> t_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<Declaration> ParseDeclaration(std::string_view text) {
  if (text.find_first_of("\n'") != std::string_view::npos ||
      text.find("//") != std::string_view::npos) {
    return std::nullopt;  // one line, with no comment in it
  }
  std::vector<Token> tokens;
  try {
    tokens = Lex(text);
  } catch (const CheckError&) {
    return std::nullopt;
  }
  Reader r(std::move(tokens));
  Declaration d;
  auto name = r.Name();
  if (!name) {
    return std::nullopt;
  }
  d.name = *name;
  if (r.Take(Tok::LeftParen)) {
    if (!r.Take(Tok::RightParen)) {
      do {
        if (r.Take(Tok::ByVal) && r.AtAs()) {
          return std::nullopt;  // "ByVal As T": no name
        }
        auto pname = r.Name();
        if (!pname) {
          return std::nullopt;
        }
        auto ptype = r.AsType();
        if (!ptype) {
          return std::nullopt;
        }
        d.parameters.push_back({*pname, *ptype});
      } while (r.Take(Tok::Comma));
      if (!r.Take(Tok::RightParen)) {
        return std::nullopt;
      }
    }
  }
  if (!r.AtEnd()) {
    auto result = r.AsType();
    if (!result || !r.AtEnd()) {
      return std::nullopt;
    }
    d.result = *result;
  }
  return d;
}

}  // namespace runner
