// Fraction sums, products, quotients and comparisons, one operation per
// iteration over one fixed seeded stream of operand pairs (mostly small
// values, some large), side by side with boost::rational<int32_t> on the
// same pairs. Then the cost of an operator call through the stand-in host.
//
// The stream holds only pairs whose sum, difference, product and quotient
// all fit: boost::rational checks no overflow, so on any other pair it
// would overflow a signed integer. Every operand is in lowest terms, as
// boost::rational keeps its values, so both sides do the same work.
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "fraction/arithmetic.h"
#include "standin_host.h"

namespace {

using Rational = boost::rational<int32_t>;

constexpr size_t kPairs = 4096;

struct Stream {
  std::vector<FractionData> x, y;
  std::vector<Rational> a, b;
};

// A value in lowest terms with a positive denominator: nine in ten small,
// the rest large (near 46341, near 2^30 or anywhere in 32 bits).
FractionData Operand(std::mt19937& rng) {
  auto in = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  int32_t num = 0;
  int32_t den = 1;
  if (in(0, 9) != 0) {
    num = in(-100, 100);
    den = in(1, 100);
  } else {
    switch (in(0, 3)) {
      case 0:
        num = in(46330, 46350);
        den = in(1, 100);
        break;
      case 1:
        num = in(1, 100);
        den = in(46330, 46350);
        break;
      case 2:
        num = (1 << 30) + in(-1000, 1000);
        den = in(1, 3);
        break;
      default:
        num = in(1, INT32_MAX);
        den = in(1, INT32_MAX);
        break;
    }
    num = in(0, 1) == 0 ? num : -num;
  }
  const int32_t g = std::gcd(num, den);
  return {num / g, den / g};
}

const Stream& TheStream() {
  static const Stream stream = [] {
    Stream s;
    std::mt19937 rng(20240611);
    while (s.x.size() < kPairs) {
      const FractionData x = Operand(rng);
      const FractionData y = Operand(rng);
      FractionData r{};
      if (y.num == 0 || !FractionAdd(r, x, y) || !FractionSubtract(r, x, y) ||
          !FractionMultiply(r, x, y) || !FractionDivide(r, x, y)) {
        continue;
      }
      s.x.push_back(x);
      s.y.push_back(y);
      s.a.emplace_back(x.num, x.den);
      s.b.emplace_back(y.num, y.den);
    }
    return s;
  }();
  return stream;
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void Ours(benchmark::State& state) {
  const Stream& s = TheStream();
  FractionData r{};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Operation(r, s.x[i], s.y[i]));
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class Operation>
void Reference(benchmark::State& state, Operation operation) {
  const Stream& s = TheStream();
  size_t i = 0;
  for (auto _ : state) {
    Rational r = operation(s.a[i], s.b[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Add_Ours(benchmark::State& state) { Ours<FractionAdd>(state); }
BENCHMARK(BM_Add_Ours);

void BM_Add_Reference(benchmark::State& state) {
  Reference(state, [](const Rational& a, const Rational& b) { return a + b; });
}
BENCHMARK(BM_Add_Reference);

void BM_Multiply_Ours(benchmark::State& state) {
  Ours<FractionMultiply>(state);
}
BENCHMARK(BM_Multiply_Ours);

void BM_Multiply_Reference(benchmark::State& state) {
  Reference(state, [](const Rational& a, const Rational& b) { return a * b; });
}
BENCHMARK(BM_Multiply_Reference);

void BM_Divide_Ours(benchmark::State& state) { Ours<FractionDivide>(state); }
BENCHMARK(BM_Divide_Ours);

void BM_Divide_Reference(benchmark::State& state) {
  Reference(state, [](const Rational& a, const Rational& b) { return a / b; });
}
BENCHMARK(BM_Divide_Reference);

// Three-way comparison: -1, 0 or 1.
void BM_Compare_Ours(benchmark::State& state) {
  const Stream& s = TheStream();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FractionCompare(s.x[i], s.y[i]));
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compare_Ours);

void BM_Compare_Reference(benchmark::State& state) {
  const Stream& s = TheStream();
  size_t i = 0;
  for (auto _ : state) {
    const Rational& a = s.a[i];
    const Rational& b = s.b[i];
    const int32_t sign = a == b ? 0 : (a < b ? -1 : 1);
    benchmark::DoNotOptimize(sign);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compare_Reference);

// ---- Through the host
// -------------------------------------------------------- A call of the
// handler as the host makes it. Each Fraction result is a new instance of the
// stand-in host, which keeps every object it makes: the iterations are capped
// to bound its memory.

constexpr benchmark::IterationCount kHostIterations = 1 << 20;

struct LoadedHost {
  standin::Host host;
  std::vector<standin::Object> x, y;

  LoadedHost() {
    host.Load(standin::PluginBesideProgram("Quillon"));
    const Stream& s = TheStream();
    for (size_t i = 0; i < kPairs; ++i) {
      x.push_back(Make(s.x[i]));
      y.push_back(Make(s.y[i]));
    }
  }
  standin::Object Make(const FractionData& d) {
    return host.New("Fraction", "Fraction(num As Integer, den As Integer)",
                    d.num, d.den);
  }
};

void BM_HostOperatorAdd(benchmark::State& state) {
  LoadedHost h;
  auto add =
      reinterpret_cast<standin::Object (*)(standin::Object, standin::Object)>(
          h.host.MethodFunction("Fraction",
                                "Operator_Add(y As Fraction) As Fraction"));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(add(h.x[i], h.y[i]));
    i = (i + 1) % kPairs;
  }
  if (!h.host.TakeRaised().empty()) {
    state.SkipWithError("a sum of the stream overflowed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostOperatorAdd)->Iterations(kHostIterations);

// The same call with no new instance: what the call itself costs.
void BM_HostOperatorCompare(benchmark::State& state) {
  LoadedHost h;
  auto compare =
      reinterpret_cast<int32_t (*)(standin::Object, standin::Object)>(
          h.host.MethodFunction("Fraction",
                                "Operator_Compare(x As Fraction) As Integer"));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compare(h.x[i], h.y[i]));
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostOperatorCompare);

// For scale: making one new instance in the stand-in host.
void BM_HostNewInstance(benchmark::State& state) {
  LoadedHost h;
  for (auto _ : state) {
    benchmark::DoNotOptimize(h.host.NewInstance("Fraction"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostNewInstance)->Iterations(kHostIterations);

}  // namespace
