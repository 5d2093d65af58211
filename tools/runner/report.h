// How the end of a run reads on standard error, for a program file and for
// the pieces typed at the prompt alike.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "interpreter.h"

namespace runner {

// Appends n in decimal to into; needs no memory when into has room.
void AppendNumber(std::string& into, int n);

// The report of a run's end: "PLACE: unhandled CLASS" and "PLACE:COLUMN:
// detail" when the exception says more, or "PLACE: error"; nothing for a
// run that completed. Its text is put together in room taken when the
// report is made, before the run, so that a run that used up the memory
// is still reported.
class OutcomeReport {
 public:
  // Appends the name of a line ("FILE:LINE") to into, in at most the
  // placeBytes given with it; it should take no memory of its own.
  using Place = std::function<void(int line, std::string& into)>;

  OutcomeReport(Place place, size_t placeBytes);

  // Writes the report of outcome to err (standard error needs no memory
  // to be written to).
  void Write(std::ostream& err, const Outcome& outcome);

 private:
  Place place_;
  std::string room_;
};

// The report of a run of the program read from file, each line named
// "FILE:LINE"; file outlives the report.
OutcomeReport FileReport(const std::string& file);

// The exit code of a run's outcome: 0 when it completed, 1 otherwise.
int ExitCodeOf(const Outcome& outcome);

}  // namespace runner
