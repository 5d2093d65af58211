// Both plug-ins in one stand-in host, as a program that uses both sees
// them: each registers its own classes and globals, neither disturbs the
// other, and releasing every object runs the class destructors.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/hex.h"
#include "tests/support/quillon_rows.h"

namespace {

using standin::Object;
using standin::String;
using support::Hex;
using support::TakeRaisedNames;
using namespace quillon_rows;  // rows and exception classes by name

TEST(BothPlugins, LoadIntoOneHostAndKeepTheirOwnRows) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  EXPECT_EQ(host.pluginVersion(), 5);
  host.Load(standin::PluginBesideProgram("Varnex"));
  EXPECT_EQ(host.pluginVersion(), 8);

  // Fraction and its three exceptions, then MD5Digest; globals in order.
  ASSERT_EQ(host.classes().size(), 5u);
  EXPECT_EQ(host.classes()[0].name, kClass);
  EXPECT_EQ(host.classes()[4].name, "MD5Digest");
  EXPECT_EQ(host.classes()[4].methodRowWords, standin::kWideMethodWords);
  ASSERT_EQ(host.globals().size(), 5u);
  EXPECT_EQ(host.globals()[4].declaration, "MD5(data As String) As String");

  const Object half = host.New(kClass, kFromPair, int32_t{1}, int32_t{2});
  const String text = host.Call<String>(kClass, kMixed, half);
  EXPECT_EQ(host.Read(text), "1/2");
  const String digest = host.CallGlobal<String>("MD5(data As String) As String",
                                                host.MakeString("abc"));
  EXPECT_EQ(Hex(host.Read(digest)), "900150983cd24fb0d6963f7d28e17f72");

  EXPECT_THROW(host.Load(standin::PluginBesideProgram("Varnex")),
               standin::LoadError);
}

// A class is found by its exact name among those of both plug-ins; a name
// that none registered makes no object.
TEST(BothPlugins, ClassesAreFoundByTheirExactNames) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  host.Load(standin::PluginBesideProgram("Varnex"));
  EXPECT_EQ(host.FindClass("MD5Digest").dataSize, 88);
  EXPECT_EQ(host.FindClass(kDivideByZero).name, kDivideByZero);
  for (const char* name : {"fraction", "", "Fractions"}) {
    EXPECT_THROW((void)host.FindClass(name), std::runtime_error) << name;
  }

  EXPECT_EQ(host.NewInstance("MD5digest"), nullptr);
  EXPECT_EQ(host.liveObjects(), 0u);
  const Object digest = host.NewInstance("MD5Digest");
  ASSERT_NE(digest, nullptr);
  EXPECT_EQ(host.ClassOf(digest), "MD5Digest");
  int local = 0;
  EXPECT_THROW((void)host.ClassOf(&local), std::runtime_error);
}

// A class registered by its name alone, as a host registers its own
// exception classes: a version-5 class without data, handlers or rows,
// recorded as a plug-in's registration is, whose objects the host makes.
TEST(BothPlugins, NamedClassesStandBesideThePluginsOwn) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  host.RegisterNamedClass("NilObjectException");
  ASSERT_EQ(host.classes().size(), 5u);
  const standin::Class& named = host.FindClass("NilObjectException");
  EXPECT_EQ(named.version, 5);
  EXPECT_EQ(named.words.size(), standin::kClassWordsV5);
  EXPECT_EQ(named.dataSize, 0);
  EXPECT_EQ(named.constructor, nullptr);
  EXPECT_EQ(named.destructor, nullptr);
  EXPECT_TRUE(named.methods.empty());
  EXPECT_TRUE(named.properties.empty());
  EXPECT_EQ(host.events().back().service, "PluginRegisterClass");
  EXPECT_EQ(host.events().back().detail, "NilObjectException");
  const Object nil = host.NewInstance("NilObjectException");
  ASSERT_NE(nil, nullptr);
  EXPECT_EQ(host.ClassOf(nil), "NilObjectException");
}

TEST(BothPlugins, ReleaseAllEndsEveryObjectAndString) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  host.New(kClass, kFromInteger, int32_t{3});
  host.MakeString("x");
  EXPECT_EQ(host.liveObjects(), 1u);
  EXPECT_EQ(host.liveStrings(), 1u);
  host.ReleaseAll();
  EXPECT_EQ(host.liveObjects(), 0u);
  EXPECT_EQ(host.liveStrings(), 0u);
  // The host goes on working after a release.
  const Object f = host.New(kClass, kFromInteger, int32_t{4});
  EXPECT_EQ(host.Call<int32_t>(kClass, kNum, f), 4);
}

// A host that serves a long run of calls forgets its events and goes on
// recording the next ones.
TEST(BothPlugins, ClearEventsForgetsWhatWasRecorded) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  ASSERT_FALSE(host.events().empty());
  host.ClearEvents();
  EXPECT_TRUE(host.events().empty());
  const Object zero = host.New(kClass, kFromPair, int32_t{0}, int32_t{1});
  host.Call<Object>(kClass, kPower, zero, int32_t{0});
  ASSERT_EQ(host.events().size(), 1u);
  EXPECT_EQ(host.events()[0].service, "RuntimeRaiseException");
  EXPECT_EQ(host.events()[0].detail, kBadArgument);
}

// A host that can make no more objects or strings, for a while: the
// plug-ins answer null and raise nothing, and work again afterwards.
TEST(BothPlugins, RefusedObjectsAndStringsGiveNullResults) {
  standin::Host host;
  host.Load(standin::PluginBesideProgram("Quillon"));
  host.Load(standin::PluginBesideProgram("Varnex"));
  const Object half = host.New(kClass, kFromPair, int32_t{1}, int32_t{2});
  constexpr char kMd5[] = "MD5(data As String) As String";

  host.RefuseObjects(true);
  EXPECT_EQ(host.Call<Object>(kClass, kDivideInteger, half, int32_t{2}),
            nullptr);
  EXPECT_EQ(host.Call<Object>(kClass, kDivideInteger, half, int32_t{0}),
            nullptr);
  EXPECT_TRUE(host.TakeRaised().empty());
  host.RefuseObjects(false);

  host.RefuseStrings(true);
  EXPECT_EQ(host.Call<String>(kClass, kMixed, half), nullptr);
  EXPECT_EQ(host.CallGlobal<String>(kMd5, host.MakeString("abc")), nullptr);
  host.RefuseStrings(false);

  const Object quarter =
      host.Call<Object>(kClass, kDivideInteger, half, int32_t{2});
  EXPECT_EQ(host.Read(host.Call<String>(kClass, kImproper, quarter)), "1/4");
  EXPECT_EQ(host.Call<Object>(kClass, kDivideInteger, half, int32_t{0}), half);
  EXPECT_EQ(TakeRaisedNames(host), std::vector<std::string>{kDivideByZero});
}

}  // namespace
