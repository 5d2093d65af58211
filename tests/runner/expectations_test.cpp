// --check's comparison: the unified diff of outputs (each case's expected
// text as GNU diff -u prints it for the same files) and what a run must
// give for its inline expectations.
#include "expectations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Numbers(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) {
    text += std::to_string(n) + "\n";
  }
  return text;
}

TEST(UnifiedDiff, HunksContextAndLineEnds) {
  std::string twentyChanged = Numbers(1, 20);
  twentyChanged.replace(twentyChanged.find("\n2\n") + 1, 1, "two");
  twentyChanged.replace(twentyChanged.find("18\n"), 2, "eighteen");
  const struct {
    std::string want, got, diff;
  } cases[] = {
      {"a\nb\n", "a\nb\n", ""},
      // Two changes far apart: two hunks, three lines of context each.
      {Numbers(1, 20), twentyChanged,
       "--- W\n+++ G\n"
       "@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"
       "@@ -15,6 +15,6 @@\n 15\n 16\n 17\n-18\n+eighteen\n 19\n 20\n"},
      // A last line without its line feed differs from one with it.
      {"x\ny\n", "x\nz",
       "--- W\n+++ G\n@@ -1,2 +1,2 @@\n x\n-y\n+z\n"
       "\\ No newline at end of file\n"},
      {"", "a\n", "--- W\n+++ G\n@@ -0,0 +1 @@\n+a\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runner::UnifiedDiff(c.want, c.got, "W", "G"), c.diff)
        << c.want << "|" << c.got;
  }
}

TEST(Wanted, InlineExpectationsAndWhatDisagrees) {
  const runner::Wanted raise = runner::WantedOf(
      runner::ReadExpectations("Print 1 ' expect: 1\n"
                               "Raise New X ' expect raise: X\n"),
      "p.bas");
  EXPECT_EQ(raise.output, "1\n");
  EXPECT_EQ(raise.code, 1);
  EXPECT_EQ(raise.firstError, "p.bas:2: unhandled X");
  EXPECT_EQ(runner::Disagreement(raise, {"1\n", "p.bas:2: unhandled X\n", 1},
                                 "p.bas"),
            "");
  EXPECT_EQ(runner::Disagreement(raise, {"1\n", "p.bas:2: unhandled Y\n", 1},
                                 "p.bas"),
            "standard error begins 'p.bas:2: unhandled Y', expected "
            "'p.bas:2: unhandled X'\n");

  // A check-time error: nothing printed, exit code 2, the message's column
  // left out of the comparison.
  const runner::Wanted error = runner::WantedOf(
      runner::ReadExpectations("Pritn 1 ' expect error: unknown 'Pritn'\n"),
      "C:\\p.bas");
  EXPECT_EQ(error.code, 2);
  EXPECT_EQ(runner::Disagreement(
                error, {"", "C:\\p.bas:1:1: unknown 'Pritn'\nPritn 1\n", 2},
                "C:\\p.bas"),
            "");
  EXPECT_EQ(runner::Disagreement(error, {"2\n", "", 0}, "C:\\p.bas"),
            "--- C:\\p.bas (expected output)\n+++ C:\\p.bas (printed)\n"
            "@@ -0,0 +1 @@\n+2\n"
            "exit code 0, expected 2\n"
            "standard error begins '', expected 'C:\\p.bas:1: unknown "
            "'Pritn''\n");
}

}  // namespace
