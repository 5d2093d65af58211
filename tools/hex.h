// Bytes as two lower-case hexadecimal digits each: what the runner's
// EncodeHex returns and its messages show of a byte, and how the tests
// write digests and the bytes of an input.
#pragma once

#include <string>
#include <string_view>

namespace hex {

inline constexpr char kDigits[] = "0123456789abcdef";

inline void AppendByte(std::string& out, unsigned char byte) {
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

inline std::string Encode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    AppendByte(out, static_cast<unsigned char>(byte));
  }
  return out;
}

}  // namespace hex
