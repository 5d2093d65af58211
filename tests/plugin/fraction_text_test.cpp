// Fraction text as the host sees it: "Fraction(inputString As String)",
// "Str() as String" and "Str2() as String" on the loaded plug-in.
#include <climits>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/hex.h"
#include "tests/support/quillon_rows.h"

namespace {

using support::Frac;
using support::Object;
using support::QuillonTest;
using namespace quillon_rows;  // rows and exception classes by name
using support::String;

using support::Raised;
using support::TakeRaisedNames;

// The flag is needed beside the expected value because 0/1 is also the result of texts that do not
// fail, such as "" and "-0".
struct ReadCase {
  std::string bytes;  // any bytes, zero bytes included
  Frac expected;      // 0/1 on failure
  bool fails;
};

// Google Test finds this overload through the type's namespace and uses it to show the parameter
// of a failing case. Printable is applied because the bytes may include zeros and others that a
// terminal would not show.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << "'" << support::Printable(c.bytes) << "'";
}

class FractionTextReadTest : public QuillonTest,
                             public ::testing::WithParamInterface<ReadCase> {
 protected:
  // Runs the text constructor on an object that holds 7/9, so that a
  // constructor that leaves the object alone shows.
  Frac ReadFrom(String s) {
    Object self = Raw(7, 9);
    host().Call<void>(kClass, kFromText, self, s);
    return Read(self);
  }
};

TEST_P(FractionTextReadTest, ReadsOrRaises) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(ReadFrom(host().MakeString(c.bytes)), c.expected);
  // The whole list of raised names is compared, so a failing text must raise exactly one exception
  // and a good one none.
  EXPECT_EQ(TakeRaisedNames(host()), c.fails ? Raised{kBadArgument} : Raised{});
}

using namespace std::string_literals;

const Frac kZero{0, 1};
constexpr bool kFails = true;

// The sign covers the whole mixed value: "- 1 2/3" is -(1*3+2)/3 = -5/3. Results are reduced, but
// 0/5 keeps its denominator. Stray bytes are ignored after a complete fraction, not after a whole
// number. 4294967301 is 2^32 + 5 and would pass for 5 if it wrapped, and 65536 0/32768 needs the
// numerator 65536*32768 = 2^31, one more than fits. A run of 254 digits is still read, and one of
// 255 fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, FractionTextReadTest,
    ::testing::ValuesIn(std::vector<ReadCase>{
        {"", kZero, false},
        {"5", {5, 1}, false},
        {"5   ", {5, 1}, false},
        {"- 1 2/3", {-5, 3}, false},
        {"6/4", {3, 2}, false},
        {"0/5", {0, 5}, false},
        {"3/4xyz", {3, 4}, false},
        {"-0", {0, 1}, false},
        {"   ", kZero, kFails},
        {"abc", kZero, kFails},
        {"12 3", kZero, kFails},
        {"2/0", kZero, kFails},
        {"12/", kZero, kFails},
        // The text ends at its first zero byte.
        {"3\0"
         "4"s,
         {3, 1},
         false},
        {"1/2\0junk"s, {1, 2}, false},
        {"12\0/5"s, {12, 1}, false},
        {"\0"s, kZero, kFails},
        {"\0"
         "5"s,
         kZero, kFails},
        {"1 \0"
         "2/3"s,
         {1, 1},
         false},
        // Stray bytes.
        {"\t5", kZero, kFails},
        {"5\t", kZero, kFails},
        {"\x80", kZero, kFails},
        {"\xa0"
         "5",
         kZero, kFails},
        {"5\xff", kZero, kFails},
        {"3/4\xff", {3, 4}, false},
        // Beyond 32 bits, and runs too long for the work area.
        {"2147483647", {INT_MAX, 1}, false},
        {"2147483648", kZero, kFails},
        {"-2147483648", kZero, kFails},
        {"4294967301", kZero, kFails},
        {"65536 0/32768", kZero, kFails},
        {std::string(253, '0') + "3/4", {3, 4}, false},
        {std::string(254, '0') + "3/4", kZero, kFails},
        {std::string(5000, '1'), kZero, kFails},
    }));

