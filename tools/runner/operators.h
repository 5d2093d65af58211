// Every operator of the language in one table: its text, how tightly it
// binds, the class row an object answers it with, and the built-in
// operation on the runner's own values. The lexer reads the texts from it,
// the parser the binding powers, the checker the rows and built-in kinds,
// and the interpreter the operation.
#pragma once

#include <span>
#include <string_view>

#include "lexer.h"

namespace runner {

enum class Op {
  Add,
  Subtract,
  Multiply,
  Divide,
  IntegerDivide,
  Modulo,
  Power,
  Join,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Is,
  IsA,
  And,
  Or,
  Xor,
  Negate,
  Positive,
  Not,
};

// What an operator does on values that are not objects.
enum class OpKind {
  Arithmetic,   // Integer and Double; Integer + - * wrap, / and ^ give Double
  IntegerOnly,  // \ and Mod: Integers, truncating; a zero divisor raises
  Join,         // the text of each side, joined
  Comparison,   // numbers, Strings, Booleans (= <> only), references
  Identity,     // Is: the same object, or both Nil
  ClassTest,    // IsA: an object of the class named on the right
  Logical,      // Booleans (And, Or short-circuit), or Integers bitwise
  Negation,     // prefix -
  Positive,     // prefix +: a number, unchanged
  LogicalNot,   // prefix Not: a Boolean, or an Integer's bits
};

struct OperatorInfo {
  Op op;
  Tok token;
  std::string_view text;  // as written; a word matches in any letter case
  int infix;              // binding power as a binary operator; 0: none
  int prefix;             // binding power as a prefix operator; 0: none
  // The object row without "Operator_": Operator_Add on the left operand,
  // Operator_AddRight on the right one; empty for none.
  std::string_view row;
  OpKind kind;
  // "+=": x += v stores x + v in x; empty for an operator without one.
  std::string_view compound = {};
};

// The rows, one an operator; binding powers from loosest (1) to tightest.
std::span<const OperatorInfo> Operators();

const OperatorInfo& InfoOf(Op op);
// The operator a token stands for in infix or prefix position; null if none.
const OperatorInfo* InfixOf(Tok token);
const OperatorInfo* PrefixOf(Tok token);
// The operator whose compound assignment is written text ("+="); null if
// none.
const OperatorInfo* CompoundOf(std::string_view text);

inline bool IsComparison(Op op) {
  return op >= Op::Equal && op <= Op::GreaterEqual;
}

}  // namespace runner
