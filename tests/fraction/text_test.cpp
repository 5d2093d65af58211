// Reading fractions from text and writing them as mixed and improper text,
// on the routines themselves.
#include "fraction/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fraction/plugin.h"
#include "tests/support/frac.h"
#include "tests/support/hex.h"
#include "text_host.h"

namespace {

using namespace fraction;

using Value = support::Frac;

constexpr bool kFails = false;

struct ReadCase {
  std::string text;
  bool ok;
  Value value;  // when ok
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << "'" << support::Printable(c.text) << "'";
}

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsOrFails) {
  const ReadCase& c = GetParam();
  FractionData d{123, 456};
  const bool ok = ParseFraction(d, c.text.c_str());
  ASSERT_EQ(ok, c.ok);
  if (ok) {
    EXPECT_EQ((Value{d.num, d.den}), c.value);
  }
}

// The text constructor reads a short text where the host keeps it, bounded
// by its length, and a long one from a copy ended by a zero byte: either
// way it gives what the parse of that copy gives, and 0/1 when that fails
// (no host is loaded, so nothing is raised).
TEST_P(ReadTest, TheTextConstructorReadsAlike) {
  const ReadCase& c = GetParam();
  if (c.text.empty()) {
    GTEST_SKIP() << "an empty string is 0/1 without a parse";
  }
  const FractionData data = text_host::ConstructedFrom(c.text);
  const Value expected = c.ok ? c.value : Value{0, 1};
  EXPECT_EQ((Value{data.num, data.den}), expected);
}

// The forms, their blanks and signs, and what is no fraction.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadTest,
    ::testing::ValuesIn(std::vector<ReadCase>{
        // Whole numbers: no reduction, the sign in front only.
        {"5", true, {5, 1}},
        {"  5", true, {5, 1}},
        {"5   ", true, {5, 1}},
        {"-5", true, {-5, 1}},
        {"- 5", true, {-5, 1}},
        {"+ 5", true, {5, 1}},
        {"00012", true, {12, 1}},
        {"-0", true, {0, 1}},
        {"", kFails, {}},
        {"   ", kFails, {}},
        {"-", kFails, {}},
        {"+", kFails, {}},
        {"- ", kFails, {}},
        {"--5", kFails, {}},
        {"+-5", kFails, {}},
        {"5-", kFails, {}},
        {"abc", kFails, {}},
        {"/3", kFails, {}},
        {"12x", kFails, {}},
        {"12 x", kFails, {}},
        {"12 3", kFails, {}},
        {"12 34", kFails, {}},
        {"1 2", kFails, {}},
        {"1x2/3", kFails, {}},
        {"1 2 3/4", kFails, {}},
        // Fractions: reduced, but not when the numerator is 0.
        {"12/5", true, {12, 5}},
        {"12 / 5", true, {12, 5}},
        {"12 /5", true, {12, 5}},
        {" 12/ 5", true, {12, 5}},
        {"6/4", true, {3, 2}},
        {"-6/4", true, {-3, 2}},
        {"7/21", true, {1, 3}},
        {"0/5", true, {0, 5}},
        {"-0/5", true, {0, 5}},
        {"12/", kFails, {}},
        {"12 /", kFails, {}},
        {"12/ ", kFails, {}},
        {"2/0", kFails, {}},
        {"1/00", kFails, {}},
        {"1/-2", kFails, {}},
        {"1/+2", kFails, {}},
        // Mixed numbers.
        {"1 2/3", true, {5, 3}},
        {"-1 2/3", true, {-5, 3}},
        {"- 1 2/3", true, {-5, 3}},
        {"1 2 / 3", true, {5, 3}},
        {"1   2/3", true, {5, 3}},
        {"1 5/3", true, {8, 3}},
        {"2 4/6", true, {8, 3}},
        {"0 1/2", true, {1, 2}},
        {"2 0/3", true, {2, 1}},
        {"0 0/3", true, {0, 3}},
        {"1 2/0", kFails, {}},
        {"1 -2/3", kFails, {}},
        {"1 2 ", kFails, {}},
        // Nothing after the denominator's run is examined.
        {"3/4xyz", true, {3, 4}},
        {"3/4/5", true, {3, 4}},
        {"1 2/3 x", true, {5, 3}},
        {"3/4\t", true, {3, 4}},
        {"3/4\xff", true, {3, 4}},
    }));

