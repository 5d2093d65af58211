// The checker against a fixed set of declarations (no plug-in loaded):
// which row each call, operator and comparison resolves to, and the exact
// check-time messages with the source line, caret and hint.
#include "checker.h"

#include <gtest/gtest.h>

#include "diagnostics.h"
#include "parser.h"

namespace {

using namespace runner;

// Rows as the two plug-ins register them, and two classes of the tests' own
// that show widening, ambiguity and refusals.
Catalog TestCatalog() {
  // Each entry is a class name, its method rows and its properties as name and type pairs. A row
  // named after its class is a constructor. Fraction is given no multiply row here, and the error
  // test relies on that when it expects '2 * f' to have no operator. Meter's Flag, Three and Ready
  // need things the runner refuses to pass, yet they must still enter the catalog, because the
  // tests expect the refusal where they are used and not while the catalog is built.
  std::vector<ClassText> classes = {
      {"Fraction",
       {{"Num() As Integer"},
        {"Str() as String"},
        {"Fraction()"},
        {"Fraction(num As Integer, den As Integer)"},
        {"Fraction(x As Integer)"},
        {"Fraction(inputString As String)"},
        {"Operator_Negate() As Fraction"},
        {"Operator_Add(y As Fraction) As Fraction"},
        {"Operator_Add(y As Integer) As Fraction"},
        {"Operator_AddRight(x As Integer) As Fraction"},
        {"Operator_Subtract(y As Fraction) As Fraction"},
        {"Operator_Subtract(y As Integer) As Fraction"},
        {"Operator_SubtractRight(x As Integer) As Fraction"},
        {"Operator_Power(x As Integer) As Fraction"},
        {"Operator_Compare(x As Fraction) As Integer"},
        {"Operator_Compare(x As Integer) As Integer"}},
       {}},
      {"FractionDivideByZeroException", {}, {}},
      {"NilObjectException", {}, {}},
      {"MD5Digest",
       {{"Process(data As String)"}, {"Clear()"}},
       {{"Value", "String"}}},
      {"Meter",
       {{"Meter(x As Double)"},
        {"Operator_Add(y As Double) As Meter"},
        {"Operator_Multiply(y As Integer) As Meter"},
        {"Operator_Multiply(y As Double) As Meter"},
        {"Operator_MultiplyRight(x As Double) As Meter"},
        {"Operator_Compare(x As Meter) As Integer"},
        {"Scale(a As Integer, b As Double) As Meter"},
        {"Scale(a As Double, b As Integer) As Meter"},
        {"Flag(on As Boolean)"},
        {"Three(a As Integer, b As Integer, c As Integer)"},
        {"Odd(x As Widget)"},
        {"Label() As String"}},
       {{"Ready", "Boolean"}}},
      {"Box",
       {{"Put(x As Fraction)"},
        {"Put(x As Meter)"},
        {"Operator_Subtract(y As Meter) As Box"}},
       {}},
  };
  // Abs also has built-in Integer and Double forms, so this row joins them as a third candidate;
  // the error for Abs("2") lists all three in that order. Seed takes no arguments, which lets a
  // test read it without parentheses.
  std::vector<RowText> globals = {
      {"ConvToDouble(x As Fraction) As Double"},
      {"Abs(x As Fraction) As Fraction"},
      {"Pow(x As Fraction, y As Integer) As Fraction"},
      {"MD5(data As String) As String"},
      {"Seed() As Integer"},
  };
  return BuildCatalog(classes, globals);
}

// Tests compare Callable pointers by address, so the checker and Row must look into the same
// catalog object. A fresh catalog per call would make equal rows compare as different.
const Catalog& Fixed() {
  // Built on first use and kept until the program ends, so row pointers stored in a checked
  // Program stay valid after Checked returns.
  static const Catalog catalog = TestCatalog();
  return catalog;
}

// The program's text, checked; throws CheckError.
Program Checked(const std::string& text) {
  // Parse builds the tree and Check then fills in actions, row pointers and slots on that same
  // tree. Syntax mistakes and type mistakes both surface as CheckError, which is why one table can
  // test the two stages together.
  Program p = Parse(text);
  Check(p, Fixed());
  return p;
}

// Turns a failed check into the full text a user would see, and a successful one into "no error".
// Only CheckError is caught; another exception leaves the function and fails the test that called
// it.
std::string ErrorOf(const std::string& text) {
  try {
    Checked(text);
  } catch (const CheckError& e) {
    // The source text goes in along with the error because the message quotes the offending line
    // above the caret.
    return FormatCheckError("t.bas", text, e);
  }
  return "no error";
}

// Finds a row by its whole declaration, since overloads such as the two Operator_Add rows share a
// name. The class must be in the fixed catalog, as the lookup result is used unchecked. The result
// is null when the class has no row with that text.
const Callable* Row(const char* cls, const char* declaration) {
  const ClassInfo* c = Fixed().FindClass(cls);
  // The catalog keeps constructors apart from other methods, so both lists are searched; with
  // methods alone, a declaration like 'Fraction(x As Integer)' would not be found.
  for (const auto* list : {&c->methods, &c->constructors}) {
    for (const Callable& r : *list) {
      if (r.declaration == declaration) {
        return &r;
      }
    }
  }
  return nullptr;
}

TEST(Overloads, FitsOfArgumentsToParameters) {
  const Type integer = Type::Of(TypeKind::Integer);
  const Type real = Type::Of(TypeKind::Double);
  const Type text = Type::Of(TypeKind::String);
  const Type nil = Type::Of(TypeKind::Nil);
  const Type fraction = Type::Class("Fraction");
  const Type meter = Type::Class("Meter");
  const Type unknown = Type::Class("");
  const Type variant = Type::Of(TypeKind::Variant);
  const Type dictionary = Type::Of(TypeKind::Dictionary);
  const Type integers = Type::ArrayOf(integer, 1);
  struct Case {
    Type arg, parameter;
    Fit fit;
  };
  const Case cases[] = {
      {integer, integer, Fit::Exact},
      {integer, real, Fit::Widened},
      {real, integer, Fit::None},
      {real, real, Fit::Exact},
      {nil, fraction, Fit::Exact},
      {nil, integer, Fit::None},
      {nil, text, Fit::None},
      {fraction, fraction, Fit::Exact},
      {fraction, meter, Fit::None},
      {unknown, fraction, Fit::None},
      {text, text, Fit::Exact},
      {integer, text, Fit::None},
      // Any value goes into a Variant, and a Variant anywhere, its value
      // checked as the program runs.
      {variant, variant, Fit::Exact},
      {integer, variant, Fit::Converted},
      {nil, variant, Fit::Converted},
      {integers, variant, Fit::Converted},
      {dictionary, variant, Fit::Converted},
      {variant, integer, Fit::Converted},
      {variant, fraction, Fit::Converted},
      {variant, integers, Fit::Converted},
      {nil, dictionary, Fit::Exact},
      {dictionary, dictionary, Fit::Exact},
      {fraction, dictionary, Fit::None},
      {dictionary, fraction, Fit::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitOf(c.arg, c.parameter), c.fit)
        << TypeName(c.arg) << " for " << TypeName(c.parameter);
  }
}

TEST(Overloads, ExactBeforeWidenedFewestWideningsThenAmbiguous) {
  const ClassInfo* meter = Fixed().FindClass("Meter");
  auto named = [&](const char* name) {
    std::vector<const Callable*> out;
    for (const Callable& c : meter->methods) {
      if (c.name == name) {
        out.push_back(&c);
      }
    }
    return out;
  };
  const Type integer = Type::Of(TypeKind::Integer);
  const Type real = Type::Of(TypeKind::Double);
  struct Case {
    const char* name;
    std::vector<Type> args;
    const char* chosen;  // null: none
    bool ambiguous;
  };
  const Case cases[] = {
      {"Operator_Multiply",
       {integer},
       "Operator_Multiply(y As Integer) As Meter",
       false},
      {"Operator_Multiply",
       {real},
       "Operator_Multiply(y As Double) As Meter",
       false},
      {"Operator_Add", {integer}, "Operator_Add(y As Double) As Meter", false},
      {"Scale",
       {integer, real},
       "Scale(a As Integer, b As Double) As Meter",
       false},
      {"Scale",
       {real, integer},
       "Scale(a As Double, b As Integer) As Meter",
       false},
      {"Scale", {integer, integer}, nullptr, true},
      {"Scale", {real, real}, nullptr, false},
      {"Scale", {integer}, nullptr, false},
      // A Variant fits any parameter, converted as the program runs; then
      // the fewest widenings win.
      {"Operator_Add",
       {Type::Of(TypeKind::Variant)},
       "Operator_Add(y As Double) As Meter",
       false},
      {"Operator_Multiply", {Type::Of(TypeKind::Variant)}, nullptr, true},
      {"Scale",
       {Type::Of(TypeKind::Variant), real},
       "Scale(a As Integer, b As Double) As Meter",
       false},
      {"Scale",
       {Type::Of(TypeKind::Variant), integer},
       "Scale(a As Double, b As Integer) As Meter",
       false},
      {"Scale",
       {Type::Of(TypeKind::Variant), Type::Of(TypeKind::Variant)},
       nullptr,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Choice choice = ChooseOverload(named(c.name), c.args);
    EXPECT_EQ(choice.ambiguous, c.ambiguous);
    if (c.chosen == nullptr) {
      EXPECT_EQ(choice.callable, nullptr);
    } else {
      ASSERT_NE(choice.callable, nullptr);
      EXPECT_EQ(choice.callable->declaration, c.chosen);
    }
  }
}

// The expression printed by the program's last statement.
struct Resolved {
  Action action;
  // The class that owns the row. For the right-hand forms this is the class of the right operand,
  // as in '3 + f'. It is not read when declaration is null.
  const char* cls;
  const char* declaration;  // null: a built-in operation
};

// Covers the order in which an operator finds its row. In '3 + f' an Integer has no rows, so
// Fraction's Operator_AddRight is used. Comparisons have no separate right-hand row: '1 < f' takes
// Fraction's Operator_Compare(x As Integer), and RightCompare records that the operands are
// swapped, so the sense of the result must be turned round.
TEST(Checker, OperatorsResolveToLeftRowsThenRightFormsThenReversedCompare) {
  // Gives the expressions two Fractions and a Meter. The program is checked and never run, so g
  // may stay without an object.
  const std::string prelude =
      "Dim f As New Fraction(1, 2)\nDim g As Fraction\n"
      "Dim m As New Meter(2)\n";
  struct Case {
    const char* expression;
    Resolved want;
  };
  // Operators that yield an object are wrapped in a read of Num or Label, because Print refuses an
  // object. Comparing with Nil is by reference even though Nil would fit Operator_Compare(x As
  // Fraction). 'f = m' also falls back to references, since neither class can compare with the
  // other. On plain numbers '/' and '^' give Double math even for two Integers, while '\' and Mod
  // stay with Integers.
  const Case cases[] = {
      {"(f + g).Num",
       {Action::LeftOperator, "Fraction",
        "Operator_Add(y As Fraction) As Fraction"}},
      {"(f + 3).Num",
       {Action::LeftOperator, "Fraction",
        "Operator_Add(y As Integer) As Fraction"}},
      {"(3 + f).Num",
       {Action::RightOperator, "Fraction",
        "Operator_AddRight(x As Integer) As Fraction"}},
      {"(3 - f).Num",
       {Action::RightOperator, "Fraction",
        "Operator_SubtractRight(x As Integer) As Fraction"}},
      {"(f - 3).Num",
       {Action::LeftOperator, "Fraction",
        "Operator_Subtract(y As Integer) As Fraction"}},
      {"(f + Nil).Num",
       {Action::LeftOperator, "Fraction",
        "Operator_Add(y As Fraction) As Fraction"}},
      {"(f ^ 2).Num",
       {Action::LeftOperator, "Fraction",
        "Operator_Power(x As Integer) As Fraction"}},
      {"(-f).Num",
       {Action::UnaryObject, "Fraction", "Operator_Negate() As Fraction"}},
      {"f < g",
       {Action::LeftCompare, "Fraction",
        "Operator_Compare(x As Fraction) As Integer"}},
      {"f >= 2",
       {Action::LeftCompare, "Fraction",
        "Operator_Compare(x As Integer) As Integer"}},
      {"1 < f",
       {Action::RightCompare, "Fraction",
        "Operator_Compare(x As Integer) As Integer"}},
      {"f = Nil", {Action::CompareReferences, nullptr, nullptr}},
      {"Nil <> g", {Action::CompareReferences, nullptr, nullptr}},
      {"New MD5Digest = New MD5Digest",
       {Action::CompareReferences, nullptr, nullptr}},
      {"f = m", {Action::CompareReferences, nullptr, nullptr}},
      // Widening: Meter adds a Double, so an Integer is widened.
      {"(m + 3).Label",
       {Action::LeftOperator, "Meter", "Operator_Add(y As Double) As Meter"}},
      {"(m * 3).Label",
       {Action::LeftOperator, "Meter",
        "Operator_Multiply(y As Integer) As Meter"}},
      {"(3 * m).Label",
       {Action::RightOperator, "Meter",
        "Operator_MultiplyRight(x As Double) As Meter"}},
      // A Box on the left has no fitting row for a Fraction; the right
      // operand has none named ...Right for a Box, so Meter's row decides.
      {"(2.5 * m).Label",
       {Action::RightOperator, "Meter",
        "Operator_MultiplyRight(x As Double) As Meter"}},
      {"1 + 2", {Action::IntegerMath, nullptr, nullptr}},
      {"1 / 2", {Action::DoubleMath, nullptr, nullptr}},
      {"2 ^ 2", {Action::DoubleMath, nullptr, nullptr}},
      {"1 + 2.5", {Action::DoubleMath, nullptr, nullptr}},
      {"\"a\" + \"b\"", {Action::Concatenate, nullptr, nullptr}},
      {"\"a\" < \"b\"", {Action::CompareStrings, nullptr, nullptr}},
      {"1 = 1.0", {Action::CompareNumbers, nullptr, nullptr}},
      {"True <> False", {Action::CompareBooleans, nullptr, nullptr}},
      {"7 \\ 2", {Action::IntegerMath, nullptr, nullptr}},
      {"7 Mod 2", {Action::IntegerMath, nullptr, nullptr}},
      {"\"n = \" & 1.5", {Action::Join, nullptr, nullptr}},
      {"f.Str & True", {Action::Join, nullptr, nullptr}},
      {"True Or False", {Action::Logical, nullptr, nullptr}},
      {"6 And 3", {Action::Bitwise, nullptr, nullptr}},
      {"Not True", {Action::NotBoolean, nullptr, nullptr}},
      {"Not 0", {Action::NotInteger, nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // Declared outside the assertion so that the tree outlives it; e below points into this
    // program.
    Program p;
    ASSERT_NO_THROW(p = Checked(prelude + "Print " + c.expression + "\n"));
    // The prelude adds three statements before the Print, so the expression under test is in the
    // last one.
    const Expr* e = p.statements.back().printed.get();
    // A trailing member read shows the operator's result; look beneath it.
    if (e->kind == ExprKind::Member) {
      // One step down is enough, as parentheses leave no node of their own: in '(f + g).Num' the
      // left side of the member read is the addition itself. 'f.Str & True' is not affected,
      // because its top node is the join and not a member.
      e = e->left.get();
    }
    EXPECT_EQ(e->action, c.want.action);
    if (c.want.declaration == nullptr) {
      EXPECT_EQ(e->callable, nullptr);
    } else {
      // Comparing addresses proves the exact overload was picked, where the action alone could not
      // tell the Integer row from the Fraction row.
      EXPECT_EQ(e->callable, Row(c.want.cls, c.want.declaration));
    }
  }
}

// Checks construction in both spellings, 'As New' and '= New', then method, property and global
// calls written in other letter cases than their declarations.
TEST(Checker, CallsResolveByArgumentTypesAndLetterCaseDoesNotMatter) {
  struct Case {
    const char* statement;
    const char* cls;
    const char* declaration;
  };
  // 'New Fraction' with and without empty parentheses reaches the same row. 'New Meter(3)' has
  // only a Double constructor to go to, so the Integer is widened.
  const Case cases[] = {
      {"Dim f As New Fraction", "Fraction", "Fraction()"},
      {"Dim f As New Fraction()", "Fraction", "Fraction()"},
      {"Dim f As New fraction(3)", "Fraction", "Fraction(x As Integer)"},
      {"Dim f As Fraction = NEW Fraction(\"1/2\")", "Fraction",
       "Fraction(inputString As String)"},
      {"Dim f As New Fraction(1, 2)", "Fraction",
       "Fraction(num As Integer, den As Integer)"},
      {"Dim m As New Meter(3)", "Meter", "Meter(x As Double)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Program p;
    ASSERT_NO_THROW(p = Checked(std::string(c.statement) + "\n"));
    const Expr& e = *p.statements.back().initial;
    EXPECT_EQ(e.action, Action::Construct);
    EXPECT_EQ(e.callable, Row(c.cls, c.declaration));
  }
  // A class without constructor rows is made by its class constructor only.
  Program p = Checked(
      "Dim d As New md5digest\nd.PROCESS(\"x\")\nd.clear\n"
      "Print LEN(D.value)\nPrint Seed\n");
  // The object can still be made although no constructor row is recorded, so code that uses a
  // Construct action must accept a null callable.
  EXPECT_EQ(p.statements[0].initial->callable, nullptr);
  EXPECT_EQ(p.statements[1].call->callable,
            Row("MD5Digest", "Process(data As String)"));
  EXPECT_EQ(p.statements[2].call->callable, Row("MD5Digest", "Clear()"));
  // Len is not among the catalog's globals, so it is built in; the property read is its argument,
  // one level below the printed expression.
  EXPECT_EQ(p.statements[3].printed->arguments[0]->action, Action::Property);
  // A bare name that is no variable is tried as a global call, so Seed needs no parentheses.
  EXPECT_EQ(p.statements[4].printed->action, Action::Global);
}

TEST(Checker, ErrorsPointAtTheirPlaceWithMessageAndHint) {
  struct Case {
    const char* program;
    const char* stderr_text;
  };
  const Case cases[] = {
      // Unknown names, with a hint when a close name exists.
      {"Dim half As New Fraction(1, 2)\nPrint hlaf.Str\n",
       "t.bas:2:7: unknown variable 'hlaf'; did you mean 'half'?\n"
       "Print hlaf.Str\n      ^\n"},
      {"Dim x As Integer\nPrint zzz\n",
       "t.bas:2:7: unknown variable 'zzz'\nPrint zzz\n      ^\n"},
      {"Dim f As Fracton\n",
       "t.bas:1:10: unknown type 'Fracton'; did you mean 'Fraction'?\n"
       "Dim f As Fracton\n         ^\n"},
      {"Dim f As New Fractoin(1, 2)\n",
       "t.bas:1:14: unknown class 'Fractoin'; did you mean 'Fraction'?\n"
       "Dim f As New Fractoin(1, 2)\n             ^\n"},
      {"Print ConvToDoubel(New Fraction)\n",
       "t.bas:1:7: unknown function 'ConvToDoubel'; did you mean "
       "'ConvToDouble'?\nPrint ConvToDoubel(New Fraction)\n      ^\n"},
      {"Dim f As New Fraction\nPrint f.Nmu\n",
       "t.bas:2:9: Fraction has no method or property 'Nmu'; did you mean "
       "'Num'?\nPrint f.Nmu\n        ^\n"},
      {"Try\n  Print 1\nCatch e As FractionDivideByZeroExeption\nEnd Try\n",
       "t.bas:3:12: unknown class 'FractionDivideByZeroExeption'; did you "
       "mean 'FractionDivideByZeroException'?\n"
       "Catch e As FractionDivideByZeroExeption\n           ^\n"},
      // Calls that match no declaration.
      {"Dim f As New Fraction(1, 2, 3)\n",
       "t.bas:1:14: no declaration of constructor 'Fraction' takes (Integer, "
       "Integer, Integer); there is 'Fraction()', 'Fraction(num As Integer, "
       "den As Integer)', 'Fraction(x As Integer)', 'Fraction(inputString As "
       "String)'\nDim f As New Fraction(1, 2, 3)\n             ^\n"},
      {"Print Abs(\"2\")\n",
       "t.bas:1:7: no declaration of 'Abs' takes (String); there is "
       "'Abs(x As Integer) As Integer', 'Abs(x As Double) As Double', "
       "'Abs(x As Fraction) As Fraction'\nPrint Abs(\"2\")\n      ^\n"},
      {"Dim f As New Fraction\nPrint (f + 1.5).Num\n",
       "t.bas:2:10: no operator '+' for a Fraction and a Double\n"
       "Print (f + 1.5).Num\n         ^\n"},
      {"Dim f As New Fraction\nPrint (2 * f).Num\n",
       "t.bas:2:10: no operator '*' for an Integer and a Fraction\n"
       "Print (2 * f).Num\n         ^\n"},
      {"Dim m As New Meter(1)\nPrint m.Scale(1, 2).Label\n",
       "t.bas:2:9: call of 'Meter.Scale' with (Integer, Integer) is "
       "ambiguous\nPrint m.Scale(1, 2).Label\n        ^\n"},
      {"Dim b As New Box\nb.Put(Nil)\n",
       "t.bas:2:3: call of 'Box.Put' with (Nil) is ambiguous\n"
       "b.Put(Nil)\n  ^\n"},
      // Rows the runner cannot call.
      {"Dim m As New Meter(1)\nm.Flag(True)\n",
       "t.bas:2:3: cannot call 'Flag(on As Boolean)': Boolean values cannot "
       "be passed to or from a handler\nm.Flag(True)\n  ^\n"},
      {"Dim m As New Meter(1)\nm.Three(1, 2, 3)\n",
       "t.bas:2:3: cannot call 'Three(a As Integer, b As Integer, c As "
       "Integer)': more arguments than the runner can pass\n"
       "m.Three(1, 2, 3)\n  ^\n"},
      {"Dim m As New Meter(1)\nPrint m.Ready\n",
       "t.bas:2:9: cannot read property 'Ready': Boolean values cannot be "
       "passed to or from a handler\nPrint m.Ready\n        ^\n"},
      // Types.
      {"Print New Fraction\n",
       "t.bas:1:11: cannot print a Fraction; print a String, a number or a "
       "Boolean\nPrint New Fraction\n          ^\n"},
      {"Print Nil\n",
       "t.bas:1:7: cannot print Nil; print a String, a number or a Boolean\n"
       "Print Nil\n      ^\n"},
      {"Dim i As Integer = 1.5\n",
       "t.bas:1:20: a Double cannot be stored in Integer variable 'i'\n"
       "Dim i As Integer = 1.5\n                   ^\n"},
      {"Dim s As String\ns = 3\n",
       "t.bas:2:5: an Integer cannot be stored in String variable 's'\n"
       "s = 3\n    ^\n"},
      {"Dim d As New MD5Digest\nPrint d.Process(\"a\")\n",
       "t.bas:2:9: 'Process' gives no value\nPrint d.Process(\"a\")\n"
       "        ^\n"},
      {"Dim d As New MD5Digest\nPrint d.Value()\n",
       "t.bas:2:9: 'Value' is a property; read it without parentheses\n"
       "Print d.Value()\n        ^\n"},
      {"Print 1.Num\n",
       "t.bas:1:9: an Integer has no members\nPrint 1.Num\n        ^\n"},
      {"Print 12abc\n",
       "t.bas:1:9: unexpected character after a number\n"
       "Print 12abc\n        ^\n"},
      {"Print (1 + 2).Num\n",
       "t.bas:1:15: an Integer has no members\nPrint (1 + 2).Num\n"
       "              ^\n"},
      {"Print Nil.Str\n",
       "t.bas:1:11: Nil has no members\nPrint Nil.Str\n          ^\n"},
      {"Try\nPrint 1\nCatch e\nPrint e.Num\nEnd Try\n",
       "t.bas:4:9: the class of this object is not known; catch it as 'Catch "
       "e As ClassName' to use its members (every exception has Message and "
       "ErrorNumber)\nPrint e.Num\n        ^\n"},
      {"Print \"a\" < 1\n",
       "t.bas:1:11: no operator '<' for a String and an Integer\n"
       "Print \"a\" < 1\n          ^\n"},
      {"Print True < False\n",
       "t.bas:1:12: Booleans can only be compared with '=' or '<>'\n"
       "Print True < False\n           ^\n"},
      {"Dim f As New Fraction\nPrint f < Nil\n",
       "t.bas:2:9: Nil can only be compared with '=' or '<>'\n"
       "Print f < Nil\n        ^\n"},
      {"Print 1 = Nil\n",
       "t.bas:1:9: cannot compare an Integer with Nil\nPrint 1 = Nil\n"
       "        ^\n"},
      {"Print -\"a\"\n",
       "t.bas:1:7: no operator '-' for a String\nPrint -\"a\"\n      ^\n"},
      {"Print 2147483648\n",
       "t.bas:1:7: Integer literal does not fit in 32 bits\n"
       "Print 2147483648\n      ^\n"},
      {"Print -2147483649\n",
       "t.bas:1:8: Integer literal does not fit in 32 bits\n"
       "Print -2147483649\n       ^\n"},
      // Declarations and scopes.
      {"Dim x As Integer\nDim X As Double\n",
       "t.bas:2:5: 'X' is already declared\nDim X As Double\n    ^\n"},
      {"Try\n  Dim inner As Integer\nCatch\nEnd Try\nPrint inner\n",
       "t.bas:5:7: unknown variable 'inner'\nPrint inner\n      ^\n"},
      {"Dim x As Integer = x\n",
       "t.bas:1:20: unknown variable 'x'\nDim x As Integer = x\n"
       "                   ^\n"},
      {"Dim x As Integer\nx\n",
       "t.bas:2:1: this expression is not a statement; only a call can "
       "stand alone\nx\n^\n"},
      {"Dim x As Integer\nx(1)\n",
       "t.bas:2:1: 'x' is a variable, not a function\nx(1)\n^\n"},
      // Syntax.
      {"Print 1 +\n",
       "t.bas:1:10: expected an expression, found end of line\nPrint 1 +\n"
       "         ^\n"},
      {"Dim As Integer\n",
       "t.bas:1:5: expected a variable name, found 'As'\nDim As Integer\n"
       "    ^\n"},
      {"Print (1\n",
       "t.bas:1:9: expected ')', found end of line\nPrint (1\n        ^\n"},
      {"Print 1 2\n",
       "t.bas:1:9: expected end of line, found '2'\nPrint 1 2\n        ^\n"},
      {"Print \"open\n",
       "t.bas:1:7: unterminated string\nPrint \"open\n      ^\n"},
      {"Print 1 # 2\n", "t.bas:1:9: unexpected '#'\nPrint 1 # 2\n        ^\n"},
      {"Try\nPrint 1\n", "t.bas:1:1: 'Try' without 'End Try'\nTry\n^\n"},
      {"Try\nPrint 1\nEnd Try\n",
       "t.bas:3:1: 'Try' without 'Catch' or 'Finally'\nEnd Try\n^\n"},
      {"Catch e\n", "t.bas:1:1: 'Catch' without 'Try'\nCatch e\n^\n"},
      {"Dim f As New Fraction\nf.Num = 3\n",
       "t.bas:2:3: 'Num' is a method of Fraction; only a variable can be "
       "assigned\nf.Num = 3\n  ^\n"},
      {"Dim d As New MD5Digest\nd.Value = \"x\"\n",
       "t.bas:2:3: 'Value' of MD5Digest is a read-only property\n"
       "d.Value = \"x\"\n  ^\n"},
      {"1 + 2\n", "t.bas:1:1: expected a statement, found '1'\n1 + 2\n^\n"},
      // Tabs before the column stay tabs under the caret.
      {"\tPrint\tzz\n",
       "t.bas:1:8: unknown variable 'zz'\n\tPrint\tzz\n\t     \t^\n"},
      {"Print 1\r\nPrint q\r\n",
       "t.bas:2:7: unknown variable 'q'\nPrint q\n      ^\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.program), c.stderr_text) << c.program;
  }
}

// Names live only inside their block, so a and e can be declared again with other types, even a at
// the top level once the Try has ended. A Catch may also name a class that is not an exception, as
// the last one does with Fraction.
TEST(Checker, CatchVariablesAndBlockScopes) {
  // The same name in sibling clauses and in later blocks; the clause's
  // class gives e its type, so e's members resolve.
  const char* program =
      "Try\n  Dim a As Integer\nCatch e As FractionDivideByZeroException\n"
      "  Print e = Nil\nCatch e As NilObjectException\n  Dim a As String\n"
      "End Try\nTry\nCatch e\n  Print e <> Nil\nEnd Try\n"
      "Dim a As Double\nTry\nCatch e As Fraction\n  Print e.Num\nEnd Try\n";
  // Checked first through ErrorOf so that a failure shows the message; the program is then checked
  // again to look at its slots.
  EXPECT_EQ(ErrorOf(program), "no error");
  Program p = Checked(program);
  // Each declaration takes a slot of its own in source order, with no reuse after a block ends: a
  // Integer is 0, the two typed e are 1 and 2, a String is 3, the untyped e is 4, a Double is 5
  // and the last e is 6. The size is asserted before indexing.
  ASSERT_EQ(p.slots.size(), 7u);
  EXPECT_EQ(p.slots[1], Type::Class("FractionDivideByZeroException"));
  EXPECT_EQ(p.slots[2], Type::Class("NilObjectException"));
  EXPECT_EQ(p.slots[3], Type::Of(TypeKind::String));
  EXPECT_EQ(p.slots[4], Type::Class(""));
}

// Input this deep must end in an ordinary CheckError and not exhaust the stack. Each limit is met
// by a different construct, and only part of the message is matched, so the exact limit and
// position may change without breaking the test.
TEST(Checker, DeepNestingIsRefusedNotOverflowed) {
  const std::string parens =
      "Print " + std::string(5000, '(') + "1" + std::string(5000, ')') + "\n";
  EXPECT_NE(ErrorOf(parens).find("nested too deeply"), std::string::npos);
  // Nothing is nested here in the text; the sheer number of terms is refused, with a message of
  // its own.
  std::string sum = "Print 1";
  for (int i = 0; i < 5000; ++i) {
    sum += "+1";
  }
  EXPECT_NE(ErrorOf(sum + "\n").find("expression too long"), std::string::npos);
  // None of these blocks is closed, so the depth has to be noticed on the way in, before the
  // missing 'End Try' is reported.
  std::string tries;
  for (int i = 0; i < 500; ++i) {
    tries += "Try\n";
  }
  EXPECT_NE(ErrorOf(tries).find("nested too deeply"), std::string::npos);
  // A run of signs nests without any brackets, each minus being the operand of the one before it.
  std::string minus = "Print " + std::string(5000, '-') + "1\n";
  EXPECT_NE(ErrorOf(minus).find("nested too deeply"), std::string::npos);
}

TEST(Checker, ALongLineIsCutAroundTheColumn) {
  // 40 terms before the unknown name and 30 after: the line is 292 bytes.
  std::string line = "Print ";
  for (int i = 0; i < 40; ++i) {
    line += "1 + ";
  }
  line += "zz + ";
  for (int i = 0; i < 30; ++i) {
    line += "2 + ";
  }
  line += "3";
  // The position stays that of the full line: 6 bytes for 'Print ' and 40 times 4 for the terms
  // put zz at column 167. The quoted part keeps 50 bytes before that column and 50 from it on,
  // with dots at each cut end. The caret therefore follows 53 spaces, 3 for the leading dots and
  // 50 for the kept text.
  EXPECT_EQ(ErrorOf(line + "\n"),
            "t.bas:1:167: unknown variable 'zz'\n"
            "...+ 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + zz + 2 + 2 + "
            "2 + 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2...\n"
            "                                                     ^\n");
}

}  // namespace
