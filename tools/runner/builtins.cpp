#include "builtins.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "../hex.h"
#include "names.h"
#include "numbers.h"

namespace runner {

// -1, 0 or 1: a against b, bytes unsigned, ASCII letters in any case when
// folded.
int CompareText(std::string_view a, std::string_view b, bool folded) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(folded ? FoldChar(a[i]) : a[i]);
    const auto y = static_cast<unsigned char>(folded ? FoldChar(b[i]) : b[i]);
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return (a.size() > n) - (b.size() > n);
}

namespace {

// Where find first stands in s at from or after, letters in any case;
// npos when nowhere.
size_t FindFolded(std::string_view s, std::string_view find, size_t from) {
  if (find.size() > s.size()) {
    return std::string_view::npos;
  }
  for (size_t i = from; i + find.size() <= s.size(); ++i) {
    if (CompareText(s.substr(i, find.size()), find, true) == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number that leading text spells: blanks, a sign, digits with a point
// and an exponent; 0 when there is none.
double LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  auto digit = [&](size_t at) {
    return at < s.size() && s[at] >= '0' && s[at] <= '9';
  };
  if (!digit(i) && !(i < s.size() && s[i] == '.' && digit(i + 1))) {
    return 0;
  }
  double value = 0;
  const char* first = s.data() + i;
  const auto r = std::from_chars(first, s.data() + s.size(), value,
                                 std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range of a Double: an infinity or a zero of the sign.
    size_t e = i;
    while (e < s.size() && (digit(e) || s[e] == '.')) {
      ++e;
    }
    const bool tiny = e < s.size() && (s[e] == 'e' || s[e] == 'E') &&
                      e + 1 < s.size() && s[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

// Round half to even, as BASIC's conversion to Integer does.
double RoundHalfEven(double x) {
  const double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(r, 2.0) != 0) {
    return r - std::copysign(1.0, x);
  }
  return r;
}

// Bytes from..from+n of a String (cut at its end): the String itself when
// that is all of it.
Value Part(const Value& whole, size_t from, size_t n) {
  const std::string_view s = std::get<Str>(whole).View();
  if (from >= s.size() || n == 0) {
    return Str();
  }
  n = std::min(n, s.size() - from);
  if (n == s.size()) {
    return whole;
  }
  return Str::Of(s.substr(from, n));
}

}  // namespace

Value RunBuiltin(const Callable& c, std::span<const Value> args) {
  auto text = [&](size_t i) { return std::get<Str>(args[i]).View(); };
  auto integer = [&](size_t i) { return std::get<int32_t>(args[i]); };
  auto real = [&](size_t i) { return std::get<double>(args[i]); };
  auto invalid = [&](size_t i, const std::string& why) {
    throw Refusal{kInvalidArgumentException, i, c.name + ": " + why};
  };
  auto count = [&](size_t i) {
    if (integer(i) < 0) {
      invalid(i, "a count of " + std::to_string(integer(i)));
    }
    return static_cast<size_t>(integer(i));
  };
  // A start counted from 1 (at most one past the end counts).
  auto start = [&](size_t i) {
    if (integer(i) < 1) {
      invalid(i, "a start of " + std::to_string(integer(i)) +
                     " (the first byte is 1)");
    }
    return static_cast<size_t>(integer(i)) - 1;
  };
  switch (c.builtin) {
    case Builtin::None:
      break;
    case Builtin::EncodeHex:
      return Str(hex::Encode(std::string(text(0))));
    case Builtin::Len:
      return static_cast<int32_t>(text(0).size());  // at most kMaxString
    case Builtin::Str:
      return std::holds_alternative<Str>(args[0]) ? args[0]
                                                  : Str(Text(args[0]));
    case Builtin::Val:
      return LeadingNumber(text(0));
    case Builtin::Floor:
      return std::floor(real(0));
    case Builtin::Ceil:
      return std::ceil(real(0));
    case Builtin::Round:
      return std::round(real(0));
    case Builtin::AbsInteger: {
      const int32_t x = integer(0);
      return x < 0 ? Wrapped(0u - static_cast<uint32_t>(x)) : x;
    }
    case Builtin::AbsDouble:
      return std::fabs(real(0));
    case Builtin::ToDouble:
      return real(0);
    case Builtin::ToInteger: {
      const double r = RoundHalfEven(real(0));
      if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        invalid(0, DoubleText(real(0)) + " is beyond the Integer range");
      }
      return static_cast<int32_t>(r);
    }
    case Builtin::Chr:
      if (integer(0) < 0 || integer(0) > 255) {
        invalid(0, std::to_string(integer(0)) + " is no byte (0 to 255)");
      }
      return Str::Byte(static_cast<unsigned char>(integer(0)));
    case Builtin::Asc:
      if (text(0).empty()) {
        invalid(0, "the empty string has no first byte");
      }
      return int32_t{static_cast<unsigned char>(text(0)[0])};
    case Builtin::Left:
      return Part(args[0], 0, count(1));
    case Builtin::Right: {
      const size_t n = std::min(count(1), text(0).size());
      return Part(args[0], text(0).size() - n, n);
    }
    case Builtin::Mid: {
      const size_t from = start(1);
      return Part(args[0], from, args.size() == 3 ? count(2) : text(0).size());
    }
    case Builtin::InStr: {
      // InStr(s, find) or InStr(start, s, find).
      const bool from = args.size() == 3;
      const size_t at = from ? start(0) : 0;
      const std::string_view s = text(from ? 1 : 0);
      const std::string_view find = text(from ? 2 : 1);
      if (at > s.size()) {
        return int32_t{0};
      }
      const size_t found = FindFolded(s, find, at);
      return found == std::string_view::npos ? 0
                                             : static_cast<int32_t>(found + 1);
    }
    case Builtin::Uppercase:
    case Builtin::Lowercase: {
      std::string out(text(0));
      for (char& ch : out) {
        const char lower = FoldChar(ch);
        ch = c.builtin == Builtin::Lowercase ? lower
             : (lower >= 'a' && lower <= 'z')
                 ? static_cast<char>(lower - 'a' + 'A')
                 : ch;
      }
      return Str(std::move(out));
    }
    case Builtin::Trim:
    case Builtin::LTrim:
    case Builtin::RTrim: {
      const std::string_view s = text(0);
      size_t first = 0;
      size_t end = s.size();
      if (c.builtin != Builtin::RTrim) {
        while (first < end && IsBlank(s[first])) {
          ++first;
        }
      }
      if (c.builtin != Builtin::LTrim) {
        while (end > first && IsBlank(s[end - 1])) {
          --end;
        }
      }
      return Part(args[0], first, end - first);
    }
    case Builtin::Replace:
    case Builtin::ReplaceAll: {
      const std::string_view s = text(0);
      const std::string_view old = text(1);
      const std::string_view with = text(2);
      if (old.empty()) {
        return args[0];
      }
      Str out;
      size_t from = 0;
      for (;;) {
        const size_t at = s.find(old, from);
        if (at == std::string_view::npos) {
          break;
        }
        out.Append(s.substr(from, at - from));
        out.Append(with);
        from = at + old.size();
        if (c.builtin == Builtin::Replace) {
          break;
        }
      }
      if (from == 0) {
        return args[0];
      }
      out.Append(s.substr(from));
      return out;
    }
    case Builtin::CountFields:
    case Builtin::NthField: {
      const std::string_view s = text(0);
      const std::string_view separator = text(1);
      if (separator.empty()) {
        invalid(1, "an empty separator");
      }
      if (c.builtin == Builtin::NthField && integer(2) < 1) {
        invalid(2, "field " + std::to_string(integer(2)) + " (the first is 1)");
      }
      const int32_t wanted = c.builtin == Builtin::NthField ? integer(2) : 0;
      int32_t field = 1;
      size_t from = 0;
      for (;;) {
        const size_t at = s.find(separator, from);
        if (field == wanted) {
          return Part(
              args[0], from,
              at == std::string_view::npos ? s.size() - from : at - from);
        }
        if (at == std::string_view::npos) {
          break;
        }
        from = at + separator.size();
        ++field;
      }
      if (c.builtin == Builtin::CountFields) {
        return field;
      }
      return Str();
    }
    case Builtin::StrComp: {
      if (integer(2) != 0 && integer(2) != 1) {
        invalid(2, "mode " + std::to_string(integer(2)) +
                       " (0 compares bytes, 1 ignores letter case)");
      }
      return int32_t{CompareText(text(0), text(1), integer(2) == 1)};
    }
  }
  throw std::logic_error("a built-in without an operation");
}

}  // namespace runner
