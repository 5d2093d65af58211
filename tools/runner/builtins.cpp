#include "builtins.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "../hex.h"
#include "dictionary.h"
#include "interrupt.h"
#include "names.h"
#include "number_functions.h"
#include "numbers.h"

namespace runner {

namespace {

// Work on a long String polls for an interrupt once every kPollWork steps
// (bytes compared, copied or changed), a millisecond or so apart, so that
// even work on a String of 2 GiB stops at once.
constexpr size_t kPollWork = size_t{1} << 20;
constexpr size_t kPollMask = kPollWork - 1;

}  // namespace

void Invalid(std::string_view name, size_t argument, const std::string& why) {
  throw Refusal{kInvalidArgumentException, argument,
                std::string(name) + ": " + why};
}

// -1, 0 or 1: a against b, bytes unsigned, ASCII letters in any case when
// folded.
int CompareText(std::string_view a, std::string_view b, bool folded) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if ((i & kPollMask) == 0) {
      StopIfInterrupted();
    }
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

// Where find (not empty) first stands in s at from or after, bytes as
// they are; npos when nowhere. The search goes a window of start positions
// at a time, with a poll between windows: each window costs at most its
// positions times find's length in comparisons.
size_t FindPolled(std::string_view s, std::string_view find, size_t from) {
  const size_t window = std::max<size_t>(1, kPollWork / find.size());
  while (from <= s.size() && s.size() - from >= find.size()) {
    StopIfInterrupted();
    const size_t end = std::min(s.size() - from, window + find.size() - 1);
    const size_t at = s.substr(from, end).find(find);
    if (at != std::string_view::npos) {
      return from + at;
    }
    from += window;
  }
  return std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number that leading text spells: blanks, a sign, digits with a point
// and an exponent; 0 when there is none.
double LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) {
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

// The arguments as their declared types.
std::string_view Bytes(const Value& v) { return std::get<Str>(v).View(); }
int32_t Int(const Value& v) { return std::get<int32_t>(v); }
double Real(const Value& v) { return std::get<double>(v); }

// A count of bytes: 0 or more.
size_t Count(std::string_view name, std::span<Value> args, size_t i) {
  if (Int(args[i]) < 0) {
    Invalid(name, i, "a count of " + std::to_string(Int(args[i])));
  }
  return static_cast<size_t>(Int(args[i]));
}

// A start counted from 1 (at most one past the end counts), as an offset.
size_t Start(std::string_view name, std::span<Value> args, size_t i) {
  if (Int(args[i]) < 1) {
    Invalid(name, i,
            "a start of " + std::to_string(Int(args[i])) +
                " (the first byte is 1)");
  }
  return static_cast<size_t>(Int(args[i])) - 1;
}

// ---- Numbers and text ----

Value EncodeHex(std::span<Value> args) {
  const std::string_view s = Bytes(args[0]);
  if (s.size() > kMaxString / 2) {
    throw OutOfMemory{};
  }
  std::string out;
  out.reserve(2 * s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if ((i & kPollMask) == 0) {
      StopIfInterrupted();
    }
    hex::AppendByte(out, static_cast<unsigned char>(s[i]));
  }
  return Str(std::move(out));
}

Value Len(std::span<Value> args) {
  return static_cast<int32_t>(Bytes(args[0]).size());  // at most kMaxString
}

// Str and CStr: the text Print writes.
Value ToText(std::span<Value> args) {
  return std::holds_alternative<Str>(args[0]) ? args[0] : Str(Text(args[0]));
}

// CStr of a Variant: the text of its number, String or Boolean.
Value VariantText(std::span<Value> args) {
  if (!HasText(args[0])) {
    throw Refusal{kTypeMismatchException, 0,
                  "CStr: the Variant holds no number, String or Boolean"};
  }
  return ToText(args);
}

Value Val(std::span<Value> args) { return LeadingNumber(Bytes(args[0])); }

// Str of a Variant: the text of its number.
Value VariantNumberText(std::span<Value> args) {
  if (!IsNumber(args[0])) {
    throw Refusal{kTypeMismatchException, 0,
                  "Str: the Variant holds no number"};
  }
  return ToText(args);
}

// CDbl of a Variant: its number as a Double, or its String read as Val.
Value VariantToDouble(std::span<Value> args) {
  const Value& x = args[0];
  if (const auto* s = std::get_if<Str>(&x)) {
    return LeadingNumber(s->View());
  }
  if (!IsNumber(x)) {
    throw Refusal{kTypeMismatchException, 0,
                  "CDbl: the Variant holds no number or String"};
  }
  return AsDouble(x);
}

// Floor, Ceil (Ceiling) and Round: a whole Double, a zero without a minus
// (adding 0 turns -0 into 0), so that Round(-0.4) prints 0.
Value Floor(std::span<Value> args) { return std::floor(Real(args[0])) + 0.0; }

Value Ceil(std::span<Value> args) { return std::ceil(Real(args[0])) + 0.0; }

// Half away from zero.
Value Round(std::span<Value> args) { return std::round(Real(args[0])) + 0.0; }

Value AbsInteger(std::span<Value> args) {
  const int32_t x = Int(args[0]);
  return x < 0 ? Wrapped(0u - static_cast<uint32_t>(x)) : x;
}

Value AbsDouble(std::span<Value> args) { return std::fabs(Real(args[0])); }

// CDbl of a Double: the argument, an Integer already widened.
Value ToDouble(std::span<Value> args) { return Real(args[0]); }

// CInt: the nearest Integer, half to even.
Value ToInteger(std::span<Value> args) {
  const double r = RoundHalfEven(Real(args[0]));
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
    Invalid("CInt", 0,
            DoubleText(Real(args[0])) + " is beyond the Integer range");
  }
  return static_cast<int32_t>(r);
}

Value Chr(std::span<Value> args) {
  const int32_t code = Int(args[0]);
  if (code < 0 || code > 255) {
    Invalid("Chr", 0, std::to_string(code) + " is no byte (0 to 255)");
  }
  return Str::Byte(static_cast<unsigned char>(code));
}

Value Asc(std::span<Value> args) {
  if (Bytes(args[0]).empty()) {
    Invalid("Asc", 0, "the empty string has no first byte");
  }
  return int32_t{static_cast<unsigned char>(Bytes(args[0])[0])};
}

Value Left(std::span<Value> args) {
  return Part(args[0], 0, Count("Left", args, 1));
}

Value Right(std::span<Value> args) {
  const size_t size = Bytes(args[0]).size();
  const size_t n = std::min(Count("Right", args, 1), size);
  return Part(args[0], size - n, n);
}

// Mid(s, start) and Mid(s, start, count).
Value Mid(std::span<Value> args) {
  const size_t from = Start("Mid", args, 1);
  return Part(args[0], from,
              args.size() == 3 ? Count("Mid", args, 2) : Bytes(args[0]).size());
}

// InStr(s, find) and InStr(start, s, find).
Value InStr(std::span<Value> args) {
  const bool from = args.size() == 3;
  const size_t at = from ? Start("InStr", args, 0) : 0;
  const std::string_view s = Bytes(args[from ? 1 : 0]);
  const std::string_view find = Bytes(args[from ? 2 : 1]);
  if (at > s.size()) {
    return int32_t{0};
  }
  const size_t found = FindFolded(s, find, at);
  return found == std::string_view::npos ? 0 : static_cast<int32_t>(found + 1);
}

// InStrRev(s, find) and InStrRev(s, find, start): where find last stands
// in s, beginning at start or before, counted from 1, ASCII letters in any
// case; 0 when absent. An empty find stands after the last byte too.
Value InStrRev(std::span<Value> args) {
  const std::string_view s = Bytes(args[0]);
  const std::string_view find = Bytes(args[1]);
  size_t last = s.size();  // the latest offset a match may begin at
  if (args.size() == 3) {
    last = std::min(last, Start("InStrRev", args, 2));
  }
  if (find.size() > s.size()) {
    return int32_t{0};
  }
  last = std::min(last, s.size() - find.size());
  for (size_t i = last + 1; i-- > 0;) {
    if (((last - i) & kPollMask) == 0) {
      StopIfInterrupted();
    }
    if (CompareText(s.substr(i, find.size()), find, true) == 0) {
      return static_cast<int32_t>(i + 1);
    }
  }
  return int32_t{0};
}

// Space(n): n blanks.
Value Space(std::span<Value> args) {
  return Str(std::string(Count("Space", args, 0), ' '));
}

// What Format says of a literal pattern that it cannot take.
std::string FormatLiteral(size_t argument, std::string_view text) {
  if (argument != 1) {
    return {};
  }
  const std::string problem = FormatPatternProblem(text);
  if (problem.empty()) {
    return {};
  }
  return "Format cannot take the pattern \"" + std::string(text) +
         "\": " + problem +
         "; a pattern has the digit placeholders 0 and #, ',' (thousands), "
         "'.', '%' and literal text";
}

Value Uppercase(std::span<Value> args) {
  std::string out(Bytes(args[0]));
  for (size_t i = 0; i < out.size(); ++i) {
    if ((i & kPollMask) == 0) {
      StopIfInterrupted();
    }
    char& ch = out[i];
    const char lower = FoldChar(ch);
    if (lower >= 'a' && lower <= 'z') {
      ch = static_cast<char>(lower - 'a' + 'A');
    }
  }
  return Str(std::move(out));
}

Value Lowercase(std::span<Value> args) {
  std::string out(Bytes(args[0]));
  for (size_t i = 0; i < out.size(); ++i) {
    if ((i & kPollMask) == 0) {
      StopIfInterrupted();
    }
    out[i] = FoldChar(out[i]);
  }
  return Str(std::move(out));
}

// s without the blanks at its start (when start) and its end (when end).
Value Trimmed(const Value& whole, bool start, bool end) {
  const std::string_view s = Bytes(whole);
  size_t first = 0;
  size_t last = s.size();
  while (start && first < last && IsBlank(s[first])) {
    if ((++first & kPollMask) == 0) {
      StopIfInterrupted();
    }
  }
  while (end && last > first && IsBlank(s[last - 1])) {
    if ((--last & kPollMask) == 0) {
      StopIfInterrupted();
    }
  }
  return Part(whole, first, last - first);
}

Value Trim(std::span<Value> args) { return Trimmed(args[0], true, true); }

Value LTrim(std::span<Value> args) { return Trimmed(args[0], true, false); }

Value RTrim(std::span<Value> args) { return Trimmed(args[0], false, true); }

// s with the first occurrence of old replaced by replacement, or every one.
Value Replaced(std::span<Value> args, bool every) {
  const std::string_view s = Bytes(args[0]);
  const std::string_view old = Bytes(args[1]);
  const std::string_view with = Bytes(args[2]);
  if (old.empty()) {
    return args[0];
  }
  Str out;
  size_t from = 0;
  for (;;) {
    const size_t at = FindPolled(s, old, from);
    if (at == std::string_view::npos) {
      break;
    }
    out.Append(s.substr(from, at - from));
    out.Append(with);
    from = at + old.size();
    if (!every) {
      break;
    }
  }
  if (from == 0) {
    return args[0];
  }
  out.Append(s.substr(from));
  return out;
}

Value Replace(std::span<Value> args) { return Replaced(args, false); }

Value ReplaceAll(std::span<Value> args) { return Replaced(args, true); }

// Refuses an empty separator.
void Separator(std::string_view name, std::span<Value> args) {
  if (Bytes(args[1]).empty()) {
    Invalid(name, 1, "an empty separator");
  }
}

// Field wanted of s between occurrences of the separator, counted from 1
// ("" beyond the last); with wanted 0, the number of fields.
Value Fields(std::span<Value> args, int32_t wanted) {
  const std::string_view s = Bytes(args[0]);
  const std::string_view separator = Bytes(args[1]);
  int32_t field = 1;
  size_t from = 0;
  for (;;) {
    const size_t at = FindPolled(s, separator, from);
    if (field == wanted) {
      return Part(args[0], from,
                  at == std::string_view::npos ? s.size() - from : at - from);
    }
    if (at == std::string_view::npos) {
      break;
    }
    from = at + separator.size();
    ++field;
  }
  if (wanted == 0) {
    return field;
  }
  return Str();
}

Value CountFields(std::span<Value> args) {
  Separator("CountFields", args);
  return Fields(args, 0);
}

Value NthField(std::span<Value> args) {
  Separator("NthField", args);
  const int32_t n = Int(args[2]);
  if (n < 1) {
    Invalid("NthField", 2, "field " + std::to_string(n) + " (the first is 1)");
  }
  return Fields(args, n);
}

Value StrComp(std::span<Value> args) {
  const int32_t mode = Int(args[2]);
  if (mode != 0 && mode != 1) {
    Invalid("StrComp", 2,
            "mode " + std::to_string(mode) +
                " (0 compares bytes, 1 ignores letter case)");
  }
  return int32_t{CompareText(Bytes(args[0]), Bytes(args[1]), mode == 1)};
}

// ---- Arrays ----

Array& Of(const Value& v) { return *std::get<ArrayRef>(v); }

// Split(s, separator): the fields CountFields counts, as a String array
// ("" is one empty field); the separator a blank without one.
Value Split(std::span<Value> args) {
  const std::string_view s = Bytes(args[0]);
  if (args.size() > 1) {
    Separator("Split", args);
  }
  const std::string_view separator = args.size() > 1 ? Bytes(args[1]) : " ";
  ArrayRef out = NewArray(Type::Of(TypeKind::String), 1);
  auto& items = std::get<std::vector<Str>>(out->items);
  size_t from = 0;
  for (;;) {
    const size_t at = FindPolled(s, separator, from);
    const size_t end = at == std::string_view::npos ? s.size() : at;
    if (items.size() >= static_cast<size_t>(kMaxElements)) {
      throw OutOfMemory{};
    }
    items.push_back(std::get<Str>(Part(args[0], from, end - from)));
    if (at == std::string_view::npos) {
      break;
    }
    from = at + separator.size();
  }
  out->last[0] = static_cast<int32_t>(items.size()) - 1;
  return out;
}

// Join(a, separator): the Strings of a with the separator between them (a
// blank without one).
Value Join(std::span<Value> args) {
  const auto& items = std::get<std::vector<Str>>(Of(args[0]).items);
  const std::string_view separator = args.size() > 1 ? Bytes(args[1]) : " ";
  size_t total = 0;
  for (const Str& item : items) {
    total += item.Size() + separator.size();
  }
  std::string out;
  if (total > kMaxString + separator.size()) {
    throw OutOfMemory{};
  }
  out.reserve(total);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      out.append(separator);
    }
    out.append(items[i].View());
  }
  return Str(std::move(out));
}

