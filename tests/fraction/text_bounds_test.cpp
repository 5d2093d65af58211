// The fast paths of reading and writing, on both sides of their bounds,
// against the plain computation: the mixed text's division-free whole part
// (magnitudes below 2^24, denominators below 128), and the digit reader's
// first nine digits, read without a test against 2^31 - 1 (by the parse of
// a text ended by a zero byte, and by the text constructor in place, where
// the text ends at its length).
#include "text_bounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "fraction/text.h"
#include "text_host.h"

namespace {

using namespace fraction;
using text_bounds::Parsed;

std::string Mixed(int32_t num, int32_t den) {
  char out[kTextAreaSize];
  FormatMixed(out, FractionData{num, den});
  return out;
}

TEST(MixedTextBoundsTest, EveryDenominatorBelow130AroundTwoToThe24To26) {
  // Stops at the first wrong text, rather than writing thousands.
  text_bounds::ForEachBandValue(2048, [](int32_t num, int32_t den) {
    ASSERT_EQ(Mixed(num, den), text_bounds::PlainMixed(num, den))
        << num << "/" << den;
  });
}

TEST(MixedTextBoundsTest, RandomValuesOverSmallDenominators) {
  std::mt19937 rng(20270104);
  for (int i = 0; i < 400000; ++i) {
    const text_bounds::Sample s = text_bounds::RandomSample(rng);
    ASSERT_EQ(Mixed(s.num, s.den), text_bounds::PlainMixed(s.num, s.den))
        << s.num << "/" << s.den;
  }
}

Parsed Read(const std::string& text) {
  FractionData d{123, 456};
  const bool ok = ParseFraction(d, text.c_str());
  return ok ? Parsed{true, d.num, d.den} : text_bounds::kNoFraction;
}

// The text constructor reads the same text where it lies, ended by its
// length alone: 0/1 for a text that is no fraction.
FractionData Constructed(const Parsed& p) {
  return p.ok ? FractionData{p.num, p.den} : FractionData{0, 1};
}

void ExpectRead(const std::string& text, const Parsed& expected) {
  ASSERT_EQ(Read(text), expected) << "'" << text << "'";
  const FractionData d = text_host::ConstructedFrom(text);
  const FractionData e = Constructed(expected);
  ASSERT_TRUE(d.num == e.num && d.den == e.den)
      << "'" << text << "' constructs " << d.num << "/" << d.den;
}

// Every run in each field: 0 and 2 leading zeros for the mixed numbers, more
// for the shorter forms.
TEST(ReadBoundsTest, RunsAroundNineDigitsAndTwoToThe31InEachField) {
  text_bounds::ForEachBoundaryText(text_bounds::BoundaryRuns({0, 2}), true,
                                   ExpectRead);
  text_bounds::ForEachBoundaryText(text_bounds::BoundaryRuns({0, 1, 3, 9}),
                                   false, ExpectRead);
}

TEST(ReadBoundsTest, RandomRunsInEachField) {
  std::mt19937 rng(20270105);
  for (int i = 0; i < 200000; ++i) {
    const text_bounds::Run w = text_bounds::RandomRun(rng);
    const text_bounds::Run n = text_bounds::RandomRun(rng);
    const text_bounds::Run d = text_bounds::RandomRun(rng);
    const bool negative = i % 2 == 1;
    const std::string sign = negative ? "-" : "";
    std::string text;
    Parsed expected{};
    switch (i % 3) {
      case 0:
        text = sign + w.text;
        expected = text_bounds::PlainWhole(negative, w.value);
        break;
      case 1:
        text = sign + n.text + "/" + d.text;
        expected = text_bounds::PlainFraction(negative, 0, n.value, d.value);
        break;
      default:
        text = sign + w.text + " " + n.text + "/" + d.text;
        expected =
            text_bounds::PlainFraction(negative, w.value, n.value, d.value);
        break;
    }
    ExpectRead(text, expected);
  }
}

}  // namespace
