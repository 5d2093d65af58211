// Greatest common divisor, reduction and the four overflow guards, with the
// boundaries that decide them: sums at 2^31 - 1, products and powers of
// magnitude 2^31 - 1, 2^31 and 2^31 + 1, and -2^31 taken as magnitude 2^31.
//
// Under Wine the logarithm is the Windows C runtime's, so the boundary
// sweeps there prove the guards with that logarithm, both with the x87 unit
// as the program started it (64-bit precision) and as hosts usually run it
// (53-bit precision).
#include "fraction/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "tests/support/guard_reference.h"

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#define HAVE_X87_PRECISION_CONTROL 1
#endif

namespace {

using namespace fraction;

constexpr int32_t kMax = INT32_MAX;  // 2^31 - 1
constexpr int32_t kMin = INT32_MIN;  // -2^31, outside the domain
constexpr int32_t k2to30 = 1 << 30;
constexpr int64_t kLargest = INT32_MAX;

uint64_t Mag(int64_t v) {
  return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Whether |a * b| <= 2^31 - 1, exactly.
bool ProductFitsExactly(int32_t a, int32_t b) {
  return Mag(a) * Mag(b) <= static_cast<uint64_t>(kLargest);
}

// Whether |base|^|n| <= 2^31 - 1, exactly.
bool PowerFitsExactly(int32_t base, int32_t n) {
  const uint64_t b = Mag(base);
  uint64_t e = Mag(n);
  if (b <= 1 || e == 0) {
    return true;
  }
  uint64_t p = 1;
  while (e-- > 0) {
    p *= b;
    if (p > static_cast<uint64_t>(kLargest)) {
      return false;
    }
  }
  return true;
}

// ---- BinaryGcd --------------------------------------------------------------

struct GcdCase {
  int32_t a, b, gcd;
};

TEST(BinaryGcdTest, Table) {
  const GcdCase cases[] = {
      {12, 18, 6},
      {-4, 6, 2},
      {1, kMax, 1},
      {k2to30, 1 << 29, 1 << 29},
      {7, 7, 7},
      {kMax, kMax, kMax},
      {-9, -6, 3},
      {1 << 20, 3 << 10, 1 << 10},
      {kMin, 6, 2},  // -2^31 as 2^31
      {kMin, k2to30, k2to30},
      {kMin, kMax, 1},
      {kMin, kMin, kMin},  // 2^31 does not fit: wraps, and terminates
  };
  for (const GcdCase& c : cases) {
    EXPECT_EQ(BinaryGcd(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    EXPECT_EQ(BinaryGcd(c.b, c.a), c.gcd) << c.b << ", " << c.a;
  }
}

TEST(BinaryGcdTest, AgreesWithEuclidOnRandomPairs) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int32_t> odd(0, 999);
  std::uniform_int_distribution<int32_t> shift(0, 12);
  std::uniform_int_distribution<int32_t> sign(0, 1);
  for (int i = 0; i < 20000; ++i) {
    // A common factor with both odd part and a power of two, times
    // cofactors that may share more.
    const int32_t common = (2 * odd(rng) + 1) << shift(rng);
    std::uniform_int_distribution<int32_t> cofactor(1, kMax / common);
    const int32_t a = common * cofactor(rng) * (sign(rng) ? 1 : -1);
    const int32_t b = common * cofactor(rng) * (sign(rng) ? 1 : -1);
    const auto expected =
        static_cast<int32_t>(std::gcd(int64_t{a}, int64_t{b}));
    ASSERT_EQ(BinaryGcd(a, b), expected) << a << ", " << b;
  }
}

// The tables the plug-in's setup fills: every divisor and quotient of the
// magnitudes below 128 against std::gcd.
TEST(BinaryGcdTest, FilledTablesHoldEveryDivisorAndQuotient) {
  for (uint32_t a = 0; a < kSmallBound; ++a) {
    for (uint32_t b = 0; b < kSmallBound; ++b) {
      const uint32_t g = std::gcd(a, b);
      ASSERT_EQ(smallGcd.gcd[a][b], g) << a << ", " << b;
      ASSERT_EQ(smallGcd.quotient[a][b], g == 0 ? 0 : a / g) << a << ", " << b;
    }
  }
}

// The fused loops that the general sum uses: three divisors at once, each
// against std::gcd, on pairs whose steps differ in number (one finishes
// long before the others, which must then keep its answer), powers of two
// and 2^31 (as -2^31's magnitude) included.
TEST(BinaryGcdTest, ThreeGcdsAgreeWithEuclid) {
  std::mt19937 rng(20270104);
  std::uniform_int_distribution<uint32_t> any(1, static_cast<uint32_t>(kMax));
  std::uniform_int_distribution<uint32_t> narrow(1, 65535);
  std::uniform_int_distribution<int> shift(0, 20);
  std::vector<uint32_t> special = {
      1,     2,        3,        1u << 16,
      65535, 1u << 30, 1u << 31, static_cast<uint32_t>(kMax)};
  auto draw = [&](int kind) {
    switch (kind % 4) {
      case 0:
        return any(rng);
      case 1:
        return narrow(rng);
      case 2:
        return std::max(1u, narrow(rng) >> shift(rng)) << (shift(rng) % 11);
      default:
        return special[rng() % special.size()];
    }
  };
  for (int i = 0; i < 200000; ++i) {
    uint32_t v[6];
    for (int k = 0; k < 6; ++k) {
      v[k] = draw(i + k);
    }
    uint32_t g[3];
    ThreeGcds(v[0], v[1], v[2], v[3], v[4], v[5], g[0], g[1], g[2]);
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t a = v[2 * k];
      const uint32_t b = v[2 * k + 1];
      const auto expected =
          static_cast<uint32_t>(std::gcd(uint64_t{a}, uint64_t{b}));
      ASSERT_EQ(g[k], expected) << a << ", " << b;
    }
  }
}

// Every pair of small magnitudes, each sign: the table, a small operand
// against a larger one, and two larger ones.
TEST(BinaryGcdTest, AgreesWithEuclidOnEverySmallPair) {
  for (int32_t a = -300; a <= 300; ++a) {
    for (int32_t b = -300; b <= 300; ++b) {
      if (a == 0 || b == 0) {
        continue;
      }
      const auto expected = static_cast<int32_t>(std::gcd(a, b));
      ASSERT_EQ(BinaryGcd(a, b), expected) << a << ", " << b;
    }
  }
  // A small operand against large ones, and large ones far apart.
  for (const int32_t big : {kMax, kMax - 1, 1 << 20, 999999937, 123456789}) {
    for (int32_t small = 1; small <= 600; ++small) {
      ASSERT_EQ(BinaryGcd(small, big), std::gcd(small, big))
          << small << ", " << big;
      ASSERT_EQ(BinaryGcd(big, -small), std::gcd(small, big))
          << big << ", " << -small;
    }
  }
}

// The quotient and remainder without a division, against the division, for
// every dividend and divisor of their domain: dividends below 2^24, divisors
// 1 to 127.
TEST(SmallDivisionTest, EveryDividendAndDivisor) {
  for (uint32_t d = 1; d < kSmallBound; ++d) {
    uint32_t wrong = 0;
    for (uint32_t n = 0; n < kSmallDividendBound; ++n) {
      wrong += static_cast<uint32_t>(SmallQuotient(n, d) != n / d) +
               static_cast<uint32_t>(SmallRemainder(n, d) != n % d);
    }
    ASSERT_EQ(wrong, 0u) << "divisor " << d;
  }
}

// ---- ReducePair -------------------------------------------------------------

struct ReduceCase {
  int32_t p, q;
  int32_t factor;
  int32_t p2, q2;  // afterwards
};

TEST(ReducePairTest, Table) {
  const ReduceCase cases[] = {
      {0, 5, 1, 0, 5},
      {6, 0, 1, 6, 0},
      {0, 0, 1, 0, 0},
      {-12, 18, 6, -2, 3},
      {7, 7, 7, 1, 1},
      {1, 9, 1, 1, 9},
      {-1, kMax, 1, -1, kMax},
      {kMax, -kMax, kMax, 1, -1},
      {15, -35, 5, 3, -7},
      {kMin, 6, 2, -(1 << 30), 3},
      {kMin, k2to30, k2to30, -2, 1},
      {6, kMin, 2, 3, -(1 << 30)},
      // The divisor 2^31 cannot be handed back: nothing is done, and the
      // -2^31 left behind makes every guard that meets it refuse.
      {kMin, kMin, 1, kMin, kMin},
  };
  for (const ReduceCase& c : cases) {
    int32_t p = c.p;
    int32_t q = c.q;
    EXPECT_EQ(ReducePair(p, q), c.factor) << c.p << ", " << c.q;
    EXPECT_EQ(p, c.p2) << c.p << ", " << c.q;
    EXPECT_EQ(q, c.q2) << c.p << ", " << c.q;
  }
}

// ---- SumFits and DifferenceFits --------------------------------------------

struct GuardCase {
  int32_t a, b;
  bool fits;
};

TEST(SumFitsTest, Table) {
  const GuardCase cases[] = {
      {kMax, 0, true},
      {kMax, -kMax, true},
      {k2to30, k2to30 - 1, true},
      {k2to30, k2to30, false},
      {-k2to30, -k2to30, false},
      {kMax, 1, false},
      {-kMax, -1, false},  // -2^31 does not fit: the range is symmetric
      {-kMax, 0, true},
      {0, 0, true},
      {kMin, 0, false},  // -2^31 itself
      {kMin, 1, true},
      {kMin, -1, false},
      {kMin, kMin, false},  // wraps to 0 in 32 bits
      {kMin, kMax, true},
  };
  for (const GuardCase& c : cases) {
    EXPECT_EQ(SumFits(c.a, c.b), c.fits) << c.a << " + " << c.b;
    EXPECT_EQ(SumFits(c.b, c.a), c.fits) << c.b << " + " << c.a;
  }
}

TEST(DifferenceFitsTest, Table) {
  const GuardCase cases[] = {
      {0, kMax, true},
      {-5, -kMax, true},
      {k2to30, -k2to30, false},
      {-k2to30, k2to30, false},
      {k2to30 - 1, -k2to30, true},
      {-1, kMax, false},  // -2^31
      {kMax, -1, false},
      {0, -kMax, true},
      {0, kMin, false},  // 2^31
      {-1, kMin, true},
      {kMin, 0, false},
      {kMin, -1, true},
      {kMin, kMin, true},
      {kMin, 1, false},
  };
  for (const GuardCase& c : cases) {
    EXPECT_EQ(DifferenceFits(c.a, c.b), c.fits) << c.a << " - " << c.b;
  }
}

TEST(SumAndDifferenceFitsTest, ExactOnRandomBoundaryPairs) {
  std::mt19937 rng(77);
  const int32_t near[] = {0, 1, -1, k2to30, -k2to30, kMax, -kMax, kMin};
  std::uniform_int_distribution<int32_t> offset(-3, 3);
  std::uniform_int_distribution<size_t> pick(0, std::size(near) - 1);
  for (int i = 0; i < 20000; ++i) {
    const int64_t a64 = int64_t{near[pick(rng)]} + offset(rng);
    const int64_t b64 = int64_t{near[pick(rng)]} + offset(rng);
    if (a64 < kMin || a64 > kMax || b64 < kMin || b64 > kMax) {
      continue;
    }
    const auto a = static_cast<int32_t>(a64);
    const auto b = static_cast<int32_t>(b64);
    ASSERT_EQ(SumFits(a, b), Mag(a64 + b64) <= kLargest) << a << " + " << b;
    ASSERT_EQ(DifferenceFits(a, b), Mag(a64 - b64) <= kLargest)
        << a << " - " << b;
  }
}

// ---- ProductFits ------------------------------------------------------------

TEST(ProductFitsTest, Table) {
  const GuardCase cases[] = {
      {46340, 46341, true},                              // 2147441940
      {kMax, -1, true},          {46341, 46341, false},  // 2147488281
      {1 << 16, 1 << 15, false}, {2, k2to30, false},
      {0, kMax, true},           {0, 0, true},
      {-46340, -46341, true},    {3, 715827882, true},  // 2^31 - 2
      {3, 715827883, false},                            // 2^31 + 1
      {kMin, 0, true},           {kMin, 1, false},
      {kMin, -1, false},         {kMin, kMin, false},
  };
  for (const GuardCase& c : cases) {
    EXPECT_EQ(ProductFits(c.a, c.b), c.fits) << c.a << " * " << c.b;
    EXPECT_EQ(ProductFits(c.b, c.a), c.fits) << c.b << " * " << c.a;
    EXPECT_EQ(ProductFitsByLogarithm(c.a, c.b), c.fits) << c.a << " * " << c.b;
  }
}

// Every product of magnitude 2^31 - 1 (a prime), 2^31 and 2^31 + 1
// (3 * 715827883) with both factors in 32 bits, with each sign.
std::vector<std::pair<int32_t, int32_t>> BoundaryProducts() {
  std::vector<std::pair<int64_t, int64_t>> factors = {{1, kMax},
                                                      {3, 715827883}};
  for (int k = 0; k <= 31; ++k) {
    factors.push_back({int64_t{1} << k, int64_t{1} << (31 - k)});
  }
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const auto& [a, b] : factors) {
    for (const int64_t sa : {1, -1}) {
      for (const int64_t sb : {1, -1}) {
        const int64_t x = sa * a;
        const int64_t y = sb * b;
        if (x >= kMin && x <= kMax && y >= kMin && y <= kMax) {
          out.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
        }
      }
    }
  }
  return out;
}

// The boundary sweeps run once with the floating-point unit as it is, and
// once at 53-bit precision control where an x87 unit has it.
enum class Precision { kAsStarted, kDouble };

class GuardBoundaryTest : public ::testing::TestWithParam<Precision> {
 protected:
#ifdef HAVE_X87_PRECISION_CONTROL
  void SetUp() override {
    if (GetParam() == Precision::kDouble) {
      _controlfp(_PC_53, _MCW_PC);
    }
  }
  void TearDown() override { _controlfp(saved_, _MCW_PC); }

