// Handlers called through the pointer cast their declaration's kinds give:
// every argument arrives in its place with its own C type, and the result
// comes back.
#include "handler_call.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runner::CallHandler;
using runner::CType;
using runner::Handler;
using runner::Raw;

std::string gSeen;  // what the last handler was given, as text

void Note(const std::string& s) { gSeen = s; }

extern "C" {
void None0() { Note("()"); }
int32_t Int1(int32_t a) {
  Note("(" + std::to_string(a) + ")");
  return a + 1;
}
double Dbl2(int32_t a, double b) {
  Note("(" + std::to_string(a) + "," + std::to_string(b) + ")");
  return b * 2;
}
void* Hdl3(void* self, double a, int32_t b) {
  Note("(" + std::string(static_cast<const char*>(self)) + "," +
       std::to_string(a) + "," + std::to_string(b) + ")");
  return self;
}
int32_t Mixed3(double a, void* b, double c) {
  Note("(" + std::to_string(a) + "," + std::string(static_cast<char*>(b)) +
       "," + std::to_string(c) + ")");
  return 7;
}
void IntDblInt(int32_t a, double b, int32_t c) {
  Note("(" + std::to_string(a) + "," + std::to_string(b) + "," +
       std::to_string(c) + ")");
}
}

Handler H(auto f) { return reinterpret_cast<Handler>(f); }

Raw I(int32_t v) {
  Raw r;
  r.integer = v;
  return r;
}
Raw D(double v) {
  Raw r;
  r.real = v;
  return r;
}
Raw P(const char* v) {
  Raw r;
  r.handle = const_cast<char*>(v);
  return r;
}

TEST(HandlerCall, EachSignatureGetsItsArgumentsInPlace) {
  static const char kSelf[] = "self";
  static const char kText[] = "text";
  struct Case {
    Handler f;
    CType result;
    std::vector<CType> types;
    std::vector<Raw> args;
    const char* seen;
  };
  const Case cases[] = {
      {H(&None0), CType::None, {}, {}, "()"},
      {H(&Int1), CType::Integer, {CType::Integer}, {I(-5)}, "(-5)"},
      {H(&Dbl2),
       CType::Double,
       {CType::Integer, CType::Double},
       {I(3), D(0.25)},
       "(3,0.250000)"},
      {H(&Hdl3),
       CType::Handle,
       {CType::Handle, CType::Double, CType::Integer},
       {P(kSelf), D(-1.5), I(2147483647)},
       "(self,-1.500000,2147483647)"},
      {H(&Mixed3),
       CType::Integer,
       {CType::Double, CType::Handle, CType::Double},
       {D(1e3), P(kText), D(2.5)},
       "(1000.000000,text,2.500000)"},
      {H(&IntDblInt),
       CType::None,
       {CType::Integer, CType::Double, CType::Integer},
       {I(-2147483647 - 1), D(0.5), I(9)},
       "(-2147483648,0.500000,9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen);
    gSeen.clear();
    CallHandler(c.f, c.result, c.types, c.args);
    EXPECT_EQ(gSeen, c.seen);
  }
}

TEST(HandlerCall, ResultsComeBackInTheirKind) {
  static const char kSelf[] = "self";
  EXPECT_EQ(
      CallHandler(H(&Int1), CType::Integer, {CType::Integer}, {I(41)}).integer,
      42);
  EXPECT_EQ(CallHandler(H(&Dbl2), CType::Double,
                        {CType::Integer, CType::Double}, {I(0), D(1.25)})
                .real,
            2.5);
  EXPECT_EQ(CallHandler(H(&Hdl3), CType::Handle,
                        {CType::Handle, CType::Double, CType::Integer},
                        {P(kSelf), D(0), I(0)})
                .handle,
            kSelf);
}

TEST(HandlerCall, RefusesWhatItCannotCall) {
  EXPECT_THROW(CallHandler(nullptr, CType::None, {}, {}), std::logic_error);
  EXPECT_THROW(CallHandler(H(&Int1), CType::Integer, {CType::Integer}, {}),
               std::logic_error);
  EXPECT_THROW(CallHandler(H(&None0), CType::None,
                           {CType::Integer, CType::Integer, CType::Integer,
                            CType::Integer},
                           {I(1), I(2), I(3), I(4)}),
               std::logic_error);
}

}  // namespace
