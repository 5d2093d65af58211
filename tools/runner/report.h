// How the end of a run reads on standard error, for a program file and for
// the pieces typed at the prompt alike.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "interpreter.h"

namespace runner {

// "PLACE: unhandled CLASS" (and "PLACE:COLUMN: detail" when the runner's
// own exception says more), or "PLACE: error"; nothing for a run that
// completed. place(line) names the line, as "FILE:LINE".
void ReportOutcome(std::ostream& err, const Outcome& outcome,
                   const std::function<std::string(int line)>& place);

// The exit code of a run's outcome: 0 when it completed, 1 otherwise.
int ExitCodeOf(const Outcome& outcome);

}  // namespace runner
