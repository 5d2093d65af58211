// Proves the overflow guards ProductFits and PowerFits, which decide in
// integer arithmetic alone, equal to the logarithm tests that define them
// (ProductFitsByLogarithm, PowerFitsByLogarithm) for every pair of 32-bit
// arguments, with the logarithm of the C runtime this program is built with.
// The Win32 build links the same runtime into the program as into the DLL,
// and runs the check once for each x87 precision a host may leave set (64-
// and 53-bit): that runtime's logarithm works on the x87 unit.
//
// What it proves. Both tests look at magnitudes only (-2^31 as 2^31), and
// both say true when an operand of a product is 0, or a power's base is 0
// or 1 or its exponent 0. For every other case:
//  - products: for every magnitude a from 1 to 2^31, the logarithm test
//    says true at b = floor((2^31 - 1) / a) and false at b + 1, exactly as
//    the exact test does;
//  - powers: for every base magnitude m from 2 to 2^31, the logarithm test
//    says true at the largest exponent e whose power m^e fits and false at
//    e + 1 (and true at every exponent for the base 1).
// The logarithm test is monotone in b, and in e: ln is applied to integers
// only, the check verifies that ln is non-decreasing on every integer from
// 1 to 2^31, and a rounded sum, or product with a non-negative factor, is
// monotone in each operand. Two tests that are monotone in b and agree on
// both sides of the boundary agree at every b; so the guards equal the
// logarithm tests everywhere.
//
// What it assumes: that the logarithm is a function, giving the same double
// for the same argument in the same precision mode each time it is called
// (the check forms each ln m once and reuses it). The exact guards are
// checked at every boundary point too, and the whole logarithm tests beside
// their pieces on a sample, which ties the pieces to the tests as built.
//
//   guard_check [--threads N]     N defaults to the cores, at most 4
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fraction/value.h"
#include "tests/support/guard_reference.h"

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#define HAVE_X87_PRECISION_CONTROL 1
#endif

namespace {

using namespace fraction;

constexpr uint32_t kLargest = INT32_MAX;  // 2^31 - 1
constexpr uint32_t kTop = 0x80000000u;    // 2^31, the magnitude of -2^31
constexpr uint32_t kSmallLogs = 46342;    // ln 0 .. ln 46341 in a table
constexpr uint32_t kChunk = 1u << 20;     // magnitudes per unit of work
constexpr uint32_t kSampleMask = (1u << 12) - 1;  // every 4096th magnitude

// The argument whose magnitude is m, 1 <= m <= 2^31.
int32_t Argument(uint32_t m) {
  return m == kTop ? INT32_MIN : static_cast<int32_t>(m);
}

// The largest e with m^e <= 2^31 - 1, for m >= 2.
uint32_t LargestExponent(uint32_t m) {
  uint32_t e = 0;
  for (uint64_t p = m; p <= kLargest; p *= m) {
    ++e;
  }
  return e;
}

struct Mode {
  const char* name;
  unsigned precision;  // x87 precision control; 0 for none
};

class Check {
 public:
  explicit Check(Mode mode) : mode_(mode) {}

  // Every magnitude from 1 to 2^31, in chunks taken by the workers.
  bool Run(unsigned threads) {
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([this] { Work(); });
    }
    for (std::thread& w : workers) {
      w.join();
    }
    return failures_.load() == 0;
  }

  uint64_t Failures() const { return failures_.load(); }

 private:
  void Work() {
#ifdef HAVE_X87_PRECISION_CONTROL
    // The precision control is per thread; each worker sets its own.
    _controlfp(mode_.precision, _MCW_PC);
#endif
    std::vector<double> small(kSmallLogs);
    for (uint32_t k = 1; k < kSmallLogs; ++k) {
      small[k] = LogOfMagnitude(k);
    }
    auto lnOf = [&](uint32_t m) {
      return m < kSmallLogs ? small[m] : LogOfMagnitude(m);
    };
    for (;;) {
      const uint64_t lo = 1 + uint64_t{kChunk} * next_.fetch_add(1);
      if (lo > kTop) {
        return;
      }
      const uint64_t hi = std::min<uint64_t>(lo + kChunk, uint64_t{kTop} + 1);
      double previous = lo > 1 ? lnOf(static_cast<uint32_t>(lo - 1)) : 0.0;
      for (uint64_t v = lo; v < hi; ++v) {
        const auto m = static_cast<uint32_t>(v);
        const double lnM = lnOf(m);
        if (lnM < previous) {
          Fail("ln is not monotone", m - 1, m);
        }
        previous = lnM;
        CheckProducts(m, lnM, lnOf);
        CheckPowers(m, lnM);
      }
    }
  }