 private:
  const unsigned saved_ = _controlfp(0, 0);
#else
  void SetUp() override {
    if (GetParam() == Precision::kDouble) {
      GTEST_SKIP() << "no x87 precision control on this target";
    }
  }
#endif
};

INSTANTIATE_TEST_SUITE_P(Fpu, GuardBoundaryTest,
                         ::testing::Values(Precision::kAsStarted,
                                           Precision::kDouble));

TEST_P(GuardBoundaryTest, ProductShortcutAndLogarithmAgreeOnExactBoundaries) {
  const auto pairs = BoundaryProducts();
  ASSERT_GT(pairs.size(), 60u);
  for (const auto& [a, b] : pairs) {
    const bool exact = ProductFitsExactly(a, b);
    EXPECT_EQ(ProductFitsByLogarithm(a, b), exact) << a << " * " << b;
    EXPECT_EQ(ProductFits(a, b), exact) << a << " * " << b;
  }
}

// For every factor a up to 2^16, the largest b with a * b <= 2^31 - 1 and
// the next one up; then every pair around 46340 and 46341.
TEST_P(GuardBoundaryTest, ProductShortcutAndLogarithmAgreeAcrossTheBoundary) {
  int mismatches = 0;
  auto check = [&](int32_t a, int32_t b) {
    const bool exact = ProductFitsExactly(a, b);
    const bool byLog = ProductFitsByLogarithm(a, b);
    const bool guard = ProductFits(a, b);
    if (byLog != exact || guard != exact) {
      ADD_FAILURE() << a << " * " << b << ": exact " << exact << ", logarithm "
                    << byLog << ", guard " << guard;
      ++mismatches;
    }
  };
  for (int32_t a = 1; a <= (1 << 16) && mismatches < 10; ++a) {
    const int32_t below = kMax / a;
    check(a, below);
    check(-a, below);
    if (below < kMax) {
      check(a, below + 1);
      check(a, -(below + 1));
    }
  }
  for (int32_t a = 46330; a <= 46350; ++a) {
    for (int32_t b = 46330; b <= 46350; ++b) {
      check(a, b);
      check(-a, b);
    }
  }
}

// ---- PowerFits --------------------------------------------------------------

TEST(PowerFitsTest, Table) {
  const GuardCase cases[] = {
      {2, 30, true},     {3, 19, true},     {46340, 2, true},
      {1, kMax, true},   {-1, -kMax, true}, {0, -5, true},
      {7, 0, true},      {2, 31, false},    {-2, 31, false},
      {2, -31, false},   {3, 20, false},    {46341, 2, false},
      {kMax, 1, true},   {kMax, -1, true},  {kMax, 2, false},
      {2, kMax, false},  {1, kMin, true},  // an exponent of -2^31 is 2^31
      {-1, kMin, true},  {2, kMin, false},  {0, kMin, true},
      {kMin, 1, false},  // a base of -2^31 is 2^31
      {kMin, -1, false}, {kMin, 0, true},
  };
  for (const GuardCase& c : cases) {
    EXPECT_EQ(PowerFits(c.a, c.b), c.fits) << c.a << " ^ " << c.b;
    EXPECT_EQ(PowerFitsByLogarithm(c.a, c.b), c.fits) << c.a << " ^ " << c.b;
  }
}

// For every exponent 1 to 31, the bases around the largest one whose power
// fits (2^31 - 1 itself, 46340 and 46341, 1290 and 1291, ..., 2 and 3), each
// sign of base and exponent; then exponents past 31.
TEST_P(GuardBoundaryTest, PowerShortcutAndLogarithmAgreeAcrossTheBoundary) {
  auto check = [](int32_t base, int32_t n) {
    const bool exact = PowerFitsExactly(base, n);
    EXPECT_EQ(PowerFitsByLogarithm(base, n), exact) << base << " ^ " << n;
    EXPECT_EQ(PowerFits(base, n), exact) << base << " ^ " << n;
  };
  for (int32_t e = 1; e <= 31; ++e) {
    // The largest base whose e-th power fits, found from an estimate.
    auto root = static_cast<int64_t>(std::pow(double{kMax}, 1.0 / e));
    while (root < kMax && PowerFitsExactly(static_cast<int32_t>(root + 1), e)) {
      ++root;
    }
    while (!PowerFitsExactly(static_cast<int32_t>(root), e)) {
      --root;
    }
    for (int64_t b = root - 2; b <= root + 2; ++b) {
      if (b < 0 || b > kMax) {
        continue;
      }
      const auto base = static_cast<int32_t>(b);
      check(base, e);
      check(base, -e);
      check(-base, e);
      check(-base, -e);
    }
  }
  for (const int32_t n : {32, 33, 63, 1000, kMax, -32, -kMax, kMin}) {
    for (const int32_t base : {0, 1, -1, 2, -2, 3, kMax, kMin}) {
      check(base, n);
    }
  }
}

}  // namespace
