// Prints the MD5 engine's throughput on 1 MiB messages in MB/s (10^6 bytes
// a second): the best of several rounds, each digesting the message a fixed
// number of times.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "md5/engine.h"

int main() {
  constexpr uint32_t kSize = 1u << 20;
  constexpr int kRounds = 15;
  constexpr int kDigestsPerRound = 32;

  std::vector<uint8_t> message(kSize);
  uint32_t x = 0x9e3779b9;
  for (uint8_t& b : message) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }

  double best = 0;
  uint8_t digest[16] = {};
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDigestsPerRound; ++i) {
      Md5Context context;
      Md5Init(context);
      Md5Update(context, message.data(), kSize);
      Md5Final(digest, context);
    }
    const std::chrono::duration<double> seconds =
        std::chrono::steady_clock::now() - start;
    const double rate = kDigestsPerRound * double{kSize} / seconds.count();
    if (rate > best) {
      best = rate;
    }
  }
  // The digest too, so that the work cannot be left out.
  std::printf("md5 1 MiB messages: %.1f MB/s (digest ", best / 1e6);
  for (const uint8_t b : digest) {
    std::printf("%02x", b);
  }
  std::printf(")\n");
  return 0;
}