// A blank is the space alone: tabs, other control bytes and bytes from 0x80
// up are stray wherever a blank or a digit could stand.
INSTANTIATE_TEST_SUITE_P(
    StrayBytes, ReadTest,
    ::testing::ValuesIn(std::vector<ReadCase>{
        {"\t5", kFails, {}},
        {"5\t", kFails, {}},
        {"1\t2/3", kFails, {}},
        {"1/\t2", kFails, {}},
        {"-\t5", kFails, {}},
        {"\n5", kFails, {}},
        {"5\r\n", kFails, {}},
        {"\v5", kFails, {}},
        {"\x80", kFails, {}},
        {"5\x80", kFails, {}},
        {"\xa0"
         "5",
         kFails,
         {}},  // no-break space in one 8-bit code page
        {"5\xc2\xa0", kFails, {}},
        {"\xef\xbc\x95", kFails, {}},  // a full-width digit five, encoded
        {"1\xff"
         "2/3",
         kFails,
         {}},
        {"\xff", kFails, {}},
    }));

// Values beyond 2^31 - 1 fail rather than wrap: 4294967301 would read as 5
// in 32 bits, and 2147483648 as a negative number.
INSTANTIATE_TEST_SUITE_P(Overflow, ReadTest,
                         ::testing::ValuesIn(std::vector<ReadCase>{
                             {"2147483647", true, {2147483647, 1}},
                             {"-2147483647", true, {-2147483647, 1}},
                             {"0002147483647", true, {2147483647, 1}},
                             {"2147483648", kFails, {}},
                             {"-2147483648", kFails, {}},
                             {"4294967296", kFails, {}},
                             {"4294967301", kFails, {}},
                             {"99999999999999999999999", kFails, {}},
                             {"2147483647/2147483647", true, {1, 1}},
                             {"-2147483647/2", true, {-2147483647, 2}},
                             {"2147483648/2", kFails, {}},
                             {"1/2147483648", kFails, {}},
                             {"1/4294967297", kFails, {}},
                             // W * D + N against the limit.
                             {"65535 32767/32768", true, {2147483647, 32768}},
                             {"-65535 32767/32768", true, {-2147483647, 32768}},
                             {"65535 32768/32768", kFails, {}},
                             {"65536 0/32768", kFails, {}},
                             {"1 0/2147483647", true, {1, 1}},
                             {"1 1/2147483647", kFails, {}},
                             {"0 2147483647/1", true, {2147483647, 1}},
                             {"1 2147483647/1", kFails, {}},
                             {"2147483647 2147483647/2147483647", kFails, {}},
                             // The rest is not examined, so it cannot overflow.
                             {"3/4 99999999999", true, {3, 4}},
                         }));

std::string Digits(size_t count, char last) {
  std::string s(count - 1, '0');
  s += last;
  return s;
}

// The 256-byte work area holds a run, the byte that ends it and a zero: 254
// digits before another byte, 255 at the end of the text.
INSTANTIATE_TEST_SUITE_P(LongRuns, ReadTest,
                         ::testing::ValuesIn(std::vector<ReadCase>{
                             {Digits(255, '7'), true, {7, 1}},
                             {Digits(256, '7'), kFails, {}},
                             {Digits(254, '7') + " ", true, {7, 1}},
                             {Digits(255, '7') + " ", kFails, {}},
                             {Digits(254, '6') + "/4", true, {3, 2}},
                             {Digits(255, '6') + "/4", kFails, {}},
                             {"1 " + Digits(254, '1') + "/2", true, {3, 2}},
                             {"1 " + Digits(255, '1') + "/2", kFails, {}},
                             {"3/" + Digits(255, '4'), true, {3, 4}},
                             {"3/" + Digits(256, '4'), kFails, {}},
                             {"3/" + Digits(254, '4') + "x", true, {3, 4}},
                             // Even though the rest is not examined, the run
                             // and the byte that ends it must fit.
                             {"3/" + Digits(255, '4') + "x", kFails, {}},
                             {std::string(100000, '9'), kFails, {}},
                             {std::string(100000, '0'), kFails, {}},
                             {"1/" + std::string(100000, '1'), kFails, {}},
                         }));

