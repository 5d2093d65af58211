// Prints the MD5 engine's throughput in MB/s (10^6 bytes a second) on
// messages of 64 bytes, 1 KiB, 64 KiB and 1 MiB: each message digested
// whole (Md5Init, one Md5Update, Md5Final) until 16 MiB have gone through.
// The rounds are interleaved (each runs every size once, starting one size
// later than the round before); each figure is the median of the rounds,
// with the slowest and fastest round beside it.
//
//   md5_throughput [--rounds N]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "md5/engine.h"

using namespace md5;

namespace {

int Main(int argc, char** argv) {
  int rounds = 9;
  if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) {
    rounds = static_cast<int>(
        std::clamp(std::strtol(argv[2], nullptr, 10), 1L, 1000L));
  } else if (argc != 1) {
    (void)std::fprintf(stderr, "usage: md5_throughput [--rounds N]\n");
    return 2;
  }
  constexpr uint32_t kSizes[] = {64, 1u << 10, 64u << 10, 1u << 20};
  constexpr size_t kCount = std::size(kSizes);
  constexpr uint64_t kBytesPerRound = uint64_t{16} << 20;

  std::vector<uint8_t> message(kSizes[kCount - 1]);
  uint32_t x = 0x9e3779b9;
  for (uint8_t& b : message) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }

  std::vector<double> rates[kCount];
  uint8_t digest[16] = {};
  uint32_t sink = 0;
  for (int round = 0; round < rounds; ++round) {
    for (size_t j = 0; j < kCount; ++j) {
      const size_t s = (j + static_cast<size_t>(round)) % kCount;
      const uint32_t size = kSizes[s];
      const uint64_t digests = kBytesPerRound / size;
      const auto start = std::chrono::steady_clock::now();
      for (uint64_t i = 0; i < digests; ++i) {
        Md5Context context;
        Md5Init(context);
        Md5Update(context, message.data(), size);
        Md5Final(digest, context);
        sink += digest[0];
      }
      const std::chrono::duration<double> seconds =
          std::chrono::steady_clock::now() - start;
      rates[s].push_back(static_cast<double>(kBytesPerRound) / seconds.count() /
                         1e6);
    }
  }
  std::printf(
      "md5, median MB/s of %d interleaved rounds (slowest to "
      "fastest round)\n",
      rounds);
  for (size_t s = 0; s < kCount; ++s) {
    std::vector<double>& r = rates[s];
    std::sort(r.begin(), r.end());
    std::printf("  %8u bytes: %7.1f MB/s (%.1f to %.1f)\n", kSizes[s],
                r[r.size() / 2], r.front(), r.back());
  }
  // The digest too, so that the work cannot be left out.
  std::printf("(last digest ");
  for (const uint8_t b : digest) {
    std::printf("%02x", b);
  }
  std::printf(", checksum %u)\n", sink);
  return 0;
}

}  // namespace

// The timing needs memory only at its start; a failure there ends it.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (...) {
    (void)std::fprintf(stderr, "out of memory\n");
    return 1;
  }
}
