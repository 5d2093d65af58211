/*
 * Splits source text into lines and renders a check error as a message, the source line it points
 * at and a caret. The formatter looks the line up through the same splitter that the expectation
 * reader uses, so line numbers agree between the two. When it cuts a long line, it moves the
 * caret's offset to suit the part shown.
 */
#include "diagnostics.h"

#include <algorithm>

namespace runner {

std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Text that ends in LF yields no extra empty line: "a\n" gives one line, "a\n\n" two. The views
  // point into source, which must outlive them.
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) {
      end = source.size();
    }
    std::string_view line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string FormatCheckError(std::string_view file, std::string_view source,
                             const CheckError& error) {
  std::string out(file);
  out += ':' + std::to_string(error.line) + ':' + std::to_string(error.column) +
         ": " + error.what() + '\n';
  const std::vector<std::string_view> lines = SourceLines(source);
  const auto index = static_cast<size_t>(error.line - 1);
  std::string_view text =
      error.line >= 1 && index < lines.size() ? lines[index] : "";
  size_t at = error.column > 0 ? static_cast<size_t>(error.column - 1) : 0;
  // A long line is cut to a window around the column, marked "...".
  std::string shown;
  if (text.size() > kShownWidth) {
    // With column 201, at is 200, so start is 150 and end at most 250; the caret then lands at 3 +
    // 50 = 53, the 3 being the leading "...".
    const size_t start = at > kShownWidth / 2 ? at - kShownWidth / 2 : 0;
    const size_t end = std::min(text.size(), start + kShownWidth);
    if (start > 0) {
      shown = "...";
    }
    const size_t lead = shown.size();
    shown.append(text.substr(start, end - start));
    if (end < text.size()) {
      shown += "...";
    }
    at = lead + (at - start);
  } else {
    shown = std::string(text);
  }
  out += shown;
  out += '\n';
  // Tabs before the column stay tabs, so the caret lines up however wide
  // the reader shows them.
  for (size_t i = 0; i < at; ++i) {
    out += (i < shown.size() && shown[i] == '\t') ? '\t' : ' ';
  }
  out += "^\n";
  return out;
}

}  // namespace runner
