// The text constructor called on the routines themselves, with no host
// loaded: a host string whose bytes end exactly at its length, and an
// object whose instance data is a FractionData of the test's.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fraction/plugin.h"
#include "fraction/text.h"

namespace text_host {

// A host string record (word 1: the address of the bytes minus one, word 3:
// the length) over a heap block of exactly the text's bytes, with no zero
// byte after them: a read past the end shows under the address sanitizer.
class ExactHostString {
 public:
  explicit ExactHostString(const std::string& text)
      : bytes_(std::make_unique<char[]>(text.size())) {
    std::memcpy(bytes_.get(), text.data(), text.size());
    words_[1] = reinterpret_cast<uintptr_t>(bytes_.get()) - 1;
    words_[3] = text.size();
  }
  HostString handle() { return reinterpret_cast<HostString>(words_); }

 private:
  std::unique_ptr<char[]> bytes_;
  uintptr_t words_[4] = {};
};

// An object whose instance data, at the class record's offset, is data.
inline HostObject ObjectOver(fraction::FractionData& data) {
  const auto offset =
      static_cast<uintptr_t>(fraction::FractionClassRecord.dataOffset);
  return reinterpret_cast<HostObject>(reinterpret_cast<uintptr_t>(&data) -
                                      offset);
}

// What "Fraction(inputString As String)" leaves of text: 0/1 when the text
// is no fraction (nothing is raised with no host loaded).
inline fraction::FractionData ConstructedFrom(const std::string& text) {
  fraction::FractionData data{123, 456};
  ExactHostString s(text);
  fraction::FractionInitString(ObjectOver(data), s.handle());
  return data;
}

}  // namespace text_host
