// What a program says it prints, in comments beside its lines:
//
//   Print 1 + 2        ' expect: 3
//   ' expect: another line of the statement before
//   Print half / 0     ' expect raise: FractionDivideByZeroException
//   Pritn 1            ' expect error: unknown statement 'Pritn'; ...
//
// After "expect:" one space is dropped and trailing blanks are stripped; the
// rest is the line. "expect raise: CLASS" says that the statement raises
// CLASS and no Catch takes it, so the run ends there. "expect error: TEXT"
// says that the check refuses the program at this line with the message
// TEXT, so nothing runs.
#pragma once

#include <string>
#include <string_view>

namespace runner {

struct Expectations {
  bool any = false;    // the program states at least one expectation
  std::string output;  // the expected standard output, lines ending in LF
  std::string raise;   // the class of the exception that ends the run
  int raiseLine = 0;   // where it is raised
  std::string error;   // the check-time message that refuses the program
  int errorLine = 0;
};

Expectations ReadExpectations(std::string_view source);

}  // namespace runner

namespace runner {

// What a run gave: its standard output and error, and its exit code.
struct RunResult {
  std::string output;
  std::string errors;
  int code = 0;
};

// What a run must give to agree with its program's expectations.
struct Wanted {
  std::string output;
  int code = 0;
  // The first line of standard error, a check-time error's column left
  // out; empty when nothing is stated.
  std::string firstError;
  // The whole standard error instead, when wholeErrors.
  bool wholeErrors = false;
  std::string errors;
};

// What the inline expectations of the program named file say its run
// gives: the output; for ' expect raise: exit code 1 and the first line
// "FILE:LINE: unhandled CLASS"; for ' expect error: exit code 2, no
// output, and the first line "FILE:LINE: MESSAGE".
Wanted WantedOf(const Expectations& expectations, std::string_view file);

// How the run disagrees with what is wanted: a unified diff of the output
// and a line for each other difference; empty when they agree.
std::string Disagreement(const Wanted& wanted, const RunResult& got,
                         std::string_view file);

// A unified diff (three lines of context) from want to got, which are
// texts of LF-ended lines; empty when they are equal.
std::string UnifiedDiff(std::string_view want, std::string_view got,
                        std::string_view wantLabel, std::string_view gotLabel);

}  // namespace runner