// A null string counts as an empty one, not as a bad argument. The object starts at 7/9, so 0/1
// proves that the constructor wrote to it.
TEST_F(QuillonTest, FractionTextNullStringGivesZeroWithoutRaising) {
  Object self = Raw(7, 9);
  host().Call<void>(kClass, kFromText, self, standin::kNull);
  EXPECT_EQ(Read(self), kZero);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

TEST_F(QuillonTest, FractionTextNewFromTextRunsClassConstructorFirst) {
  // The mixed text gives (2*4+1)/4 = 9/4.
  Object o = host().New(kClass, kFromText, host().MakeString("2 1/4"));
  EXPECT_EQ(Read(o), (Frac{9, 4}));
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// The text "abc" would raise for a real object, so the empty list shows that a null self also
// keeps the failure from being raised.
TEST_F(QuillonTest, FractionTextNullSelfIsLeftAlone) {
  host().Call<void>(kClass, kFromText, standin::kNull,
                    host().MakeString("abc"));
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// A string record in the layout the plug-in's accessors read (word 1: the
// address of the bytes minus one, word 3: the length), claiming a length
// that no real string can have beside a copy of it.
struct ClaimedString {
  // The record stores the address of its own bytes, so a copy of the struct would still point into
  // the original.
  explicit ClaimedString(uintptr_t length)
      : words{0, reinterpret_cast<uintptr_t>(bytes) - 1, 0, length} {}
  // The handle points into this object, which therefore has to outlive the call it is passed to.
  String handle() { return words; }
  char bytes[4] = {'1', '/', '2', 0};
  uintptr_t words[4];
};

// One more byte for a closing zero would turn the length 0xFFFFFFFF into 0 in 32 bits, and a tiny
// block would be allocated for a huge copy. The bytes themselves spell the valid text 1/2, so the
// exception can only come from the length.
TEST_F(QuillonTest, FractionTextLengthWhoseCopyWouldWrapFails) {
  ClaimedString s(0xFFFFFFFFu);
  Object self = Raw(7, 9);
  host().Call<void>(kClass, kFromText, self, s.handle());
  EXPECT_EQ(Read(self), kZero);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{kBadArgument});
}

TEST_F(QuillonTest, FractionTextCopyWithoutRoomFails) {
  // Here the length plus one is 0xFFFFFFFF and does not wrap, so the allocation itself has to
  // fail. Where it could succeed, the copy would read far beyond the four bytes that exist, hence
  // the skip.
  if (sizeof(void*) != 4) {
    GTEST_SKIP() << "only a 32-bit process is sure to lack room for 4 GiB";
  }
  ClaimedString s(0xFFFFFFFEu);
  Object self = Raw(7, 9);
  host().Call<void>(kClass, kFromText, self, s.handle());
  EXPECT_EQ(Read(self), kZero);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{kBadArgument});
}

// A stored value with the two texts expected for it, the first with the whole part split off and
// the second as plain numerator over denominator.
struct WriteCase {
  Frac value;
  std::string mixed;
  std::string improper;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.value; }

class FractionTextWriteTest : public QuillonTest,
                              public ::testing::WithParamInterface<WriteCase> {
};

TEST_P(FractionTextWriteTest, WritesBothForms) {
  const WriteCase& c = GetParam();
  // Raw stores the pair as given. The pair constructor would turn 1/-2^31 into -1/-2^31 and so
  // change what this row tests.
  Object self = Raw(c.value.num, c.value.den);
  EXPECT_EQ(host().Read(host().Call<String>(kClass, kMixed, self)), c.mixed);
  EXPECT_EQ(host().Read(host().Call<String>(kClass, kImproper, self)),
            c.improper);
  EXPECT_EQ(Read(self), c.value);  // only read
}

// Writing never reduces, so 4/2 gives "2 0/2" and "4/2". The sign is written once, in front: -7/2
// has the whole part -3 and the rest 1. A numerator of 0 or a denominator of 1 leaves just the
// whole number, and a zero denominator is written out without dividing. For INT_MIN over 3 the
// rest is 2147483648 - 3*715827882 = 2.
INSTANTIATE_TEST_SUITE_P(Values, FractionTextWriteTest,
                         ::testing::ValuesIn(std::vector<WriteCase>{
                             {{7, 2}, "3 1/2", "7/2"},
                             {{-7, 2}, "-3 1/2", "-7/2"},
                             {{-1, 2}, "-1/2", "-1/2"},
                             {{5, 1}, "5", "5"},
                             {{0, 5}, "0", "0"},
                             {{-1, 0}, "-1/0", "-1/0"},
                             {{4, 2}, "2 0/2", "4/2"},
                             {{INT_MIN, 3}, "-715827882 2/3", "-2147483648/3"},
                             {{INT_MAX, 2}, "1073741823 1/2", "2147483647/2"},
                             {{INT_MIN, 1}, "-2147483648", "-2147483648"},
                             {{INT_MIN, 1073741825},
                              "-1 1073741823/1073741825",
                              "-2147483648/1073741825"},
                             {{1, INT_MIN}, "1/-2147483648", "1/-2147483648"},
                         }));

// The negative denominator as a constructor stores it.
TEST_F(QuillonTest, FractionTextNegativeDenominatorFromPair) {
  // The constructor negates both parts. The numerator becomes -1 while -2^31 stays as it is, so
  // both signs appear in the text.
  Object self = Make(1, INT_MIN);
  EXPECT_EQ(host().Read(host().Call<String>(kClass, kMixed, self)),
            "-1/-2147483648");
  EXPECT_EQ(host().Read(host().Call<String>(kClass, kImproper, self)),
            "-1/-2147483648");
}

TEST_F(QuillonTest, FractionTextNullSelfGivesEmptyText) {
  for (const char* decl : {kMixed, kImproper}) {
    SCOPED_TRACE(decl);
    String s = host().Call<String>(kClass, decl, standin::kNull);
    // A null handle and an empty string are different results, and a null self has to give the
    // second. The assertion also keeps Read from being handed a null.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(host().Read(s), "");
  }
}

class FractionTextNoBuildStringTest : public QuillonTest {
 protected:
  // The service has to be missing before the plug-in is loaded, so it is taken away through the
  // fixture's settings and not inside the test.
  standin::Settings Settings() override {
    return standin::Settings{.missing = {"REALBuildString"}};
  }
};

TEST_F(FractionTextNoBuildStringTest, TextMethodsReturnNull) {
  Object self = Raw(7, 2);
  // The empty text for a null self is also a string that the host must build, so without the
  // service it is null like the others.
  for (Object o : {self, standin::kNull}) {
    EXPECT_EQ(host().Call<String>(kClass, kMixed, o), nullptr);
    EXPECT_EQ(host().Call<String>(kClass, kImproper, o), nullptr);
  }
  // Reading needs no strings from the host.
  Object read = Raw(7, 9);
  host().Call<void>(kClass, kFromText, read, host().MakeString("1 1/2"));
  EXPECT_EQ(Read(read), (Frac{3, 2}));
}

class FractionTextNoNewInstanceTest : public QuillonTest {
 protected:
  standin::Settings Settings() override {
    return standin::Settings{.missing = {"PluginNewInstance"}};
  }
};

// Without a way to make the exception object, a failure still leaves 0/1,
// and no null exception is handed to the host.
TEST_F(FractionTextNoNewInstanceTest, FailureLeavesZeroAndRaisesNothing) {
  Object self = Raw(7, 9);
  host().Call<void>(kClass, kFromText, self, host().MakeString("x"));
  EXPECT_EQ(Read(self), kZero);
  EXPECT_EQ(TakeRaisedNames(host()), Raised{});
}

// Every text either method writes for den >= 1 and num > -2^31 reads back as
// the same value, reduced.
TEST_F(QuillonTest, FractionTextRoundTrip) {
  // A fixed seed makes a failing value come up again on the next run.
  std::mt19937 rng(7031);
  // INT_MIN is left out because its text cannot be read back: the magnitude 2147483648 is beyond
  // what the constructor accepts.
  std::uniform_int_distribution<int32_t> any(INT_MIN + 1, INT_MAX);
  std::uniform_int_distribution<int32_t> positive(1, INT_MAX);
  std::uniform_int_distribution<int32_t> small(1, 100);
  for (int i = 0; i < 1000; ++i) {
    // Even rounds draw a denominator from the whole positive range, which often gives values below
    // one. Odd rounds stay within 100, which gives long whole parts. The braces fix the order of
    // the two draws, numerator first.
    const Frac v{any(rng), i % 2 == 0 ? positive(rng) : small(rng)};
    Frac expected{0, 1};
    // Zero is written as "0" whatever its denominator, so 0/5 comes back as 0/1.
    if (v.num != 0) {
      // The divisor is positive, so the sign stays with the numerator: -6/4 has the divisor 2 and
      // becomes -3/2.
      const int64_t g = std::gcd(int64_t{v.num}, int64_t{v.den});
      expected = {static_cast<int32_t>(v.num / g),
                  static_cast<int32_t>(v.den / g)};
    }
    for (const char* decl : {kMixed, kImproper}) {
      String text = host().Call<String>(kClass, decl, Raw(v.num, v.den));
      SCOPED_TRACE(testing::Message()
                   << v << " " << decl << " '" << host().Read(text) << "'");
      Object back = Raw(7, 9);
      // The string the plug-in has just returned goes straight back in, so its record must also be
      // one that the text constructor can read.
      host().Call<void>(kClass, kFromText, back, text);
      EXPECT_EQ(Read(back), expected);
      EXPECT_EQ(TakeRaisedNames(host()), Raised{});
    }
  }
}

}  // namespace
