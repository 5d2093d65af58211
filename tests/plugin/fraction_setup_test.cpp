// Quillon as the host sees it: what it registers and in which order, the
// records' contents, the service lookups, and the constructors and accessors.
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/quillon_rows.h"

namespace {

using support::Frac;
using support::LoadPlugin;
using support::Object;
using support::QuillonTest;
using namespace quillon_rows;  // rows and exception classes by name

// Holding the rows as std::string makes the comparisons below compare text, and comparing whole
// vectors also checks the order and catches a missing or an extra row.
const std::vector<std::string> kMethodDeclarations(
    std::begin(quillon_rows::kMethods), std::end(quillon_rows::kMethods));

const std::vector<std::string> kGlobalDeclarations(
    std::begin(quillon_rows::kGlobals), std::end(quillon_rows::kGlobals));

// Flattens each event to one line, so that a whole run of registrations can be compared at once:
// the service PluginRegisterClass with the detail Fraction becomes "PluginRegisterClass Fraction".
std::vector<std::string> Describe(const std::vector<standin::Event>& events) {
  std::vector<std::string> out;
  out.reserve(events.size());
  for (const auto& e : events) {
    out.push_back(e.service + " " + e.detail);
  }
  return out;
}

// Exception classes follow Fraction in the order of kExceptions, and globals come last in the
// order of kGlobals. With the four classes and four globals counted further down, that is nine
// events, and a swapped, repeated or additional call fails the comparison.
TEST_F(QuillonTest, RegistersVersionClassesThenGlobalsInOrder) {
  std::vector<std::string> expected = {
      "RegisterPluginVersion 5",
      "PluginRegisterClass Fraction",
  };
  for (const char* e : kExceptions) {
    expected.push_back(std::string("PluginRegisterClass ") + e);
  }
  for (const auto& g : kGlobalDeclarations) {
    expected.push_back("PluginRegisterMethod " + g);
  }
  EXPECT_EQ(Describe(host().events()), expected);
}

TEST_F(QuillonTest, FractionRecordHoldsItsLayoutAndTwentyFourRows) {
  const standin::Class& c = host().FindClass(kClass);
  // An assertion, not an expectation: the fixed indices below would reach outside a shorter
  // record.
  ASSERT_EQ(c.words.size(), standin::kClassWordsV5);
  EXPECT_EQ(c.words[standin::kClassVersion], 5);
  EXPECT_EQ(c.words[2], 0);
  // Eight bytes are the two 32-bit values of a fraction, its numerator and its denominator.
  EXPECT_EQ(c.words[standin::kClassDataSize], 8);
  // c.words shows the record as the plug-in handed it over, while c.record at the end of this test
  // shows it after the host has written to it. So the same word is zero here and nonzero there.
  EXPECT_EQ(c.words[standin::kClassDataOffset], 0) << "as built";
  EXPECT_NE(c.constructor, nullptr);
  EXPECT_NE(c.destructor, nullptr);
  EXPECT_EQ(c.words[standin::kClassProperties], 0);
  EXPECT_EQ(c.words[standin::kClassPropertyCount], 0);
  EXPECT_EQ(c.words[standin::kClassMethodCount], 24);
  // Runs to the record's real end, so a value left in one of the words after the method count is
  // found and named by its index.
  for (size_t w = standin::kClassMethodCount + 1; w < c.words.size(); ++w) {
    EXPECT_EQ(c.words[w], 0) << "word " << w;
  }
  EXPECT_EQ(c.methodRowWords, standin::kNarrowMethodWords);

  std::vector<std::string> declarations;
  for (const auto& m : c.methods) {
    declarations.push_back(m.declaration);
    EXPECT_EQ(m.word1, 0) << m.declaration;
  }
  EXPECT_EQ(declarations, kMethodDeclarations);

  // "Fraction()" is served by the class constructor itself.
  EXPECT_EQ(host().MethodFunction(kClass, kNew), c.constructor);
  // The host wrote where the instance data lies, and the record keeps it.
  EXPECT_NE(c.record[standin::kClassDataOffset], 0);
  // Equality alone would also hold if both were zero, so the check for a nonzero offset has to
  // stand beside it.
  EXPECT_EQ(c.record[standin::kClassDataOffset], c.dataOffset);
}

// Addition and multiplication give the same result with the integer on either side, so one handler
// can serve both rows. Subtraction and division cannot share: with f = 1/2, f - 3 is -5/2 but 3 -
// f is 5/2.
TEST_F(QuillonTest, EveryRowHasAHandlerAndTheSymmetricRightFormsShareOne) {
  const standin::Class& c = host().FindClass(kClass);
  for (const auto& m : c.methods) {
    EXPECT_NE(m.function, nullptr) << m.declaration;
  }
  for (const auto& m : host().globals()) {
    EXPECT_NE(m.function, nullptr) << m.declaration;
  }
  const auto handler = [&](const char* declaration) {
    return host().MethodFunction(kClass, declaration);
  };
  EXPECT_EQ(handler(kAddInteger), handler(kAddRight));
  EXPECT_EQ(handler(kMultiplyInteger), handler(kMultiplyRight));
  // The others are handlers of their own.
  EXPECT_NE(handler(kSubtractInteger), handler(kSubtractRight));
  EXPECT_NE(handler(kDivideInteger), handler(kDivideRight));
}

TEST_F(QuillonTest, ExceptionRecordsHoldOnlyVersionAndName) {
  for (const char* name : kExceptions) {
    SCOPED_TRACE(name);
    const standin::Class& c = host().FindClass(name);
    ASSERT_EQ(c.words.size(), standin::kClassWordsV5);
    EXPECT_EQ(c.words[standin::kClassVersion], 5);
    // Begins just past the name, so that the version and the name are the only words allowed to
    // differ from zero.
    for (size_t w = standin::kClassName + 1; w < c.words.size(); ++w) {
      EXPECT_EQ(c.words[w], 0) << "word " << w;
    }
    // An exception object can be made by name and has no data to set up.
    EXPECT_EQ(host().ClassOf(host().NewInstance(name)), name);
  }
}

TEST_F(QuillonTest, GlobalRowsAreRegisteredOneByOne) {
  // Guards the indexing below, which walks both lists by the same index.
  ASSERT_EQ(host().globals().size(), kGlobalDeclarations.size());
  for (size_t i = 0; i < kGlobalDeclarations.size(); ++i) {
    EXPECT_EQ(host().globals()[i].declaration, kGlobalDeclarations[i]);
    EXPECT_EQ(host().globals()[i].word1, 0);
    // Unlike the row of the Varnex global, which carries flags, these rows have none.
    EXPECT_FALSE(host().globals()[i].hasFlags);
  }
}

// Four classes and four globals are registered, yet each service is looked up a single time, so an
// address once found must be kept for the later calls.
TEST_F(QuillonTest, EachServiceIsLookedUpOnceWhenPresent) {
  EXPECT_EQ(host().lookups("RegisterPluginVersion"), 1);
  EXPECT_EQ(host().lookups("PluginRegisterClass"), 1);
  EXPECT_EQ(host().lookups("PluginRegisterMethod"), 1);
  // A version-5 plug-in has no use for the host version.
  EXPECT_EQ(host().lookups("REALGetRBVersion"), 0);
}

// A failed lookup is not remembered. Four class registrations without their service therefore make
// four lookups, and so do four global ones, while the version is declared once and asked for once.
// Each block loads its own host, so the counts start afresh.
TEST(QuillonMissingServices, EachMissingServiceIsAskedForOnEveryCall) {
  {
    auto host = LoadPlugin("Quillon", {.missing = {"PluginRegisterMethod"}});
    EXPECT_EQ(host->classes().size(), 4u) << "the classes still register";
    EXPECT_TRUE(host->globals().empty());
    EXPECT_EQ(host->lookups("PluginRegisterMethod"), 4);
  }
  {
    auto host = LoadPlugin("Quillon", {.missing = {"PluginRegisterClass"}});
    EXPECT_TRUE(host->classes().empty());
    EXPECT_EQ(host->globals().size(), 4u);
    EXPECT_EQ(host->lookups("PluginRegisterClass"), 4);
  }
  {
    auto host = LoadPlugin("Quillon", {.missing = {"RegisterPluginVersion"}});
    EXPECT_FALSE(host->versionDeclared());
    EXPECT_EQ(host->lookups("RegisterPluginVersion"), 1);
    EXPECT_EQ(host->classes().size(), 4u) << "setup runs all the same";
    EXPECT_EQ(host->globals().size(), 4u);
  }
}

// ---- Constructors and accessors
// ----------------------------------------------

TEST_F(QuillonTest, NewInstanceRunsTheClassConstructor) {
  // The host fills fresh instance data with garbage first.
  EXPECT_EQ(Read(host().NewInstance(kClass)), (Frac{0, 1}));
  // Fraction() shares its function with the class constructor, so making the object by declaration
  // must end at the same 0/1.
  EXPECT_EQ(Read(host().New(kClass, kNew)), (Frac{0, 1}));
}

TEST_F(QuillonTest, PairConstructorMovesTheSignIntoTheNumeratorOnly) {
  const struct {
    int32_t num, den;
    Frac stored;
  } cases[] = {
      {6, 4, {6, 4}},  // not reduced
      {1, -2, {-1, 2}},
      {-1, -2, {1, 2}},
      {5, 0, {5, 0}},  // nothing raised
      {0, -7, {0, 7}},
      {3, INT_MIN, {-3, INT_MIN}},  // -(-2^31) stays -2^31
      {INT_MIN, INT_MIN, {INT_MIN, INT_MIN}},
      {INT_MAX, -1, {-INT_MAX, 1}},
      {INT_MIN, 2, {INT_MIN, 2}},  // a den of at least 0 is kept as it is
      // A num of -2^31 cannot take the sign; over an even den both are
      // halved first: -2^31/-2 is +2^30, -2^31/-6 is 2^30/3, -2^31/-4 is
      // 2^30/2 (halved once, not reduced), -2^31/-(2^31 - 2) is
      // 2^30/(2^30 - 1).
      {INT_MIN, -2, {1 << 30, 1}},
      {INT_MIN, -4, {1 << 30, 2}},
      {INT_MIN, -6, {1 << 30, 3}},
      {INT_MIN, INT_MIN + 2, {1 << 30, (1 << 30) - 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.num << ", " << c.den);
    Object f = Make(c.num, c.den);
    EXPECT_EQ(Read(f), c.stored);
    EXPECT_EQ(host().Call<int32_t>(kClass, kNum, f), c.stored.num);
    EXPECT_EQ(host().Call<int32_t>(kClass, kDen, f), c.stored.den);
  }
  EXPECT_TRUE(host().TakeRaised().empty());
}

// -2^31 over an odd negative den is 2^31/|den|, whose numerator no pair
// with a den of at least 0 can hold: the pair is refused with overflow and
// the object left 0/1, whatever it held before, as a refused text leaves it.
TEST_F(QuillonTest, PairConstructorRefusesWhatNoPairCanHold) {
  for (const int32_t den : {-1, -3, -5, INT_MIN + 1}) {
    SCOPED_TRACE(den);
    Object f = Raw(7, 9);
    host().Call<void>(kClass, kFromPair, f, INT_MIN, den);
    EXPECT_EQ(support::TakeRaisedNames(host()), support::Raised{kOverflow});
    EXPECT_EQ(Read(f), (Frac{0, 1}));
    EXPECT_EQ(Read(Make(INT_MIN, den)), (Frac{0, 1}));
    EXPECT_EQ(support::TakeRaisedNames(host()), support::Raised{kOverflow});
  }
  // Without the exception class's object the pair is still refused.
  Object f = Raw(7, 9);
  host().RefuseObjects(true);
  host().Call<void>(kClass, kFromPair, f, INT_MIN, -1);
  host().RefuseObjects(false);
  EXPECT_TRUE(host().TakeRaised().empty());
  EXPECT_EQ(Read(f), (Frac{0, 1}));
}

// No sign has to move here, so both ends of the 32-bit range must come through unchanged.
TEST_F(QuillonTest, IntegerConstructorStoresXOverOne) {
  for (int32_t x : {0, 1, -1, 7, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Read(host().New(kClass, kFromInteger, x)), (Frac{x, 1}));
  }
}

TEST_F(QuillonTest, AccessorsReadTheDataAtTheHostsOffset) {
  // Data written by the host at its offset is what the accessors see.
  Object f = Raw(-12345, 678);
  // The two values differ in sign and size, so swapped fields or a wrong offset cannot pass
  // unnoticed.
  EXPECT_EQ(host().Call<int32_t>(kClass, kNum, f), -12345);
  EXPECT_EQ(host().Call<int32_t>(kClass, kDen, f), 678);
}

// A null self reads like a new fraction. The denominator is 1 and not 0, so the pair still stands
// for the number zero.
TEST_F(QuillonTest, AccessorsOfNullSelfGiveZeroOverOne) {
  EXPECT_EQ(host().Call<int32_t>(kClass, kNum, standin::kNull), 0);
  EXPECT_EQ(host().Call<int32_t>(kClass, kDen, standin::kNull), 1);
}

// With no object there is nothing to read back. The test passes when the three calls return
// without touching memory through the null self.
TEST_F(QuillonTest, ConstructorsLeaveANullSelfAlone) {
  host().Call<void>(kClass, kNew, standin::kNull);
  host().Call<void>(kClass, kFromPair, standin::kNull, 1, 2);
  host().Call<void>(kClass, kFromInteger, standin::kNull, 3);
  SUCCEED();
}

}  // namespace
