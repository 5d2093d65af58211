/*
 * Reads what a program should do from the comments in its own source, and reports how an actual
 * run differs. ReadExpectations gathers the comments, WantedOf turns them into an exit code,
 * output and first error line, and Disagreement holds those against the run's result. Output is
 * compared through a line diff built here; an error is compared by its first line with the column
 * taken out. An empty report means that nothing compared was different.
 */
#include "expectations.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "diagnostics.h"

namespace runner {

namespace {

// The text of a line's ' comment, outside strings; npos when none.
size_t CommentStart(std::string_view line) {
  // A doubled quote inside a string flips this twice, so the scan is still inside the string after
  // it.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && line[i] == '\'') {
      // This may equal line.size() when the quote mark ends the line; substr then gives an empty
      // comment.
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
    // The three prefixes can't be mistaken for one another, whatever the order of the tests: after
    // "expect" comes a colon in this one and a space in the others.
    if (comment.starts_with(kLine)) {
      comment.remove_prefix(kLine.size());
      // One space belongs to the notation; further ones are expected output, so "expect:   x"
      // wants "  x". Blanks at the end are dropped, and a bare "expect:" wants an empty line.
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
      // A later comment of this kind replaces an earlier one, while output lines add up. The line
      // recorded is the comment's own, so it has to stand on the line that the error will name.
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

namespace {

// A check-time message's first line, "FILE:LINE:COLUMN: ...", without the
// column, which an expectation leaves out; other lines as they are.
std::string WithoutColumn(std::string_view line) {
  for (size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    size_t i = colon + 1;
    const auto digits = [&line](size_t from) {
      size_t to = from;
      while (to < line.size() && line[to] >= '0' && line[to] <= '9') {
        ++to;
      }
      return to;
    };
    const size_t lineEnd = digits(i);
    if (lineEnd == i || lineEnd >= line.size() || line[lineEnd] != ':') {
      continue;
    }
    i = lineEnd + 1;
    const size_t columnEnd = digits(i);
    if (columnEnd > i && line.substr(columnEnd).starts_with(": ")) {
      return std::string(line.substr(0, lineEnd)) +
             std::string(line.substr(columnEnd));
    }
    // Stopping here keeps digits and colons later in the message from being taken for a position.
    return std::string(line);  // FILE:LINE: ... has no column
  }
  return std::string(line);
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find('\n'));
}

// The lines of a text, each with its LF (the last may have none).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Keeping the LF in the line makes "a" and "a\n" differ, so a missing final newline shows up
    // in the diff.
    const size_t n = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return lines;
}

// The line is a view into one of the compared texts, which must outlive the edit.
struct Edit {
  char kind;  // ' ' kept, '-' only in want, '+' only in got
  std::string_view line;
};

// The shortest edit from a to b by longest common subsequence; past a
// size where that table grows too large, the differing middle is shown
// as removed and added whole.
std::vector<Edit> Edits(const std::vector<std::string_view>& a,
                        const std::vector<std::string_view>& b) {
  // Lines shared at both ends are set aside first, so the quadratic table covers just the middle
  // that differs.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    ++head;
  }
  size_t tail = 0;
  // Taking head off both limits keeps the tail from claiming a line twice: for "x" against "x",
  // "x", head is 1 and no line of a is left for the tail.
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
    ++tail;
  }
  const size_t n = a.size() - head - tail;
  const size_t m = b.size() - head - tail;
  std::vector<Edit> edits;
  for (size_t i = 0; i < head; ++i) {
    edits.push_back({' ', a[i]});
  }
  // At four bytes a cell this caps the table at 16 MiB; middles of 2047 lines each, 2048 * 2048
  // cells, still just fit.
  constexpr size_t kMaxCells = size_t{1} << 22;
  if (n != 0 && m != 0 && (n + 1) * (m + 1) <= kMaxCells) {
    // common[i * (m + 1) + j]: the longest common subsequence of the
    // middles' suffixes from i and j.
    std::vector<uint32_t> common((n + 1) * (m + 1), 0);
    // Filled from the end, since a cell needs its neighbours at i + 1 and j + 1. The extra last
    // row and column stay 0, standing for an empty suffix.
    for (size_t i = n; i-- > 0;) {
      for (size_t j = m; j-- > 0;) {
        common[i * (m + 1) + j] = a[head + i] == b[head + j]
                                      ? common[(i + 1) * (m + 1) + j + 1] + 1
                                      : std::max(common[(i + 1) * (m + 1) + j],
                                                 common[i * (m + 1) + j + 1]);
      }
    }
    size_t i = 0;
    size_t j = 0;
    // Walks the table forward, at each difference taking the side that leaves the longer common
    // subsequence. Testing i == n first avoids reading a row beyond the table.
    while (i < n || j < m) {
      if (i < n && j < m && a[head + i] == b[head + j]) {
        edits.push_back({' ', a[head + i++]});
        ++j;
      } else if (j < m && (i == n || common[i * (m + 1) + j + 1] >=
                                         common[(i + 1) * (m + 1) + j])) {
        edits.push_back({'+', b[head + j++]});
      } else {
        edits.push_back({'-', a[head + i++]});
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      edits.push_back({'-', a[head + i]});
    }
    for (size_t j = 0; j < m; ++j) {
      edits.push_back({'+', b[head + j]});
    }
  }
  for (size_t i = a.size() - tail; i < a.size(); ++i) {
    edits.push_back({' ', a[i]});
  }
  // In each run of changes, the removed lines come before the added ones.
  for (auto run = edits.begin(); run != edits.end();) {
    const auto end = std::find_if(run, edits.end(),
                                  [](const Edit& e) { return e.kind == ' '; });
    // The partition must be stable, so that the lines of each side keep their order in the text.
    std::stable_partition(run, end,
                          [](const Edit& e) { return e.kind == '-'; });
    run = end == edits.end() ? end : end + 1;
  }
  return edits;
}

// Writes one side of a hunk header; start counts the lines before the hunk. Start 4 gives "5,3"
// for three lines, "5" for one and "4,0" for none.
std::string Range(size_t start, size_t count) {
  // A hunk that holds no line of a side names the line before it.
  std::string out = std::to_string(count == 0 ? start : start + 1);
  if (count != 1) {
    out += ',';
    out += std::to_string(count);
  }
  return out;
}

}  // namespace

std::string UnifiedDiff(std::string_view want, std::string_view got,
                        std::string_view wantLabel, std::string_view gotLabel) {
  // Disagreement relies on equal texts giving an empty string, without even the label lines.
  if (want == got) {
    return {};
  }
  const std::vector<Edit> edits = Edits(Lines(want), Lines(got));
  constexpr size_t kContext = 3;
  std::string out =
      "--- " + std::string(wantLabel) + "\n+++ " + std::string(gotLabel) + "\n";
  size_t k = 0;
  size_t wantAt = 0;  // lines of each side before edits[k]
  size_t gotAt = 0;
  const auto advance = [&](const Edit& e) {
    wantAt += e.kind != '+' ? 1 : 0;
    gotAt += e.kind != '-' ? 1 : 0;
  };
  while (k < edits.size()) {
    if (edits[k].kind == ' ') {
      advance(edits[k++]);
      continue;
    }
    // A hunk: up to kContext kept lines before the change, and changes
    // until more than twice that many kept lines follow one another.
    const size_t lead = std::min(kContext, k);
    size_t start = k - lead;
    size_t wantStart = wantAt - lead;
    size_t gotStart = gotAt - lead;
    size_t end = k;
    size_t kept = 0;
    for (size_t e = k; e < edits.size(); ++e) {
      if (edits[e].kind == ' ') {
        // Six kept lines between two changes stay within one hunk; with seven, each hunk takes
        // three and one is left out.
        if (++kept > 2 * kContext) {
          break;
        }
      } else {
        kept = 0;
        end = e + 1;
      }
    }
    end = std::min(edits.size(), end + kContext);
    size_t wantCount = 0;
    size_t gotCount = 0;
    for (size_t e = start; e < end; ++e) {
      wantCount += edits[e].kind != '+' ? 1 : 0;
      gotCount += edits[e].kind != '-' ? 1 : 0;
    }
    out += "@@ -" + Range(wantStart, wantCount) + " +" +
           Range(gotStart, gotCount) + " @@\n";
    for (size_t e = start; e < end; ++e) {
      out += edits[e].kind;
      out.append(edits[e].line);
      // Only the last line of a text can lack its LF; the added one keeps the marker on a line of
      // its own.
      if (!edits[e].line.ends_with('\n')) {
        out += "\n\\ No newline at end of file\n";
      }
    }
    // The counters must pass over the whole hunk, or the next header would give wrong line
    // numbers.
    for (; k < end; ++k) {
      advance(edits[k]);
    }
  }
  return out;
}

Wanted WantedOf(const Expectations& expectations, std::string_view file) {
  Wanted wanted;
  const std::string name(file);
  // An expected check error overrides the rest: the function returns before expected output or a
  // raise is taken over.
  if (!expectations.error.empty()) {
    wanted.code = 2;
    wanted.firstError = name + ":" + std::to_string(expectations.errorLine) +
                        ": " + expectations.error;
    return wanted;
  }
  wanted.output = expectations.output;
  if (!expectations.raise.empty()) {
    wanted.code = 1;
    wanted.firstError = name + ":" + std::to_string(expectations.raiseLine) +
                        ": unhandled " + expectations.raise;
  }
  return wanted;
}

// Joins the differences in output, exit code and standard error, in that order. The file name must
// be spelled as in the run's own messages, since the first error line is compared as exact text.
std::string Disagreement(const Wanted& wanted, const RunResult& got,
                         std::string_view file) {
  const std::string name(file);
  std::string out =
      UnifiedDiff(wanted.output, got.output, name + " (expected output)",
                  name + " (printed)");
  if (got.code != wanted.code) {
    out += "exit code " + std::to_string(got.code) + ", expected " +
           std::to_string(wanted.code) + "\n";
  }
  // A full expected error text takes precedence and is diffed with its columns; otherwise just the
  // first line counts.
  if (wanted.wholeErrors) {
    out += UnifiedDiff(wanted.errors, got.errors,
                       name + " (expected standard error)",
                       name + " (standard error)");
  } else if (!wanted.firstError.empty()) {
    const std::string first = WithoutColumn(FirstLine(got.errors));
    if (first != wanted.firstError) {
      out += "standard error begins '" + first + "', expected '" +
             wanted.firstError + "'\n";
    }
  }
  return out;
}

}  // namespace runner
