// Fraction operations beside boost::rational<int32_t> and the parse beside
// its like-for-like reference (bench/common/), timed with the standard
// clock and the processor's time-stamp counter only, so that it runs on
// every build: natively and as the Win32 build under Wine, each against the
// reference compiled into the same binary.
//
// Every figure is of one distribution of operands (common/fraction_stream.h:
// small, medium, large, mix, running, overflow) and one operation (add,
// subtract, multiply, divide, compare); no figure stands for all.
//
//  1. The core, called as the plug-in's handlers call it (the small path of
//     a sum or difference inlined into the loop, the general steps and
//     every other operation out of line; the cores are built alike for the
//     plug-in and for this program), beside boost::rational on the same
//     pairs; on the overflowing pairs ours alone. boost::rational keeps its
//     values in lowest terms and takes them so, while a Fraction may hold
//     any pair (the pair constructor keeps what it is given), so that a sum
//     must find each operand's own divisor as well; the column "from pairs"
//     is boost::rational made from each operand's pair first, as the pair
//     constructor's values would have to be, which does that same work, for
//     sums and differences (products and quotients take their operands as
//     they stand, as boost::rational does).
//  2. The operator handlers of the shipped plug-in (Quillon.dll, or the
//     native Quillon.so, beside this program unless --quillon names
//     another), loaded through a host that allocates cheaply, beside a
//     handler that does the same work with boost::rational into the same
//     host's objects, and beside the plug-ins that --beside loads into the
//     same process (previous releases). Each plug-in is loaded from three
//     private copies, taken in turn round by round (and sample by sample
//     when cold): the same bytes can run markedly slower from one
//     placement in memory than from another, and a figure of one copy
//     would be that placement's.
//  3. Cold: a group of 1, 4 or 16 Operator_Add or Operator_Multiply calls
//     right after 64 KiB, 1 MiB or 8 MiB of other writes have evicted the
//     caches, timed with the time-stamp counter, the timer's own cost taken
//     off; each plug-in and the Boost handler in turn, in an order shuffled
//     for each sample. A figure is the mean of the middle half of the
//     samples (MiddleMean).
//  4. The text handlers beside references that do the same work.
//
// Every case is timed over the same number of operations; the repetitions
// are interleaved (each round runs every case once, starting one case
// later than the round before), and each figure is the median of the
// rounds, with the fastest and slowest round beside it.
//
//   fraction_throughput [--rounds N] [--quillon PLUGIN]
//                       [--beside LABEL=PLUGIN]... [--cold-samples N]
#include <x86intrin.h>

#include <algorithm>
#include <bit>
#include <boost/rational.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cheap_host.h"
#include "common/fraction_stream.h"
#include "fraction/arithmetic.h"
#include "fraction/text.h"
#include "tests/support/format_reference.h"
#include "tests/support/parse_reference.h"

namespace {

using namespace fraction;
using bench::Distribution;
using bench::Operation;

using Rational = boost::rational<int32_t>;
// The Boost handler keeps its value in the host object's 8 bytes, as ours
// keeps FractionData there.
static_assert(sizeof(Rational) == sizeof(FractionData) &&
              std::is_trivially_copyable_v<Rational>);

constexpr size_t kPairs = 4096;
constexpr size_t kOperations = size_t{1} << 18;  // per case and round

// Every result goes into a checksum, so that none is left out: a local sum
// in each timed loop, added to gSink at its end, so that no loop carries a
// store and a load of a global from one operation to the next.
uint32_t gSink = 0;

void Keep(uint32_t& sink, const FractionData& r) {
  sink += static_cast<uint32_t>(r.num) ^ static_cast<uint32_t>(r.den);
}
void Keep(uint32_t& sink, const Rational& r) {
  sink += static_cast<uint32_t>(r.numerator()) ^
          static_cast<uint32_t>(r.denominator());
}

// One distribution's pairs for one operation, in every form a case reads.
struct Stream {
  Distribution dist;
  Operation op;
  std::vector<FractionData> x, y;
  std::vector<Rational> a, b;
  std::vector<HostObject> hx, hy;  // host objects holding x and y
  std::vector<unsigned char> objects;
};

// ---- The core ---------------------------------------------------------------

template <bool (*Op)(FractionData&, const FractionData&, const FractionData&)>
void Ours(const Stream& s) {
  FractionData r{};
  uint32_t sink = 0;
  // Locals, which a call out of line cannot change, as the reference's loop
  // need not reload them either.
  const FractionData* const xs = s.x.data();
  const FractionData* const ys = s.y.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    sink += Op(r, xs[k], ys[k]) ? 1 : 0;
    Keep(sink, r);
  }
  gSink += sink;
}

