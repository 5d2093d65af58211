// The host interface on its own: entry point, service lookup and cache,
// accessors, and (interface version 8) the narrowing of method rows. Built
// once for each interface version.
//
// The service slots live as long as the process, so each test walks one
// service through its whole life: missing (asked on every call), then
// offered (asked once more, then never again).
#include "host/host_interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A resolver with a switchboard: which services it offers, how often each
// was asked for, and what the services received.
struct FakeHost {
  std::set<std::string> offered;
  std::map<std::string, int> asks;
  std::vector<int32_t> versions;
  std::vector<ClassRecord*> classes;
  std::vector<MethodRecord*> methods;
  std::vector<std::string> newInstances;
  std::vector<HostObject> raised;
  std::vector<std::pair<const void*, int32_t>> builtStrings;
  double hostVersion = 0.0;
  int setups = 0;
  ClassRecord* setupClass = nullptr;  // what PluginSetup registers, if any
  // The method rows of each class registered, word by word, read as a host
  // of hostVersion reads them.
  std::vector<std::vector<HostWord>> rowsRead;
};
FakeHost gFake;

HostObjectRecord* const kFakeObject =
    reinterpret_cast<HostObjectRecord*>(0x1000);
HostStringRecord* const kFakeString =
    reinterpret_cast<HostStringRecord*>(0x2000);

void FakeRegisterPluginVersion(int32_t v) { gFake.versions.push_back(v); }
void FakeRegisterClass(ClassRecord* r) {
  gFake.classes.push_back(r);
  // From 5.9 on a host reads 16-byte rows of a version-8 record; an older
  // one, and one that does not tell its version, 12-byte rows.
  const bool wide = HOST_INTERFACE_VERSION >= 8 &&
                    gFake.offered.contains("REALGetRBVersion") &&
                    gFake.hostVersion >= 5.9;
  const auto* words = reinterpret_cast<const HostWord*>(r->methods);
  const auto count = static_cast<size_t>(r->methodCount) * (wide ? 4 : 3);
  gFake.rowsRead.emplace_back(words, words + (words == nullptr ? 0 : count));
}
void FakeRegisterMethod(MethodRecord* r) { gFake.methods.push_back(r); }
HostObject FakeNewInstance(const char* name) {
  gFake.newInstances.emplace_back(name);
  return kFakeObject;
}
void FakeRaise(HostObject o) { gFake.raised.push_back(o); }
HostString FakeBuildString(const void* bytes, int32_t length) {
  gFake.builtStrings.emplace_back(bytes, length);
  return kFakeString;
}
double FakeGetVersion() { return gFake.hostVersion; }

void* FakeResolve(const char* name) {
  ++gFake.asks[name];
  if (!gFake.offered.contains(name)) {
    return nullptr;
  }
  static const std::map<std::string, HostFunction> services = {
      {"RegisterPluginVersion", AsHostFunction(FakeRegisterPluginVersion)},
      {"PluginRegisterClass", AsHostFunction(FakeRegisterClass)},
      {"PluginRegisterMethod", AsHostFunction(FakeRegisterMethod)},
      {"PluginNewInstance", AsHostFunction(FakeNewInstance)},
      {"RuntimeRaiseException", AsHostFunction(FakeRaise)},
      {"REALBuildString", AsHostFunction(FakeBuildString)},
      {"REALGetRBVersion", AsHostFunction(FakeGetVersion)},
  };
  return reinterpret_cast<void*>(services.at(name));
}

// The entry point has run once before any test, without a resolver, so the
// services below start missing and uncached.
class HostInterfaceEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    REALPluginMain(nullptr);
    EXPECT_EQ(gFake.setups, 1) << "PluginSetup runs even without a resolver";
    REALPluginMain(&FakeResolve);
  }
};
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new HostInterfaceEnvironment);

}  // namespace

void PluginSetup() {
  ++gFake.setups;
  if (gFake.setupClass != nullptr) {
    PluginRegisterClass(gFake.setupClass);
  }
}