// a.Count: how many elements a holds; a.LastIndex, the last's index.
Value Count(std::span<Value> args) {
  return static_cast<int32_t>(Size(Of(args[0])));
}

Value LastIndex(std::span<Value> args) {
  return static_cast<int32_t>(Size(Of(args[0]))) - 1;
}

// Whether two elements are equal as the language compares them: Strings
// with ASCII letters in any case, objects as the same object.
bool SameElement(const Value& a, const Value& b) {
  if (const auto* s = std::get_if<Str>(&a)) {
    return CompareText(s->View(), std::get<Str>(b).View(), true) == 0;
  }
  if (const auto* o = std::get_if<ObjectRef>(&a)) {
    return o->handle() == std::get<ObjectRef>(b).handle();
  }
  if (const auto* x = std::get_if<bool>(&a)) {
    return *x == std::get<bool>(b);
  }
  if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
    return AsDouble(a) == AsDouble(b);
  }
  if (const auto* x = std::get_if<int32_t>(&a)) {
    return *x == std::get<int32_t>(b);
  }
  return false;  // an array or a Dictionary in a Variant array: no equality
}

// a.IndexOf(x): the first index whose element equals x; -1 if none.
Value IndexOf(std::span<Value> args) {
  const Array& a = Of(args[0]);
  const size_t n = Size(a);
  for (size_t i = 0; i < n; ++i) {
    if ((i & kPollMask) == 0) {
      StopIfInterrupted();
    }
    if (SameElement(ElementAt(a, i), args[1])) {
      return static_cast<int32_t>(i);
    }
  }
  return int32_t{-1};
}

