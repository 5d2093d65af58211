// Builds the program from tokens, one statement a line, expressions by
// precedence climbing over the operator table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// A statement that begins with a name followed by arguments is a call
// (Greet "Ann"); when the name is close to a statement word and neither a
// Sub or Function of the text nor one of callables (the names a program may
// call besides its own procedures), it is refused as a misspelt statement.
Program Parse(std::string_view source, int firstLine = 1,
              const std::vector<std::string>& callables = {});

// "unknown statement 'Pritn'" with the statement word or callable closest
// to word, or the list of statement words when none is close.
std::string UnknownStatement(const std::string& word,
                             const std::vector<std::string>& callables);

}  // namespace runner
