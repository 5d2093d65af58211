#include "diagnostics.h"

namespace runner {

namespace {

std::string_view SourceLine(std::string_view source, int line) {
  size_t start = 0;
  for (int n = 1; n < line; ++n) {
    const size_t end = source.find('\n', start);
    if (end == std::string_view::npos) {
      return {};
    }
    start = end + 1;
  }
  size_t end = source.find('\n', start);
  if (end == std::string_view::npos) {
    end = source.size();
  }
  std::string_view text = source.substr(start, end - start);
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string FormatCheckError(std::string_view file, std::string_view source,
                             const CheckError& error) {
  std::string out(file);
  out += ':' + std::to_string(error.line) + ':' + std::to_string(error.column) +
         ": " + error.what() + '\n';
  const std::string_view text = SourceLine(source, error.line);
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