TEST(EntryPoint, RunsSetupWhenTheHostLacksTheVersionService) {
  // The environment's second call found no "RegisterPluginVersion".
  EXPECT_EQ(gFake.setups, 2);
  EXPECT_TRUE(gFake.versions.empty());
  EXPECT_EQ(gFake.asks["RegisterPluginVersion"], 1);

  gFake.offered.insert("RegisterPluginVersion");
  REALPluginMain(&FakeResolve);
  EXPECT_EQ(gFake.setups, 3);
  EXPECT_EQ(gFake.versions, std::vector<int32_t>{HOST_INTERFACE_VERSION});
}

TEST(ServiceLookup, NewInstanceIsAskedForUntilFoundThenCached) {
  EXPECT_EQ(PluginNewInstance("Fraction"), nullptr);
  EXPECT_EQ(PluginNewInstance("Fraction"), nullptr);
  EXPECT_EQ(gFake.asks["PluginNewInstance"], 2);
  EXPECT_TRUE(gFake.newInstances.empty());

  gFake.offered.insert("PluginNewInstance");
  EXPECT_EQ(PluginNewInstance("A"), kFakeObject);
  EXPECT_EQ(PluginNewInstance("B"), kFakeObject);
  EXPECT_EQ(gFake.asks["PluginNewInstance"], 3);
  EXPECT_EQ(gFake.newInstances, (std::vector<std::string>{"A", "B"}));

  // A cached service stays cached even if the resolver would now say no.
  gFake.offered.erase("PluginNewInstance");
  EXPECT_EQ(PluginNewInstance("C"), kFakeObject);
  EXPECT_EQ(gFake.asks["PluginNewInstance"], 3);
}

TEST(ServiceLookup, RaiseIsSkippedWhileMissingThenPassesItsArgument) {
  RuntimeRaiseException(kFakeObject);
  EXPECT_EQ(gFake.asks["RuntimeRaiseException"], 1);
  EXPECT_TRUE(gFake.raised.empty());

  gFake.offered.insert("RuntimeRaiseException");
  RuntimeRaiseException(kFakeObject);
  RuntimeRaiseException(nullptr);
  EXPECT_EQ(gFake.asks["RuntimeRaiseException"], 2);
  EXPECT_EQ(gFake.raised, (std::vector<HostObject>{kFakeObject, nullptr}));
}

TEST(ServiceLookup, BuildStringYieldsNullWhileMissingThenPassesThrough) {
  const char bytes[] = "ab";
  EXPECT_EQ(REALBuildString(bytes, 2), nullptr);
  EXPECT_EQ(gFake.asks["REALBuildString"], 1);

  gFake.offered.insert("REALBuildString");
  EXPECT_EQ(REALBuildString(bytes, 2), kFakeString);
  EXPECT_EQ(REALBuildString(nullptr, 7), kFakeString);
  EXPECT_EQ(gFake.asks["REALBuildString"], 2);
  ASSERT_EQ(gFake.builtStrings.size(), 2u);
  EXPECT_EQ(gFake.builtStrings[0],
            std::make_pair(static_cast<const void*>(bytes), 2));
  EXPECT_EQ(gFake.builtStrings[1],
            std::make_pair(static_cast<const void*>(nullptr), 7));
}

TEST(ServiceLookup, RegisterMethodIsSkippedWhileMissingThenPassesTheRow) {
  MethodRecord row{};
  PluginRegisterMethod(&row);
  EXPECT_EQ(gFake.asks["PluginRegisterMethod"], 1);
  EXPECT_TRUE(gFake.methods.empty());

  gFake.offered.insert("PluginRegisterMethod");
  PluginRegisterMethod(&row);
  PluginRegisterMethod(&row);
  EXPECT_EQ(gFake.asks["PluginRegisterMethod"], 2);
  EXPECT_EQ(gFake.methods, (std::vector<MethodRecord*>{&row, &row}));
}

// Interface version 8 asks the host version before registering a class, and
// narrows the method rows for hosts older than 5.9.
#if HOST_INTERFACE_VERSION >= 8

