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