// The text ends at its first zero byte; the bytes after it are not read.
INSTANTIATE_TEST_SUITE_P(ZeroBytes, ReadTest,
                         ::testing::ValuesIn(std::vector<ReadCase>{
                             {std::string("3\0"
                                          "4",
                                          3),
                              true,
                              {3, 1}},
                             {std::string("3/4\0"
                                          "x",
                                          5),
                              true,
                              {3, 4}},
                             {std::string("6/\0"
                                          "4",
                                          4),
                              kFails,
                              {}},
                             {std::string("1 \0"
                                          "2/3",
                                          6),
                              true,
                              {1, 1}},
                             {std::string("\0"
                                          "5",
                                          2),
                              kFails,
                              {}},
                             {std::string("-\0"
                                          "5",
                                          3),
                              kFails,
                              {}},
                         }));

TEST(NullTextTest, Fails) {
  FractionData d{1, 1};
  EXPECT_FALSE(ParseFraction(d, nullptr));
}

struct WriteCase {
  Value value;
  const char* mixed;
  const char* improper;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.value; }

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

// Formats into a larger area, so that a write past the text shows.
std::string Formatted(void (*format)(char*, const FractionData&), Value v) {
  char area[100];
  std::memset(area, 0x5a, sizeof area);
  format(area, FractionData{v.num, v.den});
  const size_t len = std::strlen(area);
  EXPECT_LE(len, 24u);
  for (size_t i = len + 1; i < sizeof area; ++i) {
    EXPECT_EQ(area[i], 0x5a) << "written past the text at " << i;
  }
  return std::string(area, len);
}

TEST_P(WriteTest, WritesBothForms) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(Formatted(FormatMixed, c.value), c.mixed);
  EXPECT_EQ(Formatted(FormatImproper, c.value), c.improper);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WriteTest,
    ::testing::ValuesIn(std::vector<WriteCase>{
        {{7, 2}, "3 1/2", "7/2"},
        {{-7, 2}, "-3 1/2", "-7/2"},
        {{1, 2}, "1/2", "1/2"},
        {{-1, 2}, "-1/2", "-1/2"},
        {{5, 1}, "5", "5"},
        {{-5, 1}, "-5", "-5"},
        {{0, 5}, "0", "0"},
        {{0, 1}, "0", "0"},
        {{3, 0}, "3/0", "3/0"},
        {{0, 0}, "0/0", "0/0"},
        {{-1, 0}, "-1/0", "-1/0"},
        // Not reduced first.
        {{4, 2}, "2 0/2", "4/2"},
        {{-4, 2}, "-2 0/2", "-4/2"},
        {{6, 6}, "1 0/6", "6/6"},
        // The ends of the range; -2^31 has magnitude 2^31.
        {{INT_MIN, 3}, "-715827882 2/3", "-2147483648/3"},
        {{INT_MAX, 2}, "1073741823 1/2", "2147483647/2"},
        {{INT_MIN, 1}, "-2147483648", "-2147483648"},
        {{INT_MAX, 1}, "2147483647", "2147483647"},
        {{INT_MIN, 2}, "-1073741824 0/2", "-2147483648/2"},
        {{INT_MIN, INT_MAX}, "-1 1/2147483647", "-2147483648/2147483647"},
        {{INT_MAX, INT_MAX}, "1 0/2147483647", "2147483647/2147483647"},
        {{INT_MAX - 1, INT_MAX},
         "2147483646/2147483647",
         "2147483646/2147483647"},
        {{INT_MIN, 0}, "-2147483648/0", "-2147483648/0"},
        // The longest texts: 24 and 22 characters.
        {{INT_MIN, 1073741825},
         "-1 1073741823/1073741825",
         "-2147483648/1073741825"},
        // A negative denominator (only -2^31 can be stored by a
        // constructor): its mixed text is its improper text.
        {{1, INT_MIN}, "1/-2147483648", "1/-2147483648"},
        {{INT_MIN, INT_MIN},
         "-2147483648/-2147483648",
         "-2147483648/-2147483648"},
        {{7, -2}, "7/-2", "7/-2"},
        {{0, -3}, "0", "0"},
        {{5, -1}, "5/-1", "5/-1"},
    }));

