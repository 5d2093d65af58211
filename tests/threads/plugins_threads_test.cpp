// Both plug-ins called from several threads at once, as the threads of a
// host program may call them: every Fraction operator, function, text form
// and constructor on operands that all threads share and no call changes,
// each thread's own MD5Digest fed in odd-sized pieces with Value read
// between them, and the global MD5 on shared strings. Each thread records
// what every call handed back; the records must equal those of the same
// work run on one thread, and the operands must be as they were.
//
// The threads start cold: the plug-ins look up PluginNewInstance,
// RuntimeRaiseException and REALBuildString on first use, so those first
// lookups race too. Under ThreadSanitizer (preset tsan) any data race in the
// plug-ins fails the run; elsewhere (natively, and on the Win32 DLLs under
// Wine) the records show whether the results came out right.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../plugin/support.h"
#include "standin_host.h"
#include "tests/support/frac.h"
#include "tests/support/quillon_rows.h"

namespace {

namespace rows = quillon_rows;
using standin::Function;
using standin::kNull;
using standin::Object;
using standin::String;
using support::Frac;

constexpr int kThreads = 8;
constexpr int kRounds = 4;  // of the Fraction work, to widen the overlap

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

// ---- The handlers, resolved once --------------------------------------------

using Unary = Object (*)(Object);
using WithFraction = Object (*)(Object, Object);
using WithInteger = Object (*)(Object, int32_t);
using CompareFraction = int32_t (*)(Object, Object);
using CompareInteger = int32_t (*)(Object, int32_t);
using ToDouble = double (*)(Object);
using Accessor = int32_t (*)(Object);
using Text = String (*)(Object);
using FromText = void (*)(Object, String);
using FromPair = void (*)(Object, int32_t, int32_t);
using Digest = String (*)(String);
using Feed = void (*)(Object, String);
using Reset = void (*)(Object);

template <class F>
F As(Function f) {
  return reinterpret_cast<F>(f);
}

struct Handlers {
  std::vector<WithFraction> withFraction;  // + - * / with a Fraction
  std::vector<WithInteger> withInteger;    // with an Integer, and the power
  std::vector<Unary> unary;                // negation, Abs, Sqr
  WithInteger pow = nullptr;
  CompareFraction compare = nullptr;
  CompareInteger compareInteger = nullptr;
  ToDouble toDouble = nullptr;
  Accessor num = nullptr;
  Accessor den = nullptr;
  Text str = nullptr;
  Text str2 = nullptr;
  FromText fromText = nullptr;
  FromPair fromPair = nullptr;
  Digest md5 = nullptr;
  Feed process = nullptr;
  Reset clear = nullptr;
  Text value = nullptr;
};

Handlers Resolve(const standin::Host& host) {
  Handlers h;
  auto method = [&](const char* declaration) {
    return host.MethodFunction(rows::kClass, declaration);
  };
  for (const char* d :
       {rows::kAdd, rows::kSubtract, rows::kMultiply, rows::kDivide}) {
    h.withFraction.push_back(As<WithFraction>(method(d)));
  }
  for (const char* d :
       {rows::kAddInteger, rows::kAddRight, rows::kSubtractInteger,
        rows::kSubtractRight, rows::kMultiplyInteger, rows::kMultiplyRight,
        rows::kDivideInteger, rows::kDivideRight, rows::kPower}) {
    h.withInteger.push_back(As<WithInteger>(method(d)));
  }
  h.unary.push_back(As<Unary>(method(rows::kNegate)));
  h.unary.push_back(As<Unary>(host.GlobalFunction(rows::kAbs)));
  h.unary.push_back(As<Unary>(host.GlobalFunction(rows::kSqr)));
  h.pow = As<WithInteger>(host.GlobalFunction(rows::kPow));
  h.compare = As<CompareFraction>(method(rows::kCompare));
  h.compareInteger = As<CompareInteger>(method(rows::kCompareInteger));
  h.toDouble = As<ToDouble>(host.GlobalFunction(rows::kConvToDouble));
  h.num = As<Accessor>(method(rows::kNum));
  h.den = As<Accessor>(method(rows::kDen));
  h.str = As<Text>(method(rows::kMixed));
  h.str2 = As<Text>(method(rows::kImproper));
  h.fromText = As<FromText>(method(rows::kFromText));
  h.fromPair = As<FromPair>(method(rows::kFromPair));
  h.md5 = As<Digest>(host.GlobalFunction("MD5(data As String) As String"));
  h.process =
      As<Feed>(host.MethodFunction("MD5Digest", "Process(data As String)"));
  h.clear = As<Reset>(host.MethodFunction("MD5Digest", "Clear()"));
  h.value = As<Text>(host.Getter("MD5Digest", "Value"));
  return h;
}

// ---- What the calls handed back ---------------------------------------------

// One call's answer, as a comparable record: a new Fraction's fields, the
// first argument handed back (after a raise), null, a number or a string's
// bytes.
struct Answer {
  enum Kind : uint8_t { kFraction, kFirst, kNone, kNumber, kBytes };
  Kind kind = kNone;
  Frac fraction{0, 0};
  int64_t number = 0;
  std::string bytes;
  friend bool operator==(const Answer&, const Answer&) = default;
};

std::ostream& operator<<(std::ostream& os, const Answer& a) {
  switch (a.kind) {
    case Answer::kFraction:
      return os << "Fraction " << a.fraction;
    case Answer::kFirst:
      return os << "the first argument";
    case Answer::kNone:
      return os << "null";
    case Answer::kNumber:
      return os << a.number;
    case Answer::kBytes:
      return os << a.bytes.size() << " bytes";
  }
  return os;
}

// The work of one thread; index t varies its MD5 message.
class Worker {
 public:
  Worker(standin::Host& host, const Handlers& handlers,
         const std::vector<Object>& fractions,
         const std::vector<String>& strings, int t)
      : host_(host),
        h_(handlers),
        fractions_(fractions),
        strings_(strings),
        t_(t) {}

