#include "calendar/event_moment.h"

#include "calendar/calendar.h"
#include "calendar/number_reading.h"

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A two-character field at 1-based position first: two digits, or a blank and a digit, as
// every event time written by the pass has them, directly; anything else by the full rule.
float Field(std::string_view text, int first) {
  if (static_cast<size_t>(first) + 1 <= text.size()) {
    const char high = text[first - 1], low = text[first];
    if (IsDigit(low)) {
      if (IsDigit(high)) return static_cast<float>((high - '0') * 10 + (low - '0'));
      if (high == ' ') return static_cast<float>(low - '0');
    }
  }
  return ReadField(text, first);
}

// A value read, rounded to a whole number; most are whole already.
int Whole(float value) {
  if (value > -1e9f && value < 1e9f) {
    const int whole = static_cast<int>(value);
    if (static_cast<float>(whole) == value) return whole;
  }
  return static_cast<int>(RoundHalfEven(value));
}

int WholeField(std::string_view text, int first) { return Whole(Field(text, first)); }

}  // namespace

EventMoment ReadEventMoment(std::string_view text) {
  return EventMoment{text,          WholeField(text, 1), WholeField(text, 4), WholeField(text, 7),
                     Field(text, 10), Field(text, 13)};
}

int MinutesBetween(const EventMoment& from, const EventMoment& to) {
  const int days = DayNumber(to.day, to.month, to.year) - DayNumber(from.day, from.month, from.year);
  const int hours = Whole(to.hour) - Whole(from.hour);
  const int minutes = Whole(to.minute) - Whole(from.minute);
  return days * 1440 + hours * 60 + minutes;
}

}  // namespace orvane
