// Names as the language matches them: ASCII letters without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// An ASCII letter in lower case; any other byte as it is.
inline char FoldChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view name);
bool SameName(std::string_view a, std::string_view b);

// The candidate closest to name (case-insensitive edit distance), when it is
// close enough to be a likely misspelling; empty otherwise.
std::string ClosestName(std::string_view name,
                        const std::vector<std::string>& candidates);

}  // namespace runner