  std::vector<Answer> Run() {
    for (int round = 0; round < kRounds; ++round) {
      FractionWork();
    }
    DigestWork();
    for (String s : strings_) {
      Bytes(h_.md5(s));
    }
    return std::move(answers_);
  }

 private:
  static constexpr int32_t kIntegers[] = {0,  1,  -1, 2,    3,   -3,
                                          30, 31, -2, kMax, kMin};

  void FractionWork() {
    for (Object x : fractions_) {
      for (Object y : fractions_) {
        for (WithFraction op : h_.withFraction) {
          Result(op(x, y), x);
        }
        Number(h_.compare(x, y));
      }
      for (const int32_t v : kIntegers) {
        for (WithInteger op : h_.withInteger) {
          Result(op(x, v), x);
        }
        Result(h_.pow(x, v), x);
        Number(h_.compareInteger(x, v));
      }
      for (Unary op : h_.unary) {
        Result(op(x), x);
      }
      double d = h_.toDouble(x);
      int64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      Number(bits);
      Number(h_.num(x));
      Number(h_.den(x));
      if (x != kNull) {
        Bytes(h_.str(x));
        Bytes(h_.str2(x));
      }
    }
    // Constructors write only their own new instance.
    for (String s : strings_) {
      Object f = host_.NewInstance(rows::kClass);
      h_.fromText(f, s);
      Read(f);
    }
    for (const int32_t n : kIntegers) {
      for (const int32_t d : {3, -3, 0, kMin}) {
        Object f = host_.NewInstance(rows::kClass);
        h_.fromPair(f, n, d);
        Read(f);
      }
    }
  }

  // This thread's own digest, fed its own message in odd-sized pieces, its
  // Value read after each; then started over.
  void DigestWork() {
    std::string message(3000 + 17 * static_cast<size_t>(t_), '\0');
    for (size_t i = 0; i < message.size(); ++i) {
      message[i] = static_cast<char>((i * 31 + static_cast<size_t>(t_)) & 0xff);
    }
    static constexpr size_t kPieces[] = {1, 3, 7, 13, 55, 56, 63, 64, 65, 127};
    Object digest = host_.NewInstance("MD5Digest");
    size_t at = 0;
    for (size_t i = 0; at < message.size(); ++i) {
      const size_t n =
          std::min(kPieces[i % std::size(kPieces)], message.size() - at);
      h_.process(digest, host_.MakeString(message.substr(at, n)));
      at += n;
      Bytes(h_.value(digest));
    }
    Bytes(h_.md5(host_.MakeString(message)));  // the same as the last Value
    h_.clear(digest);
    Bytes(h_.value(digest));
    h_.process(digest, host_.MakeString("abc"));
    Bytes(h_.value(digest));
  }