// a.Pop: the last element, taken off.
Value Pop(std::span<Value> args) {
  Array& a = Of(args[0]);
  const size_t n = Size(a);
  if (n == 0) {
    throw Refusal{kOutOfBoundsException, 0, "Pop of an empty array"};
  }
  Value last = ElementAt(a, n - 1);
  RemoveAt(a, n - 1);
  a.last[0] = static_cast<int32_t>(n) - 2;
  return last;
}

// Whether a comes before b in ascending order: NaN last, so that the
// order is a strict weak one.
bool NumberBefore(double a, double b) {
  return std::isnan(b) ? !std::isnan(a) : a < b;
}

// Variants (d.Keys) in order when they all hold Strings or all numbers.
void SortVariants(std::vector<Value>& items) {
  const bool texts = std::all_of(
      items.begin(), items.end(),
      [](const Value& v) { return std::holds_alternative<Str>(v); });
  const bool numbers = std::all_of(items.begin(), items.end(), IsNumber);
  if (texts) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Value& x, const Value& y) {
                       return CompareText(std::get<Str>(x).View(),
                                          std::get<Str>(y).View(), true) < 0;
                     });
  } else if (numbers) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Value& x, const Value& y) {
                       return NumberBefore(AsDouble(x), AsDouble(y));
                     });
  } else {
    Invalid("Sort", 0,
            "it orders Variants that all hold Strings or all hold numbers");
  }
}

