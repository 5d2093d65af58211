// The MD5 engine against known digests, fed whole and in chunks, with its
// context checked between calls and after the end.
#include "md5/engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "md5/engine_internal.h"
#include "tests/support/hex.h"

using namespace md5;

namespace {

using support::Hex;

const uint8_t* Bytes(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// The message fed in chunks whose sizes cycle through the pattern; the
// empty pattern feeds it in one call.
std::string Digest(std::string_view message,
                   const std::vector<uint32_t>& pattern = {}) {
  Md5Context context;
  Md5Init(context);
  if (pattern.empty()) {
    Md5Update(context, Bytes(message), static_cast<uint32_t>(message.size()));
  } else {
    size_t at = 0;
    for (size_t k = 0; at < message.size(); ++k) {
      const size_t n =
          std::min<size_t>(pattern[k % pattern.size()], message.size() - at);
      Md5Update(context, Bytes(message) + at, static_cast<uint32_t>(n));
      at += n;
    }
  }
  uint8_t digest[16];
  Md5Final(digest, context);
  return Hex(digest);
}

// Bytes that differ from their neighbours and from block to block.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    s[i] = static_cast<char>(static_cast<uint8_t>(i * 131 + 7));
  }
  return s;
}

bool AllZero(const Md5Context& context) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&context);
  for (size_t i = 0; i < sizeof context; ++i) {
    if (bytes[i] != 0) {
      return false;
    }
  }
  return true;
}

struct Known {
  std::string message;
  const char* digest;
};

// RFC 1321, appendix A.5.
const Known kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"1234567890123456789012345678901234567890123456789012345678901234567890"
     "1234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Chunk sizes, zero-length chunks among them, and sizes on either side of
// a block.
const std::vector<uint32_t> kChunkings[] = {
    {1},     {0, 1}, {2, 0, 0, 5}, {3, 7, 11},
    {63, 1}, {64},   {65, 0, 2},   {13, 64, 0, 129},
};

TEST(Md5Engine, SuiteFedWhole) {
  for (const Known& k : kSuite) {
    EXPECT_EQ(Digest(k.message), k.digest) << '"' << k.message << '"';
  }
}

TEST(Md5Engine, SuiteFedInChunks) {
  for (const Known& k : kSuite) {
    for (const auto& chunking : kChunkings) {
      EXPECT_EQ(Digest(k.message, chunking), k.digest)
          << '"' << k.message << "\" in chunks of " << chunking[0] << "...";
    }
  }
}

