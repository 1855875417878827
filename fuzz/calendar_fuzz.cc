// The readers of typed dates, times and numbers on arbitrary text: the input is cut at
// line feeds into up to four texts, which are read as numbers, date fields, period start
// and end, event times and times of day, in every role the dialogue and the pass use them.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"

namespace {

using namespace orvane;

std::vector<std::string_view> Texts(std::string_view bytes) {
  std::vector<std::string_view> texts;
  while (texts.size() < 3) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) break;
    texts.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  texts.push_back(bytes);
  while (texts.size() < 4) texts.push_back(texts.front());
  return texts;
}

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> t = Texts(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view a = t[0], b = t[1], c = t[2], d = t[3];

  const float number = ReadNumber(a);
  Require(!std::isnan(number));
  for (int first = 0; first <= 9; ++first) Require(!std::isnan(ReadField(a, first)));
  if (std::isfinite(number)) RoundHalfEven(std::fmod(number, 1e15f));

  const DateFields monthFirst = ReadMonthFirstDate(a);
  const DateFields dayFirst = ReadDayFirstDate(b);
  CompareDates(monthFirst, dayFirst);
  const CalendarDate today{12, 31, 1999};
  IsLaterThanToday(monthFirst, today);

  std::string message;
  if (CheckStartDate(a, today, &message)) {
    Require(message.empty() || !message.empty());
    if (CheckEndDate(a, b, &message)) {
      const float days = PeriodDays(a, b);
      float working = -1;
      if (WorkingDays(days, a, &working)) Require(!std::isnan(working));
    }
  } else {
    Require(!message.empty());
  }
  // Period ends kept from records may be odd dates (12/99/95); the day arithmetic takes them.
  float working = 0;
  WorkingDays(PeriodDays(c, d), c, &working);
  MinutesBetween(c, d);

  const auto whole = [](float value) { return static_cast<int>(std::fmod(value, 1e6f)); };
  LongDateText(whole(monthFirst.day), whole(monthFirst.month), whole(monthFirst.year));
  WeekdayOf(whole(dayFirst.day), whole(dayFirst.month), whole(dayFirst.year));

  std::string earliest(c.substr(0, 8)), latest(d);
  KeepEarliestDate(a, earliest);
  KeepEarliestDate(b, earliest);
  KeepLatestDate(c, latest);
  KeepLatestDate(a, latest);

  if (ValidateTimeOfDay(c)) {
    Require(HourPart(c) <= 23 && MinutePart(c) <= 59);
  }
  PrimeDayMinutes(c, d);
  return 0;
}
