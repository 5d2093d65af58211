// The engine's inner pieces, shared with its tests. Nothing outside the
// engine needs them.
//
// The small byte and word loops are defined here, inline, so that the
// transform gets them inlined and the compiler can turn the conversions into
// plain word loads and stores.
#pragma once

#include <cstdint>

#include "engine.h"

namespace md5 {

// Words to little-endian bytes; len is a byte count, a multiple of 4.
inline void Md5Encode(uint8_t* output, const uint32_t* input, uint32_t len) {
  for (uint32_t j = 0; j + 4 <= len; j += 4) {
    const uint32_t word = input[j / 4];
    uint8_t* const out = output + j;
    out[0] = static_cast<uint8_t>(word);
    out[1] = static_cast<uint8_t>(word >> 8);
    out[2] = static_cast<uint8_t>(word >> 16);
    out[3] = static_cast<uint8_t>(word >> 24);
  }
}

// Little-endian bytes to words; len is a byte count, a multiple of 4.
inline void Md5Decode(uint32_t* output, const uint8_t* input, uint32_t len) {
  for (uint32_t j = 0; j + 4 <= len; j += 4) {
    const uint8_t* const in = input + j;
    output[j / 4] =
        static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
        static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
  }
}

// Copies len bytes, first byte first; length 0 copies nothing.
inline void Md5Copy(uint8_t* output, const uint8_t* input, uint32_t len) {
  for (uint32_t i = 0; i < len; ++i) {
    // The analyzer takes Md5Final's padding (64 bytes at most) through
    // Md5Update's whole-block loop, which so short an input never enters,
    // and then finds a read past its end.
    // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.Assign)
    output[i] = input[i];
  }
}

// Stores the low 8 bits of value into len bytes; length 0 stores nothing.
// The stores are kept even when the memory is never read again, so a fill
// scrubs state that is about to go out of scope.
inline void Md5Fill(uint8_t* output, uint32_t value, uint32_t len) {
  const auto byte = static_cast<uint8_t>(value);
#if defined(__GNUC__)
  for (uint32_t i = 0; i < len; ++i) {
    output[i] = byte;
  }
  // Tells the compiler that the filled bytes may be read here, so it cannot
  // drop the stores as dead; it emits nothing.
  __asm__ __volatile__("" : : "r"(output) : "memory");
#else
  volatile uint8_t* const out = output;
  for (uint32_t i = 0; i < len; ++i) {
    out[i] = byte;
  }
#endif
}

}  // namespace md5
