// Tokens as the lexer reads them, and how Print shows a Double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interpreter.h"
#include "lexer.h"

namespace {

using runner::Lex;
using runner::Tok;

TEST(Lexer, LiteralsCommentsAndLineEnds) {
  const auto t =
      Lex("x = \"a\"\"b\" ' note\n"
          "y=1.5e-3 // more\r\n"
          "Print 2147483648 <> .25 <= 2E3\n");
  struct Want {
    Tok kind;
    const char* text;
    int line, column;
  };
  const Want want[] = {
      {Tok::Name, "x", 1, 1},        {Tok::Equal, "=", 1, 3},
      {Tok::String, "a\"b", 1, 5},   {Tok::EndOfLine, "\n", 1, 18},
      {Tok::Name, "y", 2, 1},        {Tok::Equal, "=", 2, 2},
      {Tok::Double, "1.5e-3", 2, 3}, {Tok::EndOfLine, "\n", 2, 18},
      {Tok::Name, "Print", 3, 1},    {Tok::Integer, "2147483648", 3, 7},
      {Tok::NotEqual, "<>", 3, 18},  {Tok::Double, ".25", 3, 21},
      {Tok::LessEqual, "<=", 3, 25}, {Tok::Double, "2E3", 3, 28},
      {Tok::EndOfLine, "\n", 3, 31}, {Tok::EndOfLine, "", 4, 1},
      {Tok::EndOfFile, "", 4, 1},
  };
  ASSERT_EQ(t.size(), std::size(want));
  for (size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].kind, want[i].kind);
    EXPECT_EQ(t[i].text, want[i].text);
    EXPECT_EQ(t[i].line, want[i].line);
    EXPECT_EQ(t[i].column, want[i].column);
  }
  EXPECT_EQ(t[6].real, 1.5e-3);
  EXPECT_EQ(t[9].integer, 2147483648u);
}

TEST(Lexer, BytesOfStringsAreKeptAsTheyStand) {
  const auto t = Lex("\"\xc3\xa9\t\x01\"");
  ASSERT_EQ(t[0].kind, Tok::String);
  EXPECT_EQ(t[0].text, "\xc3\xa9\t\x01");
}

TEST(PrintedDoubles, ShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {3, "3"},
      {-0.0, "-0"},
      {1.0 / 3, "0.3333333333333333"},
      {1e100, "1e+100"},
      {1.5e-7, "1.5e-07"},
      {123456789012345680.0, "123456789012345680"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner::DoubleText(c.value), c.text);
  }
}

}  // namespace