void CompareOurs(const Stream& s) {
  uint32_t sink = 0;
  const FractionData* const xs = s.x.data();
  const FractionData* const ys = s.y.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    sink += static_cast<uint32_t>(FractionCompare(xs[k], ys[k]));
  }
  gSink += sink;
}

template <Operation kOp>
Rational BoostOperation(const Rational& a, const Rational& b) {
  if constexpr (kOp == Operation::kAdd) {
    return a + b;
  } else if constexpr (kOp == Operation::kSubtract) {
    return a - b;
  } else if constexpr (kOp == Operation::kMultiply) {
    return a * b;
  } else {
    return a / b;
  }
}

// The reference made from each operand's pair as it stands (the pairs are in
// lowest terms, so it finds each divisor to be 1, as ours must).
template <Operation kOp>
void FromPairs(const Stream& s) {
  uint32_t sink = 0;
  const FractionData* const xs = s.x.data();
  const FractionData* const ys = s.y.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    const Rational a(xs[k].num, xs[k].den);
    const Rational b(ys[k].num, ys[k].den);
    Keep(sink, BoostOperation<kOp>(a, b));
  }
  gSink += sink;
}

template <Operation kOp>
void Reference(const Stream& s) {
  uint32_t sink = 0;
  const Rational* const as = s.a.data();
  const Rational* const bs = s.b.data();
  for (size_t i = 0; i < kOperations; ++i) {
    const size_t k = i & (kPairs - 1);
    if constexpr (kOp == Operation::kCompare) {
      const Rational& a = as[k];
      const Rational& b = bs[k];
      sink += static_cast<uint32_t>(a == b ? 0 : (a < b ? -1 : 1));
    } else {
      Keep(sink, BoostOperation<kOp>(as[k], bs[k]));
    }
  }
  gSink += sink;
}

using StreamRun = void (*)(const Stream&);

StreamRun OursOf(Operation op) {
  switch (op) {
    case Operation::kAdd:
      return Ours<FractionAdd>;
    case Operation::kSubtract:
      return Ours<FractionSubtract>;
    case Operation::kMultiply:
      return Ours<FractionMultiply>;
    case Operation::kDivide:
      return Ours<FractionDivide>;
    case Operation::kCompare:
      return CompareOurs;
  }
  return nullptr;
}

// For sums and differences alone.
bool HasFromPairs(Operation op) {
  return op == Operation::kAdd || op == Operation::kSubtract;
}

StreamRun FromPairsOf(Operation op) {
  return op == Operation::kAdd ? FromPairs<Operation::kAdd>
                               : FromPairs<Operation::kSubtract>;
}

StreamRun ReferenceOf(Operation op) {
  switch (op) {
    case Operation::kAdd:
      return Reference<Operation::kAdd>;
    case Operation::kSubtract:
      return Reference<Operation::kSubtract>;
    case Operation::kMultiply:
      return Reference<Operation::kMultiply>;
    case Operation::kDivide:
      return Reference<Operation::kDivide>;
    case Operation::kCompare:
      return Reference<Operation::kCompare>;
  }
  return nullptr;
}

// ---- The handlers -----------------------------------------------------------

using BinaryHandler = HostObject (*)(HostObject, HostObject);
using CompareHandler = int32_t (*)(HostObject, HostObject);
using TextHandler = void (*)(HostObject, HostString);
using StrHandler = HostString (*)(HostObject);

