// Splits program text into tokens. Names keep their spelling (matching is
// case-insensitive later); line ends are tokens, since statements are lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class Tok {
  Name,
  Integer,  // value in integer (up to 2^31, so that -2147483648 can be read;
            // a &h, &o or &b literal any 32 bits, with bits set)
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
  Compound,  // an operator's compound assignment (+=, &=, ...), as text
  EndOfLine,
  EndOfFile,
  // Keywords, spelt in the keyword table.
  As,
  ByRef,
  ByVal,
  Call,
  Case,
  Catch,
  Const,
  Continue,
  Dim,
  Do,
  DownTo,
  Each,
  Else,
  ElseIf,
  End,
  Exit,
  False,
  Finally,
  For,
  Function,
  If,
  In,
  Is,
  IsA,
  Loop,
  New,
  Next,
  Nil,
  Optional,
  ParamArray,
  Print,
  Raise,
  Redim,
  Rem,
  Return,
  Select,
  Step,
  Sub,
  Then,
  To,
  True,
  Try,
  Until,
  Var,
  Wend,
  While,
};

// A word of the language: its token and how messages show it. statement:
// a statement may begin with it (the list an unknown statement gives).
struct KeywordInfo {
  std::string_view text;
  Tok token;
  bool statement;
};

std::span<const KeywordInfo> Keywords();

// The keyword's display text ("End If" words are shown one by one); empty
// for a token that is no keyword.
std::string_view KeywordText(Tok token);

struct Token {
  Tok kind;
  std::string text;  // a name's spelling, a string's bytes, an operator
  uint32_t integer = 0;
  bool bits = false;  // &hFF, &o17, &b101: the Integer of those 32 bits
  double real = 0;
  int line = 1;
  int column = 1;
};

// Throws CheckError on a character that starts no token, an unterminated
// string or a number out of range. Operators come from the operator table
// (operators.h), keywords from the keyword table; a line that ends in " _"
// goes on on the next line. (A byte-order mark is the reader's to skip.)
// The text's first line is numbered firstLine.
std::vector<Token> Lex(std::string_view source, int firstLine = 1);

// Whether a line (without its line feed) ends in " _", going on on the
// next.
bool LineContinues(std::string_view line);

}  // namespace runner