// a.Sort: ascending in place, as the language compares (Strings with ASCII
// letters in any case), equal elements in their order; Booleans False
// first. An array of objects has no order.
Value Sort(std::span<Value> args) {
  Array& a = Of(args[0]);
  StopIfInterrupted();
  std::visit(
      [&](auto& items) {
        using T = typename std::decay_t<decltype(items)>::value_type;
        if constexpr (std::is_same_v<T, Str>) {
          std::stable_sort(items.begin(), items.end(),
                           [](const Str& x, const Str& y) {
                             return CompareText(x.View(), y.View(), true) < 0;
                           });
        } else if constexpr (std::is_same_v<T, double>) {
          std::stable_sort(items.begin(), items.end(), [](double x, double y) {
            return NumberBefore(x, y);
          });
        } else if constexpr (std::is_arithmetic_v<T>) {
          std::stable_sort(items.begin(), items.end());
        } else if constexpr (std::is_same_v<T, Value>) {
          SortVariants(items);
        } else {
          Invalid("Sort", 0,
                  "it orders numbers, Strings and Booleans, not objects");
        }
      },
      a.items);
  StopIfInterrupted();
  return ObjectRef{};
}

// Ubound(a), a.Ubound, Ubound(m, dimension): the last index.
Value Ubound(std::span<Value> args) {
  const Array& a = Of(args[0]);
  const int32_t dimension = args.size() > 1 ? Int(args[1]) : 1;
  if (dimension < 1 || dimension > a.rank) {
    Invalid("Ubound", 1,
            "dimension " + std::to_string(dimension) + " of an array of " +
                std::to_string(a.rank));
  }
  return a.last[static_cast<size_t>(dimension - 1)];
}

