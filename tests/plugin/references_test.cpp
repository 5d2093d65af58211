// Objects and strings counted by reference in the stand-in host, on a
// class of the test's own that counts its constructor and destructor runs:
// the destructor runs when the last reference goes and not before, what a
// handler made and its caller did not keep ends when the call is settled,
// a raised exception lives until its taker lets go, and handles that are
// not live objects or strings of the host are refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin_host.h"

namespace {

using standin::Host;
using standin::Object;
using standin::String;
using standin::Word;

std::array<Word, standin::kClassWordsV5> gCountedRecord{};
int gConstructed = 0;
std::vector<int32_t> gEnded;  // the serial of each object whose destructor ran

int32_t& Serial(Object self) {
  auto* data = static_cast<unsigned char*>(self) +
               gCountedRecord[standin::kClassDataOffset];
  return *reinterpret_cast<int32_t*>(data);
}

extern "C" {
void CountedInit(Object self) { Serial(self) = ++gConstructed; }
void CountedFinish(Object self) { gEnded.push_back(Serial(self)); }
}

class References : public ::testing::Test {
 protected:
  void SetUp() override {
    gConstructed = 0;
    gEnded.clear();
    gCountedRecord = {};
    gCountedRecord[standin::kClassVersion] = 5;
    gCountedRecord[standin::kClassName] = reinterpret_cast<Word>("Counted");
    gCountedRecord[standin::kClassDataSize] = sizeof(int32_t);
    gCountedRecord[standin::kClassConstructor] =
        reinterpret_cast<Word>(&CountedInit);
    gCountedRecord[standin::kClassDestructor] =
        reinterpret_cast<Word>(&CountedFinish);
    Host::ServiceRegisterClass(gCountedRecord.data());
  }