  template <class LnOf>
  void CheckProducts(uint32_t a, double lnA, const LnOf& lnOf) {
    const uint32_t b = kLargest / a;  // 0 only for a = 2^31
    if (b >= 1) {
      if (!LogSumFits(lnA, lnOf(b))) {
        Fail("ln a + ln b rejects a fitting product", a, b);
      }
      Exact(ProductFits(Argument(a), Argument(b)), true, "ProductFits", a, b);
      Exact(ProductFits(Argument(a), -Argument(b)), true, "ProductFits", a, b);
    }
    if (LogSumFits(lnA, lnOf(b + 1))) {
      Fail("ln a + ln b admits an overflowing product", a, b + 1);
    }
    Exact(ProductFits(Argument(a), Argument(b + 1)), false, "ProductFits", a,
          b + 1);
    if (a <= 65536 || (a & kSampleMask) == 0) {
      // The whole test as built, beside the pieces it is made of.
      if (b >= 1 && !ProductFitsByLogarithm(Argument(a), Argument(b))) {
        Fail("ProductFitsByLogarithm rejects a fitting product", a, b);
      }
      if (ProductFitsByLogarithm(Argument(a), Argument(b + 1))) {
        Fail("ProductFitsByLogarithm admits an overflowing product", a, b + 1);
      }
    }
  }

  void CheckPowers(uint32_t m, double lnM) {
    if (m == 1) {
      // ln 1 times the largest exponent magnitude, 2^31.
      if (!LogPowerFits(lnM, kTop) || !PowerFitsByLogarithm(1, INT32_MIN)) {
        Fail("the logarithm test rejects a power of 1", m, kTop);
      }
      return;
    }
    const uint32_t e = m == kTop ? 0 : LargestExponent(m);
    if (!LogPowerFits(lnM, e)) {
      Fail("e ln m rejects a fitting power", m, e);
    }
    if (LogPowerFits(lnM, e + 1)) {
      Fail("e ln m admits an overflowing power", m, e + 1);
    }
    const int32_t base = Argument(m);
    const auto n = static_cast<int32_t>(e);
    Exact(PowerFits(base, n), true, "PowerFits", m, e);
    Exact(PowerFits(base, -n - 1), false, "PowerFits", m, e + 1);
    if (m != kTop) {
      Exact(PowerFits(-base, n + 1), false, "PowerFits", m, e + 1);
    }
    if (m <= 65536 || (m & kSampleMask) == 0) {
      if (!PowerFitsByLogarithm(base, n) || PowerFitsByLogarithm(base, n + 1)) {
        Fail("PowerFitsByLogarithm differs from its pieces", m, e);
      }
    }
  }

  void Exact(bool got, bool expected, const char* guard, uint32_t a,
             uint32_t b) {
    if (got != expected) {
      Fail(expected ? "the exact guard rejects what fits"
                    : "the exact guard admits an overflow",
           a, b, guard);
    }
  }

  void Fail(const char* what, uint32_t a, uint32_t b,
            const char* guard = nullptr) {
    if (failures_.fetch_add(1) < 20) {
      const std::lock_guard<std::mutex> lock(print_);
      std::printf("%s: %s%s%s at magnitudes %u, %u\n", mode_.name,
                  guard != nullptr ? guard : "", guard != nullptr ? ": " : "",
                  what, a, b);
    }
  }

  Mode mode_;
  std::atomic<uint32_t> next_{0};
  std::atomic<uint64_t> failures_{0};
  std::mutex print_;
};

}  // namespace

int main(int argc, char** argv) {
  unsigned threads =
      std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = static_cast<unsigned>(
          std::max(1L, std::strtol(argv[++i], nullptr, 10)));
    } else {
      (void)std::fprintf(
          stderr,
          "usage: guard_check [--threads N]\n"
          "Proves ProductFits and PowerFits equal to the logarithm "
          "tests for every 32-bit pair.\nExit code 0 when they are, "
          "1 when they differ, 2 for a bad command line.\n");
      return 2;
    }
  }
#ifdef HAVE_X87_PRECISION_CONTROL
  const Mode modes[] = {{"x87 64-bit precision", _PC_64},
                        {"x87 53-bit precision", _PC_53}};
#else
  const Mode modes[] = {{"the logarithm as built", 0}};
#endif
  bool passed = true;
  for (const Mode& mode : modes) {
    const auto start = std::chrono::steady_clock::now();
    Check check(mode);
    const bool ok = check.Run(threads);
    const std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - start;
    std::printf("%s: %s (%u threads, %.1f s)\n", mode.name,
                ok ? "the guards equal the logarithm tests at every boundary"
                   : "MISMATCHES",
                threads, took.count());
    passed = passed && ok;
  }
  return passed ? 0 : 1;
}
