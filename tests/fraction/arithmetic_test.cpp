// Sums, differences, products, quotients, squares, powers, conversion and
// comparison on FractionData: the results in the terms each operation
// leaves them, the overflow it reports from its intermediates, and what it
// leaves in the result when it fails.
#include "fraction/arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "tests/support/frac.h"

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#define HAVE_X87_PRECISION_CONTROL 1
#endif

namespace {

using namespace fraction;

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;
constexpr int32_t k2to30 = 1 << 30;

using F = support::Frac;

FractionData D(F f) { return {f.num, f.den}; }
F Of(const FractionData& d) { return {d.num, d.den}; }

constexpr bool kOverflow = false;

// Written into a result before the call, to see what a failure leaves.
constexpr F kUnwritten{-7777, 7777};

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

const char* Name(Op op) {
  switch (op) {
    case Op::kAdd:
      return " + ";
    case Op::kSubtract:
      return " - ";
    case Op::kMultiply:
      return " * ";
    case Op::kDivide:
      return " / ";
  }
  return " ? ";
}

bool Apply(Op op, FractionData& r, const FractionData& x,
           const FractionData& y) {
  switch (op) {
    case Op::kAdd:
      return FractionAdd(r, x, y);
    case Op::kSubtract:
      return FractionSubtract(r, x, y);
    case Op::kMultiply:
      return FractionMultiply(r, x, y);
    case Op::kDivide:
      return FractionDivide(r, x, y);
  }
  return false;
}

struct BinaryCase {
  F x;
  Op op;
  F y;
  bool ok;
  F result;  // when ok; on overflow, what the result holds afterwards
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  *os << c.x << Name(c.op) << c.y;
}

class BinaryOperationTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperationTest, GivesTheResultInItsTerms) {
  const BinaryCase& c = GetParam();
  const FractionData x = D(c.x);
  const FractionData y = D(c.y);
  FractionData r = D(kUnwritten);
  ASSERT_EQ(Apply(c.op, r, x, y), c.ok);
  EXPECT_EQ(Of(r), c.result);
  EXPECT_EQ(Of(x), c.x);  // operands untouched
  EXPECT_EQ(Of(y), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, BinaryOperationTest,
    ::testing::Values(
        BinaryCase{{1, 6}, Op::kAdd, {1, 10}, true, {4, 15}},
        BinaryCase{{1, 4}, Op::kAdd, {1, 4}, true, {1, 2}},
        BinaryCase{{1, 2}, Op::kAdd, {-1, 2}, true, {0, 2}},
        BinaryCase{{5, 1}, Op::kAdd, {-5, 1}, true, {0, 1}},
        BinaryCase{{2, 4}, Op::kAdd, {0, 1}, true, {1, 2}},
        BinaryCase{{1, 0}, Op::kAdd, {1, 2}, true, {1, 0}},
        BinaryCase{{1, 0}, Op::kAdd, {1, 0}, true, {0, 0}},
        BinaryCase{{3, 4}, Op::kAdd, {5, 6}, true, {19, 12}},
        BinaryCase{{k2to30 - 1, 1}, Op::kAdd, {k2to30, 1}, true, {kMax, 1}},
        BinaryCase{{-kMax, 1}, Op::kAdd, {kMax, 1}, true, {0, 1}},
        // The cross product 1073741824 * 2, over the common denominator 2,
        // does not fit, although the exact sum 2147483645/2 does.
        BinaryCase{{k2to30, 1}, Op::kAdd, {-3, 2}, kOverflow, kUnwritten},
        BinaryCase{{k2to30, 1}, Op::kAdd, {k2to30, 1}, kOverflow, kUnwritten},
        BinaryCase{{-kMax, 1}, Op::kAdd, {-1, 1}, kOverflow, kUnwritten},
        // The denominator fails (46341 * 46343) after the reduced
        // numerator 92684 has been written.
        BinaryCase{{1, 46341}, Op::kAdd, {1, 46343}, kOverflow, {92684, 7777}},
        // The common factor 2^20 fails last; 1025 + 2 * 1023 shares nothing
        // with 2^20 * 1023 * 1025.
        BinaryCase{{1, (1 << 20) * 1023},
                   Op::kAdd,
                   {2, (1 << 20) * 1025},
                   kOverflow,
                   {3071, 7777}},
        // -2^31 is magnitude 2^31 wherever it meets a product.
        BinaryCase{{kMin, 1}, Op::kAdd, {0, 1}, kOverflow, kUnwritten},
        BinaryCase{{1, kMin}, Op::kAdd, {1, kMin}, kOverflow, kUnwritten},
        BinaryCase{{0, kMin}, Op::kAdd, {0, kMin}, kOverflow, {0, 7777}},
        BinaryCase{{kMin, 2}, Op::kAdd, {1, 2}, kOverflow, kUnwritten}));

INSTANTIATE_TEST_SUITE_P(
    Differences, BinaryOperationTest,
    ::testing::Values(
        BinaryCase{{1, 6}, Op::kSubtract, {1, 6}, true, {0, 6}},
        BinaryCase{{1, 2}, Op::kSubtract, {1, 3}, true, {1, 6}},
        BinaryCase{{1, 3}, Op::kSubtract, {1, 2}, true, {-1, 6}},
        BinaryCase{{0, 1}, Op::kSubtract, {-kMax, 1}, true, {kMax, 1}},
        BinaryCase{{3, 1}, Op::kSubtract, {1, 2}, true, {5, 2}},
        BinaryCase{{kMax, 1}, Op::kSubtract, {-1, 1}, kOverflow, kUnwritten},
        BinaryCase{{-1, 1}, Op::kSubtract, {kMax, 1}, kOverflow, kUnwritten},
        BinaryCase{
            {-k2to30, 1}, Op::kSubtract, {k2to30, 1}, kOverflow, kUnwritten},
        BinaryCase{{1, 46341}, Op::kSubtract, {1, 46343}, kOverflow, {2, 7777}},
        BinaryCase{{kMin, 1}, Op::kSubtract, {0, 1}, kOverflow, kUnwritten}));

INSTANTIATE_TEST_SUITE_P(
    Products, BinaryOperationTest,
    ::testing::Values(
        BinaryCase{{0, 1}, Op::kMultiply, {3, 4}, true, {0, 4}},
        BinaryCase{{2, 3}, Op::kMultiply, {9, 4}, true, {3, 2}},
        BinaryCase{{-2, 3}, Op::kMultiply, {9, 4}, true, {-3, 2}},
        BinaryCase{{2, 4}, Op::kMultiply, {2, 4}, true, {1, 4}},
        BinaryCase{{6, 4}, Op::kMultiply, {1, 1}, true, {6, 4}},  // no more
        BinaryCase{{1, 0}, Op::kMultiply, {0, 1}, true, {0, 0}},
        BinaryCase{
            {46340, 1}, Op::kMultiply, {46341, 1}, true, {2147441940, 1}},
        BinaryCase{{kMin, 1}, Op::kMultiply, {1, 2}, true, {-k2to30, 1}},
        BinaryCase{
            {46341, 1}, Op::kMultiply, {46341, 1}, kOverflow, kUnwritten},
        BinaryCase{
            {1, 1 << 16}, Op::kMultiply, {1, 1 << 15}, kOverflow, kUnwritten},
        BinaryCase{{kMin, 1}, Op::kMultiply, {1, 1}, kOverflow, kUnwritten},
        BinaryCase{{kMin, 1}, Op::kMultiply, {-1, 1}, kOverflow, kUnwritten}));

INSTANTIATE_TEST_SUITE_P(
    Quotients, BinaryOperationTest,
    ::testing::Values(
        BinaryCase{{2, 3}, Op::kDivide, {4, 9}, true, {3, 2}},
        BinaryCase{{2, 3}, Op::kDivide, {-4, 9}, true, {-3, 2}},
        BinaryCase{{-2, 3}, Op::kDivide, {-4, 9}, true, {3, 2}},
        BinaryCase{{0, 1}, Op::kDivide, {3, 4}, true, {0, 3}},
        BinaryCase{{3, 1}, Op::kDivide, {1, 2}, true, {6, 1}},
        BinaryCase{{1, 2}, Op::kDivide, {-1, kMax}, true, {-kMax, 2}},
        BinaryCase{{kMin, 1}, Op::kDivide, {2, 1}, true, {-k2to30, 1}},
        BinaryCase{{46341, 1}, Op::kDivide, {1, 46341}, kOverflow, kUnwritten},
        BinaryCase{{1, 1}, Op::kDivide, {kMin, 1}, kOverflow, kUnwritten},
        BinaryCase{{1, 2}, Op::kDivide, {-kMax, 1}, kOverflow, kUnwritten},
        // A zero divisor is the handlers' to answer; here it gives n/0.
        BinaryCase{{1, 2}, Op::kDivide, {0, 3}, true, {3, 0}}));

// ---- Square -----------------------------------------------------------------

struct UnaryCase {
  F x;
  bool ok;
  F result;
};

TEST(FractionSquareTest, Table) {
  const UnaryCase cases[] = {
      {{46341, 1}, kOverflow, kUnwritten},
      {{1, 46341}, kOverflow, kUnwritten},
      {{46340, 46339}, true, {2147395600, 2147302921}},
      {{-2, 3}, true, {4, 9}},
      {{6, 4}, true, {36, 16}},  // nothing is reduced
      {{0, 0}, true, {0, 0}},
      {{kMin, 1}, kOverflow, kUnwritten},
  };
  for (const UnaryCase& c : cases) {
    FractionData r = D(kUnwritten);
    EXPECT_EQ(FractionSquare(r, D(c.x)), c.ok) << c.x;
    EXPECT_EQ(Of(r), c.result) << c.x;
  }
}

// ---- Power ------------------------------------------------------------------

struct PowerCase {
  F x;
  int32_t n;
  bool ok;
  F result;
};

TEST(FractionPowerTest, Table) {
  const PowerCase cases[] = {
      {{2, 1}, 31, kOverflow, kUnwritten},
      {{-2, 1}, 31, kOverflow, kUnwritten},
      {{2, 1}, -31, kOverflow, kUnwritten},
      {{2, 1}, 30, true, {k2to30, 1}},
      {{-2, 1}, 29, true, {-(1 << 29), 1}},
      {{2, 1}, -30, true, {1, k2to30}},
      {{1, 3}, 19, true, {1, 1162261467}},
      {{1, 3}, 20, kOverflow, kUnwritten},
      {{2, 3}, -2, true, {9, 4}},
      {{-2, 3}, -3, true, {-27, 8}},
      {{-1, 2}, -1, true, {-2, 1}},
      {{2, 3}, 3, true, {8, 27}},
      {{6, 4}, 2, true, {36, 16}},  // nothing is reduced
      {{46340, 1}, 2, true, {2147395600, 1}},
      {{46341, 1}, -2, kOverflow, kUnwritten},
      {{kMax, 1}, 1, true, {kMax, 1}},
      {{kMax, 1}, -1, true, {1, kMax}},
      {{-kMax, 1}, -1, true, {-1, kMax}},
      {{1, 0}, 2, true, {1, 0}},
      // Exponents of -2^31: magnitude 2^31, an even power.
      {{-1, 1}, kMin, true, {1, 1}},
      {{1, 1}, kMin, true, {1, 1}},
      {{-1, 1}, kMax, true, {-1, 1}},
      {{2, 1}, kMin, kOverflow, kUnwritten},
      {{1, 2}, kMin, kOverflow, kUnwritten},
      {{kMin, 1}, 1, kOverflow, kUnwritten},
      {{1, kMin}, -1, kOverflow, kUnwritten},
      // Never asked by the handlers, which answer these themselves: still
      // a value and no fault.
      {{5, 0}, 0, true, {1, 1}},
      {{0, 3}, -1, true, {3, 0}},
  };
  for (const PowerCase& c : cases) {
    FractionData r = D(kUnwritten);
    EXPECT_EQ(FractionPower(r, D(c.x), c.n), c.ok) << c.x << " ^ " << c.n;
    EXPECT_EQ(Of(r), c.result) << c.x << " ^ " << c.n;
  }
}

// Powers are formed in exact integer arithmetic. That is the truncated
// floating-point power wherever the C runtime's pow is exact on integers;
// this shows it is, on the small bases and on every power that fits next to
// one that does not.
TEST(FractionPowerTest, MatchesTheFloatingPointPowerWhereItFits) {
  auto check = [](int32_t base, int32_t e) {
    FractionData r{};
    if (!FractionPower(r, {base, 1}, e)) {
      return;
    }
    const double p =
        std::pow(static_cast<double>(base), static_cast<double>(e));
    EXPECT_EQ(r.num, static_cast<int32_t>(p)) << base << " ^ " << e;
    FractionData inverse{};
    ASSERT_TRUE(FractionPower(inverse, {1, base}, -e));
    EXPECT_EQ(inverse.num, static_cast<int32_t>(p))
        << "1/" << base << " ^ " << -e;
  };
  for (int32_t e = 1; e <= 30; ++e) {
    const auto root = static_cast<int64_t>(std::pow(double{kMax}, 1.0 / e));
    for (int64_t b = 0; b <= root + 3; ++b) {
      if (b > 2000 && b < root - 3) {
        b = root - 3;
      }
      if (b <= kMax) {
        check(static_cast<int32_t>(b), e);
        check(static_cast<int32_t>(-b), e);
      }
    }
  }
}

// ---- Conversion -------------------------------------------------------------

TEST(FractionToDoubleTest, Table) {
  EXPECT_EQ(FractionToDouble({1, 4}), 0.25);
  EXPECT_EQ(FractionToDouble({-1, 2}), -0.5);
  EXPECT_EQ(FractionToDouble({1, -2}), -0.5);
  EXPECT_EQ(FractionToDouble({kMin, 1}), -2147483648.0);
  EXPECT_EQ(FractionToDouble({kMin, kMin}), 1.0);
  EXPECT_EQ(FractionToDouble({1, kMax}), 0x1.00000002p-31);
  EXPECT_EQ(FractionToDouble({1, 3}), 0x1.5555555555555p-2);
  EXPECT_EQ(FractionToDouble({kMax, 1}), 2147483647.0);
  EXPECT_EQ(FractionToDouble({-kMax, 3}), -715827882.3333334);
  EXPECT_TRUE(std::isnan(FractionToDouble({5, 0})));  // never an infinity
  EXPECT_TRUE(std::isnan(FractionToDouble({-5, 0})));
  EXPECT_TRUE(std::isnan(FractionToDouble({0, 0})));
  // Zero keeps the sign 0.0 / den gives it.
  EXPECT_FALSE(std::signbit(FractionToDouble({0, 5})));
  EXPECT_TRUE(std::signbit(FractionToDouble({0, -5})));
}

// The conversion gives the double nearest to num/den, even with an x87 unit
// left at 64-bit precision, where a quotient formed there would be rounded
// twice (about one in four thousand): the reference is formed at 53-bit
// precision, the conversion at 64.
TEST(FractionToDoubleTest, IsTheNearestDouble) {
#ifdef HAVE_X87_PRECISION_CONTROL
  const unsigned saved = _controlfp(0, 0);
  auto reference = [](int32_t num, int32_t den) {
    _controlfp(_PC_53, _MCW_PC);
    volatile double n = num;
    volatile double d = den;
    volatile double q = n / d;
    _controlfp(_PC_64, _MCW_PC);  // the conversion itself runs extended
    return static_cast<double>(q);
  };
#else
  auto reference = [](int32_t num, int32_t den) {
    volatile double n = num;
    volatile double d = den;
    return n / d;
  };
#endif
  std::mt19937 rng(99);
  std::uniform_int_distribution<int32_t> any(kMin, kMax);
  std::uniform_int_distribution<int32_t> small(-1000, 1000);
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 10; ++i) {
    const int32_t num = i % 3 == 0 ? small(rng) : any(rng);
    int32_t den = i % 5 == 0 ? small(rng) : any(rng);
    if (den == 0) {
      den = 1;
    }
    const double expected = reference(num, den);
    const double got = FractionToDouble({num, den});
    if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(expected)) {
      ++mismatches;
      ADD_FAILURE() << num << "/" << den << ": " << got << " (" << std::hexfloat
                    << got << "), expected " << expected << std::defaultfloat;
    }
  }
