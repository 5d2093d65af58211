// Which Format patterns are taken and why the others are refused: what the
// check says of a literal pattern and the run of any other.
#include <gtest/gtest.h>

#include <string>

#include "number_functions.h"

namespace {

using runner::FormatPatternProblem;

TEST(FormatPatterns, DigitRunsWithLiteralTextAreTaken) {
  for (const char* pattern :
       {"0", "#", "#,##0.00", ".00", "0.", "0.0#", "$#,##0.00",
        "Total: #,##0 EUR", "0.0%", "% 0", ",##0", "Items 0", "#e"}) {
    EXPECT_EQ(FormatPatternProblem(pattern), "") << pattern;
  }
}

TEST(FormatPatterns, WhatFormatDoesNotDoIsRefusedWithItsReason) {
  struct Row {
    const char* pattern;
    const char* problem;
  };
  const Row rows[] = {
      {"", "it has no digit placeholder ('0' or '#')"},
      {"abc.,", "it has no digit placeholder ('0' or '#')"},
      {"0.00E+00", "an exponent ('E+00') is not supported"},
      {"0e-0", "an exponent ('E+00') is not supported"},
      {"0E0", "an exponent ('E+00') is not supported"},
      {"0;(0)",
       "sections for negative numbers and zero (';') are not "
       "supported"},
      {"0 0", "its digit placeholders must stand together"},
      {"#x##", "its digit placeholders must stand together"},
      {"\\$0", "'\\' is not supported"},
      {"+0", "'+' is not supported"},
      {"0-", "'-' is not supported"},
      {"(0)", "'(' is not supported"},
      {"0%%", "it has more than one '%'"},
      {"%0%", "it has more than one '%'"},
      {"0.0.0", "it has more than one '.'"},
      {"0.0,0", "a ',' after the '.' is not supported"},
      {"#,##0,",
       "a ',' after the last digit of the whole part is not "
       "supported"},
      {"#,.00",
       "a ',' after the last digit of the whole part is not "
       "supported"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FormatPatternProblem(r.pattern), r.problem) << r.pattern;
  }
}

}  // namespace
