// The MD5 engine against OpenSSL's MD5 on seeded random messages fed in
// seeded random chunks, and on one call of nearly 2^32 bytes.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "md5/engine.h"
#include "tests/support/hex.h"

using namespace md5;

namespace {

using support::Hex;

std::string Reference(const uint8_t* message, size_t length) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(message, length, digest, &size, EVP_md5(), nullptr), 1);
  EXPECT_EQ(size, 16u);
  return Hex(digest);
}

// A chunk size: often zero or a few bytes, often near a block, sometimes
// most of what is left.
uint32_t ChunkSize(std::mt19937& random, size_t left) {
  const auto kind = random() % 10;
  size_t n = 0;
  if (kind < 2) {
    n = 0;
  } else if (kind < 5) {
    n = 1 + random() % 16;
  } else if (kind < 8) {
    n = 50 + random() % 80;
  } else {
    n = random() % (left + 1);
  }
  return static_cast<uint32_t>(std::min(n, left));
}

TEST(Md5EngineNative, MatchesOpenSslOnRandomMessagesAndChunkings) {
  for (uint32_t seed = 1; seed <= 1500; ++seed) {
    std::mt19937 random(seed);
    size_t length = 0;
    if (seed <= 300) {
      length = seed - 1;  // every length of the first few blocks
    } else if (seed % 10 != 0) {
      length = random() % 2000;
    } else {
      length = random() % 70000;
    }
    // The message starts at a random offset, so blocks are read from
    // addresses of every alignment.
    const size_t offset = random() % 16;
    std::vector<uint8_t> storage(offset + length);
    for (uint8_t& b : storage) {
      b = static_cast<uint8_t>(random());
    }
    const uint8_t* message = storage.data() + offset;
    const std::string expected = Reference(message, length);

    for (int chunking = 0; chunking < 3; ++chunking) {
      Md5Context context;
      Md5Init(context);
      size_t fed = 0;
      while (fed < length) {
        const uint32_t n = ChunkSize(random, length - fed);
        Md5Update(context, message + fed, n);
        fed += n;
      }
      uint8_t digest[16];
      Md5Final(digest, context);
      ASSERT_EQ(Hex(digest), expected) << "seed " << seed << ", length "
                                       << length << ", chunking " << chunking;
    }
  }
}

// One call of 2^32 - 1 bytes after 63 pending ones: the call's own length
// carries into the high count word, the low word wraps, and the block loop
// must stop at the end of the input. The input ends right before a page that
// cannot be read. The digest was computed with OpenSSL.
TEST(Md5EngineNative, LongestCallStopsAtTheEndOfItsInput) {
  const uint32_t length = 0xFFFFFFFFu;
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t mapped = (length / page + 2) * page;
  void* base = mmap(nullptr, mapped, PROT_READ,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(base, MAP_FAILED);
  uint8_t* guard = static_cast<uint8_t*>(base) + mapped - page;
  ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);
  const uint8_t* zeros = guard - length;

  const std::string head(63, 'x');
  Md5Context context;
  Md5Init(context);
  Md5Update(context, reinterpret_cast<const uint8_t*>(head.data()), 63);
  Md5Update(context, zeros, length);
  // (63 + 2^32 - 1) * 8 bits = 8 * 2^32 + 496.
  EXPECT_EQ(context.count[0], 496u);
  EXPECT_EQ(context.count[1], 8u);
  uint8_t digest[16];
  Md5Final(digest, context);
  EXPECT_EQ(Hex(digest), "33cf3845582eccca800de52de3e0e205");
  munmap(base, mapped);
}

}  // namespace
