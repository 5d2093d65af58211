#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace runner {

namespace {

DoubleDouble Times(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble p = ExactProduct(x.hi, y.hi);
  const double e = p.lo + (x.hi * y.lo + x.lo * y.hi);
  const double s = p.hi + e;
  return {s, e - (s - p.hi)};
}

}  // namespace

double Power(double a, double b) {
  if (!(std::fabs(b) <= 2147483648.0) || b != std::trunc(b) ||
      !std::isfinite(a) || a == 0) {
    return std::pow(a, b);
  }
  auto n = static_cast<uint32_t>(std::fabs(b));
  DoubleDouble result{1, 0};
  DoubleDouble square{a, 0};
  while (n != 0) {
    if ((n & 1u) != 0) {
      result = Times(result, square);
    }
    n >>= 1;
    if (n != 0) {
      square = Times(square, square);
    }
    // Near the ends of the range the split overflows or loses bits.
    if (!(std::fabs(square.hi) < 1e150 && std::fabs(square.hi) > 1e-150 &&
          std::fabs(result.hi) < 1e150 && std::fabs(result.hi) > 1e-150)) {
      return std::pow(a, b);
    }
  }
  if (b >= 0) {
    return result.hi + result.lo;
  }
  // 1 / (hi + lo), with one correction step.
  const double q = 1 / result.hi;
  const DoubleDouble p = ExactProduct(result.hi, q);
  const double residual = ((1 - p.hi) - p.lo) - result.lo * q;
  return q + q * residual;
}

std::string DoubleText(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-inf" : "inf";
  }
  // The value rounded to kDoubleDigits significant digits: d.ddd...e+XX.
  char text[64];
  const auto r =
      std::to_chars(text, text + sizeof(text), value,
                    std::chars_format::scientific, kDoubleDigits - 1);
  const std::string_view all(text, static_cast<size_t>(r.ptr - text));
  const bool negative = all.front() == '-';
  const size_t mark = all.find('e');
  std::string digits;
  for (const char c : all.substr(negative ? 1 : 0, mark - (negative ? 1 : 0))) {
    if (c != '.') {
      digits += c;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  int exponent = 0;
  const std::string_view e = all.substr(mark + 1);
  std::from_chars(e.data() + (e.front() == '+' ? 1 : 0), e.data() + e.size(),
                  exponent);

  std::string out = negative ? "-" : "";
  if (exponent >= kFixedFrom && exponent < kFixedBelow) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const auto whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out.append(digits, 0, whole);
        out += '.';
        out.append(digits, whole);
      }
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) {
    out += '0';
  }
  out += std::to_string(magnitude);
  return out;
}

}  // namespace runner
