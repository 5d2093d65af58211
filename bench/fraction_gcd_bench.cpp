// The greatest common divisor the reductions use (fraction::BinaryGcd: a
// table for small operands, one remainder when one operand is far larger,
// then Stein's method on runs of zero bits) beside Euclid's remainders,
// Stein's method one run of bits at a time with a branch (the usual form)
// and a remainder first whatever the ratio, on the pairs the parse of the
// text benchmark reduces (numerator and denominator as read: 6/4,
// 2147483647/32768, ...), on the pairs a sum reduces with its common factor
// g, on random pairs, and on the pairs a sum of operands of a few digits
// (common/fraction_stream.h, medium) reduces: the two denominators, and a
// numerator with its own denominator. Then the three divisors such a sum
// needs, in one loop (fraction::ThreeGcds) and one after another; and
// BinaryGcd's early return (an odd part of 1) beside its steps.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "common/fraction_stream.h"
#include "fraction/value.h"

namespace {

using namespace fraction;

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

// The pair that each text of the parse benchmark with a "/" reduces by: the
// numerator N and the denominator D as written (for a mixed number,
// gcd(N, D) equals gcd(W * D + N, D), in fewer steps).
const Pairs kParsePairs = {
    {6, 4}, {12, 5}, {2, 3}, {3, 4}, {32767, 32768}, {1, 2}, {6789, 101112},
};

// New numerators against g, as sums of small fractions give them.
const Pairs kSumPairs = {
    {1234, 6},  {98765, 12},  {4621, 4}, {777, 21},
    {10403, 2}, {424242, 36}, {31, 9},   {65536, 24},
};

// Pairs drawn anywhere in 1 .. 2^31 - 1 (seeded): too many for the branch
// predictor to learn their steps, as the two short lists above let it.
Pairs RandomPairs() {
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<uint32_t> any(1, INT32_MAX);
  Pairs pairs(4096);
  for (auto& [u, v] : pairs) {
    u = any(rng);
    v = any(rng);
  }
  return pairs;
}
const Pairs kRandomPairs = RandomPairs();

// The medium sums' pairs: the denominators, and each operand's numerator
// with its denominator.
Pairs MediumPairs(bool denominators) {
  Pairs pairs;
  for (const bench::OperandPair& p : bench::Pairs(
           bench::Distribution::kMedium, bench::Operation::kAdd, 4096)) {
    if (denominators) {
      pairs.emplace_back(p.x.den, p.y.den);
    } else {
      pairs.emplace_back(Magnitude(p.x.num) | 1, p.x.den);
    }
  }
  return pairs;
}
const Pairs kMediumDenominators = MediumPairs(true);
const Pairs kMediumOperands = MediumPairs(false);

uint32_t Euclid(uint32_t u, uint32_t v) {
  while (v != 0) {
    const uint32_t r = u % v;
    u = v;
    v = r;
  }
  return u;
}

uint32_t Stein(uint32_t u, uint32_t v) {
  if (u == 0 || v == 0) {
    return u | v;
  }
  const int shift = std::countr_zero(u | v);
  u >>= std::countr_zero(u);
  do {
    v >>= std::countr_zero(v);
    if (u > v) {
      std::swap(u, v);
    }
    v -= u;
  } while (v != 0);
  return u << shift;
}

// One remainder first, whatever the ratio, then Stein's method.
uint32_t RemainderThenStein(uint32_t u, uint32_t v) {
  if (u > v) {
    std::swap(u, v);
  }
  if (u == 0) {
    return v;
  }
  return Stein(u, v % u);
}

// The pairs are magnitudes below 2^31, so they pass as Integers unchanged,
// and so does the divisor.
uint32_t Mixed(uint32_t u, uint32_t v) {
  return static_cast<uint32_t>(
      BinaryGcd(static_cast<int32_t>(u), static_cast<int32_t>(v)));
}

template <uint32_t (*Gcd)(uint32_t, uint32_t)>
void Run(benchmark::State& state, const Pairs& pairs) {
  for (const auto& [u, v] : pairs) {
    if (Gcd(u, v) != Mixed(u, v)) {
      state.SkipWithError("a gcd differs");
      return;
    }
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Gcd(pairs[i].first, pairs[i].second));
    i = i + 1 == pairs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GcdParse_Mixed(benchmark::State& s) { Run<Mixed>(s, kParsePairs); }
void BM_GcdParse_Euclid(benchmark::State& s) { Run<Euclid>(s, kParsePairs); }
void BM_GcdParse_Stein(benchmark::State& s) { Run<Stein>(s, kParsePairs); }
void BM_GcdSum_Mixed(benchmark::State& s) { Run<Mixed>(s, kSumPairs); }
void BM_GcdSum_Euclid(benchmark::State& s) { Run<Euclid>(s, kSumPairs); }
void BM_GcdSum_Stein(benchmark::State& s) { Run<Stein>(s, kSumPairs); }
void BM_GcdParse_RemainderThenStein(benchmark::State& s) {
  Run<RemainderThenStein>(s, kParsePairs);
}
void BM_GcdSum_RemainderThenStein(benchmark::State& s) {
  Run<RemainderThenStein>(s, kSumPairs);
}
void BM_GcdRandom_Mixed(benchmark::State& s) { Run<Mixed>(s, kRandomPairs); }
void BM_GcdRandom_Euclid(benchmark::State& s) { Run<Euclid>(s, kRandomPairs); }
void BM_GcdRandom_Stein(benchmark::State& s) { Run<Stein>(s, kRandomPairs); }
void BM_GcdMediumDens_Mixed(benchmark::State& s) {
  Run<Mixed>(s, kMediumDenominators);
}
void BM_GcdMediumDens_Euclid(benchmark::State& s) {
  Run<Euclid>(s, kMediumDenominators);
}
void BM_GcdMediumDens_Stein(benchmark::State& s) {
  Run<Stein>(s, kMediumDenominators);
}
void BM_GcdMediumDens_RemainderThenStein(benchmark::State& s) {
  Run<RemainderThenStein>(s, kMediumDenominators);
}
void BM_GcdMediumOperand_Mixed(benchmark::State& s) {
  Run<Mixed>(s, kMediumOperands);
}
void BM_GcdMediumOperand_Euclid(benchmark::State& s) {
  Run<Euclid>(s, kMediumOperands);
}
void BM_GcdMediumOperand_Stein(benchmark::State& s) {
  Run<Stein>(s, kMediumOperands);
}
BENCHMARK(BM_GcdMediumDens_Mixed);
BENCHMARK(BM_GcdMediumDens_Euclid);
BENCHMARK(BM_GcdMediumDens_Stein);
BENCHMARK(BM_GcdMediumDens_RemainderThenStein);
BENCHMARK(BM_GcdMediumOperand_Mixed);
BENCHMARK(BM_GcdMediumOperand_Euclid);
BENCHMARK(BM_GcdMediumOperand_Stein);

// The three divisors of a medium sum: gcd(xd, yd), gcd(|xn|, xd) and
// gcd(|yn|, yd), in one loop and by three calls.
struct Triple {
  uint32_t v[6];
};
std::vector<Triple> MediumTriples() {
  std::vector<Triple> t;
  for (const bench::OperandPair& p : bench::Pairs(
           bench::Distribution::kMedium, bench::Operation::kAdd, 4096)) {
    if (p.x.num != 0 && p.y.num != 0) {
      const auto xd = static_cast<uint32_t>(p.x.den);
      const auto yd = static_cast<uint32_t>(p.y.den);
      t.push_back({{xd, yd, Magnitude(p.x.num), xd, Magnitude(p.y.num), yd}});
    }
  }
  return t;
}
const std::vector<Triple> kMediumTriples = MediumTriples();

void BM_GcdThree_OneLoop(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const uint32_t* v = kMediumTriples[i].v;
    uint32_t g[3];
    ThreeGcds(v[0], v[1], v[2], v[3], v[4], v[5], g[0], g[1], g[2]);
    benchmark::DoNotOptimize(g);
    i = i + 1 == kMediumTriples.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GcdThree_OneLoop);

void BM_GcdThree_ThreeCalls(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const uint32_t* v = kMediumTriples[i].v;
    const uint32_t g[3] = {Mixed(v[0], v[1]), Mixed(v[2], v[3]),
                           Mixed(v[4], v[5])};
    benchmark::DoNotOptimize(g);
    i = i + 1 == kMediumTriples.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GcdThree_ThreeCalls);

// BinaryGcd's early return beside its steps: pairs of the same sizes (both
// above 128, neither 256 times the other) where the odd part of one is 1
// (a power of two beside any number: no step of Stein's method) and where
// neither's is.
Pairs EarlyPairs(bool early) {
  std::mt19937 rng(20270106);
  std::uniform_int_distribution<uint32_t> bits(8, 22);
  Pairs pairs(4096);
  for (auto& [u, v] : pairs) {
    const uint32_t k = bits(rng);
    u = early ? 1u << k
              : ((1u << k) | 1u) + 2 * static_cast<uint32_t>(rng() & 0xff);
    v = std::uniform_int_distribution<uint32_t>(u / 2 + 1, u * 2)(rng) | 1u;
  }
  return pairs;
}
const Pairs kEarlyPairs = EarlyPairs(true);
const Pairs kStepPairs = EarlyPairs(false);
void BM_GcdPath_OddPartOne(benchmark::State& s) { Run<Mixed>(s, kEarlyPairs); }
void BM_GcdPath_Steps(benchmark::State& s) { Run<Mixed>(s, kStepPairs); }
BENCHMARK(BM_GcdPath_OddPartOne);
BENCHMARK(BM_GcdPath_Steps);

BENCHMARK(BM_GcdRandom_Mixed);
BENCHMARK(BM_GcdRandom_Euclid);
BENCHMARK(BM_GcdRandom_Stein);
BENCHMARK(BM_GcdParse_RemainderThenStein);
BENCHMARK(BM_GcdSum_RemainderThenStein);
BENCHMARK(BM_GcdParse_Mixed);
BENCHMARK(BM_GcdParse_Euclid);
BENCHMARK(BM_GcdParse_Stein);
BENCHMARK(BM_GcdSum_Mixed);
BENCHMARK(BM_GcdSum_Euclid);
BENCHMARK(BM_GcdSum_Stein);

}  // namespace