  void Result(Object r, Object first) {
    Answer a;
    if (r == kNull) {
      a.kind = Answer::kNone;
    } else if (r == first) {
      a.kind = Answer::kFirst;
    } else {
      a.kind = Answer::kFraction;
      std::memcpy(&a.fraction, host_.Data(r), sizeof a.fraction);
    }
    answers_.push_back(std::move(a));
  }

  void Read(Object f) {
    Answer a;
    a.kind = Answer::kFraction;
    std::memcpy(&a.fraction, host_.Data(f), sizeof a.fraction);
    answers_.push_back(std::move(a));
  }

  void Number(int64_t v) {
    Answer a;
    a.kind = Answer::kNumber;
    a.number = v;
    answers_.push_back(std::move(a));
  }

  void Bytes(String s) {
    Answer a;
    if (s != nullptr) {
      a.kind = Answer::kBytes;
      a.bytes = host_.Read(s);
    }
    answers_.push_back(std::move(a));
  }

  standin::Host& host_;
  const Handlers& h_;
  const std::vector<Object>& fractions_;
  const std::vector<String>& strings_;
  int t_;
  std::vector<Answer> answers_;
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(PluginThreadsTest, ConcurrentCallsMatchOneThread) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  host.Load(standin::PluginBesideProgram("Varnex"));
  const Handlers handlers = Resolve(host);

  // Shared operands, written as raw data so that the plug-in's services
  // stay unlooked-up until the threads start: extreme fields, zero and
  // negative denominators, null, and wide fields, whose sums every thread
  // notes as the last result in lowest terms and reads back.
  const Frac values[] = {{1, 2},     {-3, 4},      {2, 3},        {0, 5},
                         {5, 0},     {6, 4},       {kMax, 1},     {kMin, 1},
                         {1, kMin},  {-1, kMin},   {46341, 1},    {-7, 3},
                         {1, 70001}, {-5, 131074}, {99991, 65537}};
  std::vector<Object> fractions;
  for (const Frac& v : values) {
    Object o = host.NewInstance(rows::kClass);
    std::memcpy(host.Data(o), &v, sizeof v);
    fractions.push_back(o);
  }
  fractions.push_back(kNull);
  std::vector<String> strings;
  for (const char* text :
       {"", "abc", "3/4", "-1 2/3", "2147483648", "x/y", "  17 / -34", "1/0"}) {
    strings.push_back(host.MakeString(text));
  }
  strings.push_back(host.MakeString(std::string(1000, 'a')));
  strings.push_back(host.MakeString(std::string("\0\x80\xff zero", 8)));
  strings.push_back(nullptr);

  auto unchanged = [&] {
    for (size_t i = 0; i < std::size(values); ++i) {
      Frac now{};
      std::memcpy(&now, host.Data(fractions[i]), sizeof now);
      EXPECT_EQ(now, values[i]) << "operand " << i;
    }
  };

  // Every thread at once, started together.
  std::vector<std::vector<Answer>> concurrent(kThreads);
  {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        Worker w(host, handlers, fractions, strings, t);
        ready.fetch_add(1);
        while (ready.load() < kThreads) {
          std::this_thread::yield();
        }
        concurrent[static_cast<size_t>(t)] = w.Run();
      });
    }
    for (std::thread& th : threads) {
      th.join();
    }
  }
  const std::vector<std::string> raisedConcurrently =
      support::TakeRaisedNames(host);
  unchanged();

  // The same work, one thread after another.
  std::vector<std::string> raisedAlone;
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(::testing::Message() << "thread " << t);
    const std::vector<Answer> alone =
        Worker(host, handlers, fractions, strings, t).Run();
    const std::vector<Answer>& seen = concurrent[static_cast<size_t>(t)];
    ASSERT_EQ(seen.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
      ASSERT_EQ(seen[i], alone[i]) << "call " << i;
    }
    const std::vector<std::string> raised = support::TakeRaisedNames(host);
    raisedAlone.insert(raisedAlone.end(), raised.begin(), raised.end());
  }
  unchanged();

  // The raises cannot be told apart by thread, but the same calls raised
  // the same exceptions, and some did.
  EXPECT_FALSE(raisedAlone.empty());
  EXPECT_EQ(Sorted(raisedConcurrently), Sorted(raisedAlone));
}

}  // namespace
