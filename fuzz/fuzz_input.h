// Reads fuzz input bytes as the values a target needs, front to back. When
// the bytes run out every read gives 0, so any input decodes completely.
// Integers are biased to the values where 32-bit arithmetic turns: a short
// selector chooses a boundary (with a small offset), a small value, a value
// rich in common factors, or four raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace fuzz {

// Stops the run with a message; libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
  (void)std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

inline void Check(bool condition, const char* what) {
  if (!condition) {
    Fail(what);
  }
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t left() const { return size_ - pos_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  bool Bit() { return (Byte() & 1u) != 0; }

  uint32_t Raw32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v |= static_cast<uint32_t>(Byte()) << (8 * i);
    }
    return v;
  }

  // Up to n bytes (fewer when the input ends).
  std::string Bytes(size_t n) {
    if (n > left()) {
      n = left();
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  std::string Rest() { return Bytes(left()); }

  // A signed 32-bit Integer, most often at or next to a boundary.
  int32_t Integer() {
    static constexpr int64_t kNear[] = {
        0,          1,          2,          3,         1 << 15,
        46340,      46341,      1 << 16,    1 << 30,   INT32_MAX,
        1162261467, 1073741823, 2147395600, 2147441940};
    const uint8_t selector = Byte();
    const unsigned kind = selector & 7u;
    const bool negative = (selector & 8u) != 0;
    int64_t v = 0;
    switch (kind) {
      case 0:
      case 1:
      case 2: {  // a boundary, or up to 3 away from one
        const uint8_t pick = Byte();
        v = kNear[pick % std::size(kNear)];
        const int offset = static_cast<int>((pick / std::size(kNear)) % 7) - 3;
        if (pick < 128) {
          v += offset;
        }
        break;
      }
      case 3:
        return INT32_MIN;
      case 4:  // small
        v = Byte();
        break;
      case 5: {  // a product of small primes, shifted: many common factors
        static constexpr int64_t kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 31};
        v = 1;
        const uint8_t factors = Byte();
        for (int i = 0; i < 4; ++i) {
          const unsigned p = (factors >> (2 * i)) & 3u;
          v *= kPrimes[(p + static_cast<unsigned>(i) * 2) % std::size(kPrimes)];
        }
        v <<= (selector >> 4);
        break;
      }
      default:  // anything
        return static_cast<int32_t>(Raw32());
    }
    if (negative) {
      v = -v;
    }
    if (v > INT32_MAX) {
      v = INT32_MAX;
    }
    if (v < -static_cast<int64_t>(INT32_MAX)) {
      v = -static_cast<int64_t>(INT32_MAX);
    }
    return static_cast<int32_t>(v);
  }

  // A denominator: mostly positive, sometimes 0, -2^31 or negative.
  int32_t Denominator() {
    const uint8_t selector = Byte();
    if (selector < 16) {
      return 0;
    }
    if (selector < 24) {
      return INT32_MIN;
    }
    const int32_t v = Integer();
    if (selector < 40 || v == INT32_MIN) {
      return v;  // any sign
    }
    return v < 0 ? -v : v;
  }

  // A numerator and denominator of a few digits, as programs mostly meet:
  // the numerator of magnitude up to 2^16 + 1, the denominator from 0 to
  // 129, at the bounds of the sums' small path more often than elsewhere.
  struct SmallPair {
    int32_t num;
    int32_t den;
  };
  SmallPair Small() {
    const uint8_t selector = Byte();
    int32_t num = static_cast<int32_t>(Byte()) | static_cast<int32_t>(Byte())
                                                     << 8;
    if ((selector & 3u) == 0) {
      num = (1 << 16) - 2 + (num & 3);  // 2^16 - 2 to 2^16 + 1
    } else if ((selector & 3u) == 1) {
      num &= 0xff;
    }
    if ((selector & 4u) != 0) {
      num = -num;
    }
    const int32_t den = (selector & 8u) != 0 ? 126 + Byte() % 4  // 126 to 129
                                             : Byte() % 130;
    return {num, den};
  }

  double Double() {
    const uint8_t selector = Byte();
    switch (selector & 3u) {
      case 0:
        return static_cast<double>(Integer());
      case 1: {
        static constexpr double kSpecial[] = {
            0.0, -0.0, 0.5, 1e308, -1e-310, __builtin_inf(), __builtin_nan("")};
        return kSpecial[Byte() % std::size(kSpecial)];
      }
      default: {
        uint64_t bits = Raw32();
        bits |= static_cast<uint64_t>(Raw32()) << 32;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
