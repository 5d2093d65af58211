// Runs a checked program on a stand-in host: plain values in the runner,
// objects and strings as host handles whenever a handler is called.
#pragma once

#include <ostream>
#include <string>

#include "ast.h"
#include "standin_host.h"

namespace runner {

// The runner's own exception, raised for a member of Nil. The host must know
// its class (AddRunnerClasses) before a program runs.
inline constexpr const char* kNilObjectException = "NilObjectException";

// Registers the runner's own classes with the host.
void AddRunnerClasses(standin::Host& host);

// The host's classes and globals, read into types.
Catalog CatalogOf(const standin::Host& host);

struct Outcome {
  bool unhandled = false;  // an exception no Catch took
  std::string exception;   // its class name
  int line = 0;            // of the statement that raised it
};

// Prints to out as it goes; what was printed stays when an exception ends
// the run. Given the program's source, it also lists the program as it runs:
// each source line, numbered, once the run reaches it, and each printed line
// marked beneath the statement that printed it.
Outcome Run(const Program& program, standin::Host& host, std::ostream& out,
            const std::string* listing = nullptr);

}  // namespace runner
