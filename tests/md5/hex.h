// Digests as the RFC 1321 test suite writes them: lower-case hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

inline std::string Hex(const uint8_t digest[16]) {
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), 16));
}
