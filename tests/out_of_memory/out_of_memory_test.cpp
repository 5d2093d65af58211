// When the memory runs out. The host's services inside a plug-in's
// handler: each answers the plug-in as a host with nothing to give would
// (null), no exception passes through the plug-in's frames, and the host
// records it for the handler's caller. The runner's report of the run: it
// needs no memory once made. The allocations are refused on demand by
// this binary's own operator new, so each case is exact.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <streambuf>
#include <string>

#include "report.h"
#include "tests/plugin/support.h"

namespace {

std::atomic<bool> gRefuse{false};

// Refuses every allocation while it lives.
struct Refusing {
  Refusing() { gRefuse.store(true); }
  ~Refusing() { gRefuse.store(false); }
  Refusing(const Refusing&) = delete;
  Refusing& operator=(const Refusing&) = delete;
};

// Allocation by malloc, refused while a Refusing lives.
void* Allocate(std::size_t n) {
  if (gRefuse.load(std::memory_order_relaxed)) {
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

// Each out of line, so that the compiler pairs only operator new with
// operator delete, never malloc with them.
[[gnu::noinline]] void* operator new(std::size_t n) { return Allocate(n); }
[[gnu::noinline]] void* operator new[](std::size_t n) { return Allocate(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t /*n*/) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t /*n*/) noexcept {
  std::free(p);
}

namespace {

using standin::Host;
using standin::Object;
using standin::String;
using namespace quillon_rows;

constexpr char kMd5[] = "MD5(data As String) As String";

// A handler call, made over and over while allocations are refused (what
// it makes is kept, so the host must soon allocate) until a service has
// had to refuse it. operand is made first, with memory.
struct Case {
  const char* name;
  const char* plugin;
  std::function<void*(Host&)> operand;
  std::function<void*(Host&, void*)> call;
  bool nullWhenRefused;  // else the call answers, its raise dropped
};

Object Half(Host& host) { return host.New(kClass, kFromPair, 1, 2); }

const Case kCases[] = {
    // PluginNewInstance for the result.
    {"Operator_Add", "Quillon", Half,
     [](Host& host, void* half) {
       return host.Call<Object>(kClass, kAdd, half, half);
     },
     true},
    // PluginNewInstance for the exception, or RuntimeRaiseException.
    {"Operator_Divide by 0", "Quillon", Half,
     [](Host& host, void* half) {
       return host.Call<Object>(kClass, kDivideInteger, half, 0);
     },
     false},
    // REALBuildString for the text.
    {"Str", "Quillon", Half,
     [](Host& host, void* half) {
       return host.Call<String>(kClass, kMixed, half);
     },
     true},
    {"MD5", "Varnex", [](Host& host) { return host.MakeString("abc"); },
     [](Host& host, void* data) { return host.CallGlobal<String>(kMd5, data); },
     true},
};

TEST(ServicesOutOfMemory, AnswerAsIfNothingCouldBeMadeAndSaySo) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto host = support::LoadPlugin(c.plugin);
    void* operand = c.operand(*host);
    ASSERT_NE(c.call(*host, operand), nullptr);  // as it answers with memory
    EXPECT_FALSE(Host::TakeOutOfMemory());
    bool refused = false;
    void* answer = nullptr;
    {
      const Refusing refusing;
      for (int i = 0; i < (1 << 20) && !refused; ++i) {
        answer = c.call(*host, operand);  // nothing thrown through it
        refused = Host::TakeOutOfMemory();
      }
    }
    ASSERT_TRUE(refused);
    if (c.nullWhenRefused) {
      EXPECT_EQ(answer, nullptr);
    }
    EXPECT_FALSE(Host::TakeOutOfMemory());  // taken once
    // With memory again, the same call answers.
    host->TakeRaised();
    EXPECT_NE(c.call(*host, operand), nullptr);
    EXPECT_FALSE(Host::TakeOutOfMemory());
  }
}

// What a service makes is noted for the settling of the call before it is
// taken, so a failure to note it leaves nothing live that no one holds.
TEST(ServicesOutOfMemory, LeaveNothingUnheldWhenWhatTheyMakeCannotBeNoted) {
  auto host = support::LoadPlugin("Quillon");
  // A free block in each pool, and the notes full.
  ASSERT_NE(Host::ServiceNewInstance(kClass), nullptr);
  ASSERT_NE(Host::ServiceBuildString("a", 1), nullptr);
  ASSERT_EQ(host->liveObjects(), 1U);
  ASSERT_EQ(host->liveStrings(), 1U);
  bool objectRefused = false;
  bool stringRefused = false;
  {
    const Refusing refusing;
    try {
      Host::ServiceNewInstance(kClass);
    } catch (const std::bad_alloc&) {
      objectRefused = true;
    }
    try {
      Host::ServiceBuildString("b", 1);
    } catch (const std::bad_alloc&) {
      stringRefused = true;
    }
  }
  EXPECT_TRUE(objectRefused);
  EXPECT_TRUE(stringRefused);
  EXPECT_EQ(host->liveObjects(), 1U);
  EXPECT_EQ(host->liveStrings(), 1U);
  host->Settle(nullptr);
  EXPECT_EQ(host->liveObjects(), 0U);
  EXPECT_EQ(host->liveStrings(), 0U);
}

// Keeps what is written in a fixed area, allocating nothing.
class FixedBuffer : public std::streambuf {
 public:
  FixedBuffer() { setp(bytes_, bytes_ + sizeof bytes_); }
  std::string Text() const {
    return {pbase(), static_cast<size_t>(pptr() - pbase())};
  }

 private:
  char bytes_[512] = {};
};

TEST(ReportOutOfMemory, NeedsNoMemoryOnceMade) {
  const std::string file = "a_program_of_some_length.bas";
  runner::OutcomeReport report = runner::FileReport(file);
  runner::Outcome outcome;
  outcome.line = 2147483647;
  outcome.error = "out of memory";
  FixedBuffer buffer;
  std::ostream err(&buffer);
  {
    const Refusing refusing;
    report.Write(err, outcome);
  }
  EXPECT_TRUE(err.good());
  EXPECT_EQ(buffer.Text(), file + ":2147483647: out of memory\n");
}

}  // namespace
