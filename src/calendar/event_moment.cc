#include "calendar/event_moment.h"

#include "calendar/calendar.h"
#include "calendar/number_reading.h"

namespace orvane {

namespace {

int Whole(float value) { return static_cast<int>(RoundHalfEven(value)); }

int WholeField(std::string_view text, int first) { return Whole(ReadField(text, first)); }

// Day numbers of the first of every month of the two-digit years, looked up for the two
// ends of every session; other dates are computed.
class MonthStartTable {
 public:
  MonthStartTable() {
    for (int year = 0; year < 100; ++year) {
      for (int month = 0; month <= 13; ++month) starts_[year][month] = DayNumber(0, month, year);
    }
  }
  int DayNumberOf(int day, int month, int year) const {
    if (year < 0 || year > 99 || month < 0 || month > 13) return DayNumber(day, month, year);
    return starts_[year][month] + day;
  }

 private:
  int starts_[100][14];
};

const MonthStartTable kMonthStarts;

}  // namespace

int DayNumberOfEventDate(int day, int month, int year) {
  return kMonthStarts.DayNumberOf(day, month, year);
}

EventMoment MakeEventMoment(std::string_view text, int day, int month, int year, float hour,
                            float minute) {
  return EventMoment{
      text, day, month, year, hour, minute, kMonthStarts.DayNumberOf(day, month, year)};
}

namespace {

// Any other text, field by field by the full rule.
[[gnu::noinline]] EventMoment ReadAnyMoment(std::string_view text) {
  return MakeEventMoment(text, WholeField(text, 1), WholeField(text, 4), WholeField(text, 7),
                         ReadField(text, 10), ReadField(text, 13));
}

}  // namespace

EventMoment ReadEventMoment(std::string_view text) {
  // An event time as the pass writes it: every field two digits, the year's first
  // character possibly a blank.
  if (text.size() < 14) return ReadAnyMoment(text);
  const char* c = text.data();
  const auto digit = [c](int at) { return static_cast<unsigned>(c[at] - '0'); };
  const auto isDigit = [&digit](int at) { return digit(at) < 10; };
  const bool allDigits = isDigit(0) & isDigit(1) & isDigit(3) & isDigit(4) & isDigit(7) &
                         isDigit(9) & isDigit(10) & isDigit(12) & isDigit(13);
  if (!allDigits || !(c[6] == ' ' || isDigit(6))) return ReadAnyMoment(text);
  const unsigned yearTens = c[6] == ' ' ? 0 : digit(6);
  return MakeEventMoment(
      text, static_cast<int>(digit(0) * 10 + digit(1)), static_cast<int>(digit(3) * 10 + digit(4)),
      static_cast<int>(yearTens * 10 + digit(7)), static_cast<float>(digit(9) * 10 + digit(10)),
      static_cast<float>(digit(12) * 10 + digit(13)));
}

int MinutesBetween(const EventMoment& from, const EventMoment& to) {
  const int days = to.dayNumber - from.dayNumber;
  const int hours = Whole(to.hour) - Whole(from.hour);
  const int minutes = Whole(to.minute) - Whole(from.minute);
  return days * 1440 + hours * 60 + minutes;
}

}  // namespace orvane
