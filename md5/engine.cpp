// The MD5 message digest of RFC 1321.
//
// The transform is written for a short dependency chain from one step to
// the next: the constant and the message word are added to a first, where
// they do not wait for the previous step's result, and each auxiliary
// function is put in a form whose parts that use only the older words can be
// formed early.
#include "engine.h"

#include "engine_internal.h"

namespace md5 {
namespace {

// 0x80 and 63 zero bytes: the padding that Md5Final feeds.
constexpr uint8_t Md5Padding[64] = {0x80};

#if defined(__GNUC__)
#define MD5_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define MD5_ALWAYS_INLINE inline
#endif

template <int S>
inline uint32_t RotateLeft(uint32_t x) {
  static_assert(S > 0 && S < 32);
  return (x << S) | (x >> (32 - S));
}

// F(b, c, d) = (b & c) | (~b & d), as a bit select on b.
template <int S>
inline void StepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x,
                  uint32_t t) {
  a += t + x;
  a += d ^ (b & (c ^ d));
  a = RotateLeft<S>(a) + b;
}

// G(b, c, d) = (b & d) | (c & ~d). The two terms share no bit, so they may
// be added one after the other, and the one without b is added early.
template <int S>
inline void StepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x,
                  uint32_t t) {
  a += t + x;
  a += c & ~d;
  a += b & d;
  a = RotateLeft<S>(a) + b;
}

// H(b, c, d) = b ^ c ^ d, with c ^ d formed before b is known.
template <int S>
inline void StepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x,
                  uint32_t t) {
  a += t + x;
  a += b ^ (c ^ d);
  a = RotateLeft<S>(a) + b;
}

// I(b, c, d) = c ^ (b | ~d), with ~d formed before b is known.
template <int S>
inline void StepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x,
                  uint32_t t) {
  a += t + x;
  a += c ^ (b | ~d);
  a = RotateLeft<S>(a) + b;
}

// The MD5 compression of one 64-byte block into the four chaining words.
// Inlined into its one call in Md5Update, a loop over the blocks that keeps
// the words in registers across a run of them, and its one call in
// Md5Final.
MD5_ALWAYS_INLINE void Md5Transform(uint32_t state[4],
                                    const uint8_t block[64]) {
  uint32_t x[16];
  Md5Decode(x, block, 64);

  uint32_t a = state[0];
  uint32_t b = state[1];
  uint32_t c = state[2];
  uint32_t d = state[3];

  // Round 1.
  StepF<7>(a, b, c, d, x[0], 0xd76aa478);
  StepF<12>(d, a, b, c, x[1], 0xe8c7b756);
  StepF<17>(c, d, a, b, x[2], 0x242070db);
  StepF<22>(b, c, d, a, x[3], 0xc1bdceee);
  StepF<7>(a, b, c, d, x[4], 0xf57c0faf);
  StepF<12>(d, a, b, c, x[5], 0x4787c62a);
  StepF<17>(c, d, a, b, x[6], 0xa8304613);
  StepF<22>(b, c, d, a, x[7], 0xfd469501);
  StepF<7>(a, b, c, d, x[8], 0x698098d8);
  StepF<12>(d, a, b, c, x[9], 0x8b44f7af);
  StepF<17>(c, d, a, b, x[10], 0xffff5bb1);
  StepF<22>(b, c, d, a, x[11], 0x895cd7be);
  StepF<7>(a, b, c, d, x[12], 0x6b901122);
  StepF<12>(d, a, b, c, x[13], 0xfd987193);
  StepF<17>(c, d, a, b, x[14], 0xa679438e);
  StepF<22>(b, c, d, a, x[15], 0x49b40821);
  // Round 2.
  StepG<5>(a, b, c, d, x[1], 0xf61e2562);
  StepG<9>(d, a, b, c, x[6], 0xc040b340);
  StepG<14>(c, d, a, b, x[11], 0x265e5a51);
  StepG<20>(b, c, d, a, x[0], 0xe9b6c7aa);
  StepG<5>(a, b, c, d, x[5], 0xd62f105d);
  StepG<9>(d, a, b, c, x[10], 0x02441453);
  StepG<14>(c, d, a, b, x[15], 0xd8a1e681);
  StepG<20>(b, c, d, a, x[4], 0xe7d3fbc8);
  StepG<5>(a, b, c, d, x[9], 0x21e1cde6);
  StepG<9>(d, a, b, c, x[14], 0xc33707d6);
  StepG<14>(c, d, a, b, x[3], 0xf4d50d87);
  StepG<20>(b, c, d, a, x[8], 0x455a14ed);
  StepG<5>(a, b, c, d, x[13], 0xa9e3e905);
  StepG<9>(d, a, b, c, x[2], 0xfcefa3f8);
  StepG<14>(c, d, a, b, x[7], 0x676f02d9);
  StepG<20>(b, c, d, a, x[12], 0x8d2a4c8a);
  // Round 3.
  StepH<4>(a, b, c, d, x[5], 0xfffa3942);
  StepH<11>(d, a, b, c, x[8], 0x8771f681);
  StepH<16>(c, d, a, b, x[11], 0x6d9d6122);
  StepH<23>(b, c, d, a, x[14], 0xfde5380c);
  StepH<4>(a, b, c, d, x[1], 0xa4beea44);
  StepH<11>(d, a, b, c, x[4], 0x4bdecfa9);
  StepH<16>(c, d, a, b, x[7], 0xf6bb4b60);
  StepH<23>(b, c, d, a, x[10], 0xbebfbc70);
  StepH<4>(a, b, c, d, x[13], 0x289b7ec6);
  StepH<11>(d, a, b, c, x[0], 0xeaa127fa);
  StepH<16>(c, d, a, b, x[3], 0xd4ef3085);
  StepH<23>(b, c, d, a, x[6], 0x04881d05);
  StepH<4>(a, b, c, d, x[9], 0xd9d4d039);
  StepH<11>(d, a, b, c, x[12], 0xe6db99e5);
  StepH<16>(c, d, a, b, x[15], 0x1fa27cf8);
  StepH<23>(b, c, d, a, x[2], 0xc4ac5665);
  // Round 4.
  StepI<6>(a, b, c, d, x[0], 0xf4292244);
  StepI<10>(d, a, b, c, x[7], 0x432aff97);
  StepI<15>(c, d, a, b, x[14], 0xab9423a7);
  StepI<21>(b, c, d, a, x[5], 0xfc93a039);
  StepI<6>(a, b, c, d, x[12], 0x655b59c3);
  StepI<10>(d, a, b, c, x[3], 0x8f0ccc92);
  StepI<15>(c, d, a, b, x[10], 0xffeff47d);
  StepI<21>(b, c, d, a, x[1], 0x85845dd1);
  StepI<6>(a, b, c, d, x[8], 0x6fa87e4f);
  StepI<10>(d, a, b, c, x[15], 0xfe2ce6e0);
  StepI<15>(c, d, a, b, x[6], 0xa3014314);
  StepI<21>(b, c, d, a, x[13], 0x4e0811a1);
  StepI<6>(a, b, c, d, x[4], 0xf7537e82);
  StepI<10>(d, a, b, c, x[11], 0xbd3af235);
  StepI<15>(c, d, a, b, x[2], 0x2ad7d2bb);
  StepI<21>(b, c, d, a, x[9], 0xeb86d391);

  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;

  // The decoded message words must not outlive the call.
  Md5Fill(reinterpret_cast<uint8_t*>(x), 0, sizeof x);
}

}  // namespace