const FractionData& DataOf(HostObject object) {
  return *static_cast<const FractionData*>(cheap_host::Data(object));
}

// Each plug-in is loaded from several private copies (cheap_host::LoadCopy),
// taken in turn, round by round and sample by sample: a copy's code runs
// from wherever its pages were placed, and one placement can be markedly
// slower than another for the same bytes.
constexpr size_t kCopies = 3;
size_t gCopy = 0;  // the copy that the current round or sample times

// One plug-in's operator handlers (or the Boost handlers', the same in each
// copy), by copy and operation.
struct Handlers {
  std::string label;
  const char* fractionName = nullptr;     // as the plug-in registered it
  BinaryHandler binary[kCopies][4] = {};  // add, subtract, multiply, divide
  CompareHandler compare[kCopies] = {};
  void SetAll(const BinaryHandler (&operations)[4], CompareHandler c) {
    for (size_t k = 0; k < kCopies; ++k) {
      std::copy(std::begin(operations), std::end(operations), binary[k]);
      compare[k] = c;
    }
  }
};

// The Boost handlers: the same work as ours into the same host, out of line
// and called through a pointer as ours are. Their class is the plug-in's
// Fraction (only its instance data is used).
const char* gBoostClass = nullptr;

// An operand as the reference takes it: the object's 8 bytes as they stand
// (in lowest terms already), or made from its pair, which finds its divisor.
template <bool kFromPairs>
Rational BoostOperand(HostObject object) {
  const FractionData& f = DataOf(object);
  if constexpr (kFromPairs) {
    return Rational(f.num, f.den);
  } else {
    return std::bit_cast<Rational>(f);
  }
}

template <Operation kOp, bool kFromPairs = false>
[[gnu::noinline]] HostObject BoostHandler(HostObject self, HostObject y) {
  const Rational a = BoostOperand<kFromPairs>(self);
  const Rational b = BoostOperand<kFromPairs>(y);
  HostObject result = cheap_host::New(gBoostClass);
  *static_cast<FractionData*>(cheap_host::Data(result)) =
      std::bit_cast<FractionData>(BoostOperation<kOp>(a, b));
  return result;
}

[[gnu::noinline]] int32_t BoostCompareHandler(HostObject self, HostObject x) {
  const auto a = std::bit_cast<Rational>(DataOf(self));
  const auto b = std::bit_cast<Rational>(DataOf(x));
  return a == b ? 0 : (a < b ? -1 : 1);
}

// A handler case: one plug-in's handler on one stream.
struct HandlerCase {
  const Handlers* handlers;
  const Stream* stream;
};

void RunHandler(const HandlerCase& c) {
  uint32_t sink = 0;
  const HostObject* const xs = c.stream->hx.data();
  const HostObject* const ys = c.stream->hy.data();
  const auto op = static_cast<size_t>(c.stream->op);
  if (c.stream->op == Operation::kCompare) {
    const CompareHandler handler = c.handlers->compare[gCopy];
    for (size_t i = 0; i < kOperations; ++i) {
      const size_t k = i & (kPairs - 1);
      sink += static_cast<uint32_t>(handler(xs[k], ys[k]));
    }
  } else {
    const BinaryHandler handler = c.handlers->binary[gCopy][op];
    for (size_t i = 0; i < kOperations; ++i) {
      const size_t k = i & (kPairs - 1);
      Keep(sink, DataOf(handler(xs[k], ys[k])));
    }
  }
  gSink += sink;
}

// ---- Text -------------------------------------------------------------------

std::vector<std::string_view> gTexts;
std::vector<cheap_host::Text> gHostTexts;
std::vector<HostObject> gTextObjects;  // the small stream's first operands

TextHandler gFromText = nullptr;
StrHandler gStr = nullptr;
StrHandler gStr2 = nullptr;
const char* gFractionName = nullptr;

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

void Keep(uint32_t& sink, HostString s) {
  const uint32_t n = HostStringLength(s);
  sink += n + (n != 0 ? static_cast<uint8_t>(HostStringBytes(s)[n - 1]) : 0u);
}

