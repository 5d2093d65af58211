// The runner's interpreter alone: programs parsed and checked once, then
// run on the stand-in host with the native Quillon loaded, their output
// dropped. Items are the statements a run executes, so items_per_second is
// statements a second. The Fraction loop sits beside the cost of the same
// Operator_Add handler called directly, with no interpreter around it:
// the difference is the interpreter's share of each addition.
//
// Programs are timed beside CPython 3 running the same loop inside a
// function (python3 is started by the benchmark and times its own call, so
// its start-up is not counted): a 1 MiB String built by 1-byte joins, a
// Mid(s, i, 1) scan of it, a 64 KiB String peeled by Left and Right, a
// recursive Fibonacci(27), a sieve to 10^6 on a Boolean array, an
// insertion sort of 5000 Integers, 200000 raises caught (of the program's
// own, and of the Fraction plug-in's), a Dictionary count of 1,000,000
// words, a 1 MiB String split and joined, and the Fraction additions
// beside CPython's fractions. Last, how soon an interrupt stops a long
// ReplaceAll.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "checker.h"
#include "interpreter.h"
#include "interrupt.h"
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

// Runs text checked once, timing whole runs; items a run.
void RunProgram(benchmark::State& state, const std::string& text,
                int64_t items) {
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
  state.SetItemsProcessed(state.iterations() * items);
}

// A loop of kPasses passes; items are statements: each pass's body's and
// the For's own step and test.
void RunLoop(benchmark::State& state, const std::string& text,
             int statementsPerPass) {
  RunProgram(state, text, int64_t{kPasses} * (statementsPerPass + 1));
}