  Host host_;
};

TEST_F(References, TheDestructorRunsWhenTheLastReferenceGoes) {
  const Object o = host_.NewInstance("Counted");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(host_.ReferencesOf(o), 1u);
  host_.RetainObject(o);
  standin::Hold(o);
  EXPECT_EQ(host_.ReferencesOf(o), 3u);
  host_.ReleaseObject(o);
  standin::Drop(o);
  EXPECT_TRUE(gEnded.empty());
  EXPECT_EQ(host_.liveObjects(), 1u);
  host_.ReleaseObject(o);
  EXPECT_EQ(gEnded, std::vector<int32_t>{1});
  EXPECT_EQ(host_.liveObjects(), 0u);
  // Ended: no longer an object of the host.
  EXPECT_THROW((void)host_.ClassOf(o), std::runtime_error);
  EXPECT_THROW(host_.ReleaseObject(o), std::runtime_error);
  host_.ReleaseAll();
  EXPECT_EQ(gEnded, std::vector<int32_t>{1});  // not a second time
}

// An ended object's block serves the next object: a loop that makes and
// drops objects keeps one block.
TEST_F(References, AnEndedBlockIsReused) {
  const Object first = host_.NewInstance("Counted");
  host_.ReleaseObject(first);
  for (int i = 0; i < 1000; ++i) {
    const Object again = host_.NewInstance("Counted");
    EXPECT_EQ(again, first);
    standin::Drop(again);
  }
  EXPECT_EQ(gConstructed, 1001);
  EXPECT_EQ(gEnded.size(), 1001u);
}

// What a handler makes is the host's until the call is settled: the caller
// keeps the result, the rest ends; a raised exception is held by the raise
// until TakeRaised hands it on.
TEST_F(References, SettlingACallKeepsTheResultAndEndsTheRest) {
  // As a handler that made a result and a spare object, raised one more
  // and built a string.
  const Object result = Host::ServiceNewInstance("Counted");
  const Object spare = Host::ServiceNewInstance("Counted");
  const Object raised = Host::ServiceNewInstance("Counted");
  Host::ServiceRaiseException(raised);
  const String text = Host::ServiceBuildString("made", 4);
  EXPECT_EQ(host_.liveStrings(), 1u);

  EXPECT_TRUE(host_.Settle(result));
  EXPECT_EQ(host_.ReferencesOf(result), 1u);
  EXPECT_EQ(gEnded, std::vector<int32_t>{Serial(result) + 1});  // the spare
  EXPECT_THROW((void)host_.ClassOf(spare), std::runtime_error);
  EXPECT_EQ(host_.liveStrings(), 0u);
  EXPECT_FALSE(host_.IsString(text));
  EXPECT_EQ(host_.ReferencesOf(raised), 1u);
  EXPECT_FALSE(host_.Settle(result));  // nothing made since

  std::vector<standin::Raise> raises = host_.TakeRaised();
  ASSERT_EQ(raises.size(), 1u);
  EXPECT_EQ(raises[0].object, raised);
  EXPECT_TRUE(raises[0].held);
  host_.ReleaseObject(raised);
  host_.ReleaseObject(result);
  EXPECT_EQ(gEnded.size(), 3u);
  EXPECT_EQ(host_.liveObjects(), 0u);
}

// A handler that returns its own argument made nothing to keep; a raise of
// what is no object holds nothing.
TEST_F(References, WhatWasNotMadeIsNotKept) {
  const Object self = host_.NewInstance("Counted");
  EXPECT_FALSE(host_.Settle(self));
  EXPECT_FALSE(host_.Settle(nullptr));
  int local = 0;
  Host::ServiceRaiseException(&local);
  Host::ServiceRaiseException(nullptr);
  const std::vector<standin::Raise> raises = host_.TakeRaised();
  ASSERT_EQ(raises.size(), 2u);
  EXPECT_FALSE(raises[0].held);
  EXPECT_FALSE(raises[1].held);
  EXPECT_EQ(host_.ReferencesOf(self), 1u);
}

TEST_F(References, StringsEndWithTheirLastReference) {
  // Short bytes lie in the string's block, long ones beside it.
  for (const std::string& bytes :
       {std::string(), std::string("abc"), std::string(31, 's'),
        std::string(32, 'm'), std::string(5000, 'l')}) {
    const String s = host_.MakeString(bytes);
    EXPECT_EQ(host_.Read(s), bytes);
    host_.RetainString(s);
    EXPECT_EQ(host_.StringReferencesOf(s), 2u);
    host_.ReleaseString(s);
    EXPECT_TRUE(host_.IsString(s));
    host_.ReleaseString(s);
    EXPECT_FALSE(host_.IsString(s));
    EXPECT_THROW((void)host_.Read(s), std::runtime_error) << bytes.size();
  }
  EXPECT_EQ(host_.liveStrings(), 0u);
}

// Null, an address of no block, an address inside a block, a string where
// an object belongs and the reverse: each refused, nothing counted.
TEST_F(References, WhatIsNoLiveHandleIsRefused) {
  const Object o = host_.NewInstance("Counted");
  const String s = host_.MakeString("text");
  int local = 0;
  const std::vector<void*> notObjects = {nullptr, &local,
                                         static_cast<unsigned char*>(o) + 4, s};
  for (void* h : notObjects) {
    EXPECT_THROW(host_.RetainObject(h), std::runtime_error);
    EXPECT_THROW(host_.ReleaseObject(h), std::runtime_error);
    EXPECT_THROW((void)host_.ReferencesOf(h), std::runtime_error);
  }
  const std::vector<void*> notStrings = {nullptr, &local,
                                         static_cast<unsigned char*>(s) + 8, o};
  for (void* h : notStrings) {
    EXPECT_THROW(host_.RetainString(h), std::runtime_error);
    EXPECT_THROW(host_.ReleaseString(h), std::runtime_error);
    EXPECT_THROW((void)host_.Read(h), std::runtime_error);
  }
  EXPECT_EQ(host_.ReferencesOf(o), 1u);
  EXPECT_EQ(host_.StringReferencesOf(s), 1u);
  EXPECT_TRUE(gEnded.empty());
}

// ReleaseAll runs each live object's destructor once, whatever its count.
TEST_F(References, ReleaseAllEndsWhatIsStillHeld) {
  const Object held = host_.NewInstance("Counted");
  host_.RetainObject(held);
  const Object ended = host_.NewInstance("Counted");
  host_.ReleaseObject(ended);
  (void)host_.NewInstance("Counted");
  host_.ReleaseAll();
  EXPECT_EQ(gEnded.size(), 3u);
  EXPECT_EQ(host_.liveObjects(), 0u);
  EXPECT_NE(host_.NewInstance("Counted"), nullptr);  // and goes on
}

}  // namespace