// Str() and Str2(): the same text by the same rules
// (tests/support/format_reference.h), in a new host string.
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
    Keep(sink, (*Handler)(gTextObjects[i & (kPairs - 1)]));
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

// ---- Cold -------------------------------------------------------------------

constexpr size_t kEvictions[] = {size_t{64} << 10, size_t{1} << 20,
                                 size_t{8} << 20};
constexpr size_t kGroups[] = {1, 4, 16};
std::vector<uint64_t> gEvictionArea((size_t{8} << 20) / sizeof(uint64_t));

// Writes one word of every cache line of the first bytes of the area: each
// line is brought in, and as many lines of whatever was cached go. Plain
// stores, one a line (a large memset may bypass the caches).
void Evict(size_t bytes, uint64_t stamp) {
  volatile uint64_t* const area = gEvictionArea.data();
  for (size_t i = 0; i < bytes / sizeof(uint64_t); i += 8) {
    area[i] = stamp + i;
  }
}

uint64_t Stamp() {
  _mm_lfence();
  const uint64_t t = __rdtsc();
  _mm_lfence();
  return t;
}

// Time-stamp counter ticks in a nanosecond, against the standard clock.
double TicksPerNanosecond() {
  const auto start = std::chrono::steady_clock::now();
  const uint64_t t0 = Stamp();
  while (std::chrono::steady_clock::now() - start <
         std::chrono::milliseconds(50)) {
  }
  const uint64_t t1 = Stamp();
  const std::chrono::duration<double, std::nano> took =
      std::chrono::steady_clock::now() - start;
  return static_cast<double>(t1 - t0) / took.count();
}

// Ticks of a group of calls of one handler after an eviction; none (the
// timer alone) when handler is null.
uint64_t ColdGroup(BinaryHandler handler, const Stream& s, size_t first,
                   size_t group, size_t evict, uint64_t stamp) {
  Evict(evict, stamp);
  uint32_t sink = 0;
  const uint64_t t0 = Stamp();
  if (handler != nullptr) {
    for (size_t i = 0; i < group; ++i) {
      const size_t k = (first + i) & (kPairs - 1);
      Keep(sink, DataOf(handler(s.hx[k], s.hy[k])));
    }
  }
  const uint64_t t1 = Stamp();
  gSink += sink;
  return t1 - t0;
}

// ---- Setup ------------------------------------------------------------------

std::unique_ptr<Stream> MakeStream(Distribution dist, Operation op) {
  auto s = std::make_unique<Stream>();
  s->dist = dist;
  s->op = op;
  // A host word, then the instance data, for each object (as the cheap
  // host lays out its own): outside the ring of new instances.
  constexpr size_t kObjectBytes = 16;
  s->objects.resize(2 * kPairs * kObjectBytes);
  size_t k = 0;
  for (const bench::OperandPair& p : bench::Pairs(dist, op, kPairs)) {
    s->x.push_back(p.x);
    s->y.push_back(p.y);
    s->a.push_back(std::bit_cast<Rational>(p.x));
    s->b.push_back(std::bit_cast<Rational>(p.y));
    for (size_t side = 0; side < 2; ++side) {
      auto* object = reinterpret_cast<HostObject>(
          &s->objects[(2 * k + side) * kObjectBytes]);
      *static_cast<FractionData*>(cheap_host::Data(object)) =
          side == 0 ? p.x : p.y;
      (side == 0 ? s->hx : s->hy).push_back(object);
    }
    ++k;
  }
  return s;
}

