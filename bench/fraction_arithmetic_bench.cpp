// Fraction sums, differences, products, quotients and comparisons, one
// operation per iteration over one fixed seeded stream of operand pairs
// (bench/common/fraction_stream.h: mostly small values, some large; no
// operation on it overflows, as boost::rational would overflow a signed
// integer), side by side with boost::rational<int32_t> on the same pairs.
// Then our operations on a stream where a quarter of the sums overflow, and
// the cost of an operator call through the stand-in host.
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <vector>

#include "common/fraction_stream.h"
#include "fraction/arithmetic.h"
#include "standin_host.h"

namespace {

using namespace fraction;

using Rational = boost::rational<int32_t>;

constexpr size_t kPairs = 4096;

struct Stream {
  std::vector<FractionData> x, y;
  std::vector<Rational> a, b;
};

Stream MakeStream(const std::vector<bench::OperandPair>& pairs) {
  Stream s;
  for (const bench::OperandPair& p : pairs) {
    s.x.push_back(p.x);
    s.y.push_back(p.y);
    s.a.emplace_back(p.x.num, p.x.den);
    s.b.emplace_back(p.y.num, p.y.den);
  }
  return s;
}

const Stream& TheStream() {
  static const Stream stream = MakeStream(bench::FittingStream(kPairs));
  return stream;
}

const Stream& OverflowingStream() {
  static const Stream stream = MakeStream(bench::OverflowingStream(kPairs));
  return stream;
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void Ours(benchmark::State& state, const Stream& s = TheStream()) {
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

void BM_Subtract_Ours(benchmark::State& state) {
  Ours<FractionSubtract>(state);
}
BENCHMARK(BM_Subtract_Ours);

void BM_Subtract_Reference(benchmark::State& state) {
  Reference(state, [](const Rational& a, const Rational& b) { return a - b; });
}
BENCHMARK(BM_Subtract_Reference);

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

// A quarter of the sums overflow: the guards answer false there. No
// reference, as boost::rational would overflow.
void BM_AddQuarterOverflowing(benchmark::State& state) {
  Ours<FractionAdd>(state, OverflowingStream());
}
BENCHMARK(BM_AddQuarterOverflowing);

void BM_MultiplyQuarterOverflowing(benchmark::State& state) {
  Ours<FractionMultiply>(state, OverflowingStream());
}
BENCHMARK(BM_MultiplyQuarterOverflowing);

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
