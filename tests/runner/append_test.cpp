// A String variable appended to with s = s & t, s = s + t or s &= t grows
// its own bytes in place when nothing else holds them, so building a text
// a byte at a time makes a handful of buffers, not one a byte; and what
// a run makes and drops, raised exceptions included, ends with it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "checker.h"
#include "interpreter.h"
#include "parser.h"
#include "values.h"

namespace {

struct Ran {
  std::string out;
  size_t buffers;      // String buffers the run made
  size_t liveObjects;  // host objects alive after it
};

Ran RunProgram(const std::string& text) {
  standin::Host host;
  runner::AddRunnerClasses(host);
  const runner::Catalog catalog = runner::CatalogOf(host);
  runner::Program program = runner::Parse(text);
  runner::Check(program, catalog);
  std::ostringstream out;
  (void)runner::Str::Byte(0);  // the one-byte Strings, made once at first use
  const size_t before = runner::Str::BuffersMade();
  const runner::Outcome outcome = runner::Run(program, host, out);
  EXPECT_FALSE(outcome.unhandled);
  EXPECT_EQ(outcome.error, "");
  return {out.str(), runner::Str::BuffersMade() - before, host.liveObjects()};
}

// 100000 one-byte appends in each form: in place, the buffer grows by
// doubling (about 17 times); a copy per append would make 100000.
TEST(InPlaceAppend, BuildingATextMakesFewBuffers) {
  for (const char* append : {"s = s & \"x\"", "s = s + \"x\"", "s &= \"x\"",
                             "s += \"x\"", "s = s & i Mod 10"}) {
    const Ran r = RunProgram(std::string("Dim s As String\n") +
                             "For i As Integer = 1 To 100000\n  " + append +
                             "\nNext\nPrint Len(s)\n");
    EXPECT_EQ(r.out, "100000\n") << append;
    EXPECT_LT(r.buffers, 100u) << append;
  }
}

// Another variable's bytes are never appended to: s = t & x copies t,
// also when t's bytes are held by t alone (built in place, so never
// shared), and each pass makes its own buffer.
TEST(InPlaceAppend, AnotherVariablesBytesAreCopied) {
  const Ran r = RunProgram(
      "Dim t As String = \"a\"\n"
      "t = t & \"b\"\n"
      "Dim s As String = \"q\"\n"
      "For i As Integer = 1 To 1000\n"
      "  s = t & \"c\"\n"
      "Next\n"
      "Print s & \" \" & t\n");
  EXPECT_EQ(r.out, "abc ab\n");
  EXPECT_GE(r.buffers, 1000u);
}

// Exceptions raised and caught in a loop, and objects made and dropped,
// end as they go: none is left once the run is over.
TEST(Objects, WhatARunDropsEnds) {
  const Ran r = RunProgram(
      "For i As Integer = 1 To 1000\n"
      "  Try\n"
      "    Raise New NilObjectException\n"
      "  Catch e As NilObjectException\n"
      "  End Try\n"
      "  Dim kept As New InvalidArgumentException\n"
      "Next\n"
      "Print \"done\"\n");
  EXPECT_EQ(r.out, "done\n");
  EXPECT_EQ(r.liveObjects, 0u);
}

}  // namespace
