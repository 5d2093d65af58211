#include "expectations.h"

#include "diagnostics.h"

namespace runner {

namespace {

// The text of a line's ' comment, outside strings; npos when none.
size_t CommentStart(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && line[i] == '\'') {
      return i + 1;
    } else if (!quoted && line[i] == '/' && i + 1 < line.size() &&
               line[i + 1] == '/') {
      return std::string_view::npos;  // a // comment states nothing
    }
  }
  return std::string_view::npos;
}

std::string_view TrimmedRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

Expectations ReadExpectations(std::string_view source) {
  Expectations out;
  if (source.starts_with("\xEF\xBB\xBF")) {
    source.remove_prefix(3);
  }
  const std::vector<std::string_view> lines = SourceLines(source);
  for (size_t n = 0; n < lines.size(); ++n) {
    const size_t start = CommentStart(lines[n]);
    if (start == std::string_view::npos) {
      continue;
    }
    std::string_view comment = lines[n].substr(start);
    while (!comment.empty() && (comment[0] == ' ' || comment[0] == '\t')) {
      comment.remove_prefix(1);
    }
    constexpr std::string_view kLine = "expect:";
    constexpr std::string_view kRaise = "expect raise:";
    constexpr std::string_view kError = "expect error:";
    if (comment.starts_with(kLine)) {
      comment.remove_prefix(kLine.size());
      if (comment.starts_with(' ')) {
        comment.remove_prefix(1);
      }
      out.output.append(TrimmedRight(comment));
      out.output += '\n';
      out.any = true;
    } else if (comment.starts_with(kRaise)) {
      comment.remove_prefix(kRaise.size());
      while (comment.starts_with(' ')) {
        comment.remove_prefix(1);
      }
      out.raise = std::string(TrimmedRight(comment));
      out.raiseLine = static_cast<int>(n + 1);
      out.any = true;
    } else if (comment.starts_with(kError)) {
      comment.remove_prefix(kError.size());
      while (comment.starts_with(' ')) {
        comment.remove_prefix(1);
      }
      out.error = std::string(TrimmedRight(comment));
      out.errorLine = static_cast<int>(n + 1);
      out.any = true;
    }
  }
  return out;
}

}  // namespace runner
