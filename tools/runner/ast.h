// The program as parsed. The checker fills in each expression's static type
// and what it resolves to; the interpreter then only follows that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog.h"
#include "diagnostics.h"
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
  Held,    // the target's value in a compound assignment (x += 1)
};

// What the checker resolved an expression to.
enum class Action {
  None,
  Variable,     // slot of the current frame
  IntegerMath,  // + - * wrap modulo 2^32; \ Mod truncate
  DoubleMath,   // + - * / ^ on doubles (Integer operands widened)
  Concatenate,  // String + String
  Join,         // the text of each side
  Logical,      // Boolean And Or Xor
  Bitwise,      // Integer And Or Xor
  CompareNumbers,
  CompareStrings,
  CompareBooleans,
  CompareReferences,
  ClassTest,         // left IsA cls: an object of that class, not Nil
  ExceptionMessage,  // left.Message of an exception: the runner's text, or ""
  ErrorNumber,       // left.ErrorNumber of an exception: 0
  ReadLine,       // Input, Input(prompt), StdIn.ReadLine: a line, "" at the end
  MakeArray,      // Array(x, y, ...): a new array of its arguments
  EndOfInput,     // StdIn.EOF
  WriteText,      // StdOut.Write(x): its text, no line end
  WriteLine,      // StdOut.WriteLine(x): as Print
  LeftOperator,   // left.callable(right)
  RightOperator,  // right.callable(left), a ...Right row
  LeftCompare,    // left.callable(right) OP 0
  RightCompare,   // right.callable(left), sense reversed
  NegateInteger,
  NegateDouble,
  NotBoolean,
  NotInteger,
  UnaryObject,    // operand.callable(): Operator_Negate, Operator_Not
  Method,         // object.callable(args)
  Property,       // object.property
  Global,         // callable(args), a plug-in's global row
  Builtin,        // callable(args), a built-in
  Procedure,      // a Sub or Function of the program
  Construct,      // new instance of cls, then callable(args) if any
  Element,        // the array in slot, at the indices in arguments
  ArrayMember,    // callable(args), a built-in: the array, then its arguments
  Held,           // the value a compound assignment read from its target
  NewDictionary,  // New Dictionary
  DictionaryMember,  // callable(args), a built-in: the Dictionary first
  FromVariant,       // left's value, a Variant's, as type: or a mismatch
  VariantOperator,   // op on left (and right) as their values' types are
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  ExprKind kind;
  int line = 0;
  int column = 0;  // the name, operator or literal the expression hangs on

  uint32_t integer = 0;  // Integer literal (2^31 only under a minus)
  bool bits = false;     // written &h, &o or &b: any 32-bit pattern
  double real = 0;
  bool boolean = false;
  std::string text;  // String bytes; a variable, class, method or global name
  bool parentheses = false;  // a call written with (...)
  Op op = Op::Add;
  ExprPtr left;   // member target, operand, left operand
  ExprPtr right;  // right operand
  std::vector<ExprPtr> arguments;
  std::string written;  // a call's arguments as written, "(1, 2)", for hints
  int height = 1;       // of the tree below, this node included

  // Filled in by the checker.
  Type type;
  Action action = Action::None;
  int slot = -1;
  const Callable* callable = nullptr;
  const PropertyInfo* property = nullptr;
  const ClassInfo* cls = nullptr;
};

enum class StmtKind {
  Dim,  // also Var and Const
  Redim,
  Assign,
  Print,
  Call,
  Try,
  If,
  For,
  ForEach,
  While,  // While ... Wend, and Do ... Loop with its conditions
  Exit,
  Continue,  // the next pass of a loop
  Select,
  Raise,
  Return,
};

// Where a Do loop's condition stands, and how it reads.
enum class LoopTest { None, WhileBefore, UntilBefore, WhileAfter, UntilAfter };

