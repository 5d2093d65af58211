// Handlers called through the pointer cast their declared types give:
// every argument arrives in its place with its own C type, and the result
// comes back.
#include "handler_call.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "types.h"

namespace {

using standin::CallHandler;
using standin::CKind;
using standin::Function;
using standin::Raw;

std::string gSeen;  // what the last handler was given, as text

// The arguments as "(a,b,c)". Written through a stream: string
// concatenation here draws a false -Wrestrict from MinGW's GCC at -O3.
void Note(std::initializer_list<std::string> arguments) {
  std::ostringstream out;
  out << '(';
  const char* separator = "";
  for (const std::string& a : arguments) {
    out << separator << a;
    separator = ",";
  }
  out << ')';
  gSeen = out.str();
}

extern "C" {
void None0() { Note({}); }
int32_t Int1(int32_t a) {
  Note({std::to_string(a)});
  return a + 1;
}
double Dbl2(int32_t a, double b) {
  Note({std::to_string(a), std::to_string(b)});
  return b * 2;
}
void* Hdl3(void* self, double a, int32_t b) {
  Note({static_cast<const char*>(self), std::to_string(a), std::to_string(b)});
  return self;
}
int32_t Mixed3(double a, void* b, double c) {
  Note({std::to_string(a), static_cast<const char*>(b), std::to_string(c)});
  return 7;
}
void IntDblInt(int32_t a, double b, int32_t c) {
  Note({std::to_string(a), std::to_string(b), std::to_string(c)});
}
}

Function H(auto f) { return reinterpret_cast<Function>(f); }

const CKind kVoid = CKind::None;
const CKind kInteger = CKind::Integer;
const CKind kDouble = CKind::Double;
const CKind kString = CKind::Handle;
const CKind kObject = CKind::Handle;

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
    Function f;
    CKind result;
    std::vector<CKind> types;
    std::vector<Raw> args;
    const char* seen;
  };
  const Case cases[] = {
      {H(&None0), kVoid, {}, {}, "()"},
      {H(&Int1), kInteger, {kInteger}, {I(-5)}, "(-5)"},
      {H(&Dbl2), kDouble, {kInteger, kDouble}, {I(3), D(0.25)}, "(3,0.250000)"},
      {H(&Hdl3),
       kObject,
       {kObject, kDouble, kInteger},
       {P(kSelf), D(-1.5), I(2147483647)},
       "(self,-1.500000,2147483647)"},
      {H(&Mixed3),
       kInteger,
       {kDouble, kString, kDouble},
       {D(1e3), P(kText), D(2.5)},
       "(1000.000000,text,2.500000)"},
      {H(&IntDblInt),
       kVoid,
       {kInteger, kDouble, kInteger},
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
  EXPECT_EQ(CallHandler(H(&Int1), kInteger, {kInteger}, {I(41)}).integer, 42);
  EXPECT_EQ(
      CallHandler(H(&Dbl2), kDouble, {kInteger, kDouble}, {I(0), D(1.25)}).real,
      2.5);
  EXPECT_EQ(CallHandler(H(&Hdl3), kObject, {kObject, kDouble, kInteger},
                        {P(kSelf), D(0), I(0)})
                .handle,
            kSelf);
}

TEST(HandlerCall, RefusesWhatItCannotCall) {
  EXPECT_THROW(CallHandler(nullptr, kVoid, {}, {}), std::logic_error);
  EXPECT_THROW(CallHandler(H(&Int1), kInteger, {kInteger}, {}),
               std::logic_error);
  EXPECT_THROW(
      CallHandler(H(&None0), kVoid, {kInteger, kInteger, kInteger, kInteger},
                  {I(1), I(2), I(3), I(4)}),
      std::logic_error);
  EXPECT_THROW(CallHandler(H(&Int1), kInteger, {CKind::None}, {I(1)}),
               std::logic_error);
}

TEST(HandlerCall, NoHandlerTakesABooleanNilOrAnArray) {
  using runner::Type;
  using runner::TypeKind;
  for (const Type& t : {Type::Of(TypeKind::Boolean), Type::Of(TypeKind::Nil),
                        Type::ArrayOf(Type::Of(TypeKind::Integer), 1)}) {
    EXPECT_THROW(runner::CKindOf(t), std::logic_error);
  }
}

}  // namespace
