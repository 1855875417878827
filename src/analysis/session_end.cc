/*
 * Converts between an event's six-byte time stamp and its "dd/mm/yy hh:mm:ss" event-time text, and
 * works out the date facts a SessionEnd carries. ReadSessionEndDate refills the cache, which
 * StampEvent consults only when a stamp's date bytes change. TimeStampOfEventTime parses the text
 * into a stamp, and WriteEventTime formats a stamp back into it.
 */
#include "analysis/session_end.h"

#include <cstring>

#include "analysis/time_apportioning.h"
#include "calendar/event_moment.h"
#include "records/accounting_record.h"
#include "records/event_format.h"

namespace orvane {

void ReadSessionEndDate(SessionEndCache& cache, const std::array<uint8_t, 6>& t) {
  const int day = t[kDay], month = t[kMonth], year = t[kYear] % 100;
  // Year byte 5 (written " 5") becomes 105 and byte 105 (written "05") becomes 5, so the two texts
  // give different date values.
  const int yearAsWritten = t[kYear] < 10 ? t[kYear] + 100 : year;
  cache.rawDate = RawDateOf(t);
  cache.date.date = static_cast<uint32_t>(yearAsWritten << 16 | month << 8 | day);
  cache.date.dayNumber = DayNumberOfEventDate(day, month, year);
  cache.date.weekday = static_cast<uint8_t>(WeekdayOfEventDate(day, month, year));
}

std::array<uint8_t, 6> TimeStampOfEventTime(std::string_view text) {
  const auto field = [text](size_t at) {
    const auto digit = [text](size_t i) {
      // A non-digit or missing character reads as 0, so the blank tens digit of " 5" gives 5 and
      // "ab" gives 0.
      return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
    };
    return static_cast<uint8_t>(digit(at) * 10 + digit(at + 1));
  };
  std::array<uint8_t, 6> t{};
  t[kDay] = field(0);
  t[kMonth] = field(3);
  t[kYear] = field(6);
  // "05" is written for the years 100-109, " 5" for 5.
  if (t[kYear] < 10 && text.size() > 6 && text[6] == '0') t[kYear] += 100;
  t[kHour] = field(9);
  t[kMinute] = field(12);
  t[kSecond] = field(15);
  return t;
}

void WriteEventTime(const StampedEvent& event, char* at, size_t count) {
  char text[17];
  PutEventDate(event.timeStamp, text);
  PutEventClock(event.timeStamp, text + 8);
  std::memcpy(at, text, count < sizeof text ? count : sizeof text);
}

}  // namespace orvane