// Times python3 running code, whose last line prints the seconds a call
// took; each iteration is one python3 run.
void RunPython(benchmark::State& state, const std::string& code,
               int64_t items) {
  const std::string command = "python3 -c '" + code + "'";
  for (auto _ : state) {
    // A fixed command of this file's own, no input of anyone's in it.
    FILE* pipe = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
    std::array<char, 64> line{};
    const bool read =
        pipe != nullptr && std::fgets(line.data(), line.size(), pipe);
    const bool ended = pipe != nullptr && pclose(pipe) == 0;
    char* end = nullptr;
    const double seconds = read ? std::strtod(line.data(), &end) : -1;
    if (!read || !ended || end == line.data() || !(seconds >= 0)) {
      state.SkipWithError("python3 did not run");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * items);
}

constexpr int kMiB = 1 << 20;

// Python's loop: f() timed once, in a function as the runner's is.
std::string Timed(const std::string& function) {
  return "import time, sys\n" + function +
         "t = time.perf_counter()\nf()\n"
         "print(time.perf_counter() - t)\n";
}

// The words the Dictionary count reads, in its program and in CPython's.
constexpr int64_t kWords = 1000000;

// A program timed beside CPython doing the same work: NAME runs the program
// (checked once), NAMEPython CPython running python's function f (Timed);
// items a run, the same for both.
struct Beside {
  std::string name;
  std::string program;
  std::string python;
  int64_t items;
};

std::vector<Beside> Besides() {
  return {
      // A 1 MiB String built by 1-byte joins.
      {"BM_StringBuild1MiB",
       "Sub Build()\n  Dim s As String\n  For i As Integer = 1 To " +
           std::to_string(kMiB) +
           "\n    s = s & \"x\"\n  Next\nEnd Sub\nBuild()\n",
       "def f():\n  s = \"\"\n  for i in range(" + std::to_string(kMiB) +
           "):\n    s = s + \"x\"\n",
       kMiB},
      // Mid(s, i, 1) of each byte of a 1 MiB String (made by doubling, a small
      // part of the time).
      {"BM_MidScan1MiB",
       "Sub Scan()\n  Dim s As String = \"x\"\n"
       "  For i As Integer = 1 To 20\n    s = s & s\n  Next\n"
       "  Dim c As String\n"
       "  For i As Integer = 1 To Len(s)\n    c = Mid(s, i, 1)\n"
       "  Next\nEnd Sub\nScan()\n",
       "def f():\n  s = \"x\"\n  for i in range(20):\n"
       "    s = s + s\n  for i in range(len(s)):\n"
       "    c = s[i:i + 1]\n",
       kMiB},
      // A 64 KiB String peeled a byte at a time by Left and Right: each pass
      // reads the first byte and keeps all but it, as CPython's slices do.
      {"BM_LeftRightPeel64KiB",
       "Sub Peel()\n  Dim t As String = \"x\"\n"
       "  For i As Integer = 1 To 16\n    t = t & t\n  Next\n"
       "  Dim n As Integer\n  While Len(t) > 0\n"
       "    If Left(t, 1) = \"x\" Then n = n + 1\n"
       "    t = Right(t, Len(t) - 1)\n  Wend\nEnd Sub\nPeel()\n",
       "def f():\n  t = \"x\"\n  for i in range(16):\n"
       "    t = t + t\n  n = 0\n  while len(t) > 0:\n"
       "    if t[:1] == \"x\":\n      n = n + 1\n"
       "    t = t[len(t) - (len(t) - 1):]\n",
       65536},
      // A 1 MiB String of 131072 eight-byte fields (made by doubling, a small
      // part of the time) split at its commas and joined again with semicolons;
      // items are fields.
      {"BM_SplitJoin1MiB",
       "Sub SplitJoin()\n  Dim s As String = \"abcdefg,\"\n"
       "  For i As Integer = 1 To 17\n    s = s & s\n  Next\n"
       "  Dim parts() As String = Split(s, \",\")\n"
       "  Dim t As String = Join(parts, \";\")\n"
       "  If Len(t) <> Len(s) Then Print \"wrong\"\nEnd Sub\n"
       "SplitJoin()\n",
       "def f():\n  s = \"abcdefg,\"\n  for i in range(17):\n"
       "    s = s + s\n  parts = s.split(\",\")\n"
       "  t = \";\".join(parts)\n"
       "  if len(t) != len(s):\n    print(\"wrong\")\n",
       131072},
      // Recursive Fibonacci(27): 317811 calls.
      {"BM_Fibonacci27",
       "Function Fib(n As Integer) As Integer\n"
       "  If n < 2 Then Return n\n"
       "  Return Fib(n - 1) + Fib(n - 2)\nEnd Function\n"
       "Print Fib(27)\n",
       "def fib(n):\n  if n < 2:\n    return n\n"
       "  return fib(n - 1) + fib(n - 2)\n"
       "def f():\n  fib(27)\n",
       317811},
      // A sieve of Eratosthenes to 10^6 on a Boolean array: 78498 primes.
      {"BM_Sieve1e6",
       "Sub Sieve()\n  Dim n As Integer = 1000000\n"
       "  Dim composite(n) As Boolean\n  Dim count As Integer = 0\n"
       "  For i As Integer = 2 To n\n    If Not composite(i) Then\n"
       "      count = count + 1\n"
       "      For j As Integer = i * 2 To n Step i\n"
       "        composite(j) = True\n      Next\n    End If\n"
       "  Next\nEnd Sub\nSieve()\n",
       "def f():\n  n = 1000000\n  composite = [False] * (n + 1)\n"
       "  count = 0\n  for i in range(2, n + 1):\n"
       "    if not composite[i]:\n      count = count + 1\n"
       "      for j in range(i * 2, n + 1, i):\n"
       "        composite[j] = True\n",
       1000000},
      // An insertion sort of 5000 Integers from a small congruential generator
      // (the same sequence in both), about 6.2 million inner passes.
      {"BM_InsertionSort5000",
       "Sub Sort()\n  Dim n As Integer = 5000\n"
       "  Dim a(n - 1) As Integer\n  Dim x As Integer = 1\n"
       "  For i As Integer = 0 To n - 1\n"
       "    x = (x * 75 + 74) Mod 65537\n    a(i) = x\n  Next\n"
       "  For i As Integer = 1 To n - 1\n"
       "    Dim key As Integer = a(i)\n    Dim j As Integer = i - 1\n"
       "    While j >= 0\n      If a(j) <= key Then Exit While\n"
       "      a(j + 1) = a(j)\n      j = j - 1\n    Wend\n"
       "    a(j + 1) = key\n  Next\nEnd Sub\nSort()\n",
       "def f():\n  n = 5000\n  a = [0] * n\n  x = 1\n"
       "  for i in range(n):\n    x = (x * 75 + 74) % 65537\n"
       "    a[i] = x\n  for i in range(1, n):\n"
       "    key = a[i]\n    j = i - 1\n    while j >= 0:\n"
       "      if a[j] <= key:\n        break\n"
       "      a[j + 1] = a[j]\n      j = j - 1\n"
       "    a[j + 1] = key\n",
       5000},
      // 200000 exceptions raised and caught, each in the pass that raises it.
      {"BM_RaiseCatch",
       "Sub R()\n  Dim n As Integer = 0\n"
       "  For i As Integer = 1 To 200000\n    Try\n"
       "      Raise New InvalidArgumentException\n"
       "    Catch e As InvalidArgumentException\n      n = n + 1\n"
       "    End Try\n  Next\nEnd Sub\nR()\n",
       "def f():\n  n = 0\n  for i in range(200000):\n"
       "    try:\n      raise ValueError()\n"
       "    except ValueError as e:\n      n = n + 1\n",
       200000},
      // A count of 1,000,000 words in a Dictionary, as a word count does it:
      // each word looked up, then its count read and stored again (or stored as
      // 1). The words are drawn from 5000 ("word0" to "word4999") by a
      // congruential generator, the same sequence in both (the runner's Integer
      // wraps where Python masks; both keep the low 31 bits).
      {"BM_DictionaryCount1M",
       "Sub Count()\n  Dim words(4999) As String\n"
       "  For i As Integer = 0 To 4999\n"
       "    words(i) = \"word\" & i\n  Next\n"
       "  Dim d As New Dictionary\n  Dim x As Integer = 1\n"
       "  For i As Integer = 1 To " +
           std::to_string(kWords) +
           "\n"
           "    x = (x * 1103515245 + 12345) And 2147483647\n"
           "    Dim w As String = words((x \\ 65536) Mod 5000)\n"
           "    If d.HasKey(w) Then\n"
           "      d.Value(w) = d.Value(w) + 1\n"
           "    Else\n      d.Value(w) = 1\n    End If\n"
           "  Next\nEnd Sub\nCount()\n",
       "def f():\n"
       "  words = [\"word\" + str(i) for i in range(5000)]\n"
       "  d = {}\n  x = 1\n"
       "  for i in range(" +
           std::to_string(kWords) +
           "):\n"
           "    x = (x * 1103515245 + 12345) & 2147483647\n"
           "    w = words[(x // 65536) % 5000]\n"
           "    if w in d:\n      d[w] = d[w] + 1\n"
           "    else:\n      d[w] = 1\n",
       kWords},
      // 200000 divisions by zero that the Fraction plug-in raises, each caught,
      // beside CPython's fractions raising ZeroDivisionError.
      {"BM_FractionRaiseCatch",
       "Sub R()\n  Dim f As New Fraction(1, 3)\n  Dim n As Integer\n"
       "  For i As Integer = 1 To 200000\n    Try\n"
       "      Dim z As Fraction = f / 0\n"
       "    Catch e As FractionDivideByZeroException\n"
       "      n = n + 1\n    End Try\n  Next\nEnd Sub\nR()\n",
       "from fractions import Fraction\n"
       "def f():\n  a = Fraction(1, 3)\n  n = 0\n"
       "  for i in range(200000):\n    try:\n      z = a / 0\n"
       "    except ZeroDivisionError as e:\n      n = n + 1\n",
       200000},
      // Harmonic numbers H(1) to H(22), each from the one before (H(22) =
      // 19093197/5173168; H(23)'s steps would overflow), 10000 times over: a
      // running total whose denominator passes 2^16 from H(13) on, as in
      // programs that sum series or probabilities.
      {"BM_FractionRunningSum",
       "Sub R()\n  Dim s As New Fraction(0, 1)\n"
       "  For i As Integer = 0 To 219999\n"
       "    Dim k As Integer = i Mod 22 + 1\n"
       "    If k = 1 Then\n      s = New Fraction(0, 1)\n    End If\n"
       "    s = s + New Fraction(1, k)\n  Next\n"
       "  If s.Den <> 5173168 Then Raise New InvalidArgumentException\n"
       "End Sub\nR()\n",
       "from fractions import Fraction\n"
       "def f():\n  s = Fraction(0, 1)\n"
       "  for i in range(220000):\n    k = i % 22 + 1\n"
       "    if k == 1:\n      s = Fraction(0, 1)\n"
       "    s = s + Fraction(1, k)\n"
       "  assert s.denominator == 5173168\n",
       220000},
      // The same on shorter fields: a 1 MiB String of words (a 32-byte line
      // doubled 15 times) split at its blanks into 229377 Strings of 0 to 5
      // bytes, and joined again with a blank between them, which must give the
      // String back.
      {"BM_SplitJoinWords1MiB",
       "Sub Both()\n  Dim s As String = \"one two three four five six ten \"\n"
       "  For i As Integer = 1 To 15\n    s = s & s\n  Next\n"
       "  Dim words() As String = Split(s, \" \")\n"
       "  Dim back As String = Join(words, \" \")\n"
       "  If back <> s Or words.Ubound <> 229376 Then Raise New "
       "InvalidArgumentException\nEnd Sub\nBoth()\n",
       "def f():\n  s = \"one two three four five six ten \"\n"
       "  for i in range(15):\n    s = s + s\n"
       "  words = s.split(\" \")\n  back = \" \".join(words)\n"
       "  assert back == s and len(words) == 229377\n",
       int64_t{1} << 20},
  };
}

// Each program and its CPython twin, registered in the table's order.
[[maybe_unused]] const bool kBesideRegistered = [] {
  for (const Beside& b : Besides()) {
    benchmark::RegisterBenchmark(b.name.c_str(), [b](benchmark::State& state) {
      RunProgram(state, b.program, b.items);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((b.name + "Python").c_str(),
                                 [b](benchmark::State& state) {
                                   RunPython(state, Timed(b.python), b.items);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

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
BENCHMARK(BM_FractionAdditions)->Unit(benchmark::kMillisecond);

// CPython's fractions doing the same additions (items as the runner's).
void BM_FractionAdditionsPython(benchmark::State& state) {
  RunPython(state,
            Timed("from fractions import Fraction\n"
                  "def f():\n  a = Fraction(1, 3)\n  g = Fraction(0, 1)\n"
                  "  for i in range(" +
                  std::to_string(kPasses) + "):\n    a = a + g\n"),
            int64_t{kPasses} * 2);
}
BENCHMARK(BM_FractionAdditionsPython)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

// How soon a run stops once an interrupt is requested while a ReplaceAll of
// 256 MiB works (the goal: well within 0.1 s). Another thread asks 50 ms
// after the program has said it is replacing; the time is from the request
// to the run's return, its Strings freed.
void BM_InterruptDuringReplaceAll256MiB(benchmark::State& state) {
  const Prepared p = Prepare(
      "Dim big As String = \"a\"\nFor i As Integer = 1 To 28\n"
      "  big = big & big\nNext\nPrint \"replacing\"\n"
      "Dim t As String = ReplaceAll(big, \"a\", \"b\")\n");
  for (auto _ : state) {
    std::atomic<bool> replacing{false};
    runner::OutputSink sink;
    sink.printed = [&replacing](std::string_view) { replacing = true; };
    std::chrono::steady_clock::time_point asked;
    std::thread requester([&replacing, &asked] {
      while (!replacing) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      asked = std::chrono::steady_clock::now();
      runner::RequestInterrupt(SIGINT);
    });
    const runner::Outcome outcome = runner::Run(p.program, TheHost(), sink);
    const auto stopped = std::chrono::steady_clock::now();
    requester.join();
    runner::ClearInterrupt();
    if (outcome.error != runner::kInterruptedError) {
      state.SkipWithError("the replace was not interrupted");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(stopped - asked).count());
  }
}
BENCHMARK(BM_InterruptDuringReplaceAll256MiB)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
