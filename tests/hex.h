// Bytes as the tests show them. Hex writes every byte as two lower-case
// hexadecimal digits, as the RFC 1321 test suite writes digests; Printable
// keeps printable ASCII and writes every other byte as \xNN, for a message
// that names an input of any bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace support {

inline constexpr char kHexDigits[] = "0123456789abcdef";

inline void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

inline std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    AppendHexByte(out, static_cast<unsigned char>(byte));
  }
  return out;
}

inline std::string Hex(const uint8_t digest[16]) {
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), 16));
}

inline std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out += byte;
    }
  }
  return out;
}

}  // namespace support
