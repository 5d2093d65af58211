// Varnex as the host sees it: what it registers, MD5 and the class
// MD5Digest, through the stand-in host.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support.h"
#include "tests/support/hex.h"

namespace {

using standin::kNull;
using standin::Object;
using standin::String;
using support::Hex;

// These texts are the keys for finding a method and also the declarations expected from the
// plug-in, so they must match its rows character for character.
constexpr char kMd5[] = "MD5(data As String) As String";
constexpr char kProcess[] = "Process(data As String)";
constexpr char kClear[] = "Clear()";

// Expected wherever nothing has been fed: for a null or empty string, a new or cleared digest, and
// a null self.
const char kEmptyDigest[] = "d41d8cd98f00b204e9800998ecf8427e";

class VarnexTest : public ::testing::Test {
 protected:
  // Each test gets its own host and loads the plug-in anew, so events and raised exceptions do not
  // carry over from one test to the next.
  void SetUp() override { host_ = support::LoadPlugin("Varnex"); }

  standin::Host& host() { return *host_; }

  // MD5 of a string, hex-encoded; checks that the result has 16 bytes.
  std::string Md5(String s) {
    const String result = host_->CallGlobal<String>(kMd5, s);
    const std::string bytes = host_->Read(result);
    // The result is raw bytes, not hex text, and may contain zeros, so its size is checked before
    // it is turned into hex.
    EXPECT_EQ(bytes.size(), 16u);
    return Hex(bytes);
  }
  std::string Md5(const std::string& bytes) {
    return Md5(host_->MakeString(bytes));
  }

  Object NewDigest() { return host_->NewInstance("MD5Digest"); }
  // This always passes a real string, even for "". A test that needs a null string has to call the
  // host directly.
  void Process(Object self, const std::string& bytes) {
    host_->Call<void>("MD5Digest", kProcess, self, host_->MakeString(bytes));
  }
  void Clear(Object self) { host_->Call<void>("MD5Digest", kClear, self); }
  std::string Value(Object self) {
    const String result = host_->Get<String>("MD5Digest", "Value", self);
    const std::string bytes = host_->Read(result);
    EXPECT_EQ(bytes.size(), 16u);
    return Hex(bytes);
  }

  std::unique_ptr<standin::Host> host_;
};

// The message of 80 digits is longer than one 64-byte block, so it also covers carrying on from
// one block to the next. The messages with zero bytes would give a wrong digest if the length were
// taken from the first zero.
TEST_F(VarnexTest, Md5GivesTheSixteenRawDigestBytes) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case kCases[] = {
      {"", kEmptyDigest},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678"
       "901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Zero bytes are digested like any other, over the whole length.
      {std::string("\0", 1), "93b885adfe0da089cdf634904fd59f71"},
      {std::string("a\0b\0\0c", 6), "9dda6c26e3a9d07b7c2eb984cf3b59e1"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Md5(c.message), c.digest) << Hex(c.message);
  }
  // Each byte value occurs once, which includes those that are negative as a signed char. The 256
  // bytes fill exactly four blocks, so the padding needs a block of its own.
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) {
    all[static_cast<size_t>(i)] = static_cast<char>(i);
  }
  EXPECT_EQ(Md5(all), "e2c865db4162bed963bfaa9ef6ac18f0");
}

// A null string is digested as no data, and the result is still a full 16-byte string.
TEST_F(VarnexTest, Md5OfNullIsTheEmptyDigest) {
  EXPECT_EQ(Md5(kNull), kEmptyDigest);
}

TEST_F(VarnexTest, NewDigestStartsEmptyAndWritesOnlyItsOwnData) {
  const Object digest = NewDigest();
  ASSERT_NE(digest, nullptr);
  // The constructor set up the context at the host's data offset: the
  // initial chaining words and a zero count.
  uint32_t words[6];
  // Copying avoids reading the host's raw bytes through a pointer of another type. The six words
  // are the first 24 of the 88 bytes: four chaining words of 16 bytes in all and a count of 8. The
  // remaining 64 are the block buffer.
  std::memcpy(words, host().Data(digest), sizeof words);
  EXPECT_EQ(words[0], 0x67452301u);
  EXPECT_EQ(words[1], 0xefcdab89u);
  EXPECT_EQ(words[2], 0x98badcfeu);
  EXPECT_EQ(words[3], 0x10325476u);
  EXPECT_EQ(words[4], 0u);
  EXPECT_EQ(words[5], 0u);
  EXPECT_EQ(Value(digest), kEmptyDigest);
}

