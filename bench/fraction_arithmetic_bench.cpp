// Fraction sums, differences, products, quotients and comparisons, one
// operation per iteration, on each distribution of operands by itself
// (bench/common/fraction_stream.h: small, medium, large, mix, running),
// side by side with boost::rational<int32_t> on the same pairs:
// BM_<Operation>_<distribution>_Ours and _Reference; for sums and
// differences also _FromPairs, boost::rational made from each operand's
// pair first, which finds each operand's own divisor as a Fraction's sum
// must (a Fraction may hold any pair). Then ours alone on the
// pairs a quarter of which overflow, each path of a sum beside the general
// one, and the cost of an operator call through the stand-in host.
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/fraction_stream.h"
#include "fraction/arithmetic.h"
#include "standin_host.h"

namespace {

using namespace fraction;
using bench::Distribution;
using bench::Operation;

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

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void Ours(benchmark::State& state, const Stream& s) {
  FractionData r{};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Operation(r, s.x[i], s.y[i]));
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

void CompareOurs(benchmark::State& state, const Stream& s) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FractionCompare(s.x[i], s.y[i]));
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class Op>
void Reference(benchmark::State& state, const Stream& s, Op operation) {
  size_t i = 0;
  for (auto _ : state) {
    Rational r = operation(s.a[i], s.b[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class Op>
void FromPairs(benchmark::State& state, const Stream& s, Op operation) {
  size_t i = 0;
  for (auto _ : state) {
    const Rational a(s.x[i].num, s.x[i].den);
    const Rational b(s.y[i].num, s.y[i].den);
    Rational r = operation(a, b);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}

void CompareReference(benchmark::State& state, const Stream& s) {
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

// Ours and the reference for every operation and distribution, and ours on
// the overflowing pairs; each stream made once, before anything is timed.
const bool kRegistered = [] {
  static std::vector<std::unique_ptr<Stream>> streams;
  for (const Operation op : bench::kOperations) {
    static const char* const kTitles[] = {"Add", "Subtract", "Multiply",
                                          "Divide", "Compare"};
    const std::string title = kTitles[static_cast<size_t>(op)];
    for (const Distribution dist : bench::kFittingDistributions) {
      streams.push_back(
          std::make_unique<Stream>(MakeStream(bench::Pairs(dist, op, kPairs))));
      const Stream& s = *streams.back();
      const std::string base = "BM_" + title + "_" + NameOf(dist);
      switch (op) {
        case Operation::kAdd:
          benchmark::RegisterBenchmark(
              (base + "_Ours").c_str(),
              [&s](auto& st) { Ours<FractionAdd>(st, s); });
          benchmark::RegisterBenchmark(
              (base + "_Reference").c_str(), [&s](auto& st) {
                Reference(st, s, [](const Rational& a, const Rational& b) {
                  return a + b;
                });
              });
          benchmark::RegisterBenchmark(
              (base + "_FromPairs").c_str(), [&s](auto& st) {
                FromPairs(st, s, [](const Rational& a, const Rational& b) {
                  return a + b;
                });
              });
          break;
        case Operation::kSubtract:
          benchmark::RegisterBenchmark(
              (base + "_Ours").c_str(),
              [&s](auto& st) { Ours<FractionSubtract>(st, s); });
          benchmark::RegisterBenchmark(
              (base + "_Reference").c_str(), [&s](auto& st) {
                Reference(st, s, [](const Rational& a, const Rational& b) {
                  return a - b;
                });
              });
          benchmark::RegisterBenchmark(
              (base + "_FromPairs").c_str(), [&s](auto& st) {
                FromPairs(st, s, [](const Rational& a, const Rational& b) {
                  return a - b;
                });
              });
          break;
        case Operation::kMultiply:
          benchmark::RegisterBenchmark(
              (base + "_Ours").c_str(),
              [&s](auto& st) { Ours<FractionMultiply>(st, s); });
          benchmark::RegisterBenchmark(
              (base + "_Reference").c_str(), [&s](auto& st) {
                Reference(st, s, [](const Rational& a, const Rational& b) {
                  return a * b;
                });
              });
          break;
        case Operation::kDivide:
          benchmark::RegisterBenchmark(
              (base + "_Ours").c_str(),
              [&s](auto& st) { Ours<FractionDivide>(st, s); });
          benchmark::RegisterBenchmark(
              (base + "_Reference").c_str(), [&s](auto& st) {
                Reference(st, s, [](const Rational& a, const Rational& b) {
                  return a / b;
                });
              });
          break;
        case Operation::kCompare:
          benchmark::RegisterBenchmark((base + "_Ours").c_str(),
                                       [&s](auto& st) { CompareOurs(st, s); });
          benchmark::RegisterBenchmark(
              (base + "_Reference").c_str(),
              [&s](auto& st) { CompareReference(st, s); });
          break;
      }
    }
    if (op == Operation::kCompare) {
      continue;
    }
    // A quarter of the pairs overflow: the guards answer false there. No
    // reference, as boost::rational would overflow.
    streams.push_back(std::make_unique<Stream>(
        MakeStream(bench::Pairs(Distribution::kOverflow, op, kPairs))));
    const Stream& s = *streams.back();
    const std::string name_ = "BM_" + title + "_overflow";
    switch (op) {
      case Operation::kAdd:
        benchmark::RegisterBenchmark(
            name_.c_str(), [&s](auto& st) { Ours<FractionAdd>(st, s); });
        break;
      case Operation::kSubtract:
        benchmark::RegisterBenchmark(
            name_.c_str(), [&s](auto& st) { Ours<FractionSubtract>(st, s); });
        break;
      case Operation::kMultiply:
        benchmark::RegisterBenchmark(
            name_.c_str(), [&s](auto& st) { Ours<FractionMultiply>(st, s); });
        break;
      default:
        benchmark::RegisterBenchmark(
            name_.c_str(), [&s](auto& st) { Ours<FractionDivide>(st, s); });
        break;
    }
  }
  return true;
}();

// Each path of a sum beside the general one, on the same pairs: the small
// path (FractionAdd on small operands) and the general steps alone
// (CombineSteps) on those operands; then the medium ones, where FractionAdd
// itself takes the general steps.
const Stream& SmallStream() {
  static const Stream s =
      MakeStream(bench::Pairs(Distribution::kSmall, Operation::kAdd, kPairs));
  return s;
}
const Stream& MediumStream() {
  static const Stream s =
      MakeStream(bench::Pairs(Distribution::kMedium, Operation::kAdd, kPairs));
  return s;
}
bool GeneralAdd(FractionData& r, const FractionData& x, const FractionData& y) {
  return CombineSteps(r, x, y, false);
}
void BM_AddPath_SmallPathOnSmall(benchmark::State& state) {
  Ours<FractionAdd>(state, SmallStream());
}
BENCHMARK(BM_AddPath_SmallPathOnSmall);
void BM_AddPath_GeneralOnSmall(benchmark::State& state) {
  Ours<GeneralAdd>(state, SmallStream());
}
BENCHMARK(BM_AddPath_GeneralOnSmall);
void BM_AddPath_GeneralOnMedium(benchmark::State& state) {
  Ours<GeneralAdd>(state, MediumStream());
}
BENCHMARK(BM_AddPath_GeneralOnMedium);

// ---- Through the host -------------------------------------------------------
// A call of the handler as the host makes it, on the medium pairs. Each
// Fraction result is a new instance of the stand-in host, which keeps every
// object it makes: the iterations are capped to bound its memory.

constexpr benchmark::IterationCount kHostIterations = 1 << 20;

struct LoadedHost {
  standin::Host host;
  std::vector<standin::Object> x, y;

  LoadedHost() {
    host.Load(standin::PluginBesideProgram("Quillon"));
    const Stream& s = MediumStream();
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