namespace {

void HandlerA() {}
void HandlerB() {}
void HandlerC() {}

struct WideClass {
  MethodRecord rows[3] = {
      {AsHostFunction(HandlerA), 0, "A()", 4},
      {AsHostFunction(HandlerB), 0, "B(x As Integer)", 4},
      {AsHostFunction(HandlerC), 0, "C() As String", 4},
  };
  ClassRecord record{8,       "Wide", 0,    0, 0,  nullptr, nullptr,
                     nullptr, 0,      rows, 3, {}, 4};
};

// Records live as long as the library, and narrowing remembers them by
// address, so each test record gets an address of its own.
WideClass& FreshWideClass() {
  static std::deque<WideClass> records;
  return records.emplace_back();
}

void ExpectNarrowed(const WideClass& c) {
  ASSERT_NE(c.record.methods, c.rows) << "rows were not narrowed";
  const auto* narrow =
      reinterpret_cast<const NarrowMethodRecord*>(c.record.methods);
  EXPECT_EQ(c.record.methodCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(narrow[i].function, c.rows[i].function) << i;
    EXPECT_EQ(narrow[i].reserved1, 0) << i;
    EXPECT_STREQ(narrow[i].declaration, c.rows[i].declaration) << i;
  }
  // The 12-byte rows lie back to back.
  EXPECT_EQ(reinterpret_cast<const char*>(&narrow[1]) -
                reinterpret_cast<const char*>(&narrow[0]),
            static_cast<std::ptrdiff_t>(3 * sizeof(HostWord)));
}

}  // namespace

TEST(Narrowing, FollowsTheHostVersion) {
  // No version service: taken as 0.0, an old host. The class service is
  // missing too, yet its slot is asked for and the rows are narrowed.
  WideClass& missing = FreshWideClass();
  PluginRegisterClass(&missing.record);
  ExpectNarrowed(missing);
  EXPECT_EQ(gFake.asks["PluginRegisterClass"], 1);
  EXPECT_EQ(gFake.asks["REALGetRBVersion"], 1);
  EXPECT_TRUE(gFake.classes.empty());

  gFake.offered.insert("PluginRegisterClass");
  gFake.offered.insert("REALGetRBVersion");

  const struct {
    double hostVersion;
    bool narrowed;
  } cases[] = {{5.8, true}, {5.89999, true}, {5.9, false}, {2024.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostVersion);
    gFake.hostVersion = c.hostVersion;
    WideClass& wide = FreshWideClass();
    const size_t before = gFake.classes.size();
    PluginRegisterClass(&wide.record);
    ASSERT_EQ(gFake.classes.size(), before + 1);
    EXPECT_EQ(gFake.classes.back(), &wide.record);
    if (c.narrowed) {
      ExpectNarrowed(wide);
    } else {
      EXPECT_EQ(wide.record.methods, wide.rows);
    }
    EXPECT_EQ(wide.record.classFlags, 4);
  }
  EXPECT_EQ(gFake.asks["PluginRegisterClass"], 2);
  EXPECT_EQ(gFake.asks["REALGetRBVersion"], 2);
}

TEST(Narrowing, RegisteringAgainDoesNotNarrowTheCopy) {
  gFake.hostVersion = 5.0;
  WideClass& wide = FreshWideClass();
  PluginRegisterClass(&wide.record);
  const MethodRecord* copy = wide.record.methods;
  PluginRegisterClass(&wide.record);
  EXPECT_EQ(wide.record.methods, copy);
  ExpectNarrowed(wide);
}

