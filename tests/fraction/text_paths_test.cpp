// Each fast path of reading and writing is taken exactly where it may be,
// by the counters of a test build (QUILLON_PATH_PROBES): a path turned off
// gives the same texts and values, only slower, so nothing else shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fraction/plugin.h"
#include "fraction/text.h"
#include "tests/support/path_growth.h"
#include "text_bounds.h"
#include "text_host.h"

namespace {

using namespace fraction;
using support::Growth;

// The whole part of a mixed text goes without a division exactly when it
// has one (the magnitude is at least den >= 2) and both the magnitude and
// den are within the bounds.
TEST(TextPathsTest, MixedTextDividesWithoutADivisionWithinItsBounds) {
  std::vector<int64_t> magnitudes;
  for (int64_t m = 0; m <= 300; ++m) {
    magnitudes.push_back(m);
  }
  for (int64_t m = text_bounds::kDividendBound - 300;
       m <= text_bounds::kDividendBound + 300; ++m) {
    magnitudes.push_back(m);
  }
  magnitudes.push_back(INT32_MAX);
  magnitudes.push_back(int64_t{1} << 31);  // -2^31
  for (int32_t den = 0; den <= text_bounds::kDenominatorBound + 2; ++den) {
    for (const int64_t m : magnitudes) {
      for (const int64_t num : {m, -m}) {
        if (num > INT32_MAX) {
          continue;
        }
        const FractionData v{static_cast<int32_t>(num), den};
        const bool wholePart = den >= 2 && m >= den;
        const bool small = m < text_bounds::kDividendBound &&
                           den < text_bounds::kDenominatorBound;
        char out[kTextAreaSize];
        ASSERT_EQ(
            Growth(textPathCounts.smallDivisions, [&] { FormatMixed(out, v); }),
            wholePart && small ? 1u : 0u)
            << v.num << "/" << v.den;
        if (den >= 1) {
          ASSERT_EQ(out, text_bounds::PlainMixed(v.num, v.den));
        }
      }
    }
  }
}

// A digit run's first nine digits are read without a test against
// 2^31 - 1, which no nine digits can pass; only the digits after them are
// tested. Runs of every length from 1 to 14 digits, leading zeros among
// them, in each field of each form.
TEST(TextPathsTest, DigitsPastTheNinthAloneAreTested) {
  auto run = [](size_t length, char last) {
    return std::string(length - 1, '0') + last;
  };
  auto past = [](size_t length) {
    return static_cast<uint64_t>(length > 9 ? length - 9 : 0);
  };
  for (size_t a = 1; a <= 14; ++a) {
    for (size_t b = 1; b <= 14; ++b) {
      for (size_t c = 1; c <= 14; ++c) {
        const std::string text =
            run(a, '1') + " " + run(b, '2') + "/" + run(c, '3');
        FractionData d{};
        ASSERT_EQ(Growth(textPathCounts.checkedDigits,
                         [&] { ASSERT_TRUE(ParseFraction(d, text.c_str())); }),
                  past(a) + past(b) + past(c))
            << "'" << text << "'";
      }
      const std::string ratio = "- " + run(a, '6') + " / " + run(b, '4');
      FractionData d{};
      ASSERT_EQ(Growth(textPathCounts.checkedDigits,
                       [&] { ASSERT_TRUE(ParseFraction(d, ratio.c_str())); }),
                past(a) + past(b))
          << "'" << ratio << "'";
    }
  }
  // Nine significant digits after zeros: still tested from the tenth digit.
  FractionData d{};
  EXPECT_EQ(Growth(textPathCounts.checkedDigits,
                   [&] { EXPECT_TRUE(ParseFraction(d, "00999999999")); }),
            2u);
  EXPECT_EQ(Growth(textPathCounts.checkedDigits,
                   [&] { EXPECT_TRUE(ParseFraction(d, "999999999")); }),
            0u);
}

// The text constructor reads a text of 1 to 255 bytes where the host keeps
// it, and copies a longer one first; an empty text is neither.
TEST(TextPathsTest, TextConstructorReadsTextsBelow256BytesInPlace) {
  FractionData data{};
  HostObject self = text_host::ObjectOver(data);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) {
    lengths.push_back(n);
  }
  lengths.push_back(4096);
  for (const size_t n : lengths) {
    // Blanks, then "3/4" as far as it fits: a fraction from 4 bytes on.
    const std::string text =
        n >= 3 ? std::string(n - 3, ' ') + "3/4" : std::string(n, '7');
    text_host::ExactHostString s(text);
    const uint64_t inPlace = textPathCounts.readInPlace;
    const uint64_t copied = textPathCounts.readFromCopy;
    FractionInitString(self, s.handle());
    SCOPED_TRACE(n);
    EXPECT_EQ(textPathCounts.readInPlace - inPlace,
              n >= 1 && n < 256 ? 1u : 0u);
    EXPECT_EQ(textPathCounts.readFromCopy - copied, n >= 256 ? 1u : 0u);
    const FractionData expected = n == 0   ? FractionData{0, 1}
                                  : n >= 3 ? FractionData{3, 4}
                                           : FractionData{n == 1 ? 7 : 77, 1};
    EXPECT_EQ(data.num, expected.num);
    EXPECT_EQ(data.den, expected.den);
  }
}

}  // namespace
