#include "output.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lexer.h"

namespace runner {

OutputSink PlainOutput(std::ostream& out) {
  OutputSink sink;
  sink.printed = [&out](std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
  };
  sink.written = [&out](std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  sink.finished = [&out](bool /*completed*/) { out.flush(); };
  return sink;
}

OutputSink ListingOutput(std::ostream& out, std::string_view source) {
  struct State {
    std::vector<std::string_view> lines;
    size_t listed = 0;  // source lines listed so far
  };
  // Shared because std::function copies its callable: copies of the sink must advance one and the
  // same count.
  auto state = std::make_shared<State>();
  state->lines = SourceLines(source);
  // Lists the source lines not yet listed, up to line (1-based).
  auto through = [&out, state](size_t line) {
    // A loop that returns to an earlier line lists nothing, as the count has already passed it.
    const size_t last = std::min(line, state->lines.size());
    for (; state->listed < last; ++state->listed) {
      char number[16];
      const int n =
          std::snprintf(number, sizeof number, "%4zu | ", state->listed + 1);
      out.write(number, n);
      out << state->lines[state->listed] << '\n';
    }
  };
  OutputSink sink;
  sink.printed = [&out](std::string_view text) {
    out << "     > ";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
  };
  // A statement's lines: its first, and those its lines continue onto.
  sink.reached = [through, state](int line) {
    // Clamped first: a negative line would become a huge size_t.
    auto last = static_cast<size_t>(std::max(line, 0));
    while (last >= 1 && last < state->lines.size() &&
           LineContinues(state->lines[last - 1])) {
      ++last;
    }
    through(last);
  };
  sink.finished = [&out, through, state](bool completed) {
    if (completed) {
      through(state->lines.size());
    }
    out.flush();
  };
  return sink;
}

}  // namespace runner
