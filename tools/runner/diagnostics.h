// Check-time errors: where (1-based line and byte column) and what.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct CheckError : std::runtime_error {
  CheckError(int line_, int column_, const std::string& message,
             bool incomplete_ = false)
      : std::runtime_error(message),
        line(line_),
        column(column_),
        incomplete(incomplete_) {}
  int line;
  int column;
  bool incomplete;  // the text ended inside an open block
};

// The lines of a program's source, without their LF or CR LF ends.
std::vector<std::string_view> SourceLines(std::string_view source);

// The widest source line a message shows; a longer one is cut around the
// column.
inline constexpr size_t kShownWidth = 100;

// "FILE:LINE:COLUMN: message", then the source line (cut to kShownWidth,
// "..." where it is cut) and a caret under the column; each line ends in
// '\n'.
std::string FormatCheckError(std::string_view file, std::string_view source,
                             const CheckError& error);

}  // namespace runner
