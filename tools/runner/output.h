// Where a run's output goes: the lines a program prints, and optionally
// the source lines as the run reaches them (the --list display). The
// interpreter only calls these; presentation lives here.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>

namespace runner {

struct OutputSink {
  // A line the program printed, without its line feed.
  std::function<void(std::string_view text)> printed;
  // Text written without a line end (StdOut.Write); may be empty, and then
  // the text goes before the next printed line (or at the run's end, as a
  // line of its own).
  std::function<void(std::string_view text)> written;
  // The run reached a statement on this source line; may be empty.
  std::function<void(int line)> reached;
  // The run is over: completed when it ran to its end (not stopped by an
  // exception or an error); may be empty.
  std::function<void(bool completed)> finished;
};

// Each printed line and a line feed, as bytes, to out.
OutputSink PlainOutput(std::ostream& out);

// The program listed as it runs: each source line, numbered, once the run
// reaches it, and each printed line beneath it marked "     > "; a run that
// completes lists the lines it never reached at the end. The source must
// outlive the sink.
OutputSink ListingOutput(std::ostream& out, std::string_view source);

}  // namespace runner
