// The interpreter on a class of the test's own, registered with the stand-in
// host the way a plug-in registers: Integers widened into Double parameters
// arrive as doubles, results come back in their kind, a raise discards the
// result and becomes a catchable exception with its object, and nothing is
// called on Nil.
#include "interpreter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "checker.h"
#include "diagnostics.h"
#include "interrupt.h"
#include "parser.h"

namespace {

using standin::Host;
using standin::Object;
using standin::Word;

Word gProbeRecord[21];
Word gErrorRecord[18];
int gCalls = 0;  // handler calls made

double& Data(Object self) {
  auto* base = static_cast<unsigned char*>(self) + gProbeRecord[4];
  return *reinterpret_cast<double*>(base);
}

extern "C" {
void ProbeInit(Object self) { Data(self) = 0; }
void ProbeFrom(Object self, double x) {
  ++gCalls;
  Data(self) = x;
}
double ProbeScaled(Object self, double k) {
  ++gCalls;
  return Data(self) * k;
}
Object ProbeSubtractRight(Object self, double x) {
  ++gCalls;
  Object r = Host::ServiceNewInstance("Probe");
  Data(r) = x - Data(self);
  return r;
}
int32_t ProbeCompare(Object self, double x) {
  ++gCalls;
  return Data(self) < x ? -1 : Data(self) > x ? 1 : 0;
}
int32_t ProbeFail(Object /*self*/, int32_t code) {
  ++gCalls;
  Host::ServiceRaiseException(Host::ServiceNewInstance("ProbeError"));
  return code + 1000;  // must be discarded
}
// n, a colon and the bytes of text, read as a plug-in reads a host string
// (word 1 holds the bytes' address less one, word 3 the length).
void* ProbeLabel(Object self, int32_t n, void* text) {
  ++gCalls;
  (void)self;
  std::string out = std::to_string(n) + ":";
  const auto* record = static_cast<const uintptr_t*>(text);
  out.append(reinterpret_cast<const char*>(record[1] + 1), record[3]);
  return Host::ServiceBuildString(out.data(), static_cast<int32_t>(out.size()));
}
double ProbeValue(Object self) {
  ++gCalls;
  return Data(self);
}
// Asks for an interruption, as a signal that comes during the call would.
int32_t ProbeInterrupt(Object /*self*/) {
  ++gCalls;
  runner::RequestInterrupt(SIGINT);
  return 1;
}
}

template <class F>
Word W(F f) {
  return reinterpret_cast<Word>(reinterpret_cast<void*>(f));
}
Word T(const char* text) { return reinterpret_cast<Word>(text); }

Word gProbeMethods[][4] = {
    {W(&ProbeFrom), 0, T("Probe(x As Double)"), 4},
    {W(&ProbeScaled), 0, T("Scaled(k As Double) As Double"), 4},
    {W(&ProbeSubtractRight), 0,
     T("Operator_SubtractRight(x As Double) As Probe"), 4},
    {W(&ProbeCompare), 0, T("Operator_Compare(x As Double) As Integer"), 4},
    {W(&ProbeFail), 0, T("Fail(code As Integer) As Integer"), 4},
    {W(&ProbeLabel), 0, T("Label(n As Integer, s As String) As String"), 4},
    {W(&ProbeInterrupt), 0, T("Interrupt() As Integer"), 4},
};
Word gProbeProperties[1][10] = {
    {0, T("Value"), T("Double"), 6, W(&ProbeValue), 0, 0, 0, 0, 0}};

struct Ran {
  std::string out;
  runner::Outcome outcome;
  int calls;
};

Ran RunProgram(const std::string& text) {
  Host host;
  runner::AddRunnerClasses(host);
  std::memset(gProbeRecord, 0, sizeof(gProbeRecord));
  gProbeRecord[0] = 8;
  gProbeRecord[1] = T("Probe");
  gProbeRecord[3] = sizeof(double);
  gProbeRecord[5] = W(&ProbeInit);
  gProbeRecord[7] = reinterpret_cast<Word>(gProbeProperties);
  gProbeRecord[8] = 1;
  gProbeRecord[9] = reinterpret_cast<Word>(gProbeMethods);
  gProbeRecord[10] = std::size(gProbeMethods);
  Host::ServiceRegisterClass(gProbeRecord);
  std::memset(gErrorRecord, 0, sizeof(gErrorRecord));
  gErrorRecord[0] = 5;
  gErrorRecord[1] = T("ProbeError");
  Host::ServiceRegisterClass(gErrorRecord);

  const runner::Catalog catalog = runner::CatalogOf(host);
  runner::Program program = runner::Parse(text);
  runner::Check(program, catalog);
  std::ostringstream out;
  gCalls = 0;
  const runner::Outcome outcome = runner::Run(program, host, out);
  return {out.str(), outcome, gCalls};
}

TEST(Interpreter, IntegersWidenedIntoDoubleParametersArriveAsDoubles) {
  const Ran r = RunProgram(
      "Dim p As New Probe(3)\n"
      "Print p.Scaled(2)\n"
      "Print p.Scaled(0.5)\n"
      "Print (10 - p).Value\n"
      "Print 4 > p\n"
      "Print 2 > p\n"
      "Print p = 3\n"
      "Print p.Label(-7, \"x\"\"y\")\n");
  EXPECT_EQ(r.out, "6\n1.5\n7\nTrue\nFalse\nTrue\n-7:x\"y\n");
  EXPECT_FALSE(r.outcome.unhandled);
}

TEST(Interpreter, ARaiseDiscardsTheResultAndBindsTheObject) {
  const Ran r = RunProgram(
      "Dim n As Integer = 5\n"
      "Try\n"
      "  n = New Probe(1).Fail(1)\n"
      "  Print \"not reached\"\n"
      "Catch e As ProbeError\n"
      "  Print e = Nil\n"
      "End Try\n"
      "Print n\n"
      "Print New Probe(2).Fail(3)\n"
      "Print \"not reached\"\n");
  EXPECT_EQ(r.out, "False\n5\n");
  EXPECT_TRUE(r.outcome.unhandled);
  EXPECT_EQ(r.outcome.exception, "ProbeError");
  EXPECT_EQ(r.outcome.line, 9);
}

TEST(Interpreter, NothingIsCalledOnNil) {
  struct Case {
    const char* use;
  };
  const Case cases[] = {{"Print q.Scaled(1)"},
                        {"Print q.Value"},
                        {"Print (1 - q).Value"},
                        {"Print 1 < q"},
                        {"Print q > 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use);
    const Ran r = RunProgram("Dim q As Probe\nTry\n" + std::string(c.use) +
                             "\nCatch e As NilObjectException\nPrint "
                             "\"nil\"\nEnd Try\n");
    EXPECT_EQ(r.out, "nil\n");
    EXPECT_EQ(r.calls, 0);
  }
}

runner::Catalog CatalogWithRunnerClasses(Host& host) {
  runner::AddRunnerClasses(host);
  return runner::CatalogOf(host);
}

// Pieces of a program run as the prompt runs them: each checked against the
// names of those before it and run on one Runtime.
struct Pieces {
  Host host;
  runner::Catalog catalog = CatalogWithRunnerClasses(host);
  std::ostringstream out;
  runner::Program session;
  runner::CheckState state;
  runner::Runtime runtime{host, runner::PlainOutput(out)};
  std::vector<runner::Program> kept;

  runner::Outcome Run(const std::string& text) {
    runner::Program p = runner::Parse(text);
    const size_t first = session.procedures.size();
    for (auto& procedure : p.procedures) {
      session.procedures.push_back(std::move(procedure));
    }
    runner::CheckPiece(session, first, p.statements, catalog, state);
    runner::Outcome outcome = runtime.Run(session, p.statements);
    kept.push_back(std::move(p));
    return outcome;
  }
};

// The prompt's pieces: values and procedures stay; a piece refused by the
// check leaves nothing behind.
TEST(Interpreter, PiecesKeepValuesAndProceduresAndARefusedPieceLeavesNothing) {
  Pieces pieces;
  pieces.Run(
      "Dim x As Integer = 20\nFunction Twice(n As Integer) As Integer\n"
      "  Return 2 * n\nEnd Function\n");
  EXPECT_THROW(pieces.Run("Dim y As Integer = 1\nPrint zz\n"),
               runner::CheckError);
  pieces.Run("Dim y As Integer = Twice(x) + 2\nPrint y\n");
  EXPECT_EQ(pieces.out.str(), "42\n");
  const runner::Outcome raised = pieces.Run("Print 1 \\ (y - 42)\n");
  EXPECT_TRUE(raised.unhandled);
  EXPECT_EQ(raised.exception, "DivideByZeroException");
  pieces.Run("x = x + 1\nPrint x & \" \" & y\n");
  EXPECT_EQ(pieces.out.str(), "42\n21 42\n");
  EXPECT_EQ(pieces.session.slots.size(), 2u);
}

// The prompt's pieces take the built-ins, and the random sequence that a
// piece's Randomize starts goes on into the next pieces.
TEST(Interpreter, PiecesShareTheRandomSequenceAndTakeTheBuiltIns) {
  Pieces pieces;
  pieces.Run("Randomize 5\n");
  pieces.Run("Dim a As Double = Rnd\nDim b As Double = Rnd\n");
  pieces.Run("Randomize(5)\n");
  pieces.Run("Print Rnd = a\nPrint Rnd = b\n");
  pieces.Run(
      "Print Sqrt(16) & \" \" & Hex(-1) & \" \" & Format(2.5, \"0.00\")\n");
  EXPECT_THROW(pieces.Run("Print Format(1, \"0;0\")\n"), runner::CheckError);
  pieces.Run("Print Ticks >= 0 And Microseconds >= 0\n");
  EXPECT_EQ(pieces.out.str(), "True\nTrue\n4 FFFFFFFF 2.50\nTrue\n");
}

// An interruption requested while a program runs (as a signal handler
// requests it) ends the run at the next statement or loop pass with the
// run error "interrupted", which no Catch takes; the request stays for the
// caller to clear.
TEST(Interpreter, AnInterruptionStopsTheRunWhereverItIs) {
  struct Case {
    const char* program;
    int line;
  };
  const Case cases[] = {
      {"Do\nLoop\n", 1},
      {"Dim x As Integer\nTry\n  While True\n    x = x + 1\n  Wend\n"
       "Catch e\nEnd Try\n",
       4},
      {"Function Down(n As Integer) As Integer\n"
       "  If n = 0 Then Return 0\n  Return Down(n - 1)\nEnd Function\n"
       "Dim n As Integer\nDo\n  n = Down(100)\nLoop\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::thread stop([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      runner::RequestInterrupt(SIGINT);
    });
    const Ran r = RunProgram(c.program);
    stop.join();
    EXPECT_EQ(runner::PendingInterrupt(), SIGINT);
    runner::ClearInterrupt();
    EXPECT_FALSE(r.outcome.unhandled);
    EXPECT_EQ(r.outcome.error, "interrupted");
    if (c.line > 0) {
      EXPECT_EQ(r.outcome.line, c.line);
    } else {
      EXPECT_TRUE(r.outcome.line == 2 || r.outcome.line == 3 ||
                  r.outcome.line == 7)
          << r.outcome.line;
    }
  }
}

// A request that comes during a statement (here its handler asks): a
// built-in at work on a String stops at once, on the statement's line (in
// its procedure); otherwise the run stops before the next statement, or
// at the end when it was the last. Nothing after it runs.
TEST(Interpreter, AnInterruptionDuringAStatementStopsTheRun) {
  struct Case {
    const char* statement;  // line 2, after "Dim p As New Probe(1)"
    int line;
  };
  const Case cases[] = {
      {"Dim n As Integer = p.Interrupt()", 2},
      {"Dim n As Integer = p.Interrupt()\nPrint n", 3},
      {"Dim t As String = ReplaceAll(\"ab\" & p.Interrupt(), \"a\", \"b\")\n"
       "Print t",
       2},
      {"Dim t As String = Replace(\"ab\" & p.Interrupt(), \"a\", \"b\")\n"
       "Print t",
       2},
      {"Dim n As Integer = InStr(\"ab\" & p.Interrupt(), \"b\")\nPrint n", 2},
      {"Dim n As Integer = CountFields(\"ab\" & p.Interrupt(), \"b\")\n"
       "Print n",
       2},
      {"Dim t As String = NthField(\"ab\" & p.Interrupt(), \"b\", 2)\n"
       "Print t",
       2},
      {"Dim n As Integer = StrComp(\"ab\" & p.Interrupt(), \"ab\", 0)\n"
       "Print n",
       2},
      {"Dim t As String = Uppercase(\"ab\" & p.Interrupt())\nPrint t", 2},
      {"Dim t As String = Lowercase(\"ab\" & p.Interrupt())\nPrint t", 2},
      {"Dim t As String = EncodeHex(\"ab\" & p.Interrupt())\nPrint t", 2},
      {"Dim b As Boolean = (\"ab\" & p.Interrupt()) = \"ab1\"\nPrint b", 2},
      {"S(p)\nSub S(q As Probe)\n"
       "  Dim t As String = ReplaceAll(\"ab\" & q.Interrupt(), \"a\", \"b\")\n"
       "  Print t\nEnd Sub",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const Ran r =
        RunProgram(std::string("Dim p As New Probe(1)\n") + c.statement + "\n");
    EXPECT_EQ(runner::PendingInterrupt(), SIGINT);
    runner::ClearInterrupt();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.outcome.unhandled);
    EXPECT_EQ(r.outcome.error, "interrupted");
    EXPECT_EQ(r.outcome.line, c.line);
  }
}

}  // namespace
