#include "values.h"

namespace runner {

// Out of line, where a caller's analysis does not follow the counting that
// decides when a buffer ends.
Str::Buffer* Str::NewBuffer(std::string bytes) {
  return new Buffer{1, std::move(bytes)};
}

void Str::FreeBuffer(Buffer* buffer) noexcept { delete buffer; }

}  // namespace runner
