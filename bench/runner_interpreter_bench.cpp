// The runner's interpreter alone: programs parsed and checked once, then
// run on the stand-in host with the native Quillon loaded, their output
// dropped. Items are the statements a run executes, so items_per_second is
// statements a second. The Fraction loop sits beside the cost of the same
// Operator_Add handler called directly, with no interpreter around it:
// the difference is the interpreter's share of each addition.
#include <benchmark/benchmark.h>

#include <string>

#include "checker.h"
#include "interpreter.h"
#include "output.h"
#include "parser.h"
#include "standin_host.h"

namespace {

constexpr int kPasses = 100000;

// One host for the whole binary: the stand-in host allows one at a time.
standin::Host& TheHost() {
  static standin::Host* host = [] {
    auto* h = new standin::Host();
    h->Load(standin::PluginBesideProgram("Quillon"));
    runner::AddRunnerClasses(*h);
    return h;
  }();
  return *host;
}

struct Prepared {
  runner::Catalog catalog;
  runner::Program program;
};

Prepared Prepare(const std::string& text) {
  Prepared p{runner::CatalogOf(TheHost()), {}};
  p.program = runner::Parse(text);
  runner::Check(p.program, p.catalog);
  return p;
}

void RunLoop(benchmark::State& state, const std::string& text,
             int statementsPerPass) {
  const Prepared p = Prepare(text);
  runner::OutputSink sink;
  sink.printed = [](std::string_view) {};
  for (auto _ : state) {
    const runner::Outcome outcome = runner::Run(p.program, TheHost(), sink);
    state.PauseTiming();
    TheHost().ReleaseAll();  // the objects the run made
    state.ResumeTiming();
    if (outcome.unhandled || !outcome.error.empty()) {
      state.SkipWithError("the program did not run to its end");
      return;
    }
  }
  // Each pass: its body's statements and the For's own step and test.
  state.SetItemsProcessed(state.iterations() * int64_t{kPasses} *
                          (statementsPerPass + 1));
}

// Simple Integer statements: assignments of one or two operations.
void BM_IntegerStatements(benchmark::State& state) {
  RunLoop(state,
          "Dim a As Integer\nDim b As Integer\nDim c As Integer\n"
          "For i As Integer = 1 To " +
              std::to_string(kPasses) +
              "\n  a = a + i\n  b = b Xor a\n  c = c + 1\n  a = a - c\nNext\n",
          4);
}
BENCHMARK(BM_IntegerStatements);

// A Fraction addition a pass: f = f + g, through Operator_Add.
void BM_FractionAdditions(benchmark::State& state) {
  RunLoop(state,
          "Dim f As New Fraction(1, 3)\nDim g As New Fraction(0, 1)\n"
          "For i As Integer = 1 To " +
              std::to_string(kPasses) + "\n  f = f + g\nNext\n",
          1);
}
BENCHMARK(BM_FractionAdditions);

// The same handler called directly, as often.
void BM_FractionAdditionHandlerAlone(benchmark::State& state) {
  standin::Host& host = TheHost();
  constexpr const char* kPair = "Fraction(num As Integer, den As Integer)";
  using Add = standin::Object (*)(standin::Object, standin::Object);
  auto add = reinterpret_cast<Add>(host.MethodFunction(
      "Fraction", "Operator_Add(y As Fraction) As Fraction"));
  for (auto _ : state) {
    state.PauseTiming();
    host.ReleaseAll();
    standin::Object f = host.New("Fraction", kPair, int32_t{1}, int32_t{3});
    standin::Object g = host.New("Fraction", kPair, int32_t{0}, int32_t{1});
    state.ResumeTiming();
    for (int i = 0; i < kPasses; ++i) {
      f = add(f, g);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kPasses});
  host.ReleaseAll();
}
BENCHMARK(BM_FractionAdditionHandlerAlone);

}  // namespace