// The decimal writer against std::to_chars: every integer below 10^7 of
// either sign (each form of the writer for up to six digits, and the split
// at 10^4 with every four-digit tail), every part above 10^4 that the split
// meets with tails that carry zeros, and the powers of ten and their
// neighbours up to the ends of the range.
std::string ByToChars(int64_t v) {
  char text[24];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Written(int32_t v) {
  char area[100];
  FormatImproper(area, FractionData{v, 1});
  return area;
}

TEST(DecimalTest, EveryIntegerBelowTenMillion) {
  for (int32_t v = 0; v < 10000000; ++v) {
    ASSERT_EQ(Written(v), ByToChars(v));
    ASSERT_EQ(Written(-v), ByToChars(-v));
  }
}

TEST(DecimalTest, EverySplitAboveTenThousand) {
  for (int64_t high = 100; high <= INT_MAX / 10000; ++high) {
    for (const int64_t low :
         {int64_t{0}, int64_t{7}, int64_t{42}, int64_t{99}, int64_t{100},
          int64_t{909}, int64_t{9999}, high % 10000}) {
      const int64_t v = high * 10000 + low;
      if (v <= INT_MAX) {
        ASSERT_EQ(Written(static_cast<int32_t>(v)), ByToChars(v));
      }
    }
  }
  for (int64_t p = 10; p <= INT_MAX; p *= 10) {
    for (int64_t v = p - 2; v <= p + 2 && v <= INT_MAX; ++v) {
      ASSERT_EQ(Written(static_cast<int32_t>(v)), ByToChars(v));
      ASSERT_EQ(Written(static_cast<int32_t>(-v)), ByToChars(-v));
    }
  }
  EXPECT_EQ(Written(INT_MIN), "-2147483648");
  EXPECT_EQ(Written(INT_MAX), "2147483647");
}

// Random values of every magnitude: small, near the ends of the range,
// multiples of their denominator and uniform.
Value RandomValue(std::mt19937& rng) {
  std::uniform_int_distribution<int32_t> any(INT_MIN + 1, INT_MAX);
  std::uniform_int_distribution<int32_t> positive(1, INT_MAX);
  std::uniform_int_distribution<int32_t> small(-1000, 1000);
  std::uniform_int_distribution<int32_t> smallPositive(1, 1000);
  switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
    case 0:
      return {small(rng), smallPositive(rng)};
    case 1:
      return {any(rng), smallPositive(rng)};
    case 2:
      return {small(rng), positive(rng)};
    case 3: {
      const int32_t den = smallPositive(rng);
      const int32_t limit = INT_MAX / den;
      return {std::uniform_int_distribution<int32_t>(-limit, limit)(rng) * den,
              den};
    }
    default:
      return {any(rng), positive(rng)};
  }
}

Value Reduced(Value v) {
  if (v.num == 0) {
    return {0, 1};
  }
  const int64_t g = std::gcd(static_cast<int64_t>(v.num), int64_t{v.den});
  return {static_cast<int32_t>(v.num / g), static_cast<int32_t>(v.den / g)};
}

// Both texts of every value with den >= 1 and num > -2^31 read back as the
// same value, reduced.
TEST(RoundTripTest, BothTextsReadBack) {
  std::mt19937 rng(20240531);
  for (int i = 0; i < 20000; ++i) {
    const Value v = RandomValue(rng);
    for (auto format : {FormatMixed, FormatImproper}) {
      const std::string text = Formatted(format, v);
      SCOPED_TRACE(testing::Message() << v << " as '" << text << "'");
      FractionData back{};
      ASSERT_TRUE(ParseFraction(back, text.c_str()));
      EXPECT_EQ((Value{back.num, back.den}), Reduced(v));
    }
  }
}

}  // namespace
