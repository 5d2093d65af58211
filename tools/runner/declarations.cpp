#include "declarations.h"

#include "names.h"

namespace runner {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void Blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }

  bool AtEnd() {
    Blanks();
    return pos_ == text_.size();
  }

  bool Take(char c) {
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // A name: a letter or underscore, then letters, digits, underscores.
  std::optional<std::string> Name() {
    Blanks();
    const size_t start = pos_;
    auto start_ok = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (pos_ >= text_.size() || !start_ok(text_[pos_])) {
      return std::nullopt;
    }
    while (
        pos_ < text_.size() &&
        (start_ok(text_[pos_]) || (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
      ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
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
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<Declaration> ParseDeclaration(std::string_view text) {
  Reader r(text);
  Declaration d;
  auto name = r.Name();
  if (!name) {
    return std::nullopt;
  }
  d.name = *name;
  if (r.Take('(')) {
    if (!r.Take(')')) {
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
      } while (r.Take(','));
      if (!r.Take(')')) {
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
