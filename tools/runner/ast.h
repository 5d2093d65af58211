// The program as parsed. The checker fills in each expression's static type
// and what it resolves to; the interpreter then only follows that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog.h"
#include "lexer.h"

namespace runner {

enum class ExprKind {
  Integer,
  Double,
  String,
  Boolean,
  Nil,
  Name,    // a variable, or a global called without parentheses
  New,     // New Class(args)
  Call,    // G(args): a global method or built-in
  Member,  // object.M(args), object.M, object.P
  Negate,
  Binary,
};

// What the checker resolved an expression to.
enum class Action {
  None,
  Variable,     // slot
  IntegerMath,  // + - * wrap modulo 2^32
  DoubleMath,   // + - * / ^ on doubles (Integer operands widened)
  Concatenate,
  CompareNumbers,
  CompareStrings,
  CompareBooleans,
  CompareReferences,
  LeftOperator,   // left.callable(right)
  RightOperator,  // right.callable(left), a ...Right row
  LeftCompare,    // left.callable(right) OP 0
  RightCompare,   // right.callable(left), sense reversed
  NegateInteger,
  NegateDouble,
  NegateObject,  // operand.callable()
  Method,        // object.callable(args)
  Property,      // object.property
  Global,        // callable(args), a plug-in row or a built-in
  Construct,     // new instance of cls, then callable(args) if any
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  ExprKind kind;
  int line = 0;
  int column = 0;  // the name, operator or literal the expression hangs on

  uint32_t integer = 0;  // Integer literal (2^31 only under a minus)
  double real = 0;
  bool boolean = false;
  std::string text;  // String bytes; a variable, class, method or global name
  bool parentheses = false;  // a call written with (...)
  Tok op = Tok::EndOfFile;
  ExprPtr left;   // member target, operand, left operand
  ExprPtr right;  // right operand
  std::vector<ExprPtr> arguments;
  int height = 1;  // of the tree below, this node included

  // Filled in by the checker.
  Type type;
  Action action = Action::None;
  int slot = -1;
  const Callable* callable = nullptr;
  const PropertyInfo* property = nullptr;
  const ClassInfo* cls = nullptr;
};

enum class StmtKind { Dim, Assign, Print, Call, Try };

struct Stmt;

struct CatchClause {
  int line = 0;
  int column = 0;
  std::string variable;  // empty: binds nothing
  int variableColumn = 0;
  std::string className;  // empty: catches any exception
  int classColumn = 0;
  std::vector<Stmt> body;
  // Filled in by the checker.
  int slot = -1;
  const ClassInfo* cls = nullptr;
};

struct Stmt {
  StmtKind kind;
  int line = 0;
  int column = 0;
  std::string variable;  // Dim, Assign
  int variableColumn = 0;
  std::string typeName;  // Dim
  int typeColumn = 0;
  bool asNew = false;  // Dim x As New C(...)
  ExprPtr value;  // Dim's initial value (New for "As New"), Assign, Print, Call
  std::vector<Stmt> body;  // Try
  std::vector<CatchClause> catches;
  // Filled in by the checker.
  int slot = -1;
  Type type;
};

struct Program {
  std::vector<Stmt> statements;
  std::vector<Type> slots;  // every variable's type, by slot
};

}  // namespace runner
