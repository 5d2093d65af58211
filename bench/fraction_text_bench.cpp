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

#include "fraction/text.h"
#include "standin_host.h"
#include "tests/support/format_reference.h"
#include "tests/support/parse_reference.h"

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

// Each timed loop, ours and the reference's alike, and the reference's
// formats start on a 64-byte boundary, as the text entry points do, so that
// neither side gains or loses by where the linker happens to put it.
[[gnu::aligned(64)]] void BM_Parse_Ours(benchmark::State& state) {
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

[[gnu::aligned(64)]] void BM_Parse_Reference(benchmark::State& state) {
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
[[gnu::aligned(64)]] void FormatOurs(benchmark::State& state) {
  char out[100];
  size_t i = 0;
  for (auto _ : state) {
    Format(out, kValues[i]);
    benchmark::DoNotOptimize(out);
    i = i + 1 == kValues.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

// The shared reference (tests/support/format_reference.h), out of line as the
// formats are. BM_Format*_Reference checks that it writes what the formats
// write, byte for byte.
template <bool kMixed>
[[gnu::noinline, gnu::aligned(64)]] char* ReferenceText(char* out,
                                                        const FractionData& v) {
  char* p = bench::ReferenceFormat<kMixed>(out, v);
  *p = '\0';
  return p;
}

template <bool kMixed>
[[gnu::aligned(64)]] void FormatReference(benchmark::State& state) {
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

// Each fast path beside the general path it stands in for, on inputs just
// either side of its bound.
//
// The mixed text's whole part, without a division (magnitudes below 2^24
// over denominators below 128) and with one (from 2^24 on): the same
// denominators, whole parts of the same length.
std::array<FractionData, 16> MixedAround(int32_t from) {
  std::array<FractionData, 16> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    const auto k = static_cast<int32_t>(i);
    values[i] = {(k % 2 == 0 ? 1 : -1) * (from + 977 * k), 3 + 8 * k};
  }
  return values;
}

void MixedTimed(benchmark::State& state, int32_t from) {
  const std::array<FractionData, 16> values = MixedAround(from);
  char out[kTextAreaSize];
  size_t i = 0;
  for (auto _ : state) {
    FormatMixed(out, values[i]);
    benchmark::DoNotOptimize(out);
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatMixedPath_SmallDivision(benchmark::State& state) {
  MixedTimed(state, (1 << 24) - 16 * 977);
}
BENCHMARK(BM_FormatMixedPath_SmallDivision);

void BM_FormatMixedPath_Division(benchmark::State& state) {
  MixedTimed(state, 1 << 24);
}
BENCHMARK(BM_FormatMixedPath_Division);

// Digit runs of nine digits, read without a test against 2^31 - 1, and the
// same values after a leading zero, whose tenth digit is tested.
void ParseTimed(benchmark::State& state, const char* const (&texts)[4]) {
  size_t i = 0;
  FractionData d{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseFraction(d, texts[i]));
    benchmark::DoNotOptimize(d);
    i = (i + 1) % 4;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ParsePath_NineDigits(benchmark::State& state) {
  static const char* const kNine[] = {"999999999", "123456789/987654321",
                                      "-100000007", "1 234567890/999999937"};
  ParseTimed(state, kNine);
}
BENCHMARK(BM_ParsePath_NineDigits);

void BM_ParsePath_TenDigits(benchmark::State& state) {
  static const char* const kTen[] = {"0999999999", "0123456789/0987654321",
                                     "-0100000007", "1 0234567890/0999999937"};
  ParseTimed(state, kTen);
}
BENCHMARK(BM_ParsePath_TenDigits);

// The text constructor on "3/4" and bytes that the parse does not examine:
// 255 bytes in all, read in place, and 256 bytes, copied to the heap first.
void FromTextTimed(benchmark::State& state, size_t length) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  auto init = reinterpret_cast<void (*)(standin::Object, standin::String)>(
      host.MethodFunction("Fraction", "Fraction(inputString As String)"));
  standin::String s = host.MakeString("3/4" + std::string(length - 3, 'x'));
  standin::Object self = host.NewInstance("Fraction");
  for (auto _ : state) {
    init(self, s);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_HostFromTextPath_InPlace255(benchmark::State& state) {
  FromTextTimed(state, 255);
}
BENCHMARK(BM_HostFromTextPath_InPlace255);

void BM_HostFromTextPath_Copied256(benchmark::State& state) {
  FromTextTimed(state, 256);
}
BENCHMARK(BM_HostFromTextPath_Copied256);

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