bool LoadHandlers(const std::string& label, const std::string& plugin,
                  Handlers& h) {
  h.label = label;
  const char* const declarations[] = {
      "Operator_Add(y As Fraction) As Fraction",
      "Operator_Subtract(y As Fraction) As Fraction",
      "Operator_Multiply(y As Fraction) As Fraction",
      "Operator_Divide(y As Fraction) As Fraction"};
  for (size_t k = 0; k < kCopies; ++k) {
    if (!cheap_host::LoadCopy(plugin)) {
      return false;
    }
    h.fractionName = cheap_host::RegisteredName("Fraction");
    bool found = h.fractionName != nullptr;
    for (size_t i = 0; i < 4; ++i) {
      h.binary[k][i] = reinterpret_cast<BinaryHandler>(
          cheap_host::Method("Fraction", declarations[i]));
      found = found && h.binary[k][i] != nullptr;
    }
    h.compare[k] = reinterpret_cast<CompareHandler>(cheap_host::Method(
        "Fraction", "Operator_Compare(x As Fraction) As Integer"));
    if (!found || h.compare[k] == nullptr) {
      (void)std::fprintf(stderr, "%s registered no such handler\n",
                         plugin.c_str());
      return false;
    }
  }
  return true;
}

// The plug-in's text handlers (the plug-in loaded last) and their
// references, which must give the same texts.
bool SetupText(const std::vector<HostObject>& objects) {
  for (const char* text : bench::kParseTexts) {
    gTexts.emplace_back(text);
    gHostTexts.emplace_back(text);
  }
  gTextObjects = objects;
  auto method = [](const char* declaration) {
    return cheap_host::Method("Fraction", declaration);
  };
  gFromText =
      reinterpret_cast<TextHandler>(method("Fraction(inputString As String)"));
  gStr = reinterpret_cast<StrHandler>(method("Str() as String"));
  gStr2 = reinterpret_cast<StrHandler>(method("Str2() as String"));
  if (gFromText == nullptr || gStr == nullptr || gStr2 == nullptr) {
    (void)std::fprintf(stderr, "the plug-in registered no text handler\n");
    return false;
  }
  for (HostObject object : gTextObjects) {
    for (const auto& [ours, reference] :
         {std::pair{gStr, gStrReference}, std::pair{gStr2, gStr2Reference}}) {
      HostString a = ours(object);
      HostString b = reference(object);
      if (std::string_view(HostStringBytes(a), HostStringLength(a)) !=
          std::string_view(HostStringBytes(b), HostStringLength(b))) {
        (void)std::fprintf(stderr, "a reference text differs\n");
        return false;
      }
    }
  }
  return true;
}

struct Options {
  int rounds = 11;
  int coldSamples = 301;
  std::string plugin;
  std::vector<std::pair<std::string, std::string>> beside;  // label, path
};

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const char* equals = value != nullptr ? std::strchr(value, '=') : nullptr;
    if (value != nullptr && option == "--rounds") {
      o.rounds = static_cast<int>(
          std::clamp(std::strtol(value, nullptr, 10), 1L, 1000L));
    } else if (value != nullptr && option == "--cold-samples") {
      o.coldSamples = static_cast<int>(
          std::clamp(std::strtol(value, nullptr, 10), 1L, 100000L));
    } else if (value != nullptr && option == "--quillon") {
      o.plugin = value;
    } else if (equals != nullptr && equals != value && equals[1] != '\0' &&
               option == "--beside") {
      o.beside.emplace_back(std::string(value, equals), equals + 1);
    } else {
      (void)std::fprintf(stderr,
                         "usage: fraction_throughput [--rounds N] [--quillon "
                         "PLUGIN] [--beside LABEL=PLUGIN]... [--cold-samples "
                         "N]\n");
      return false;
    }
  }
  return true;
}

// ---- Timing and the report ------------------------------------------------

// The mean of the middle half of the samples: as robust as the median to
// the samples an interrupt spoils, and finer than it where the counter
// ticks in steps of several nanoseconds (10 ns in some virtual machines).
double MiddleMean(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t lo = v.size() / 4;
  const size_t hi = v.size() - v.size() / 4;
  double sum = 0;
  for (size_t i = lo; i < hi; ++i) {
    sum += v[i];
  }
  return sum / static_cast<double>(hi - lo);
}

struct Case {
  std::string name;
  void (*run)(const void*);
  const void* arg;
  std::vector<double> ns;  // per operation, one a round
};

template <class F>
Case MakeCase(std::string name, const F* f) {
  return {std::move(name),
          [](const void* a) { (*static_cast<const F*>(a))(); },
          f,
          {}};
}

