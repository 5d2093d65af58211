// The prompt's lines from standard input: with line editing and history
// when the runner is built with libedit and both ends are a terminal,
// plain lines otherwise. Either way a read reacts to an interrupt request
// (Ctrl-C) by giving up the line.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace runner {

enum class LineRead { Line, End, Interrupted };

// All of standard input (a program given as -), or nothing when an
// interrupt is requested while it is read.
std::optional<std::string> ReadAllInput();

class LineReader {
 public:
  // edit: standard output is a terminal too (standard input always is);
  // lines are then edited, when this build can.
  explicit LineReader(bool edit);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Shows prompt and reads one line, without its line end, into line.
  // End at the end of input; Interrupted when an interrupt was requested
  // while reading (the request stays pending), the line's text dropped.
  LineRead Read(const char* prompt, std::string& line);

  // Adds a line to the history that the arrow keys step through.
  void Remember(const std::string& line);

  // Whether the terminal showed "^C" for a Ctrl-C while a statement ran
  // (it echoes control characters), so that what follows needs a line of
  // its own.
  static bool ShowedCtrlC();

 private:
  struct Editor;
  std::unique_ptr<Editor> editor_;
};

}  // namespace runner
