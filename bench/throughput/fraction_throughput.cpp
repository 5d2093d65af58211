// Fraction operations beside boost::rational<int32_t> and the parse beside
// its like-for-like reference (bench/common/), timed with the standard
// clock only, so that it runs on every build: natively and as the Win32
// build under Wine, each against the reference compiled into the same
// binary. Then the same operations on a stream where a quarter of the sums
// overflow (ours alone: the reference would overflow), and the handlers as
// a host calls them, through a host that allocates cheaply, beside the core
// operation they wrap.
//
// Every case is timed over the same number of operations; the repetitions
// are interleaved (each round runs every case once, starting one case
// later than the round before), and each figure is the median of the
// rounds, with the fastest and slowest round beside it.
//
//   fraction_throughput [--rounds N]
#include <algorithm>
#include <boost/rational.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cheap_host.h"
#include "common/fraction_stream.h"
#include "common/parse_reference.h"
#include "fraction/plugin.h"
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
uint32_t gSink = 0;  // every result goes in, so that none is left out

void Keep(const FractionData& r) {
  gSink += static_cast<uint32_t>(r.num) ^ static_cast<uint32_t>(r.den);
}
void Keep(const Rational& r) {
  gSink += static_cast<uint32_t>(r.numerator()) ^
           static_cast<uint32_t>(r.denominator());
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void Ours() {
  FractionData r{};
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    gSink += Operation(r, gX[k], gY[k]) ? 1 : 0;
    Keep(r);
  }
}

template <bool (*Operation)(FractionData&, const FractionData&,
                            const FractionData&)>
void OursOverflowing() {
  FractionData r{};
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    gSink += Operation(r, gOverX[k], gOverY[k]) ? 1 : 0;
    Keep(r);
  }
}

template <class Operation>
void Reference(Operation operation) {
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    Keep(operation(gA[k], gB[k]));
  }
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
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    gSink += static_cast<uint32_t>(FractionCompare(gX[k], gY[k]));
  }
}
void CompareReference() {
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    const Rational& a = gA[k];
    const Rational& b = gB[k];
    gSink += static_cast<uint32_t>(a == b ? 0 : (a < b ? -1 : 1));
  }
}

void ParseOurs() {
  FractionData d{};
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    gSink += ParseFraction(d, gTexts[t].data()) ? 1 : 0;
    Keep(d);
    t = t + 1 == gTexts.size() ? 0 : t + 1;
  }
}
void ParseReference() {
  FractionData d{};
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    gSink += bench::ReferenceParse(d, gTexts[t]) ? 1 : 0;
    Keep(d);
    t = t + 1 == gTexts.size() ? 0 : t + 1;
  }
}

using AddHandler = HostObject (*)(HostObject, HostObject);
using TextHandler = void (*)(HostObject, HostString);
AddHandler gOpAdd = nullptr;
TextHandler gFromText = nullptr;

void AddThroughHost() {
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    HostObject r = gOpAdd(gHostX[k], gHostY[k]);
    Keep(*static_cast<const FractionData*>(cheap_host::Data(r)));
  }
}

void FromTextThroughHost() {
  HostObject self = cheap_host::New("Fraction");
  const auto* d = static_cast<const FractionData*>(cheap_host::Data(self));
  for (size_t i = 0, t = 0; i < kOperations; ++i) {
    gFromText(self, gHostTexts[t].handle());
    Keep(*d);
    t = t + 1 == gHostTexts.size() ? 0 : t + 1;
  }
}

// For scale: what the host's part of a new result costs.
void NewInstanceAlone() {
  for (size_t i = 0; i < kOperations; ++i) {
    HostObject r = cheap_host::New(FractionClassRecord.name);
    Keep(*static_cast<const FractionData*>(cheap_host::Data(r)));
  }
}

struct Case {
  const char* name;
  void (*run)();
  std::vector<double> ns;  // per operation, one a round
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Setup() {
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
  cheap_host::Load();
  gOpAdd = reinterpret_cast<AddHandler>(cheap_host::Method(
      "Fraction", "Operator_Add(y As Fraction) As Fraction"));
  gFromText = reinterpret_cast<TextHandler>(
      cheap_host::Method("Fraction", "Fraction(inputString As String)"));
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
}

int Main(int argc, char** argv) {
  int rounds = 11;
  if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) {
    rounds = static_cast<int>(
        std::clamp(std::strtol(argv[2], nullptr, 10), 1L, 1000L));
  } else if (argc != 1) {
    (void)std::fprintf(stderr, "usage: fraction_throughput [--rounds N]\n");
    return 2;
  }
  Setup();
  if (gOpAdd == nullptr || gFromText == nullptr) {
    (void)std::fprintf(stderr, "the plug-in registered no such handler\n");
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
      {"Operator_Add handler", AddThroughHost, {}},
      {"Fraction(inputString) handler", FromTextThroughHost, {}},
      {"new instance (host alone)", NewInstanceAlone, {}},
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
    std::printf("  %-30s %7.2f ns (%.2f to %.2f)", c.name, Median(c.ns),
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
  for (const char* op :
       {"add", "subtract", "multiply", "divide", "compare", "parse"}) {
    const Case& ours = find(op);
    const std::string_view name(op);
    const Case& ref =
        find(name == "parse" ? "parse/reference"
                             : (std::string(op) + "/boost").c_str());
    line(ours);
    std::printf("\n");
    line(ref);
    std::printf("   ratio %.2f\n", Median(ref.ns) / Median(ours.ns));
  }
  line(find("add, 1/4 overflowing"));
  std::printf("\n");
  line(find("multiply, 1/4 overflowing"));
  std::printf("\n");
  const Case& handler = find("Operator_Add handler");
  line(handler);
  std::printf("   %+.2f ns over add\n",
              Median(handler.ns) - Median(find("add").ns));
  const Case& fromText = find("Fraction(inputString) handler");
  line(fromText);
  std::printf("   %+.2f ns over parse\n",
              Median(fromText.ns) - Median(find("parse").ns));
  line(find("new instance (host alone)"));
  std::printf("\n");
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
