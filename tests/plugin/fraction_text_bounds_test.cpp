// The text fast paths of the loaded plug-in on both sides of their bounds,
// against the plain computation: "Str() as String" around magnitudes 2^24,
// 2^25 and 2^26 over every denominator to 129, where the mixed text's
// whole part stops being formed without a division, and "Fraction(inputString
// As String)" on digit runs about nine digits long and about 2^31, in each
// field. As the Win32 DLL under Wine, these run on its own C runtime and
// code generation.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "support.h"
#include "tests/fraction/text_bounds.h"

namespace {

using support::Object;
using support::QuillonTest;
using support::String;
using namespace quillon_rows;
using text_bounds::Parsed;

class FractionTextBoundsTest : public QuillonTest {
 protected:
  void SetUp() override {
    QuillonTest::SetUp();
    mixed_ = host().MethodFunction(kClass, kMixed);
    fromText_ = host().MethodFunction(kClass, kFromText);
    self_ = host().NewInstance(kClass);
  }

  // Strings and objects pile up in the host until it is told to end them.
  void Recycle() {
    if (++calls_ % 4096 == 0) {
      host().ReleaseAll();
      self_ = host().NewInstance(kClass);
    }
  }

  std::string Mixed(int32_t num, int32_t den) {
    Recycle();
    const support::Frac f{num, den};
    std::memcpy(host().Data(self_), &f, sizeof f);
    return host().Read(standin::CallAs<String, Object>(mixed_, self_));
  }

  Parsed ReadText(const std::string& text) {
    Recycle();
    const support::Frac before{7, 9};
    std::memcpy(host().Data(self_), &before, sizeof before);
    standin::CallAs<void, Object, String>(fromText_, self_,
                                          host().MakeString(text));
    support::Frac f{};
    std::memcpy(&f, host().Data(self_), sizeof f);
    const bool raised = !host().TakeRaised().empty();
    // A text that is no fraction leaves 0/1 and raises.
    if (raised && f == support::Frac{0, 1}) {
      return text_bounds::kNoFraction;
    }
    return {!raised, f.num, f.den};
  }

  standin::Function mixed_ = nullptr;
  standin::Function fromText_ = nullptr;
  Object self_ = nullptr;
  size_t calls_ = 0;
};

TEST_F(FractionTextBoundsTest, MixedTextAroundTwoToThe24To26) {
  text_bounds::ForEachBandValue(160, [&](int32_t num, int32_t den) {
    ASSERT_EQ(Mixed(num, den), text_bounds::PlainMixed(num, den))
        << num << "/" << den;
  });
  std::mt19937 rng(20270106);
  for (int i = 0; i < 50000; ++i) {
    const text_bounds::Sample s = text_bounds::RandomSample(rng);
    ASSERT_EQ(Mixed(s.num, s.den), text_bounds::PlainMixed(s.num, s.den))
        << s.num << "/" << s.den;
  }
}

TEST_F(FractionTextBoundsTest, RunsAroundNineDigitsAndTwoToThe31InEachField) {
  auto check = [&](const std::string& text, const Parsed& expected) {
    ASSERT_EQ(ReadText(text), expected) << "'" << text << "'";
  };
  text_bounds::ForEachBoundaryText(text_bounds::BoundaryRuns({0, 2}), true,
                                   check);
  text_bounds::ForEachBoundaryText(text_bounds::BoundaryRuns({0, 1, 3, 9}),
                                   false, check);
}

}  // namespace
