// Splits program text into tokens. Names keep their spelling (matching is
// case-insensitive later); line ends are tokens, since statements are lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class Tok {
  Name,
  Integer,  // value in integer (up to 2^31, so that -2147483648 can be read)
  Double,
  String,  // bytes in text, quotes removed and "" made one quote
  Plus,
  Minus,
  Star,
  Slash,
  Backslash,
  Caret,
  Ampersand,
  Mod,
  And,
  Or,
  Xor,
  Not,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  LeftParen,
  RightParen,
  Comma,
  Dot,
  EndOfLine,
  EndOfFile,
};

struct Token {
  Tok kind;
  std::string text;  // a name's spelling, a string's bytes, an operator
  uint32_t integer = 0;
  double real = 0;
  int line = 1;
  int column = 1;
};

// Throws CheckError on a character that starts no token, an unterminated
// string or a number out of range. Operators come from the operator table
// (operators.h); a UTF-8 byte-order mark at the start is skipped.
std::vector<Token> Lex(std::string_view source);

}  // namespace runner