void RunRounds(std::vector<Case>& cases, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    gCopy = static_cast<size_t>(round) % kCopies;
    for (size_t j = 0; j < cases.size(); ++j) {
      Case& c = cases[(j + static_cast<size_t>(round)) % cases.size()];
      const auto start = std::chrono::steady_clock::now();
      c.run(c.arg);
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - start;
      c.ns.push_back(took.count() / kOperations);
    }
  }
}

double MedianOf(const Case& c) { return cheap_host::Median(c.ns); }

void Line(const Case& c) {
  std::printf("  %-34s %7.2f ns (%.2f to %.2f)", c.name.c_str(), MedianOf(c),
              *std::min_element(c.ns.begin(), c.ns.end()),
              *std::max_element(c.ns.begin(), c.ns.end()));
}

int Main(int argc, char** argv) {
  Options o;
  o.plugin = cheap_host::BesideProgram(argv[0], "Quillon");
  if (!ReadOptions(argc, argv, o)) {
    return 2;
  }
  // Plug-ins beside first, the one under test last, so that its text
  // handlers are the ones Method finds.
  std::vector<Handlers> handlers(o.beside.size() + 3);
  for (size_t i = 0; i < o.beside.size(); ++i) {
    if (!LoadHandlers(o.beside[i].first, o.beside[i].second, handlers[i + 1])) {
      return 1;
    }
  }
  if (!LoadHandlers("this build", o.plugin, handlers[0])) {
    return 1;
  }
  gFractionName = handlers[0].fractionName;
  Handlers& boost = handlers[handlers.size() - 2];
  gBoostClass = gFractionName;
  boost.label = "boost::rational";
  boost.SetAll(
      {BoostHandler<Operation::kAdd>, BoostHandler<Operation::kSubtract>,
       BoostHandler<Operation::kMultiply>, BoostHandler<Operation::kDivide>},
      BoostCompareHandler);
  Handlers& fromPairs = handlers.back();
  fromPairs.label = "from pairs";
  fromPairs.SetAll({BoostHandler<Operation::kAdd, true>,
                    BoostHandler<Operation::kSubtract, true>, nullptr, nullptr},
                   nullptr);
  // The references' rows: none on overflowing pairs, which boost::rational
  // does not detect; made from pairs for sums and differences alone.
  auto skipped = [&](const Handlers& h, const Stream& s) {
    return ((&h == &boost || &h == &fromPairs) &&
            s.dist == Distribution::kOverflow) ||
           (&h == &fromPairs && !HasFromPairs(s.op));
  };

  std::vector<std::unique_ptr<Stream>> streams;
  for (const Operation op : bench::kOperations) {
    for (const Distribution dist : bench::kFittingDistributions) {
      streams.push_back(MakeStream(dist, op));
    }
    if (op != Operation::kCompare) {
      streams.push_back(MakeStream(Distribution::kOverflow, op));
    }
  }
  auto find = [&](Distribution dist, Operation op) -> const Stream& {
    for (const auto& s : streams) {
      if (s->dist == dist && s->op == op) {
        return *s;
      }
    }
    std::abort();
  };
  if (!SetupText(find(Distribution::kSmall, Operation::kAdd).hx)) {
    return 1;
  }

  // Every case, core and handlers alike, in one interleaved set.
  struct Bound {
    StreamRun run;
    const Stream* s;
    void operator()() const { run(*s); }
  };
  struct BoundHandler {
    HandlerCase c;
    void operator()() const { RunHandler(c); }
  };
  struct Plain {
    void (*run)();
    void operator()() const { run(); }
  };
  std::vector<std::unique_ptr<Bound>> bound;
  std::vector<std::unique_ptr<BoundHandler>> boundHandlers;
  std::vector<Case> cases;
  for (const auto& s : streams) {
    const std::string tag = std::string(NameOf(s->op)) + ", " + NameOf(s->dist);
    bound.push_back(std::make_unique<Bound>(Bound{OursOf(s->op), s.get()}));
    cases.push_back(MakeCase("core " + tag, bound.back().get()));
    if (s->dist != Distribution::kOverflow) {
      bound.push_back(
          std::make_unique<Bound>(Bound{ReferenceOf(s->op), s.get()}));
      cases.push_back(MakeCase("boost " + tag, bound.back().get()));
      if (HasFromPairs(s->op)) {
        bound.push_back(
            std::make_unique<Bound>(Bound{FromPairsOf(s->op), s.get()}));
        cases.push_back(MakeCase("from pairs " + tag, bound.back().get()));
      }
    }
    for (const Handlers& h : handlers) {
      if (skipped(h, *s)) {
        continue;
      }
      boundHandlers.push_back(
          std::make_unique<BoundHandler>(BoundHandler{{&h, s.get()}}));
      cases.push_back(MakeCase("handler " + h.label + " " + tag,
                               boundHandlers.back().get()));
    }
  }
  static const Plain kText[] = {
      {ParseOurs},
      {ParseReference},
      {NewInstanceAlone},
      {TextThroughHost<&gStr>},
      {TextThroughHost<&gStrReference>},
      {TextThroughHost<&gStr2>},
      {TextThroughHost<&gStr2Reference>},
      {FromTextThroughHost<&gFromText>},
      {FromTextThroughHost<&gFromTextReference>},
  };
  const char* const kTextNames[] = {"parse",
                                    "parse/reference",
                                    "new instance (host alone)",
                                    "Str handler",
                                    "Str/to_chars",
                                    "Str2 handler",
                                    "Str2/to_chars",
                                    "Fraction(inputString) handler",
                                    "Fraction(inputString)/reference"};
  for (size_t i = 0; i < std::size(kText); ++i) {
    cases.push_back(MakeCase(kTextNames[i], &kText[i]));
  }
  RunRounds(cases, o.rounds);

  auto named = [&](const std::string& name) -> const Case& {
    for (const Case& c : cases) {
      if (c.name == name) {
        return c;
      }
    }
    std::abort();
  };
  std::printf(
      "median ns per operation of %d interleaved rounds of %zu "
      "(fastest to slowest round); ratios: the other's median over ours\n",
      o.rounds, kOperations);
  std::printf("plug-in under test: %s\n", o.plugin.c_str());
  for (const auto& [label, path] : o.beside) {
    std::printf("beside it, %s: %s\n", label.c_str(), path.c_str());
  }
  std::printf(
      "\nthe core, called as the handlers call it, beside boost::rational:\n");
  std::printf("  %-20s %10s %10s %7s %12s %7s\n", "operation, operands",
              "ours ns", "boost ns", "ratio", "from pairs", "ratio");
  for (const auto& s : streams) {
    const std::string tag = std::string(NameOf(s->op)) + ", " + NameOf(s->dist);
    const double ours = MedianOf(named("core " + tag));
    if (s->dist == Distribution::kOverflow) {
      std::printf("  %-20s %10.2f %10s\n", tag.c_str(), ours, "-");
    } else {
      const double reference = MedianOf(named("boost " + tag));
      std::printf("  %-20s %10.2f %10.2f %7.2f", tag.c_str(), ours, reference,
                  reference / ours);
      if (HasFromPairs(s->op)) {
        const double pairs = MedianOf(named("from pairs " + tag));
        std::printf(" %12.2f %7.2f", pairs, pairs / ours);
      }
      std::printf("\n");
    }
  }
  std::printf(
      "\nthe operator handlers through the host, new instance included "
      "(median ns; ratio: its median over this build's):\n");
  std::printf("  %-20s", "operation, operands");
  for (const Handlers& h : handlers) {
    std::printf(" %16s", h.label.c_str());
  }
  std::printf("\n");
  for (const auto& s : streams) {
    const std::string tag = std::string(NameOf(s->op)) + ", " + NameOf(s->dist);
    std::printf("  %-20s", tag.c_str());
    const double ours = MedianOf(named("handler this build " + tag));
    for (const Handlers& h : handlers) {
      if (skipped(h, *s)) {
        std::printf(" %16s", "-");
        continue;
      }
      const double v = MedianOf(named("handler " + h.label + " " + tag));
      if (&h == handlers.data()) {
        std::printf(" %16.2f", v);
      } else {
        std::printf(" %8.2f (%4.2f)", v, v / ours);
      }
    }
    std::printf("\n");
  }

  // Each of ours, then its reference with the ratio of the medians (the
  // reference's over ours); the host's new instance alone, for scale.
  std::printf("\ntext, for the plug-in under test:\n");
  for (const size_t i : {size_t{0}, size_t{3}, size_t{5}, size_t{7}}) {
    Line(named(kTextNames[i]));
    std::printf("\n");
    Line(named(kTextNames[i + 1]));
    std::printf("   ratio %.2f\n", MedianOf(named(kTextNames[i + 1])) /
                                       MedianOf(named(kTextNames[i])));
  }
  Line(named(kTextNames[2]));
  std::printf("\n");

  // Cold: each sample evicts, then times one group of one handler; the
  // handlers take turns, sample by sample, on the same pairs.
  const double ticks = TicksPerNanosecond();
  std::mt19937 rng(20270105);
  std::printf(
      "\ncold: a group of handler calls right after the eviction, ns for the "
      "group, the mean of the middle half of %d samples, the timer's own "
      "cost taken off (ratio: its figure over this build's)\n",
      o.coldSamples);
  std::printf("  %-34s", "operation, operands, evicted, group");
  for (const Handlers& h : handlers) {
    std::printf(" %16s", h.label.c_str());
  }
  std::printf("\n");
  uint64_t stamp = 0;
  for (const Operation op : {Operation::kAdd, Operation::kMultiply}) {
    for (const Distribution dist :
         {Distribution::kSmall, Distribution::kMedium, Distribution::kLarge}) {
      const Stream& s = find(dist, op);
      for (const size_t evict : kEvictions) {
        for (const size_t group : kGroups) {
          std::vector<std::vector<double>> samples(handlers.size() + 1);
          // The order of the handlers shuffled anew for each sample: what
          // ran just before a call (another handler, or the timer alone)
          // shows in its figure even after the eviction, so no handler may
          // always follow the same one.
          std::vector<size_t> order(samples.size());
          for (size_t v = 0; v < order.size(); ++v) {
            order[v] = v;
          }
          for (int n = 0; n < o.coldSamples; ++n) {
            gCopy = static_cast<size_t>(n) % kCopies;
            const size_t first = rng() & (kPairs - 1);
            std::shuffle(order.begin(), order.end(), rng);
            for (const size_t v : order) {
              const BinaryHandler handler =
                  v < handlers.size()
                      ? handlers[v].binary[gCopy][static_cast<size_t>(op)]
                      : nullptr;
              if (v < handlers.size() && handler == nullptr) {
                continue;  // a reference without this operation
              }
              samples[v].push_back(
                  static_cast<double>(
                      ColdGroup(handler, s, first, group, evict, ++stamp)) /
                  ticks);
            }
          }
          const double timer = MiddleMean(samples.back());
          char tag[64];
          (void)std::snprintf(tag, sizeof tag, "%s, %s, %zu KiB, %zu",
                              NameOf(op), NameOf(dist), evict >> 10, group);
          std::printf("  %-34s", tag);
          const double ours = MiddleMean(samples[0]) - timer;
          for (size_t j = 0; j < handlers.size(); ++j) {
            if (samples[j].empty()) {
              std::printf(" %16s", "-");
              continue;
            }
            const double v = MiddleMean(samples[j]) - timer;
            if (j == 0) {
              std::printf(" %16.1f", v);
            } else {
              std::printf(" %8.1f (%4.2f)", v, v / ours);
            }
          }
          std::printf("   (timer %.1f)\n", timer);
        }
      }
    }
  }
  std::printf("(checksum %08x, exceptions raised %llu)\n", gSink,
              static_cast<unsigned long long>(cheap_host::Raised()));
  cheap_host::RemoveCopies();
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