// A host under test may call the entry point again, with another version.
// Each registration reads the plug-in's own rows: narrowed from the full
// rows below 5.9, the full rows themselves from 5.9 on, never the 12-byte
// copy read as 16-byte rows (which reads past its end: AddressSanitizer
// and memcheck report it).
TEST(Narrowing, EachEntryCallRegistersFromTheFullRows) {
  gFake.offered.insert("PluginRegisterClass");
  gFake.offered.insert("REALGetRBVersion");
  WideClass& wide = FreshWideClass();
  std::vector<HostWord> full;
  std::vector<HostWord> narrow;
  for (const MethodRecord& row : wide.rows) {
    const HostWord words[] = {reinterpret_cast<HostWord>(row.function),
                              row.reserved1,
                              reinterpret_cast<HostWord>(row.declaration)};
    narrow.insert(narrow.end(), std::begin(words), std::end(words));
    full.insert(full.end(), std::begin(words), std::end(words));
    full.push_back(row.flags);
  }

  gFake.setupClass = &wide.record;
  const MethodRecord* copy = nullptr;
  for (const double hostVersion : {5.0, 10.0, 5.8, 5.9, 5.0, 2024.1}) {
    SCOPED_TRACE(hostVersion);
    gFake.hostVersion = hostVersion;
    gFake.rowsRead.clear();
    REALPluginMain(&FakeResolve);
    ASSERT_EQ(gFake.rowsRead.size(), 1u);
    EXPECT_EQ(wide.record.methodCount, 3);
    if (hostVersion < 5.9) {
      EXPECT_EQ(gFake.rowsRead[0], narrow);
      // One copy serves every narrowing; it lives as long as the library.
      EXPECT_TRUE(copy == nullptr || wide.record.methods == copy);
      copy = wide.record.methods;
      ExpectNarrowed(wide);
    } else {
      EXPECT_EQ(gFake.rowsRead[0], full);
      EXPECT_EQ(wide.record.methods, wide.rows);
    }
  }
  gFake.setupClass = nullptr;
}

TEST(Narrowing, ClassWithoutMethodsKeepsItsNullRows) {
  ClassRecord empty{8,       "Empty", 0,       0, 0,  nullptr, nullptr,
                    nullptr, 0,       nullptr, 0, {}, 0};
  ASSERT_TRUE(NarrowMethodRows(empty));
  EXPECT_EQ(empty.methods, nullptr);
}

#else

TEST(ServiceLookup, RegisterClassPassesTheRecordUnchanged) {
  MethodRecord rows[1] = {{nullptr, 0, "A()"}};
  ClassRecord record{5,       "Plain", 0, 0,    0, nullptr,
                     nullptr, nullptr, 0, rows, 1, {}};
  PluginRegisterClass(&record);
  EXPECT_TRUE(gFake.classes.empty());
  gFake.offered.insert("PluginRegisterClass");
  PluginRegisterClass(&record);
  EXPECT_EQ(gFake.classes, std::vector<ClassRecord*>{&record});
  EXPECT_EQ(record.methods, rows);
  // A version-5 plug-in never asks for the host version.
  EXPECT_EQ(gFake.asks["REALGetRBVersion"], 0);
}

TEST(ServiceLookup, VersionIsZeroWhileMissing) {
  EXPECT_EQ(REALGetRBVersion(), 0.0);
  EXPECT_EQ(gFake.asks["REALGetRBVersion"], 1);
  gFake.offered.insert("REALGetRBVersion");
  gFake.hostVersion = 7.5;
  EXPECT_EQ(REALGetRBVersion(), 7.5);
}

#endif

TEST(Accessors, NullStringIsEmptyAndConstant) {
  EXPECT_EQ(HostStringLength(nullptr), 0u);
  const char* empty = HostStringBytes(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  EXPECT_EQ(HostStringBytes(nullptr), empty);
}

TEST(Accessors, StringRecordGivesBytesAfterWordOneAndLengthInWordThree) {
  // Bytes with a zero inside and no terminator: length decides.
  const char bytes[4] = {'a', '\0', 'b', 'c'};
  uintptr_t record[4] = {0xdead, reinterpret_cast<uintptr_t>(bytes) - 1, 0xbeef,
                         4};
  auto* s = reinterpret_cast<HostStringRecord*>(record);
  EXPECT_EQ(HostStringLength(s), 4u);
  EXPECT_EQ(HostStringBytes(s), bytes);
}

TEST(Accessors, InstanceDataAddsTheRecordsOffset) {
  alignas(8) unsigned char object[64] = {};
  ClassRecord record{};
  record.dataOffset = 24;
  auto* o = reinterpret_cast<HostObjectRecord*>(object);
  EXPECT_EQ(InstanceData(o, record), object + 24);
  record.dataOffset = 0;
  EXPECT_EQ(InstanceData(o, record), object);
}
