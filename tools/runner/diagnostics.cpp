#include "diagnostics.h"

namespace runner {

std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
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
  const std::string_view text =
      error.line >= 1 && index < lines.size() ? lines[index] : "";
  out.append(text);
  out += '\n';
  // Tabs before the column stay tabs, so the caret lines up however wide
  // the reader shows them.
  for (int i = 1; i < error.column; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    out += (at < text.size() && text[at] == '\t') ? '\t' : ' ';
  }
  out += "^\n";
  return out;
}

}  // namespace runner
