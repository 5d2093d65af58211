// Builds the program from tokens, one statement a line, expressions by
// precedence climbing over the operator table.
#pragma once

#include <string_view>

#include "ast.h"

namespace runner {

// Blocks and expressions nested deeper than this are refused rather than
// risking the stack, here and in the passes that walk the tree.
inline constexpr int kMaxNesting = 200;
// The tallest expression tree, counted in operations along one path.
inline constexpr int kMaxHeight = 1000;

// Throws CheckError at the first syntax error; a block that the text ends
// inside, or a last line that ends in " _", is marked incomplete (the
// prompt then reads another line). The text's first line is numbered
// firstLine; a message naming another line counts from the text's first.
Program Parse(std::string_view source, int firstLine = 1);

}  // namespace runner
