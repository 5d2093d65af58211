// Shared pieces of the host-level tests: a stand-in host with a plug-in
// loaded, and fractions as the tests write them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "standin_host.h"
#include "tests/support/frac.h"
#include "tests/support/quillon_rows.h"

namespace support {

using standin::Object;
using standin::String;

// The exception classes raised, in order.
using Raised = std::vector<std::string>;

// The classes of what the host took as raised since it was last asked.
inline Raised TakeRaisedNames(standin::Host& host) {
  Raised names;
  for (standin::Raise& r : host.TakeRaised()) {
    names.push_back(std::move(r.className));
  }
  return names;
}

inline std::unique_ptr<standin::Host> LoadPlugin(
    const std::string& name, standin::Settings settings = {}) {
  auto host = std::make_unique<standin::Host>(std::move(settings));
  host->Load(standin::PluginBesideProgram(name));
  return host;
}

// A stand-in host with Quillon loaded, and ways to make and read fractions
// without going through the plug-in's own accessors.
class QuillonTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = LoadPlugin("Quillon", Settings()); }
  void TearDown() override { host_.reset(); }
  virtual standin::Settings Settings() { return {}; }

  standin::Host& host() { return *host_; }

  // New Fraction(num, den).
  Object Make(int32_t num, int32_t den) {
    return host_->New(quillon_rows::kClass, quillon_rows::kFromPair, num, den);
  }

  // A Fraction holding exactly num/den, whatever the constructors do.
  Object Raw(int32_t num, int32_t den) {
    Object o = host_->NewInstance(quillon_rows::kClass);
    const Frac f{num, den};
    std::memcpy(host_->Data(o), &f, sizeof f);
    return o;
  }

  Frac Read(Object o) {
    EXPECT_NE(o, nullptr);
    if (o == nullptr) {
      return {0, 0};
    }
    EXPECT_EQ(host_->ClassOf(o), quillon_rows::kClass);
    Frac f;
    std::memcpy(&f, host_->Data(o), sizeof f);
    return f;
  }

  std::unique_ptr<standin::Host> host_;
};

}  // namespace support