// Exit For, Exit While, Exit Do (and Continue ...); Exit Sub and Exit
// Function are Returns.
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
  // The variable a Dim, Const, For or For Each declares or counts; Select's
  // hidden subject.
  std::string variable;
  std::string typeName;  // Dim, For, For Each; empty: none written
  int variableColumn = 0;
  int typeColumn = 0;
  int rank = 0;     // an array's dimensions: a() and a(n) 1, m(,) and m(r, c) 2
  Op op = Op::Add;  // a compound assignment's operator
  LoopTest test = LoopTest::None;
  ExitKind exit = ExitKind::For;
  bool asNew = false;      // Dim x As New C(...)
  bool constant = false;   // Const
  bool array = false;      // Dim a() As T, Dim a(n) As T, Dim m(r, c) As T
  bool compound = false;   // Assign: target op= value
  bool innermost = false;  // Exit or Continue alone: of the innermost loop
  bool down = false;       // For ... DownTo: the counter goes down by Step
  bool leave = false;      // a Return written Exit Sub or Exit Function
  bool appends = false;    // (checker) s = s & t (or +, +=) onto String s
  // (checker) d.Value(k) = v with variables d and k that v calls nothing
  // to change: stored into in place.
  bool inPlace = false;
  std::vector<ExprPtr> bounds;  // Dim's and Redim's last indices
  ExprPtr initial;              // Dim's "= expr", or its New
  ExprPtr target;      // Assign: a variable, an element or a property; Redim's
  ExprPtr value;       // Assign's value (for op=, "held op value")
  ExprPtr printed;     // Print
  ExprPtr call;        // a call standing alone
  ExprPtr raised;      // Raise
  ExprPtr result;      // Return's value
  ExprPtr start;       // For
  ExprPtr limit;       // For's bound
  ExprPtr step;        // For's step; empty for 1
  ExprPtr collection;  // For Each's array
  ExprPtr condition;   // While's and Do's
  ExprPtr subject;     // Select's
  std::vector<Stmt> body;     // Try, For, While, Do
  std::vector<Stmt> finally;  // Try's Finally clause
  bool hasFinally = false;
  std::vector<Clause> clauses;  // Catch, If branches, Case
  // Filled in by the checker.
  int slot = -1;  // Dim, Assign to a variable, For's counter, Select's subject
  Type type;      // of the slot, or of the element assigned
};

struct Procedure {
  int line = 0;
  int column = 0;
  std::string name;
  bool function = false;
  std::vector<std::string> parameters;
  std::vector<int> parameterColumns;
  std::vector<std::string> parameterTypes;
  std::vector<int> parameterRanks;  // 1 for a() As T, 2 for m(,) As T
  std::vector<bool> byRef;          // ByRef: the caller's variable itself
  // What a call that leaves the parameter out passes: its "= value" (null
  // for an Optional one without: its type's default), as written.
  std::vector<ExprPtr> defaults;
  std::vector<std::string> defaultTexts;
  size_t optional = 0;      // trailing parameters that may be left out
  bool paramArray = false;  // the last: ParamArray values() As T
  // Passed the slow way: with a ByRef, an Optional or a ParamArray.
  bool extended = false;
  std::string resultType;  // Function
  int resultRank = 0;      // As T()
  int resultColumn = 0;
  std::vector<Stmt> body;
  // Filled in by the checker: the row calls resolve to, and the frame.
  Callable signature;
  std::vector<Type> slots;  // parameters first
};

// A slot at kTopSlot or above, named in a procedure, is the top level's
// slot (slot - kTopSlot): a module-level variable or constant.
inline constexpr int kTopSlot = 1 << 30;

struct Program {
  std::vector<Stmt> statements;
  std::vector<std::unique_ptr<Procedure>> procedures;
  std::vector<Type> slots;  // the top level's variables, by slot
  // What the check found likely a mistake without refusing it: located
  // messages that begin "note: ".
  std::vector<CheckError> notes;
};

}  // namespace runner
