// Reading registered declaration texts into name, parameter types and
// result type.
#include "declarations.h"

#include <gtest/gtest.h>

namespace {

using runner::ParseDeclaration;

struct Readable {
  const char* text;
  const char* name;
  std::vector<const char*> parameterTypes;
  const char* result;
};

TEST(Declarations, ReadNameParametersAndResult) {
  const Readable cases[] = {
      {"Num() As Integer", "Num", {}, "Integer"},
      {"Str() as String", "Str", {}, "String"},
      {"Fraction()", "Fraction", {}, ""},
      {"Fraction(num As Integer, den As Integer)",
       "Fraction",
       {"Integer", "Integer"},
       ""},
      {"Operator_AddRight(x As Integer) As Fraction",
       "Operator_AddRight",
       {"Integer"},
       "Fraction"},
      {"Pow(x As Fraction, y As Integer) As Fraction",
       "Pow",
       {"Fraction", "Integer"},
       "Fraction"},
      {"Process(data As String)", "Process", {"String"}, ""},
      {"  Clear ( )  ", "Clear", {}, ""},
      {"Scale(ByVal f AS Double)", "Scale", {"Double"}, ""},
      {"Count AS Integer", "Count", {}, "Integer"},
      {"Mix(a As Integer,b As Double,c As String) As Boolean",
       "Mix",
       {"Integer", "Double", "String"},
       "Boolean"},
  };
  for (const Readable& c : cases) {
    SCOPED_TRACE(c.text);
    const auto d = ParseDeclaration(c.text);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->name, c.name);
    ASSERT_EQ(d->parameters.size(), c.parameterTypes.size());
    for (size_t i = 0; i < c.parameterTypes.size(); ++i) {
      EXPECT_EQ(d->parameters[i].type, c.parameterTypes[i]);
    }
    EXPECT_EQ(d->result, c.result);
  }
}

TEST(Declarations, RefuseWhatIsNoDeclaration) {
  const char* cases[] = {
      "",
      "   ",
      "(x As Integer)",
      "9lives()",
      "F(x)",
      "F(x As)",
      "F(x As Integer",
      "F(x As Integer,)",
      "F(, x As Integer)",
      "F() As",
      "F() Integer",
      "F() As Integer extra",
      "F(x As Integer) As Integer As Double",
      "F(x Integer)",
      "F(ByVal)",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseDeclaration(text).has_value()) << text;
  }
}

}  // namespace
