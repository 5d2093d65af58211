// Prints the MD5 engine's throughput in MB/s (10^6 bytes a second) and its
// time per message, on messages of 16, 64 and 1000 bytes, 64 KiB and 1 MiB,
// each digested whole (Md5Init, one Md5Update, Md5Final) until 16 MiB have
// gone through; beside it the global MD5 handler of the shipped plug-in
// (Varnex.dll, or the native Varnex.so, beside this program unless --varnex
// names another), loaded through a host that allocates cheaply, on the
// short messages; and natively OpenSSL's MD5() on the same messages,
// compiled into the same program. The engine is linked into this program as
// it is built for the plug-in, its transform out of line as there.
//
// The rounds are interleaved (each runs every case once, starting one case
// later than the round before); each figure is the median of the rounds,
// with the slowest and fastest round beside it.
//
//   md5_throughput [--rounds N] [--varnex PLUGIN]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cheap_host.h"
#include "md5/engine.h"

#if defined(HAVE_OPENSSL)
// The one-call digest is the fastest path OpenSSL offers; it is deprecated
// only in favour of its generic digest interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#endif

using namespace md5;

namespace {

constexpr uint64_t kBytesPerRound = uint64_t{16} << 20;

std::vector<uint8_t> gMessage;
uint32_t gSink = 0;

using Md5Handler = HostString (*)(HostString);
Md5Handler gMd5 = nullptr;

enum class Kind { kEngine, kHandler, kOpenSsl };

struct Case {
  Kind kind;
  uint32_t size;
  std::vector<double> rates;  // MB/s, one a round
};

void Run(const Case& c) {
  const uint64_t digests = kBytesPerRound / c.size;
  const uint8_t* data = gMessage.data();
  switch (c.kind) {
    case Kind::kEngine:
      for (uint64_t i = 0; i < digests; ++i) {
        uint8_t digest[16];
        Md5Context context;
        Md5Init(context);
        Md5Update(context, data, c.size);
        Md5Final(digest, context);
        gSink += digest[0];
      }
      break;
    case Kind::kHandler: {
      cheap_host::Text text(
          std::string_view(reinterpret_cast<const char*>(data), c.size));
      for (uint64_t i = 0; i < digests; ++i) {
        gSink += static_cast<uint8_t>(HostStringBytes(gMd5(text.handle()))[0]);
      }
      break;
    }
    case Kind::kOpenSsl:
#if defined(HAVE_OPENSSL)
      for (uint64_t i = 0; i < digests; ++i) {
        uint8_t digest[16];
        MD5(data, c.size, digest);
        gSink += digest[0];
      }
#endif
      break;
  }
}

int Main(int argc, char** argv) {
  int rounds = 9;
  std::string plugin = cheap_host::BesideProgram(argv[0], "Varnex");
  if (!cheap_host::ReadCommandLine(argc, argv, "md5_throughput", "--varnex",
                                   rounds, plugin)) {
    return 2;
  }
  if (!cheap_host::Load(plugin)) {
    return 1;
  }
  gMd5 = reinterpret_cast<Md5Handler>(
      cheap_host::Method("", "MD5(data As String) As String"));
  if (gMd5 == nullptr) {
    (void)std::fprintf(stderr, "the plug-in registered no MD5\n");
    return 1;
  }
  constexpr uint32_t kSizes[] = {16, 64, 1000, 64u << 10, 1u << 20};
  gMessage.resize(kSizes[std::size(kSizes) - 1]);
  uint32_t x = 0x9e3779b9;
  for (uint8_t& b : gMessage) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }

  std::vector<Case> cases;
  for (const uint32_t size : kSizes) {
    cases.push_back({Kind::kEngine, size, {}});
#if defined(HAVE_OPENSSL)
    cases.push_back({Kind::kOpenSsl, size, {}});
#endif
    if (size <= 1000) {
      cases.push_back({Kind::kHandler, size, {}});
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (size_t j = 0; j < cases.size(); ++j) {
      Case& c = cases[(j + static_cast<size_t>(round)) % cases.size()];
      const auto start = std::chrono::steady_clock::now();
      Run(c);
      const std::chrono::duration<double> seconds =
          std::chrono::steady_clock::now() - start;
      const uint64_t bytes = kBytesPerRound / c.size * c.size;
      c.rates.push_back(static_cast<double>(bytes) / seconds.count() / 1e6);
    }
  }
  std::printf(
      "md5, median MB/s and ns per message of %d interleaved rounds "
      "(slowest to fastest round)\n",
      rounds);
  auto find = [&](Kind kind, uint32_t size) -> const Case* {
    for (const Case& c : cases) {
      if (c.kind == kind && c.size == size) {
        return &c;
      }
    }
    return nullptr;
  };
  for (const uint32_t size : kSizes) {
    for (const Kind kind : {Kind::kEngine, Kind::kHandler, Kind::kOpenSsl}) {
      const Case* c = find(kind, size);
      if (c == nullptr) {
        continue;
      }
      const char* name = kind == Kind::kEngine    ? "engine"
                         : kind == Kind::kHandler ? "MD5 handler"
                                                  : "OpenSSL MD5()";
      const double rate = cheap_host::Median(c->rates);
      std::printf("  %8u bytes %-14s %8.1f MB/s %9.1f ns (%.1f to %.1f MB/s)",
                  size, name, rate, size / rate * 1e3,
                  *std::min_element(c->rates.begin(), c->rates.end()),
                  *std::max_element(c->rates.begin(), c->rates.end()));
      const Case* reference = find(Kind::kOpenSsl, size);
      if (kind != Kind::kOpenSsl && reference != nullptr) {
        std::printf("   ratio to OpenSSL %.2f",
                    rate / cheap_host::Median(reference->rates));
      }
      std::printf("\n");
    }
  }
  std::printf("(checksum %u)\n", gSink);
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
