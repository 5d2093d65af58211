// Bytes as the tests show them. Hex writes every byte as two lower-case
// hexadecimal digits with the runner's own writer (tools/hex.h), as the
// RFC 1321 test suite writes digests; Printable keeps printable ASCII and
// writes every other byte as \xNN, for a message that names an input of
// any bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "../../tools/hex.h"

namespace support {

inline std::string Hex(std::string_view bytes) { return hex::Encode(bytes); }

inline std::string Hex(const uint8_t digest[16]) {
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), 16));
}

inline std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      hex::AppendByte(out, c);
    } else {
      out += byte;
    }
  }
  return out;
}

}  // namespace support
