// The MD5 message digest (RFC 1321) over a stream of bytes fed in chunks of
// any size. Self-contained: no allocation, no library routines.
#pragma once

#include <cstdint>

namespace md5 {

// Plain 88-byte state with no pointers: a byte copy is an independent
// context with the same history.
struct Md5Context {
  uint32_t state[4];   // A, B, C, D
  uint32_t count[2];   // message bits modulo 2^64, low word first
  uint8_t buffer[64];  // bytes of the block being filled
};
static_assert(sizeof(Md5Context) == 88);

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const uint8_t* input, uint32_t inputLen);
// Writes the digest of everything fed since Md5Init, then clears the context.
void Md5Final(uint8_t digest[16], Md5Context& context);

}  // namespace md5