// An array one element longer than a would hold too many.
void Grows(const Array& a) {
  if (static_cast<int64_t>(Size(a)) + 1 > kMaxElements) {
    throw OutOfMemory{};
  }
}

Value Append(std::span<Value> args) {
  Array& a = Of(args[0]);
  Grows(a);
  InsertAt(a, Size(a), std::move(args[1]));
  a.last[0] = static_cast<int32_t>(Size(a)) - 1;
  return ObjectRef{};
}

Value Insert(std::span<Value> args) {
  Array& a = Of(args[0]);
  const int32_t index = Int(args[1]);
  const auto size = static_cast<int32_t>(Size(a));
  if (index < 0 || index > size) {
    throw Refusal{kOutOfBoundsException, 1,
                  "Insert at " + std::to_string(index) + " is outside 0 to " +
                      std::to_string(size)};
  }
  Grows(a);
  InsertAt(a, static_cast<size_t>(index), std::move(args[2]));
  a.last[0] = size;
  return ObjectRef{};
}

Value Remove(std::span<Value> args) {
  Array& a = Of(args[0]);
  const int32_t index = Int(args[1]);
  const auto size = static_cast<int32_t>(Size(a));
  if (index < 0 || index >= size) {
    throw Refusal{
        kOutOfBoundsException, 1,
        "Remove at " + std::to_string(index) +
            (size == 0 ? " of an empty array"
                       : " is outside 0 to " + std::to_string(size - 1))};
  }
  RemoveAt(a, static_cast<size_t>(index));
  a.last[0] = size - 2;
  return ObjectRef{};
}

