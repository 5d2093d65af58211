// "Fraction(inputString As String)" reads a text below 256 bytes where the
// host keeps it, bounded by its length, and parses a heap copy of a longer
// one. Texts on both sides of that line read alike, each ending at its
// length or its first zero byte (a byte past the string's end must never be
// read as part of the text).
#include <string>
#include <vector>

#include "support.h"

namespace {

using support::Frac;
using support::Object;
using support::QuillonTest;

const char kFromText[] = "Fraction(inputString As String)";
const char kBadArgument[] = "FractionBadArgumentException";

using support::Raised;
using support::TakeRaisedNames;

TEST_F(QuillonTest, FractionTextCopyEitherSideOfTheLocalArea) {
  for (const size_t length : {3u, 254u, 255u, 256u, 257u, 4096u}) {
    SCOPED_TRACE(length);
    // Blanks, then "3/4": the same value whatever the length.
    const std::string text = std::string(length - 3, ' ') + "3/4";
    Object self = Raw(7, 9);
    host().Call<void>("Fraction", kFromText, self, host().MakeString(text));
    EXPECT_EQ(Read(self), (Frac{3, 4}));
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});

    // A whole number whose last digit is the string's last byte: a stray
    // byte read after it would fail the text.
    const std::string whole = std::string(length - 1, ' ') + "5";
    host().Call<void>("Fraction", kFromText, self, host().MakeString(whole));
    EXPECT_EQ(Read(self), (Frac{5, 1}));
    EXPECT_EQ(TakeRaisedNames(host()), Raised{});

    // A failing text of the same length raises and leaves 0/1.
    const std::string bad = std::string(length - 1, ' ') + "x";
    host().Call<void>("Fraction", kFromText, self, host().MakeString(bad));
    EXPECT_EQ(Read(self), (Frac{0, 1}));
    EXPECT_EQ(TakeRaisedNames(host()), Raised{kBadArgument});
  }
}

}  // namespace
