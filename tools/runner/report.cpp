/*
 * Writes a run's failure to a stream and derives the exit code from the same two fields.
 */
#include "report.h"

namespace runner {

void ReportOutcome(std::ostream& err, const Outcome& outcome,
                   const std::function<std::string(int line)>& place) {
  // An unhandled exception comes first; error text set beside it is not printed.
  if (outcome.unhandled) {
    const std::string where = place(outcome.line);
    err << where << ": unhandled " << outcome.exception << "\n";
    if (!outcome.detail.empty()) {
      err << where << ":" << outcome.column << ": " << outcome.detail << "\n";
    }
  } else if (!outcome.error.empty()) {
    err << place(outcome.line) << ": " << outcome.error << "\n";
  }
}

int ExitCodeOf(const Outcome& outcome) {
  // Detail alone does not make the code 1.
  return outcome.unhandled || !outcome.error.empty() ? 1 : 0;
}

}  // namespace runner
