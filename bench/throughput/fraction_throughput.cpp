// Fraction operations beside boost::rational<int32_t> and the parse beside
// its like-for-like reference (bench/common/), timed with the standard
// clock only, so that it runs on every build: natively and as the Win32
// build under Wine, each against the reference compiled into the same
// binary. Then the same operations on a stream where a quarter of the sums
// overflow (ours alone: the reference would overflow), and the handlers of
// the shipped plug-in (Quillon.dll, or the native Quillon.so, beside this
// program unless --quillon names another), loaded through a host that
// allocates cheaply, beside references that do the same work into the same
// host's objects and strings.
//
// The core figures call the core as the plug-in's handlers call it: the
// small path of a sum or difference inlined into the loop, the general steps
// and every other operation out of line (the cores are built alike for the
// plug-in and for this program). The references are compiled into this
// program; the handlers' references are called out of line, through a
// pointer, as the handlers are.
//
// Every case is timed over the same number of operations; the repetitions
// are interleaved (each round runs every case once, starting one case
// later than the round before), and each figure is the median of the
// rounds, with the fastest and slowest round beside it.
//
//   fraction_throughput [--rounds N] [--quillon PLUGIN]
#include <algorithm>
#include <boost/rational.hpp>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cheap_host.h"
#include "common/format_reference.h"
#include "common/fraction_stream.h"
#include "common/parse_reference.h"
#include "fraction/arithmetic.h"
#include "fraction/text.h"

namespace {

using namespace fraction;

using Rational = boost::rational<int32_t>;

constexpr size_t kPairs = 4096;
constexpr size_t kOperations = size_t{1} << 20;  // per case and round

std::vector<FractionData> gX, gY, gOverX, gOverY;
std::vector<Rational> gA, gB;
std::vector<std::string_view> gTexts;
std::vector<cheap_host::Text> gHostTexts;
std::vector<HostObject> gHostX, gHostY;
// Every result goes into a checksum, so that none is left out: a local sum
// in each timed loop, added to gSink at its end, so that no loop carries a
// store and a load of a global from one operation to the next (a loop
// that calls out of line would, one that is inlined whole would not).
uint32_t gSink = 0;

void Keep(uint32_t& sink, const FractionData& r) {
  sink += static_cast<uint32_t>(r.num) ^ static_cast<uint32_t>(r.den);
}
void Keep(uint32_t& sink, const Rational& r) {
  sink += static_cast<uint32_t>(r.numerator()) ^
          static_cast<uint32_t>(r.denominator());
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void Ours() {
  FractionData r{};
  uint32_t sink = 0;
  // Locals, which a call out of line cannot change, as the reference's loop
  // need not reload them either.
  const FractionData* const xs = gX.data();
  const FractionData* const ys = gY.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    sink += Operation(r, xs[k], ys[k]) ? 1 : 0;
    Keep(sink, r);
  }
  gSink += sink;
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void OursOverflowing() {
  FractionData r{};
  uint32_t sink = 0;
  const FractionData* const xs = gOverX.data();
  const FractionData* const ys = gOverY.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    sink += Operation(r, xs[k], ys[k]) ? 1 : 0;
    Keep(sink, r);
  }
  gSink += sink;
}

template <class Operation>
void Reference(Operation operation) {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    Keep(sink, operation(gA[k], gB[k]));
  }
  gSink += sink;
}

void AddReference() {
  Reference([](const Rational& a, const Rational& b) { return a + b; });
}
void SubtractReference() {
  Reference([](const Rational& a, const Rational& b) { return a - b; });
}
void MultiplyReference() {
  Reference([](const Rational& a, const Rational& b) { return a * b; });
}
void DivideReference() {
  Reference([](const Rational& a, const Rational& b) { return a / b; });
}

void CompareOurs() {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    sink += static_cast<uint32_t>(FractionCompare(gX[k], gY[k]));
  }
  gSink += sink;
}
void CompareReference() {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    const Rational& a = gA[k];
    const Rational& b = gB[k];
    sink += static_cast<uint32_t>(a == b ? 0 : (a < b ? -1 : 1));
  }
  gSink += sink;
}