TEST_F(VarnexTest, ValueLeavesTheRunningDigestAsItWas) {
  const Object digest = NewDigest();
  Process(digest, "abc");
  // This is the whole context. Finishing an MD5 adds padding and the length to the state, so a
  // Value that finished in place would change these bytes and spoil the second read.
  unsigned char before[88];
  std::memcpy(before, host().Data(digest), sizeof before);
  EXPECT_EQ(Value(digest), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Value(digest), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(std::memcmp(before, host().Data(digest), sizeof before), 0);
}

// Process, Clear and Value in many orders: Value always equals MD5 of what
// was processed since the last Clear. "P..." processes the text after the P,
// "L" a block and a half (so that reads fall mid-block and across blocks),
// "C" clears and "V" reads Value.
TEST_F(VarnexTest, ProcessClearAndValueInAnyOrder) {
  // The fourth script feeds 100 bytes, which are one block and 36 bytes, then 1, then 100 more.
  // Its second read falls at 201 bytes, three blocks and 9. The lone "P" in the last script
  // processes an empty text.
  const std::vector<std::string> kScripts[] = {
      {"V", "Pa", "Pbc", "V", "V"},
      {"C", "V", "Pabc", "V", "Pdef", "V"},
      {"Pmessage ", "V", "C", "C", "V", "Pdigest", "V"},
      {"L", "V", "Px", "L", "V", "L", "C", "Py", "V"},
      {"P", "V", "C", "V", "L", "L", "V"},
  };
  const std::string kLong(100, 'q');
  for (const auto& script : kScripts) {
    const Object digest = NewDigest();
    // The bytes fed since the last Clear. They are the model that the running digest is compared
    // with, so each step must change both alike.
    std::string fed;
    std::string trace;
    for (const std::string& step : script) {
      // The steps so far are shown with a failure, which makes it possible to replay the script up
      // to that point.
      trace += step + " ";
      if (step[0] == 'P' || step[0] == 'L') {
        const std::string data = step[0] == 'L' ? kLong : step.substr(1);
        Process(digest, data);
        fed += data;
      } else if (step[0] == 'C') {
        Clear(digest);
        fed.clear();
      } else {
        // The one-shot MD5 serves as the reference. It is checked against fixed digests in a test
        // of its own, so a mismatch here points to the class.
        EXPECT_EQ(Value(digest), Md5(fed)) << trace;
      }
    }
  }
}

// The null and the empty string fall between "ab" and "c", so the digest is that of "abc" only if
// neither changes the buffered bytes or the count.
TEST_F(VarnexTest, ProcessOfNullOrEmptyChangesNothing) {
  const Object digest = NewDigest();
  Process(digest, "ab");
  host().Call<void>("MD5Digest", kProcess, digest, kNull);
  Process(digest, "");
  Process(digest, "c");
  EXPECT_EQ(Value(digest), "900150983cd24fb0d6963f7d28e17f72");
}

// A null self is no digest: Process and Clear leave it alone, and Value
// reads as a new digest's, the digest of no data. Nothing is raised, and
// the live digest beside it is untouched.
TEST_F(VarnexTest, NullSelfIsADigestOfNoData) {
  const Object digest = NewDigest();
  Process(digest, "ab");
  Process(kNull, "xyz");
  host().Call<void>("MD5Digest", kProcess, kNull, kNull);
  Clear(kNull);
  EXPECT_EQ(Value(kNull), kEmptyDigest);
  // The digest already held "ab" during the calls on null, so it reaches the digest of "abc" only
  // if none of them touched it.
  Process(digest, "c");
  EXPECT_EQ(Value(digest), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(host().TakeRaised().empty());
}

TEST(VarnexServices, WithoutBuildStringValueOfNullSelfIsNull) {
  standin::Settings settings;
  // The service has to be marked as missing before LoadPlugin runs, since the plug-in is loaded
  // with these settings.
  settings.missing.insert("REALBuildString");
  auto host = support::LoadPlugin("Varnex", settings);
  // The digest of no data is also handed over as a string, so without the service there is no
  // result to return even for a null self.
  EXPECT_EQ(host->Get<String>("MD5Digest", "Value", kNull), nullptr);
}

// The calls are interleaved so that a context or buffer shared by the two objects would mix their
// data. The first object is cleared after "abc" and fed "abc" again, so a Clear without effect
// would give the digest of "abcabc".
TEST_F(VarnexTest, DigestObjectsAreIndependent) {
  const Object one = NewDigest();
  const Object two = NewDigest();
  Process(one, "a");
  Process(two, "message ");
  Process(one, "bc");
  Process(two, "digest");
  Clear(one);
  Process(one, "abc");
  EXPECT_EQ(Value(one), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Value(two), "f96b697d7cb7938d525a2f31aaf161d0");
}

// The global comes before the class here, the reverse of Quillon's order. The size is asserted
// first because the events are then read by index.
TEST_F(VarnexTest, RegistersTheGlobalMethodThenTheClass) {
  const auto& events = host().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].service, "RegisterPluginVersion");
  EXPECT_EQ(events[0].detail, "8");
  EXPECT_EQ(events[1].service, "PluginRegisterMethod");
  EXPECT_EQ(events[1].detail, kMd5);
  EXPECT_EQ(events[2].service, "PluginRegisterClass");
  EXPECT_EQ(events[2].detail, "MD5Digest");

  ASSERT_EQ(host().globals().size(), 1u);
  const standin::Method& md5 = host().globals()[0];
  EXPECT_NE(md5.function, nullptr);
  EXPECT_EQ(md5.word1, 0);
  // The flags word exists only in rows that carry one, so its presence is checked along with its
  // value.
  EXPECT_TRUE(md5.hasFlags);
  EXPECT_EQ(md5.flags, 4);
}

