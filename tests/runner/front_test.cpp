// Tokens as the lexer reads them, and how Print shows a Double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "diagnostics.h"
#include "expectations.h"
#include "lexer.h"
#include "numbers.h"
#include "parser.h"

namespace {

using runner::CheckError;
using runner::KeywordText;
using runner::Lex;
using runner::Parse;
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
      {Tok::Print, "Print", 3, 1},   {Tok::Integer, "2147483648", 3, 7},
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

// One rule: 15 significant digits, written out from 1e-5 to below 1e15
// (by the exponent after rounding), with an exponent beyond. The texts are
// Python's '%.15g' of each value, which writes out the same range but for
// 1e-5 to 1e-4; there its digits are written out by hand.
TEST(PrintedDoubles, FifteenDigitsWrittenOutFrom1eMinus5ToBelow1e15) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {3, "3"},
      {-0.0, "-0"},
      {1.0 / 3, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},
      {-123456.789, "-123456.789"},
      {12345678901234.56, "12345678901234.6"},
      // Written out: the lower end and the band below 1e-4.
      {1e-5, "0.00001"},
      {1.23456789012345e-5, "0.0000123456789012345"},
      {9.999999999999999e-06, "0.00001"},  // rounds up into the range
      {0.0001, "0.0001"},
      {-9.999999999999999e-05, "-0.0001"},
      {100000.0, "100000"},
      {120000.0, "120000"},
      {1000000.0, "1000000"},
      {999999999999999.0, "999999999999999"},
      // With an exponent: below 1e-5, from 1e15 on.
      {9.99999e-6, "9.99999e-06"},
      {1.5e-7, "1.5e-07"},
      {5e-324, "4.94065645841247e-324"},
      {1e15, "1e+15"},
      {999999999999999.9, "1e+15"},  // rounds up out of the range
      {9007199254740992.0, "9.00719925474099e+15"},
      {123456789012345680.0, "1.23456789012346e+17"},
      {1e100, "1e+100"},
      {1.7976931348623157e308, "1.79769313486232e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner::DoubleText(c.value), c.text) << c.text;
  }
}

TEST(Powers, WholeExponentsGiveTheNearestDouble) {
  // Nearest doubles of the exact powers of these doubles.
  struct Case {
    double base;
    double exponent;
    double nearest;
  };
  const Case cases[] = {
      {1.1, 10, 0x1.4bffc0c03023ep+1},
      {10.0, 23, 0x1.52d02c7e14af6p+76},
      {10.0, -2, 0x1.47ae147ae147bp-7},
      {3.0, -5, 0x1.0db20a88f4696p-8},
      {0.1, 3, 0x1.0624dd2f1a9fdp-10},
      {-1.5, 7, -0x1.1160000000000p+4},
      {1.0000001, 100000, 0x1.0292a5d0cd567p+0},
      {7.0, -19, 0x1.9492b4b5383abp-54},
      {0.9, -50, 0x1.8410a6b0ca65ap+7},
      {2.5, 33, 0x1.8a6e32246c99cp+43},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner::Power(c.base, c.exponent), c.nearest)
        << c.base << " ^ " << c.exponent;
  }
}

TEST(Powers, ExactPowersAreExact) {
  // Every power of a small integer that a double holds exactly.
  for (int64_t base = -40; base <= 40; ++base) {
    uint64_t magnitude = 1;
    const auto b = static_cast<uint64_t>(base < 0 ? -base : base);
    for (int n = 0; n <= 64; ++n) {
      if (n > 0) {
        if (b != 0 && magnitude > (uint64_t{1} << 53) / b) {
          break;
        }
        magnitude *= b;
      }
      const double exact = (base < 0 && n % 2 == 1)
                               ? -static_cast<double>(magnitude)
                               : static_cast<double>(magnitude);
      ASSERT_EQ(runner::Power(static_cast<double>(base), n), exact)
          << base << " ^ " << n;
    }
  }
}

TEST(Powers, EdgesFollowPow) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(runner::Power(0, -1), inf);
  EXPECT_EQ(runner::Power(-0.0, -3), -inf);
  EXPECT_EQ(runner::Power(0, 0), 1);
  EXPECT_EQ(runner::Power(2, 1024), inf);
  EXPECT_EQ(runner::Power(2, -1074), 0x1p-1074);
  EXPECT_EQ(runner::Power(-inf, 3), -inf);
  EXPECT_TRUE(std::isnan(runner::Power(-8, 1.0 / 3)));
  EXPECT_EQ(runner::Power(std::nan(""), 0), 1);
  EXPECT_EQ(runner::Power(4, 0.5), 2);
}

}  // namespace

namespace {

// Keywords are tokens of their own in any letter case; += -= and the
// other compound assignments of the operator table are one token each.
TEST(Lexer, KeywordsAndCompoundAssignments) {
  const auto t = Lex("DIM x as Integer = 1\nx += 2\nx-=a_\n");
  const Tok want[] = {Tok::Dim,       Tok::Name,      Tok::As,
                      Tok::Name,      Tok::Equal,     Tok::Integer,
                      Tok::EndOfLine, Tok::Name,      Tok::Compound,
                      Tok::Integer,   Tok::EndOfLine, Tok::Name,
                      Tok::Compound,  Tok::Name,      Tok::EndOfLine,
                      Tok::EndOfLine, Tok::EndOfFile};
  ASSERT_EQ(t.size(), std::size(want));
  for (size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].kind, want[i]);
  }
  EXPECT_EQ(t[8].text, "+=");
  EXPECT_EQ(t[12].text, "-=");
  EXPECT_EQ(t[13].text, "a_");
  EXPECT_EQ(KeywordText(Tok::ElseIf), "ElseIf");
}