TEST(Md5Engine, EmptyChunksChangeNothing) {
  Md5Context context;
  Md5Init(context);
  Md5Update(context, nullptr, 0);
  Md5Update(context, Bytes("ab"), 2);
  const Md5Context before = context;
  Md5Update(context, nullptr, 0);
  EXPECT_EQ(std::memcmp(&before, &context, sizeof context), 0);
  Md5Update(context, Bytes("c"), 1);
  uint8_t digest[16];
  Md5Final(digest, context);
  EXPECT_EQ(Hex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

// Lengths at which the padding takes one or two blocks: 55 bytes leave room
// for 1 padding byte and the length, 56 and 63 push the length into a second
// block, 64 fill a block before any padding.
TEST(Md5Engine, PaddingBoundaries) {
  const Known kBoundaries[] = {
      {Pattern(55), "852e13533f66e414bbbbb3348de4f81f"},
      {Pattern(56), "98e8cb3457434649644b5fe9f4e5e4fa"},
      {Pattern(63), "c9803ddca3b148d91d5f214be64197d4"},
      {Pattern(64), "bc00c8534af1e5aef0ede584d8ad5bc3"},
      {Pattern(119), "e0c0cb3cbc027ba4d5a6c983754f2dc1"},
      {Pattern(120), "3d7a96a57e721a4e2c2cbe55937e10e2"},
      {Pattern(127), "886a64f47659d525b55b12fac127c4a1"},
      {Pattern(128), "154b8c17cfb174384edd9557e3e64e2b"},
  };
  for (const Known& k : kBoundaries) {
    EXPECT_EQ(Digest(k.message), k.digest) << k.message.size() << " bytes";
    for (const auto& chunking : kChunkings) {
      EXPECT_EQ(Digest(k.message, chunking), k.digest)
          << k.message.size() << " bytes in chunks of " << chunking[0] << "...";
    }
  }
}

// Between calls the first (length mod 64) bytes of the buffer are the
// message's pending tail, and the count holds the length in bits; a call
// that completes a pending block and carries more whole blocks leaves its
// remainder at the start of the buffer.
TEST(Md5Engine, BufferHoldsThePendingTail) {
  const std::string message = Pattern(1000);
  const std::vector<uint32_t> chunks = {10, 200, 0, 54, 1, 63, 64, 65, 128, 3};
  Md5Context context;
  std::memset(&context, 0xA5, sizeof context);
  Md5Init(context);
  size_t fed = 0;
  for (size_t k = 0; fed < message.size(); ++k) {
    const size_t n =
        std::min<size_t>(chunks[k % chunks.size()], message.size() - fed);
    Md5Update(context, Bytes(message) + fed, static_cast<uint32_t>(n));
    fed += n;
    ASSERT_EQ(context.count[0], fed * 8);
    ASSERT_EQ(context.count[1], 0u);
    const size_t pending = fed % 64;
    ASSERT_EQ(
        std::memcmp(context.buffer, message.data() + fed - pending, pending), 0)
        << "after " << fed << " bytes";
  }
}

// With nothing pending, whole blocks are digested where they lie: a call of
// whole blocks leaves the buffer as it was, and one that carries a tail
// writes only the tail, at the start of the buffer.
TEST(Md5Engine, WholeBlocksAreDigestedInPlace) {
  const std::string message = Pattern(64 * 3 + 5);
  for (const size_t length : {size_t{64}, size_t{128}, message.size()}) {
    Md5Context context;
    Md5Init(context);
    std::memset(context.buffer, 0xA5, sizeof context.buffer);
    Md5Update(context, Bytes(message), static_cast<uint32_t>(length));
    const size_t tail = length % 64;
    EXPECT_EQ(std::memcmp(context.buffer, message.data() + length - tail, tail),
              0);
    for (size_t i = tail; i < sizeof context.buffer; ++i) {
      ASSERT_EQ(context.buffer[i], 0xA5) << length << " bytes, byte " << i;
    }
    Md5Context whole;
    Md5Init(whole);
    for (size_t i = 0; i < length; ++i) {  // bytewise, through the buffer
      Md5Update(whole, Bytes(message) + i, 1);
    }
    uint8_t a[16];
    uint8_t b[16];
    Md5Final(a, context);
    Md5Final(b, whole);
    EXPECT_EQ(std::memcmp(a, b, 16), 0) << length << " bytes";
  }
}

TEST(Md5Engine, FinalClearsTheWholeContext) {
  const size_t kLengths[] = {0, 3, 55, 56, 64, 200};
  for (size_t length : kLengths) {
    const std::string message = Pattern(length);
    Md5Context context;
    std::memset(&context, 0xA5, sizeof context);
    Md5Init(context);
    Md5Update(context, Bytes(message), static_cast<uint32_t>(length));
    uint8_t digest[16];
    Md5Final(digest, context);
    EXPECT_TRUE(AllZero(context)) << length << " bytes";
    EXPECT_EQ(Hex(digest), Digest(message));
  }
}

// Every byte of the context is made non-zero first, its fields set directly:
// a state of non-zero bytes, a buffer of 0xFF, and a count whose every byte
// is non-zero (the top byte of the high word included, which no message fed
// here could reach). The last byte of the context is the last byte of the
// buffer, where the final block puts that top byte of the count, so a
// clear that stops one byte short leaves it standing. Both paths are taken:
// pending bytes leaving room for the length (one final block) and not (two).
TEST(Md5Engine, FinalClearsEveryByteOfAFullContext) {
  for (const uint32_t pending : {0u, 1u, 55u, 56u, 63u}) {
    SCOPED_TRACE(pending);
    Md5Context context;
    context.state[0] = 0x01234567;
    context.state[1] = 0x89ABCDEF;
    context.state[2] = 0xFEDCBA98;
    context.state[3] = 0x76543211;
    // Bits 3 to 8 give the pending bytes; bits 0 to 2 (a bit count need
    // not be whole bytes here) keep the low byte non-zero.
    context.count[0] = 0x9ABCDE00 | (pending << 3) | 7;
    context.count[1] = 0xFEDCBA98;
    std::memset(context.buffer, 0xFF, sizeof context.buffer);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&context);
    for (size_t i = 0; i < sizeof context; ++i) {
      ASSERT_NE(bytes[i], 0) << "byte " << i << " before";
    }

    uint8_t digest[16];
    Md5Final(digest, context);
    for (size_t i = 0; i < sizeof context; ++i) {
      EXPECT_EQ(bytes[i], 0) << "byte " << i << " after";
    }
  }
}

TEST(Md5Engine, ByteCopyFinalisesWhileTheOriginalGoesOn) {
  const std::string message = Pattern(300);
  const size_t kSplits[] = {0, 1, 63, 64, 100, 300};
  for (size_t split : kSplits) {
    Md5Context context;
    Md5Init(context);
    Md5Update(context, Bytes(message), static_cast<uint32_t>(split));

    Md5Context copy;
    Md5Copy(reinterpret_cast<uint8_t*>(&copy),
            reinterpret_cast<const uint8_t*>(&context), sizeof copy);
    const Md5Context before = context;
    uint8_t head[16];
    Md5Final(head, copy);
    EXPECT_EQ(std::memcmp(&before, &context, sizeof context), 0);
    EXPECT_EQ(Hex(head), Digest(message.substr(0, split)));

    Md5Update(context, Bytes(message) + split,
              static_cast<uint32_t>(message.size() - split));
    uint8_t whole[16];
    Md5Final(whole, context);
    EXPECT_EQ(Hex(whole), Digest(message)) << "split at " << split;
  }
}

// More than 2^29 bytes: the bit count's low word wraps and carries into the
// high word, and both reach the length bytes. One buffer is fed over and
// over; the expected digest comes from an independent implementation.
TEST(Md5Engine, BitCountCarriesPast32Bits) {
  const std::string block = Pattern(1 << 20);
  Md5Context context;
  Md5Init(context);
  for (int i = 0; i < 512; ++i) {
    Md5Update(context, Bytes(block), static_cast<uint32_t>(block.size()));
  }
  EXPECT_EQ(context.count[0], 0u);
  EXPECT_EQ(context.count[1], 1u);
  Md5Update(context, Bytes(block), 100);
  EXPECT_EQ(context.count[0], 800u);
  EXPECT_EQ(context.count[1], 1u);
  uint8_t digest[16];
  Md5Final(digest, context);
  EXPECT_EQ(Hex(digest), "b5b25b7a095bbc69d4b4cfb9db63e943");
}

// The count is a 64-bit number of bits that wraps to zero.
TEST(Md5Engine, BitCountWrapsModulo2To64) {
  struct Case {
    uint32_t low, high, bytes, wantLow, wantHigh;
  };
  const Case kCases[] = {
      {0xFFFFFFF8u, 0, 1, 0, 1},
      {0xFFFFFFF0u, 7, 3, 8, 8},
      {0xFFFFFFF8u, 0xFFFFFFFFu, 1, 0, 0},
      {0x10u, 0xFFFFFFFFu, 0, 0x10u, 0xFFFFFFFFu},
  };
  const uint8_t bytes[3] = {1, 2, 3};
  for (const Case& c : kCases) {
    Md5Context context;
    Md5Init(context);
    context.count[0] = c.low;
    context.count[1] = c.high;
    Md5Update(context, bytes, c.bytes);
    EXPECT_EQ(context.count[0], c.wantLow);
    EXPECT_EQ(context.count[1], c.wantHigh);
  }
}

TEST(Md5Engine, CopyAndFillLoops) {
  uint8_t buffer[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  Md5Copy(buffer, nullptr, 0);
  Md5Fill(buffer, 0x33, 0);
  EXPECT_EQ(std::memcmp(buffer, "abcdefgh", 8), 0);

  // Only the low 8 bits of the value are stored, and only len bytes.
  Md5Fill(buffer + 2, 0x1A5, 3);
  EXPECT_EQ(std::memcmp(buffer,
                        "ab\xA5\xA5\xA5"
                        "fgh",
                        8),
            0);

  // First byte first: copying a byte onto its right neighbour repeats it.
  Md5Copy(buffer + 1, buffer, 7);
  EXPECT_EQ(std::memcmp(buffer, "aaaaaaaa", 8), 0);
}

}  // namespace