#ifdef HAVE_X87_PRECISION_CONTROL
  _controlfp(saved, _MCW_PC);
#endif
}

// ---- Comparison -------------------------------------------------------------

struct CompareCase {
  F x, y;
  int32_t sign;
};

TEST(FractionCompareTest, Table) {
  const CompareCase cases[] = {
      {{1, 2}, {2, 4}, 0},
      {{0, 1}, {0, 6}, 0},
      {{1, 3}, {1, 2}, -1},
      {{1, 2}, {0, 1}, 1},
      {{-1, 2}, {-1, 3}, -1},
      // The difference would not fit: the comparison still answers.
      {{kMax, kMax - 1}, {kMax - 1, kMax - 2}, -1},
      {{kMax - 1, kMax - 2}, {kMax, kMax - 1}, 1},
      {{kMax, 1}, {-kMax, 1}, 1},
      {{kMin, 1}, {kMax, 1}, -1},
      {{kMin, 1}, {kMin, 1}, 0},
      {{kMin, kMin}, {kMax, kMin}, 1},
      {{kMin, 3}, {kMin, 2}, 1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(FractionCompare(D(c.x), D(c.y)), c.sign) << c.x << " ? " << c.y;
    EXPECT_EQ(FractionCompare(D(c.y), D(c.x)), -c.sign) << c.y << " ? " << c.x;
  }
}

// Wherever FractionSubtract writes the difference's numerator, its sign is
// the comparison's answer.
TEST(FractionCompareTest, IsTheSignOfTheDifferenceWhereItIsWritten) {
  const int32_t values[] = {0,       1,     -1,    2,       3,
                            -6,      46340, 46341, 65536,   k2to30,
                            -k2to30, kMax,  -kMax, kMax - 1};
  for (const int32_t xn : values) {
    for (const int32_t xd : {1, 2, 6, 46341, 65536, kMax}) {
      for (const int32_t yn : values) {
        for (const int32_t yd : {1, 3, 4, 46343, 32768, kMax - 1}) {
          FractionData r = {0, 0};
          const FractionData x{xn, xd};
          const FractionData y{yn, yd};
          FractionData probe = {7, 7};
          const bool fits = FractionSubtract(r, x, y);
          FractionSubtract(probe, x, y);
          // When both runs leave num as they found it, it was never written.
          const bool written = fits || r.num != 0 || probe.num != 7;
          if (written) {
            const int32_t sign = (r.num > 0) - (r.num < 0);
            ASSERT_EQ(FractionCompare(x, y), sign)
                << F{xn, xd} << " ? " << F{yn, yd};
          }
        }
      }
    }
  }
}

}  // namespace