// A line that ends in " _" (a blank, an underscore, then only blanks) goes
// on on the next: the tokens as one statement, "|" for each line end, and
// the line of the statement's last token; what LineContinues says of the
// first line; and whether the text asks the prompt for more.
TEST(Lexer, LineContinuation) {
  struct Case {
    const char* source;
    const char* tokens;
    int lastLine;
    bool continues;
    bool incomplete;
  };
  const Case cases[] = {
      {"Dim t As Integer = 1 + _\r\n   2 + _\n 3\n",
       "Dim t As Integer = 1 + 2 + 3 | |", 3, true, false},
      {"Print \"joined \" & _\n  \"text\"\n",
       "Print \"joined \" & \"text\" | |", 2, true, false},
      {"Sum 1, _\n  2\n", "Sum 1 , 2 | |", 2, true, false},
      // Blanks and tabs may follow the underscore.
      {"x = 1 + _ \t\n2\n", "x = 1 + 2 | |", 2, true, false},
      // An underscore ending a name, or in a string, goes on nowhere.
      {"x = a_\n", "x = a_ | |", 1, false, false},
      {"x = a_ _\n+ 1\n", "x = a_ + 1 | |", 2, true, false},
      {"Print Len(\"a _\")\n", "Print Len ( \"a _\" ) | |", 1, false, false},
      // Anything after it, a comment too, makes the underscore a name.
      {"x = 1 + _ ' note\n2\n", "x = 1 + _ | 2 | |", 2, false, false},
      // The text's last line, with no line end after it.
      {"Print 1 _ ", "Print 1 |", 1, true, false},
      {"Print 1 + _\n", "Print 1 + |", 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto t = Lex(c.source);
    std::string shown;
    int lastLine = 0;
    for (const auto& token : t) {
      if (token.kind == Tok::EndOfFile) {
        break;
      }
      std::string text = token.kind == Tok::EndOfLine ? "|"
                         : token.kind == Tok::String  ? "\"" + token.text + "\""
                                                      : token.text;
      shown += (shown.empty() ? "" : " ") + text;
      if (token.kind != Tok::EndOfLine) {
        lastLine = token.line;
      }
    }
    EXPECT_EQ(shown, c.tokens);
    EXPECT_EQ(lastLine, c.lastLine);
    const std::string_view source = c.source;
    EXPECT_EQ(runner::LineContinues(source.substr(0, source.find('\n'))),
              c.continues);
    bool incomplete = false;
    try {
      Parse(c.source);
    } catch (const CheckError& e) {
      incomplete = e.incomplete;
    }
    EXPECT_EQ(incomplete, c.incomplete);
  }
}

TEST(Lexer, OperatorsComeFromTheTableLongestFirstWordsInAnyCase) {
  const auto t = Lex("a \\ b & c mod d AND e <> f <= g Xor Not h\n");
  const Tok want[] = {
      Tok::Name, Tok::Backslash, Tok::Name,      Tok::Ampersand, Tok::Name,
      Tok::Mod,  Tok::Name,      Tok::And,       Tok::Name,      Tok::NotEqual,
      Tok::Name, Tok::LessEqual, Tok::Name,      Tok::Xor,       Tok::Not,
      Tok::Name, Tok::EndOfLine, Tok::EndOfLine, Tok::EndOfFile};
  ASSERT_EQ(t.size(), std::size(want));
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].kind, want[i]) << i;
  }
  EXPECT_EQ(t[0].column, 1);  // the byte-order mark is no column
  EXPECT_EQ(t[5].text, "mod");
}

TEST(Expectations, TrailingAndCommentLinesRaisesAndErrors) {
  const runner::Expectations e = runner::ReadExpectations(
      "Print \"it's\"   ' expect: it's\n"
      "For i As Integer = 1 To 2\n"
      "  Print i\n"
      "  ' expect: 1\n"
      "  '   expect:  2  \n"
      "Next\n"
      "Print \"' expect: no\"  // ' expect: no\n"
      "Print 1 ' note, not an expectation: expect: 1\n"
      "Print f / 0 ' expect raise: FractionDivideByZeroException \r\n");
  EXPECT_TRUE(e.any);
  EXPECT_EQ(e.output, "it's\n1\n 2\n");
  EXPECT_EQ(e.raise, "FractionDivideByZeroException");
  EXPECT_EQ(e.raiseLine, 9);
  EXPECT_TRUE(e.error.empty());

  const runner::Expectations error = runner::ReadExpectations(
      "Dim x As Integer\nPritn x   ' expect error: unknown statement\n");
  EXPECT_EQ(error.error, "unknown statement");
  EXPECT_EQ(error.errorLine, 2);
  EXPECT_FALSE(runner::ReadExpectations("Print 1 ' three\n").any);
}

}  // namespace