void ParseOurs() {
  FractionData d{};
  uint32_t sink = 0;
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    sink += ParseFraction(d, gTexts[t].data()) ? 1 : 0;
    Keep(sink, d);
    t = t + 1 == gTexts.size() ? 0 : t + 1;
  }
  gSink += sink;
}
void ParseReference() {
  FractionData d{};
  uint32_t sink = 0;
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    sink += bench::ReferenceParse(d, gTexts[t]) ? 1 : 0;
    Keep(sink, d);
    t = t + 1 == gTexts.size() ? 0 : t + 1;
  }
  gSink += sink;
}

// The class name Fraction as the plug-in registered it.
const char* gFractionName = nullptr;

using BinaryHandler = HostObject (*)(HostObject, HostObject);
using TextHandler = void (*)(HostObject, HostString);
using StrHandler = HostString (*)(HostObject);
BinaryHandler gOpAdd = nullptr;
BinaryHandler gOpSubtract = nullptr;
TextHandler gFromText = nullptr;
StrHandler gStr = nullptr;
StrHandler gStr2 = nullptr;

const FractionData& DataOf(HostObject object) {
  return *static_cast<const FractionData*>(cheap_host::Data(object));
}

void Keep(uint32_t& sink, HostString s) {
  const uint32_t n = HostStringLength(s);
  sink += n + (n != 0 ? static_cast<uint8_t>(HostStringBytes(s)[n - 1]) : 0u);
}

template <BinaryHandler* Handler>
void BinaryThroughHost() {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    Keep(sink, DataOf((*Handler)(gHostX[k], gHostY[k])));
  }
  gSink += sink;
}

// The handlers' references, each the same work as its handler into the same
// host, out of line and called through a pointer as the handlers are.

// Str() and Str2(): the same text by the same rules
// (common/format_reference.h), in a new host string.
template <bool kMixed>
[[gnu::noinline]] HostString ReferenceText(HostObject self) {
  const FractionData& v = DataOf(self);
  char text[kTextAreaSize];
  char* p = bench::ReferenceFormat<kMixed>(text, v);
  const auto len = static_cast<int32_t>(p - text);
  HostString s = cheap_host::NewString(nullptr, len);
  std::memcpy(HostStringBytes(s), text, static_cast<size_t>(len));
  return s;
}

// Fraction(inputString): from_chars and std::gcd on the host string's bytes.
[[gnu::noinline]] void ReferenceFromText(HostObject self, HostString text) {
  auto* d = static_cast<FractionData*>(cheap_host::Data(self));
  const uint32_t n = HostStringLength(text);
  if (n == 0 ||
      !bench::ReferenceParse(*d, std::string_view(HostStringBytes(text), n))) {
    *d = {0, 1};
  }
}

StrHandler gStrReference = ReferenceText<true>;
StrHandler gStr2Reference = ReferenceText<false>;
TextHandler gFromTextReference = ReferenceFromText;

template <StrHandler* Handler>
void TextThroughHost() {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    Keep(sink, (*Handler)(gHostX[i & (kPairs - 1)]));
  }
  gSink += sink;
}

template <TextHandler* Handler>
void FromTextThroughHost() {
  HostObject self = cheap_host::New(gFractionName);
  const FractionData& d = DataOf(self);
  uint32_t sink = 0;
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    (*Handler)(self, gHostTexts[t].handle());
    Keep(sink, d);
    t = t + 1 == gHostTexts.size() ? 0 : t + 1;
  }
  gSink += sink;
}

// For scale: what the host's part of a new result costs, asked for as the
// plug-in asks for it (by the name it registered).
void NewInstanceAlone() {
  uint32_t sink = 0;
  for (size_t i = 0; i < kOperations; ++i) {
    Keep(sink, DataOf(cheap_host::New(gFractionName)));
  }
  gSink += sink;
}

