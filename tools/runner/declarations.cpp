#include "declarations.h"

#include "diagnostics.h"
#include "lexer.h"
#include "names.h"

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

  bool AtEnd() const {
    return t_[pos_].kind == Tok::EndOfLine &&
           t_[pos_ + 1].kind == Tok::EndOfFile;
  }

  std::optional<std::string> Name() {
    if (t_[pos_].kind != Tok::Name) {
      return std::nullopt;
    }
    return t_[pos_++].text;
  }

  // The keyword "As" followed by a type name.
  std::optional<std::string> AsType() {
    const size_t mark = pos_;
    auto as = Name();
    if (!as || !SameName(*as, "as")) {
      pos_ = mark;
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
        auto pname = r.Name();
        if (pname && SameName(*pname, "byval")) {
          pname = r.Name();
        }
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
