// Runs a checked program on a stand-in host: plain values in the runner,
// objects and strings as host handles whenever a handler is called.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ast.h"
#include "output.h"
#include "standin_host.h"
#include "values.h"

namespace runner {

// Procedure calls nested deeper than this end the run with an error.
inline constexpr int kMaxCalls = 100000;

// Registers the runner's own classes with the host.
void AddRunnerClasses(standin::Host& host);

struct Outcome {
  bool unhandled = false;  // an exception no Catch took
  std::string exception;   // its class name
  int line = 0;            // of the statement that raised it, or the error's
  int column = 0;          // where a runner's own exception arose; 0 if none
  std::string detail;      // what a runner's own exception says; or empty
  // A run error that no Catch can take: calls too deep, "out of memory",
  // "interrupted".
  std::string error;
};

struct RunOptions {
  // The native stack the run may use for nested calls and expressions
  // before it stops with an error; the caller's thread must have more.
  size_t stackBudget = size_t{1} << 20;
  // What Input and StdIn read, line by line; none: always at its end.
  std::istream* input = nullptr;
};

struct Machine;

// A run that may go on over several pieces of one program (the prompt):
// the top level's variables keep their values from piece to piece.
class Runtime {
 public:
  Runtime(standin::Host& host, OutputSink sink, RunOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs statements of program's top level; program.slots may have grown
  // since the last piece.
  Outcome Run(const Program& program, const std::vector<Stmt>& statements);

 private:
  std::unique_ptr<Machine> machine_;
};

// Runs a whole program; what was printed stays when an exception ends it.
Outcome Run(const Program& program, standin::Host& host, OutputSink sink,
            RunOptions options = {});
Outcome Run(const Program& program, standin::Host& host, std::ostream& out);

}  // namespace runner
