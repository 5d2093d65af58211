// The program as parsed. The checker fills in each expression's static type
// and what it resolves to; the interpreter then only follows that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog.h"
#include "lexer.h"
#include "operators.h"

namespace runner {

enum class ExprKind {
  Integer,
  Double,
  String,
  Boolean,
  Nil,
  Name,    // a variable, or a global or procedure called without parentheses
  New,     // New Class(args)
  Call,    // G(args): a global method, built-in or procedure
  Member,  // object.M(args), object.M, object.P
  Unary,   // op left
  Binary,  // left op right
};

// What the checker resolved an expression to.
enum class Action {
  None,
  Variable,     // slot of the current frame
  IntegerMath,  // + - * wrap modulo 2^32; \ Mod truncate
  DoubleMath,   // + - * / ^ Mod on doubles (Integer operands widened)
  Concatenate,  // String + String
  Join,         // the text of each side
  Logical,      // Boolean And Or Xor
  Bitwise,      // Integer And Or Xor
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
  NotBoolean,
  NotInteger,
  UnaryObject,  // operand.callable(): Operator_Negate, Operator_Not
  Method,       // object.callable(args)
  Property,     // object.property
  Global,       // callable(args), a plug-in row or a built-in
  Procedure,    // a Sub or Function of the program
  Construct,    // new instance of cls, then callable(args) if any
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
  Op op = Op::Add;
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

enum class StmtKind {
  Dim,
  Assign,
  Print,
  Call,
  Try,
  If,
  For,
  While,  // While ... Wend, and Do ... Loop with its conditions
  Exit,
  Select,
  Raise,
  Return,
};

// Where a Do loop's condition stands, and how it reads.
enum class LoopTest { None, WhileBefore, UntilBefore, WhileAfter, UntilAfter };

// Exit For, Exit While, Exit Do; Exit Sub and Exit Function are Returns.
enum class ExitKind { For, While, Do };

struct Stmt;

// A Catch clause, an If or ElseIf branch with its condition, an Else, or a
// Case with its values (each written as "subject = value").
struct Clause {
  int line = 0;
  int column = 0;
  std::string variable;  // Catch: empty binds nothing
  int variableColumn = 0;
  std::string className;  // Catch: empty catches any exception
  int classColumn = 0;
  ExprPtr condition;            // If / ElseIf; empty for Else
  std::vector<ExprPtr> values;  // Case; empty for Case Else
  std::vector<Stmt> body;
  // Filled in by the checker.
  int slot = -1;
  const ClassInfo* cls = nullptr;
};

struct Stmt {
  StmtKind kind;
  int line = 0;
  int column = 0;
  std::string variable;  // Dim, Assign, For
  int variableColumn = 0;
  std::string typeName;  // Dim, For (empty: an existing variable)
  int typeColumn = 0;
  bool asNew = false;  // Dim x As New C(...)
  // Dim's initial value (New for "As New"), Assign, Print, Call, Raise,
  // Return; For's start; Select's subject; a loop's condition.
  ExprPtr value;
  ExprPtr limit;  // For's bound
  ExprPtr step;   // For's step; empty for 1
  LoopTest test = LoopTest::None;
  ExitKind exit = ExitKind::For;
  bool leave = false;           // a Return written Exit Sub or Exit Function
  std::vector<Stmt> body;       // Try, For, While, Do
  std::vector<Clause> clauses;  // Catch, If branches, Case
  // Filled in by the checker.
  int slot = -1;  // Dim, Assign, For's counter, Select's subject
  Type type;
};

struct Procedure {
  int line = 0;
  int column = 0;
  std::string name;
  bool function = false;
  std::vector<std::string> parameters;
  std::vector<int> parameterColumns;
  std::vector<std::string> parameterTypes;
  std::string resultType;  // Function
  int resultColumn = 0;
  std::vector<Stmt> body;
  // Filled in by the checker: the row calls resolve to, and the frame.
  Callable signature;
  std::vector<Type> slots;  // parameters first
};

struct Program {
  std::vector<Stmt> statements;
  std::vector<std::unique_ptr<Procedure>> procedures;
  std::vector<Type> slots;  // the top level's variables, by slot
};

}  // namespace runner