// Each built-in: its declaration, read as a plug-in's row is, and the
// function that runs it. Rows of one name overload like plug-in rows. A
// row whose first parameter is an Array or Array1 is a member of arrays
// (a.Ubound, a.Append(x)); one of them that gives a value may also be
// called with the array first (Ubound(a)). In such a row, Element is an
// element of the array. A row whose first parameter is a Dictionary is a
// member of Dictionaries (d.Count, d.Value(key)); VariantArray is a
// one-dimensional array of Variants.
constexpr BuiltinRow kBuiltins[] = {
    {"EncodeHex(s As String) As String", &EncodeHex},
    {"Len(s As String) As Integer", &Len},
    {"Str(n As Integer) As String", &ToText},
    {"Str(n As Double) As String", &ToText},
    {"Str(n As Variant) As String", &VariantNumberText},
    {"CStr(x As Integer) As String", &ToText},
    {"CStr(x As Double) As String", &ToText},
    {"CStr(x As Boolean) As String", &ToText},
    {"CStr(x As String) As String", &ToText},
    {"CStr(x As Variant) As String", &VariantText},
    {"Val(s As String) As Double", &Val},
    {"Floor(x As Double) As Double", &Floor},
    {"Ceil(x As Double) As Double", &Ceil},
    {"Ceiling(x As Double) As Double", &Ceil},
    {"Round(x As Double) As Double", &Round},
    {"Abs(x As Integer) As Integer", &AbsInteger},
    {"Abs(x As Double) As Double", &AbsDouble},
    {"Sign(x As Double) As Integer", &Sign},
    {"Max(a As Integer, b As Integer) As Integer", &Max},
    {"Max(a As Double, b As Double) As Double", &Max},
    {"Min(a As Integer, b As Integer) As Integer", &Min},
    {"Min(a As Double, b As Double) As Double", &Min},
    {"Sqrt(x As Double) As Double", &Sqrt},
    {"Pow(x As Double, y As Double) As Double", &Pow},
    {"Exp(x As Double) As Double", &Exp},
    {"Log(x As Double) As Double", &Log},
    {"Sin(x As Double) As Double", &Sin},
    {"Cos(x As Double) As Double", &Cos},
    {"Tan(x As Double) As Double", &Tan},
    {"Atan(x As Double) As Double", &Atan},
    {"Atan2(y As Double, x As Double) As Double", &Atan2},
    {"Rnd() As Double", &Rnd},
    {"Randomize()", &Randomize},
    {"Randomize(seed As Integer)", &Randomize},
    {"Microseconds() As Double", &Microseconds},
    {"Ticks() As Integer", &Ticks},
    {"Hex(n As Integer) As String", &Hex},
    {"Oct(n As Integer) As String", &Oct},
    {"Bin(n As Integer) As String", &Bin},
    {.declaration = "Format(x As Double, pattern As String) As String",
     .function = &Format,
     .literal = &FormatLiteral},
    {"CDbl(x As Double) As Double", &ToDouble},
    {"CDbl(s As String) As Double", &Val},
    {"CDbl(x As Variant) As Double", &VariantToDouble},
    {"CInt(x As Double) As Integer", &ToInteger},
    {"Chr(code As Integer) As String", &Chr},
    {"Asc(s As String) As Integer", &Asc},
    {"Left(s As String, count As Integer) As String", &Left},
    {"Right(s As String, count As Integer) As String", &Right},
    {"Mid(s As String, start As Integer) As String", &Mid},
    {"Mid(s As String, start As Integer, count As Integer) As String", &Mid},
    {"InStr(s As String, find As String) As Integer", &InStr},
    {"InStr(start As Integer, s As String, find As String) As Integer", &InStr},
    {"InStrRev(s As String, find As String) As Integer", &InStrRev},
    {"InStrRev(s As String, find As String, start As Integer) As Integer",
     &InStrRev},
    {"Space(count As Integer) As String", &Space},
    {"Uppercase(s As String) As String", &Uppercase},
    {"Lowercase(s As String) As String", &Lowercase},
    {"Trim(s As String) As String", &Trim},
    {"LTrim(s As String) As String", &LTrim},
    {"RTrim(s As String) As String", &RTrim},
    {"Replace(s As String, old As String, replacement As String) As String",
     &Replace},
    {"ReplaceAll(s As String, old As String, replacement As String) As "
     "String",
     &ReplaceAll},
    {"CountFields(s As String, separator As String) As Integer", &CountFields},
    {"NthField(s As String, separator As String, n As Integer) As String",
     &NthField},
    {"StrComp(a As String, b As String, mode As Integer) As Integer", &StrComp},
    {"Ubound(a As Array) As Integer", &Ubound,
     "Ubound takes an array and a dimension (1 or 2)"},
    {"Ubound(a As Array, dimension As Integer) As Integer", &Ubound,
     "Ubound takes an array and a dimension (1 or 2)"},
    {"Append(a As Array1, x As Element)", &Append,
     "'Append' takes the element: 'Append(x)'"},
    {"Insert(a As Array1, i As Integer, x As Element)", &Insert,
     "'Insert' takes an index and the element: 'Insert(i, x)'"},
    {"Remove(a As Array1, i As Integer)", &Remove,
     "'Remove' takes an index: 'Remove(i)'"},
    {"Count(a As Array1) As Integer", &Count,
     "'Count' takes no arguments: 'a.Count'"},
    {"LastIndex(a As Array1) As Integer", &LastIndex,
     "'LastIndex' takes no arguments: 'a.LastIndex'"},
    {"IndexOf(a As Array1, x As Element) As Integer", &IndexOf,
     "'IndexOf' takes the element to find: 'a.IndexOf(x)'"},
    {"Pop(a As Array1) As Element", &Pop, "'Pop' takes no arguments: 'a.Pop'"},
    {"Sort(a As Array1)", &Sort, "'Sort' takes no arguments: 'a.Sort'"},
    {"Split(s As String) As StringArray", &Split},
    {"Split(s As String, separator As String) As StringArray", &Split},
    {"Join(a As StringArray) As String", &Join},
    {"Join(a As StringArray, separator As String) As String", &Join},
    {"Value(d As Dictionary, key As Variant) As Variant", &DictionaryValue,
     "'Value' takes a key: 'd.Value(key)', and is assigned as "
     "'d.Value(key) = value'",
     false, &ValueOfKey},
    {"Value(d As Dictionary, key As Variant, value As Variant)",
     &DictionaryStore, nullptr, true},
    {"HasKey(d As Dictionary, key As Variant) As Boolean", &DictionaryHasKey,
     "'HasKey' takes a key: 'd.HasKey(key)'", false, &HasKeyOf},
    {"Remove(d As Dictionary, key As Variant)", &DictionaryRemove,
     "'Remove' takes a key: 'd.Remove(key)'", false, &RemoveKey},
    {"Count(d As Dictionary) As Integer", &DictionaryCount,
     "'Count' takes no arguments: 'd.Count'"},
    {"Keys(d As Dictionary) As VariantArray", &DictionaryKeys,
     "'Keys' takes no arguments: 'd.Keys'"},
};

}  // namespace

std::span<const BuiltinRow> Builtins() { return kBuiltins; }

}  // namespace runner