struct Case {
  const char* name;
  void (*run)();
  std::vector<double> ns;  // per operation, one a round
};

bool Setup(const std::string& plugin) {
  for (const bench::OperandPair& p : bench::FittingStream(kPairs)) {
    gX.push_back(p.x);
    gY.push_back(p.y);
    gA.emplace_back(p.x.num, p.x.den);
    gB.emplace_back(p.y.num, p.y.den);
  }
  for (const bench::OperandPair& p : bench::OverflowingStream(kPairs)) {
    gOverX.push_back(p.x);
    gOverY.push_back(p.y);
  }
  for (const char* text : bench::kParseTexts) {
    gTexts.emplace_back(text);
    gHostTexts.emplace_back(text);
  }
  if (!cheap_host::Load(plugin)) {
    return false;
  }
  gFractionName = cheap_host::RegisteredName("Fraction");
  auto method = [](const char* declaration) {
    return cheap_host::Method("Fraction", declaration);
  };
  gOpAdd = reinterpret_cast<BinaryHandler>(
      method("Operator_Add(y As Fraction) As Fraction"));
  gOpSubtract = reinterpret_cast<BinaryHandler>(
      method("Operator_Subtract(y As Fraction) As Fraction"));
  gFromText =
      reinterpret_cast<TextHandler>(method("Fraction(inputString As String)"));
  gStr = reinterpret_cast<StrHandler>(method("Str() as String"));
  gStr2 = reinterpret_cast<StrHandler>(method("Str2() as String"));
  if (gOpAdd == nullptr || gOpSubtract == nullptr || gFromText == nullptr ||
      gStr == nullptr || gStr2 == nullptr) {
    (void)std::fprintf(stderr, "the plug-in registered no such handler\n");
    return false;
  }
  // Operands live outside the ring of new instances.
  static std::vector<unsigned char> operands(2 * kPairs * 16);
  for (size_t k = 0; k < kPairs; ++k) {
    for (size_t side = 0; side < 2; ++side) {
      auto* object =
          reinterpret_cast<HostObject>(&operands[(2 * k + side) * 16]);
      *static_cast<FractionData*>(cheap_host::Data(object)) =
          side == 0 ? gX[k] : gY[k];
      (side == 0 ? gHostX : gHostY).push_back(object);
    }
  }
  // The references give what the handlers give.
  for (size_t k = 0; k < kPairs; ++k) {
    for (const auto& [ours, reference] :
         {std::pair{gStr, gStrReference}, std::pair{gStr2, gStr2Reference}}) {
      HostString a = ours(gHostX[k]);
      HostString b = reference(gHostX[k]);
      if (std::string_view(HostStringBytes(a), HostStringLength(a)) !=
          std::string_view(HostStringBytes(b), HostStringLength(b))) {
        (void)std::fprintf(stderr, "a reference text differs\n");
        return false;
      }
    }
  }
  return true;
}

