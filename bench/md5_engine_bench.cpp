// Throughput of the MD5 engine beside OpenSSL's MD5 on the same messages,
// and of the plug-in's MD5 function called through the stand-in host.
#include <benchmark/benchmark.h>

// The one-call digest routines are the fastest path OpenSSL offers; they
// are deprecated only in favour of its generic digest interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "md5/engine.h"
#include "standin_host.h"

using namespace md5;

namespace {

std::vector<uint8_t> Message(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = 0x9e3779b9;
  for (uint8_t& b : bytes) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }
  return bytes;
}

void BM_Md5_Ours(benchmark::State& state) {
  const auto message = Message(static_cast<size_t>(state.range(0)));
  uint8_t digest[16];
  for (auto _ : state) {
    Md5Context context;
    Md5Init(context);
    Md5Update(context, message.data(), static_cast<uint32_t>(message.size()));
    Md5Final(digest, context);
    benchmark::DoNotOptimize(digest);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Md5_Reference(benchmark::State& state) {
  const auto message = Message(static_cast<size_t>(state.range(0)));
  uint8_t digest[16];
  for (auto _ : state) {
    MD5_CTX context;
    MD5_Init(&context);
    MD5_Update(&context, message.data(), message.size());
    MD5_Final(digest, &context);
    benchmark::DoNotOptimize(digest);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The global MD5 as the host calls it: a host string in, a new host string
// of the digest out.
void BM_Md5_HostCall(benchmark::State& state) {
  const auto message = Message(static_cast<size_t>(state.range(0)));
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Varnex"));
  const standin::String data = host.MakeString(std::string_view(
      reinterpret_cast<const char*>(message.data()), message.size()));
  for (auto _ : state) {
    auto* digest =
        host.CallGlobal<standin::String>("MD5(data As String) As String", data);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Md5_Ours)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Md5_Reference)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Md5_HostCall)->Arg(1 << 20);

}  // namespace
