// Every operator of the language in one table: its text, how tightly it
// binds, the class row an object answers it with, and the built-in
// operation on the runner's own values. The lexer reads the texts from it,
// the parser the binding powers, the checker the rows and built-in kinds,
// and the interpreter the operation.
#pragma once

#include <cstdint>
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

// The families of operators that share a built-in operation on numbers,
// Booleans or text, each with its own members alone: a function for one
// family switches over those few.
enum class ArithmeticOp : uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  IntegerDivide,
  Modulo,
  Power
};
enum class ComparisonOp : uint8_t {
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual
};
enum class LogicalOp : uint8_t { And, Or, Xor };

// An operator's place in a family it is not of: no member, so that a switch
// over the family's members takes none of its cases.
template <class Family>
inline constexpr Family kNoMember = static_cast<Family>(0xff);

// An operator's member of each family.
struct OpFamilies {
  ArithmeticOp arithmetic = kNoMember<ArithmeticOp>;
  ComparisonOp comparison = kNoMember<ComparisonOp>;
  LogicalOp logical = kNoMember<LogicalOp>;
};

// The one place that sorts the operators into the families: a new operator
// does not compile until it is sorted here. The checker gives each family's
// operations to its own operators alone; a function for one family, given
// another operator, finds no case of its own and fails as a fault of the
// runner. Always inlined: it stands on the interpreter's hottest paths, where
// a call costs more than the lookup it makes.
[[gnu::always_inline]] constexpr OpFamilies FamiliesOf(Op op) {
  switch (op) {
    case Op::Add:
      return {.arithmetic = ArithmeticOp::Add};
    case Op::Subtract:
      return {.arithmetic = ArithmeticOp::Subtract};
    case Op::Multiply:
      return {.arithmetic = ArithmeticOp::Multiply};
    case Op::Divide:
      return {.arithmetic = ArithmeticOp::Divide};
    case Op::IntegerDivide:
      return {.arithmetic = ArithmeticOp::IntegerDivide};
    case Op::Modulo:
      return {.arithmetic = ArithmeticOp::Modulo};
    case Op::Power:
      return {.arithmetic = ArithmeticOp::Power};
    case Op::Equal:
    case Op::Is:  // the same reference, or both Nil: equal
      return {.comparison = ComparisonOp::Equal};
    case Op::NotEqual:
      return {.comparison = ComparisonOp::NotEqual};
    case Op::Less:
      return {.comparison = ComparisonOp::Less};
    case Op::Greater:
      return {.comparison = ComparisonOp::Greater};
    case Op::LessEqual:
      return {.comparison = ComparisonOp::LessEqual};
    case Op::GreaterEqual:
      return {.comparison = ComparisonOp::GreaterEqual};
    case Op::And:
      return {.logical = LogicalOp::And};
    case Op::Or:
      return {.logical = LogicalOp::Or};
    case Op::Xor:
      return {.logical = LogicalOp::Xor};
    case Op::Join:
    case Op::IsA:
    case Op::Negate:
    case Op::Positive:
    case Op::Not:
      break;
  }
  return {};
}

constexpr ArithmeticOp ArithmeticOf(Op op) { return FamiliesOf(op).arithmetic; }
constexpr ComparisonOp ComparisonOf(Op op) { return FamiliesOf(op).comparison; }
constexpr LogicalOp LogicalOf(Op op) { return FamiliesOf(op).logical; }

inline bool IsComparison(Op op) {
  return op >= Op::Equal && op <= Op::GreaterEqual;
}

}  // namespace runner
