// Check-time errors: where (1-based line and byte column) and what.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace runner {

struct CheckError : std::runtime_error {
  CheckError(int line_, int column_, const std::string& message)
      : std::runtime_error(message), line(line_), column(column_) {}
  int line;
  int column;
};

// "FILE:LINE:COLUMN: message", then the source line and a caret under the
// column; each line ends in '\n'.
std::string FormatCheckError(std::string_view file, std::string_view source,
                             const CheckError& error);

}  // namespace runner