TEST_F(VarnexTest, ClassRecordAsRegistered) {
  const standin::Class& cls = host().FindClass("MD5Digest");
  ASSERT_EQ(cls.words.size(), standin::kClassWordsV8);
  EXPECT_EQ(cls.words[standin::kClassVersion], 8);
  EXPECT_EQ(cls.words[2], 0);
  // The same 88 bytes that the tests above read as the context: 16 of chaining words, 8 of count
  // and 64 of buffer.
  EXPECT_EQ(cls.words[standin::kClassDataSize], 88);
  EXPECT_EQ(cls.words[standin::kClassDataOffset], 0)
      << "dataOffset is the host's to write";
  EXPECT_NE(cls.constructor, nullptr);
  // The context lies wholly inside the instance data, so there is nothing to release when an
  // object goes away.
  EXPECT_EQ(cls.destructor, nullptr);
  EXPECT_EQ(cls.words[standin::kClassPropertyCount], 1);
  EXPECT_EQ(cls.words[standin::kClassMethodCount], 2);
  // Stops before the class flags, which are the one later word that is not zero and are checked on
  // their own.
  for (size_t w = standin::kClassMethodCount + 1; w < standin::kClassFlags;
       ++w) {
    EXPECT_EQ(cls.words[w], 0) << "word " << w;
  }
  // classFlags had its bit set, and nothing else, when the class was
  // registered.
  EXPECT_EQ(cls.words[standin::kClassFlags], 4);

  // The fixture's default settings lead to wide rows. The narrow form is covered by the test of
  // older hosts below.
  ASSERT_EQ(cls.methodRowWords, standin::kWideMethodWords);
  ASSERT_EQ(cls.methods.size(), 2u);
  EXPECT_EQ(cls.methods[0].declaration, kProcess);
  EXPECT_EQ(cls.methods[1].declaration, kClear);
  for (const standin::Method& m : cls.methods) {
    EXPECT_NE(m.function, nullptr) << m.declaration;
    EXPECT_EQ(m.word1, 0) << m.declaration;
    EXPECT_EQ(m.flags, 4) << m.declaration;
  }
  // Clear() and the constructor are one handler.
  EXPECT_EQ(cls.methods[1].function, cls.constructor);

  ASSERT_EQ(cls.properties.size(), 1u);
  const standin::Property& value = cls.properties[0];
  EXPECT_EQ(value.word0, 0);
  EXPECT_EQ(value.name, "Value");
  EXPECT_EQ(value.type, "String");
  EXPECT_EQ(value.flags, 6);
  EXPECT_NE(value.getter, nullptr);
  EXPECT_EQ(value.rest, std::vector<standin::Word>(5, 0));
}

