#include "report.h"

#include <charconv>

namespace runner {

void AppendNumber(std::string& into, int n) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
  (void)error;  // an int always fits
  into.append(digits, end);
}

OutcomeReport::OutcomeReport(Place place, size_t placeBytes)
    : place_(std::move(place)) {
  // Two places, the longest run error and a line of detail.
  constexpr size_t kMessageBytes = 256;
  room_.reserve(2 * placeBytes + kMessageBytes);
}

OutcomeReport FileReport(const std::string& file) {
  return OutcomeReport(
      [&file](int line, std::string& into) {
        into += file;
        into += ':';
        AppendNumber(into, line);
      },
      file.size() + 16);
}

void OutcomeReport::Write(std::ostream& err, const Outcome& outcome) {
  room_.clear();
  if (outcome.unhandled) {
    place_(outcome.line, room_);
    room_ += ": unhandled ";
    room_ += outcome.exception;
    room_ += '\n';
    if (!outcome.detail.empty()) {
      place_(outcome.line, room_);
      room_ += ':';
      AppendNumber(room_, outcome.column);
      room_ += ": ";
      room_ += outcome.detail;
      room_ += '\n';
    }
  } else if (!outcome.error.empty()) {
    place_(outcome.line, room_);
    room_ += ": ";
    room_ += outcome.error;
    room_ += '\n';
  }
  err.write(room_.data(), static_cast<std::streamsize>(room_.size()));
  err.flush();
}

int ExitCodeOf(const Outcome& outcome) {
  // Detail alone does not make the code 1.
  return outcome.unhandled || !outcome.error.empty() ? 1 : 0;
}

}  // namespace runner
