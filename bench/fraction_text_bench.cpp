// Reading and writing fraction text, one call per iteration over a fixed set
// of texts and values. The _Reference twins do the same work with the
// standard library: the parse reads the same texts (blanks, sign, "/", the
// mixed form W D/N as W * D + N, the reduction) with std::from_chars and
// std::gcd; the formats write the same texts, byte for byte, with the
// integers by std::to_chars.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "common/format_reference.h"
#include "common/parse_reference.h"
#include "fraction/text.h"
#include "standin_host.h"

namespace {

using namespace fraction;

using bench::ReferenceParse;

constexpr auto& kTexts = bench::kParseTexts;

constexpr std::array<FractionData, 10> kValues = {{
    {5, 1},
    {-12, 1},
    {3, 2},
    {12, 5},
    {-5, 3},
    {3, 4},
    {INT_MAX, 1},
    {INT_MAX, 32768},
    {INT_MIN, 3},
    {-2147483647, 1073741825},
}};

void BM_Parse_Ours(benchmark::State& state) {
  size_t i = 0;
  FractionData d{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseFraction(d, kTexts[i]));
    benchmark::DoNotOptimize(d);
    i = i + 1 == std::size(kTexts) ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Parse_Ours);

void BM_Parse_Reference(benchmark::State& state) {
  std::vector<std::string_view> texts(std::begin(kTexts), std::end(kTexts));
  // Both readers give the same values.
  for (std::string_view text : texts) {
    FractionData ours{};
    FractionData reference{};
    if (!ParseFraction(ours, text.data()) || !ReferenceParse(reference, text) ||
        ours.num != reference.num || ours.den != reference.den) {
      state.SkipWithError("the reference reads a text otherwise");
      return;
    }
  }
  size_t i = 0;
  FractionData d{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferenceParse(d, texts[i]));
    benchmark::DoNotOptimize(d);
    i = i + 1 == texts.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Parse_Reference);

template <void (*Format)(char*, const FractionData&)>
void FormatOurs(benchmark::State& state) {
  char out[100];
  size_t i = 0;
  for (auto _ : state) {
    Format(out, kValues[i]);
    benchmark::DoNotOptimize(out);
    i = i + 1 == kValues.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

// The shared reference (common/format_reference.h), out of line as the
// formats are. BM_Format*_Reference checks that it writes what the formats
// write, byte for byte.
template <bool kMixed>
[[gnu::noinline]] char* ReferenceText(char* out, const FractionData& v) {
  char* p = bench::ReferenceFormat<kMixed>(out, v);
  *p = '\0';
  return p;
}

template <bool kMixed>
void FormatReference(benchmark::State& state) {
  char out[kTextAreaSize];
  char ours[kTextAreaSize];
  for (const FractionData& v : kValues) {
    ReferenceText<kMixed>(out, v);
    (kMixed ? FormatMixed : FormatImproper)(ours, v);
    if (std::strcmp(out, ours) != 0) {
      state.SkipWithError("the reference writes a value otherwise");
      return;
    }
  }
  size_t i = 0;
  for (auto _ : state) {
    ReferenceText<kMixed>(out, kValues[i]);
    benchmark::DoNotOptimize(out);
    i = i + 1 == kValues.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatMixed_Ours(benchmark::State& state) {
  FormatOurs<FormatMixed>(state);
}
BENCHMARK(BM_FormatMixed_Ours);

void BM_FormatMixed_Reference(benchmark::State& state) {
  FormatReference<true>(state);
}
BENCHMARK(BM_FormatMixed_Reference);

void BM_FormatImproper_Ours(benchmark::State& state) {
  FormatOurs<FormatImproper>(state);
}
BENCHMARK(BM_FormatImproper_Ours);

void BM_FormatImproper_Reference(benchmark::State& state) {
  FormatReference<false>(state);
}
BENCHMARK(BM_FormatImproper_Reference);

// For scale: the improper text by snprintf.
void BM_FormatImproper_Snprintf(benchmark::State& state) {
  char out[100];
  size_t i = 0;
  for (auto _ : state) {
    const FractionData& v = kValues[i];
    if (v.den == 1) {
      (void)std::snprintf(out, sizeof out, "%d", v.num);
    } else {
      (void)std::snprintf(out, sizeof out, "%d/%d", v.num, v.den);
    }
    benchmark::DoNotOptimize(out);
    i = i + 1 == kValues.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatImproper_Snprintf);

// The handlers as the host calls them, through the loaded plug-in: the text
// constructor (with its heap copy) and Str.
void BM_HostFromText(benchmark::State& state) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  auto init = reinterpret_cast<void (*)(standin::Object, standin::String)>(
      host.MethodFunction("Fraction", "Fraction(inputString As String)"));
  std::vector<standin::String> strings;
  strings.reserve(std::size(kTexts));
  for (const char* text : kTexts) {
    strings.push_back(host.MakeString(text));
  }
  standin::Object self = host.NewInstance("Fraction");
  for (standin::String s : strings) {  // every text is a fraction
    init(self, s);
  }
  if (!host.TakeRaised().empty()) {
    state.SkipWithError("a benchmark text does not read");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    init(self, strings[i]);
    i = i + 1 == strings.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostFromText);

}  // namespace