// Hosts older than 5.9, and hosts that do not tell their version, read
// 12-byte method rows; from 5.9 on, 16-byte rows. Either way the host reads
// the right declarations and handlers, and the class works.
TEST(VarnexRows, NarrowedForOlderHosts) {
  // When versionMissing is set the number has no effect: the row with 10.0 still expects narrow
  // rows. 5.899 and 5.9 stand on either side of the limit, which itself belongs to the wide form.
  struct Case {
    double version;
    bool versionMissing;
    size_t rowWords;
  };
  constexpr size_t kNarrow = standin::kNarrowMethodWords;
  constexpr size_t kWide = standin::kWideMethodWords;
  const Case kCases[] = {
      {5.8, false, kNarrow}, {5.0, false, kNarrow}, {5.899, false, kNarrow},
      {0.0, true, kNarrow},  {10.0, true, kNarrow}, {5.9, false, kWide},
      {6.0, false, kWide},   {10.0, false, kWide},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.versionMissing ? std::string("no version service")
                                  : "version " + std::to_string(c.version));
    standin::Settings settings;
    settings.version = c.version;
    if (c.versionMissing) {
      settings.missing.insert("REALGetRBVersion");
    }
    auto host = support::LoadPlugin("Varnex", settings);
    const standin::Class& cls = host->FindClass("MD5Digest");
    // The row width must match the host's step. If a host that steps by 12 bytes were given
    // 16-byte rows, it would look for the second row at byte 12 instead of 16 and read its
    // declaration and handler from the wrong words.
    EXPECT_EQ(cls.methodRowWords, c.rowWords);
    ASSERT_EQ(cls.methods.size(), 2u);
    EXPECT_EQ(cls.methods[0].declaration, kProcess);
    EXPECT_EQ(cls.methods[1].declaration, kClear);
    EXPECT_EQ(cls.methods[1].function, cls.constructor);
    // Only the method rows are narrowed. The class record keeps its flags whatever the host's
    // version.
    EXPECT_EQ(cls.words[standin::kClassFlags], 4);

    const Object digest = host->NewInstance("MD5Digest");
    host->Call<void>("MD5Digest", kProcess, digest, host->MakeString("abc"));
    EXPECT_EQ(Hex(host->Read(host->Get<String>("MD5Digest", "Value", digest))),
              "900150983cd24fb0d6963f7d28e17f72");
    host->Call<void>("MD5Digest", kClear, digest);
    EXPECT_EQ(Hex(host->Read(host->Get<String>("MD5Digest", "Value", digest))),
              kEmptyDigest);
    EXPECT_EQ(Hex(host->Read(
                  host->CallGlobal<String>(kMd5, host->MakeString("abc")))),
              "900150983cd24fb0d6963f7d28e17f72");
  }
}

// Loading, making the object and processing data all work without the service. Only the results
// that have to be returned as strings are null.
TEST(VarnexServices, WithoutBuildStringResultsAreNull) {
  standin::Settings settings;
  settings.missing.insert("REALBuildString");
  auto host = support::LoadPlugin("Varnex", settings);
  EXPECT_EQ(host->CallGlobal<String>(kMd5, host->MakeString("abc")), nullptr);
  const Object digest = host->NewInstance("MD5Digest");
  host->Call<void>("MD5Digest", kProcess, digest, host->MakeString("abc"));
  EXPECT_EQ(host->Get<String>("MD5Digest", "Value", digest), nullptr);
}

// Declaring the version is not a condition for the rest: the method and the class are still
// registered, in the usual order, and they are then the only two events.
TEST(VarnexServices, WithoutTheVersionServiceSetupStillRuns) {
  standin::Settings settings;
  settings.missing.insert("RegisterPluginVersion");
  auto host = support::LoadPlugin("Varnex", settings);
  EXPECT_FALSE(host->versionDeclared());
  ASSERT_EQ(host->events().size(), 2u);
  EXPECT_EQ(host->events()[0].detail, kMd5);
  EXPECT_EQ(host->events()[1].detail, "MD5Digest");
}

}  // namespace
