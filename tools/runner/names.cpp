#include "names.h"

#include <algorithm>

namespace runner {

namespace {

// Edits between a and b, an exchange of neighbours counting as one edit
// (the commonest slip of the fingers).
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t w = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * w);
  auto at = [&](size_t i, size_t j) -> size_t& { return d[i * w + j]; };
  for (size_t i = 0; i <= a.size(); ++i) {
    at(i, 0) = i;
  }
  for (size_t j = 0; j <= b.size(); ++j) {
    at(0, j) = j;
  }
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = FoldChar(a[i - 1]) == FoldChar(b[j - 1]);
      size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1,
                              at(i - 1, j - 1) + (same ? 0 : 1)});
      if (i > 1 && j > 1 && FoldChar(a[i - 1]) == FoldChar(b[j - 2]) &&
          FoldChar(a[i - 2]) == FoldChar(b[j - 1])) {
        best = std::min(best, at(i - 2, j - 2) + 1);
      }
      at(i, j) = best;
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    c = FoldChar(c);
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldChar(a[i]) != FoldChar(b[i])) {
      return false;
    }
  }
  return true;
}

std::string ClosestName(std::string_view name,
                        const std::vector<std::string>& candidates) {
  // A third of the name's length, at least one edit and at most three.
  const size_t limit = std::clamp<size_t>(name.size() / 3, 1, 3);
  std::string best;
  size_t bestDistance = limit + 1;
  for (const std::string& candidate : candidates) {
    const size_t d = EditDistance(name, candidate);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace runner
