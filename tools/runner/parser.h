// Builds the program from tokens, one statement a line.
#pragma once

#include <string_view>

#include "ast.h"

namespace runner {

// Throws CheckError at the first syntax error.
Program Parse(std::string_view source);

}  // namespace runner