int Main(int argc, char** argv) {
  int rounds = 11;
  std::string plugin = cheap_host::BesideProgram(argv[0], "Quillon");
  if (!cheap_host::ReadCommandLine(argc, argv, "fraction_throughput",
                                   "--quillon", rounds, plugin)) {
    return 2;
  }
  if (!Setup(plugin)) {
    return 1;
  }
  std::vector<Case> cases = {
      {"add", Ours<FractionAdd>, {}},
      {"add/boost", AddReference, {}},
      {"subtract", Ours<FractionSubtract>, {}},
      {"subtract/boost", SubtractReference, {}},
      {"multiply", Ours<FractionMultiply>, {}},
      {"multiply/boost", MultiplyReference, {}},
      {"divide", Ours<FractionDivide>, {}},
      {"divide/boost", DivideReference, {}},
      {"compare", CompareOurs, {}},
      {"compare/boost", CompareReference, {}},
      {"parse", ParseOurs, {}},
      {"parse/reference", ParseReference, {}},
      {"add, 1/4 overflowing", OursOverflowing<FractionAdd>, {}},
      {"multiply, 1/4 overflowing", OursOverflowing<FractionMultiply>, {}},
      {"Operator_Add handler", BinaryThroughHost<&gOpAdd>, {}},
      {"Operator_Subtract handler", BinaryThroughHost<&gOpSubtract>, {}},
      {"new instance (host alone)", NewInstanceAlone, {}},
      {"Str handler", TextThroughHost<&gStr>, {}},
      {"Str/to_chars", TextThroughHost<&gStrReference>, {}},
      {"Str2 handler", TextThroughHost<&gStr2>, {}},
      {"Str2/to_chars", TextThroughHost<&gStr2Reference>, {}},
      {"Fraction(inputString) handler", FromTextThroughHost<&gFromText>, {}},
      {"Fraction(inputString)/reference",
       FromTextThroughHost<&gFromTextReference>,
       {}},
  };
  for (int round = 0; round < rounds; ++round) {
    for (size_t j = 0; j < cases.size(); ++j) {
      Case& c = cases[(j + static_cast<size_t>(round)) % cases.size()];
      const auto start = std::chrono::steady_clock::now();
      c.run();
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - start;
      c.ns.push_back(took.count() / kOperations);
    }
  }
  auto find = [&](const char* name) -> const Case& {
    for (const Case& c : cases) {
      if (std::strcmp(c.name, name) == 0) {
        return c;
      }
    }
    std::abort();
  };
  auto line = [](const Case& c) {
    std::printf("  %-30s %7.2f ns (%.2f to %.2f)", c.name,
                cheap_host::Median(c.ns),
                *std::min_element(c.ns.begin(), c.ns.end()),
                *std::max_element(c.ns.begin(), c.ns.end()));
  };
  std::printf(
      "median ns per operation of %d interleaved rounds of %zu "
      "(fastest to slowest round)\n",
      rounds, kOperations);
  std::printf(
      "stream: %zu pairs, none overflowing; the overflowing stream: "
      "every fourth sum overflows\n",
      kPairs);
  auto pair = [&](const char* ours, const char* reference) {
    const Case& a = find(ours);
    const Case& b = find(reference);
    line(a);
    std::printf("\n");
    line(b);
    std::printf("   ratio %.2f\n",
                cheap_host::Median(b.ns) / cheap_host::Median(a.ns));
  };
  std::printf("the core, called as the handlers call it:\n");
  pair("add", "add/boost");
  pair("subtract", "subtract/boost");
  pair("multiply", "multiply/boost");
  pair("divide", "divide/boost");
  pair("compare", "compare/boost");
  pair("parse", "parse/reference");
  line(find("add, 1/4 overflowing"));
  std::printf("\n");
  line(find("multiply, 1/4 overflowing"));
  std::printf("\n");
  std::printf("the handlers of %s, through the host:\n", plugin.c_str());
  const double fresh = cheap_host::Median(find("new instance (host alone)").ns);
  for (const char* op : {"add", "subtract"}) {
    const Case& handler =
        find(std::string(op) == "add" ? "Operator_Add handler"
                                      : "Operator_Subtract handler");
    line(handler);
    std::printf("   its own share %+.2f ns over %s and a new instance\n",
                cheap_host::Median(handler.ns) -
                    cheap_host::Median(find(op).ns) - fresh,
                op);
  }
  line(find("new instance (host alone)"));
  std::printf("\n");
  pair("Str handler", "Str/to_chars");
  pair("Str2 handler", "Str2/to_chars");
  pair("Fraction(inputString) handler", "Fraction(inputString)/reference");
  std::printf("(checksum %08x, exceptions raised %llu)\n", gSink,
              static_cast<unsigned long long>(cheap_host::Raised()));
  return 0;
}

}  // namespace

// The timing needs memory only at its start; a failure there ends it.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (...) {
    (void)std::fprintf(stderr, "out of memory\n");
    return 1;
  }
}