void Md5Init(Md5Context& context) {
  context.count[0] = 0;
  context.count[1] = 0;
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
}

void Md5Update(Md5Context& context, const uint8_t* input, uint32_t inputLen) {
  uint32_t index = (context.count[0] >> 3) & 63;

  const uint32_t bits = inputLen << 3;
  context.count[0] += bits;
  if (context.count[0] < bits) {
    ++context.count[1];
  }
  context.count[1] += inputLen >> 29;

  const uint32_t partLen = 64 - index;
  uint32_t i = 0;
  if (inputLen >= partLen) {
    // The first block: the bytes already waiting completed in the buffer,
    // or, with none waiting, the input's first whole block where it lies.
    // Every further whole block is digested where it lies too, without a
    // copy. Counting them first cannot wrap around whatever inputLen is.
    const uint8_t* block = input;
    if (index != 0) {
      Md5Copy(context.buffer + index, input, partLen);
      block = context.buffer;
    }
    const uint8_t* next = input + partLen;
    uint32_t state[4] = {context.state[0], context.state[1], context.state[2],
                         context.state[3]};
    for (uint32_t more = (inputLen - partLen) / 64;; --more) {
      Md5Transform(state, block);
      if (more == 0) {
        break;
      }
      block = next;
      next += 64;
    }
    context.state[0] = state[0];
    context.state[1] = state[1];
    context.state[2] = state[2];
    context.state[3] = state[3];
    i = static_cast<uint32_t>(next - input);
    index = 0;
  }
  Md5Copy(context.buffer + index, input + i, inputLen - i);
}

// The padding and the length copied straight into the last block (or the
// last two), instead of fed through Md5Update: the same bytes reach the
// transform, without the two updates' bookkeeping. The count is
// not advanced, as the whole context is cleared at the end.
void Md5Final(uint8_t digest[16], Md5Context& context) {
  uint8_t length[8];
  Md5Encode(length, context.count, 8);

  // One block holds the rest of the padding and the length; or, with no
  // room left for the length, the padding fills this block and the next
  // one holds its zeros up to the length.
  const uint32_t index = (context.count[0] >> 3) & 63;
  const uint32_t blocks = index < 56 ? 1 : 2;
  Md5Copy(context.buffer + index, Md5Padding, (blocks == 1 ? 56 : 64) - index);
  for (uint32_t b = 1;; ++b) {
    if (b == blocks) {
      Md5Copy(context.buffer + 56, length, 8);
    }
    Md5Transform(context.state, context.buffer);
    if (b == blocks) {
      break;
    }
    Md5Copy(context.buffer, Md5Padding + 1, 56);
  }

  Md5Encode(digest, context.state, 16);
  // All 88 bytes, in two fills: the compiler writes a fill of up to 64
  // bytes as a few wide stores, and a longer one as a string instruction
  // whose start-up costs more than the stores.
  auto* const bytes = reinterpret_cast<uint8_t*>(&context);
  Md5Fill(bytes, 0, 64);
  Md5Fill(bytes + 64, 0, sizeof context - 64);
}

}  // namespace md5
