// Digests as the RFC 1321 test suite writes them: lower-case hexadecimal.
#pragma once

#include <cstdint>
#include <string>

inline std::string Hex(const uint8_t digest[16]) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}
