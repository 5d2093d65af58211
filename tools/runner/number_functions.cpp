#include "number_functions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <random>
#include <string>

#include "builtins.h"
#include "elementary.h"
#include "numbers.h"

namespace runner {

namespace {

double Real(const Value& v) { return std::get<double>(v); }
int32_t Int(const Value& v) { return std::get<int32_t>(v); }

const std::chrono::steady_clock::time_point kStarted =
    std::chrono::steady_clock::now();

// ---- Random numbers ----

// SplitMix64: a 64-bit state stepped by a constant, each output a mix of
// it. Its sequence is fixed by the state alone, the same on every
// platform, which the C++ distributions are not.
struct Random {
  uint64_t state;
};

uint64_t Entropy() {
  const auto now = static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // The clock as well, for a platform whose device repeats itself; the
  // clock alone where there is no device.
  try {
    std::random_device device;
    return (uint64_t{device()} << 32 ^ device()) ^ now;
  } catch (const std::exception&) {
    return now;
  }
}

Random& Generator() {
  static Random random{Entropy()};
  return random;
}

uint64_t Next(Random& r) {
  uint64_t z = r.state += 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// ---- Format ----

// A pattern read: literal text around one run of digit placeholders.
struct Pattern {
  std::string prefix;
  std::string suffix;
  size_t wholeZeros = 0;  // '0's before the point: digits always shown
  bool grouped = false;   // a ',' among them: thousands separated
  std::string fraction;   // the placeholders after the point, '0' or '#'
  bool percent = false;   // a '%' in the literal text: the value times 100
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }
bool InDigits(char c) { return IsPlaceholder(c) || c == ',' || c == '.'; }

// The pattern read into out, or what is wrong with it.
std::string ReadPattern(std::string_view text, Pattern& out) {
  const size_t first = text.find_first_of("0#");
  if (first == std::string_view::npos) {
    return "it has no digit placeholder ('0' or '#')";
  }
  size_t begin = first;
  while (begin > 0 && InDigits(text[begin - 1])) {
    --begin;
  }
  size_t end = first;
  while (end < text.size() && InDigits(text[end])) {
    ++end;
  }
  const std::string_view digits = text.substr(begin, end - begin);
  out.prefix = text.substr(0, begin);
  out.suffix = text.substr(end);
  const std::string_view rest = text.substr(end);
  if (!rest.empty() && (rest[0] == 'e' || rest[0] == 'E') && rest.size() > 1 &&
      (rest[1] == '+' || rest[1] == '-' || IsPlaceholder(rest[1]))) {
    return "an exponent ('E+00') is not supported";
  }
  for (const std::string_view literal : {out.prefix, out.suffix}) {
    for (const char c : literal) {
      if (IsPlaceholder(c)) {
        return "its digit placeholders must stand together";
      }
      if (c == ';') {
        return "sections for negative numbers and zero (';') are not "
               "supported";
      }
      if (c == '\\' || c == '+' || c == '-' || c == '(' || c == ')') {
        return std::string("'") + c + "' is not supported";
      }
      if (c == '%') {
        if (out.percent) {
          return "it has more than one '%'";
        }
        out.percent = true;
      }
    }
  }
  const size_t point = digits.find('.');
  if (point != std::string_view::npos &&
      digits.find('.', point + 1) != std::string_view::npos) {
    return "it has more than one '.'";
  }
  const std::string_view whole = digits.substr(0, point);
  const std::string_view after =
      point == std::string_view::npos ? "" : digits.substr(point + 1);
  if (after.find(',') != std::string_view::npos) {
    return "a ',' after the '.' is not supported";
  }
  if (!whole.empty() && whole.back() == ',') {
    return "a ',' after the last digit of the whole part is not supported";
  }
  out.wholeZeros =
      static_cast<size_t>(std::count(whole.begin(), whole.end(), '0'));
  out.grouped = whole.find(',') != std::string_view::npos;
  out.fraction = after;
  return {};
}

// The exact decimal value of a finite |x|: its whole digits (no leading
// zeros, "" for none) and all its fraction digits. A double's fraction
// ends within 1074 digits, so to_chars at this precision rounds nothing.
constexpr int kExactDigits = 1100;
void ExactDecimal(double x, std::string& whole, std::string& fraction) {
  std::string text(kExactDigits + 320, '\0');
  const auto r =
      std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                    std::chars_format::fixed, kExactDigits);
  text.resize(static_cast<size_t>(r.ptr - text.data()));
  const size_t point = text.find('.');
  whole = text.substr(0, point);
  fraction = text.substr(point + 1);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
}

// Adds one to the last digit of a run of decimal digits; true when it
// carries out of the first.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

std::string Formatted(double x, const Pattern& p) {
  std::string number;
  if (std::isnan(x) || std::isinf(x)) {
    number = DoubleText(x);
  } else {
    std::string whole;
    std::string fraction;
    ExactDecimal(x, whole, fraction);
    if (p.percent) {
      // Times 100, exactly: two digits move across the point.
      whole += fraction.substr(0, 2);
      fraction.erase(0, 2);
      whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    }
    const size_t places = p.fraction.size();
    // Half away from zero on the exact value: a first dropped digit of 5
    // or more rounds the magnitude up.
    const bool up = places < fraction.size() && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (up && Increment(fraction)) {
      if (Increment(whole) || whole.empty()) {
        whole.insert(whole.begin(), '1');
      }
    }
    // Trailing zeros where the pattern has '#'.
    size_t shown = places;
    while (shown > 0 && p.fraction[shown - 1] == '#' &&
           fraction[shown - 1] == '0') {
      --shown;
    }
    fraction.resize(shown);
    const bool nonzero = whole.find_first_not_of('0') != std::string::npos ||
                         fraction.find_first_not_of('0') != std::string::npos;
    if (whole.size() < p.wholeZeros) {
      whole.insert(0, p.wholeZeros - whole.size(), '0');
    }
    if (std::signbit(x) && nonzero) {
      number += '-';
    }
    for (size_t i = 0; i < whole.size(); ++i) {
      if (p.grouped && i > 0 && (whole.size() - i) % 3 == 0) {
        number += ',';
      }
      number += whole[i];
    }
    if (!fraction.empty()) {
      number += '.';
      number += fraction;
    }
  }
  // A minus goes before the literal text ("-$5.00").
  const bool negative = !number.empty() && number[0] == '-';
  std::string out = negative ? "-" : "";
  out += p.prefix;
  out.append(number, negative ? 1 : 0);
  out += p.suffix;
  return out;
}

// The 32 bits of x in base 2^shift, capital digits (in octal the top
// digit holds the two bits left over).
Value InBase(std::span<Value> args, int shift) {
  auto bits = static_cast<uint32_t>(Int(args[0]));
  const uint32_t mask = (1u << shift) - 1;
  std::string out;
  do {
    out += "0123456789ABCDEF"[bits & mask];
    bits >>= shift;
  } while (bits != 0);
  std::reverse(out.begin(), out.end());
  return Str(std::move(out));
}

}  // namespace

Value Sqrt(std::span<Value> args) { return std::sqrt(Real(args[0])); }
Value Sin(std::span<Value> args) { return SinOf(Real(args[0])); }
Value Cos(std::span<Value> args) { return CosOf(Real(args[0])); }
Value Tan(std::span<Value> args) { return TanOf(Real(args[0])); }
Value Atan(std::span<Value> args) { return AtanOf(Real(args[0])); }
Value Atan2(std::span<Value> args) {
  return Atan2Of(Real(args[0]), Real(args[1]));
}
Value Log(std::span<Value> args) { return LogOf(Real(args[0])); }
Value Exp(std::span<Value> args) { return ExpOf(Real(args[0])); }
Value Pow(std::span<Value> args) { return Power(Real(args[0]), Real(args[1])); }

Value Sign(std::span<Value> args) {
  const double x = Real(args[0]);
  if (std::isnan(x)) {
    Invalid("Sign", 0, "nan has no sign");
  }
  return int32_t{(x > 0) - (x < 0)};
}

Value Max(std::span<Value> args) {
  if (std::holds_alternative<int32_t>(args[0])) {
    return std::max(Int(args[0]), Int(args[1]));
  }
  const double a = Real(args[0]);
  const double b = Real(args[1]);
  return std::isnan(a) || std::isnan(b)
             ? std::numeric_limits<double>::quiet_NaN()
             : std::max(a, b);
}

Value Min(std::span<Value> args) {
  if (std::holds_alternative<int32_t>(args[0])) {
    return std::min(Int(args[0]), Int(args[1]));
  }
  const double a = Real(args[0]);
  const double b = Real(args[1]);
  return std::isnan(a) || std::isnan(b)
             ? std::numeric_limits<double>::quiet_NaN()
             : std::min(a, b);
}

Value Rnd(std::span<Value> /*args*/) {
  // The top 53 bits, as a multiple of 2^-53 below 1.
  return static_cast<double>(Next(Generator()) >> 11) * 0x1.0p-53;
}

Value Randomize(std::span<Value> args) {
  Generator().state =
      args.empty() ? Entropy() : uint64_t{static_cast<uint32_t>(Int(args[0]))};
  return ObjectRef{};
}

Value Microseconds(std::span<Value> /*args*/) {
  const std::chrono::duration<double, std::micro> since =
      std::chrono::steady_clock::now() - kStarted;
  return since.count();
}

Value Ticks(std::span<Value> /*args*/) {
  const auto since = std::chrono::steady_clock::now() - kStarted;
  const auto ticks =
      std::chrono::duration_cast<
          std::chrono::duration<int64_t, std::ratio<1, 60>>>(since)
          .count();
  return Wrapped(static_cast<uint32_t>(ticks));
}

Value Hex(std::span<Value> args) { return InBase(args, 4); }
Value Oct(std::span<Value> args) { return InBase(args, 3); }
Value Bin(std::span<Value> args) { return InBase(args, 1); }

std::string FormatPatternProblem(std::string_view pattern) {
  Pattern p;
  return ReadPattern(pattern, p);
}

Value Format(std::span<Value> args) {
  const std::string_view text = std::get<Str>(args[1]).View();
  Pattern p;
  const std::string problem = ReadPattern(text, p);
  if (!problem.empty()) {
    const bool cut = text.size() > 40;
    Invalid("Format", 1,
            "the pattern \"" + std::string(text.substr(0, 40)) +
                (cut ? "...\"" : "\"") + ": " + problem);
  }
  const size_t most = p.prefix.size() + p.suffix.size() + p.wholeZeros * 2 +
                      p.fraction.size() + 1024;
  if (most > kMaxString) {
    throw OutOfMemory{};
  }
  return Str(Formatted(Real(args[0]), p));
}

}  // namespace runner
