#include "records/event_format.h"

#include <algorithm>

#include "records/accounting_record.h"

namespace orvane {

namespace {

// The last two characters of the number's decimal form with its sign place: 93 gives
// "93", 100 gives "00", 5 gives " 5".
void PutYear(char* at, uint8_t year) {
  PutTwoDigits(at, year);
  if (year < 10) at[0] = ' ';
}

}  // namespace

void PutEventDate(const std::array<uint8_t, 6>& t, char* at) {
  PutTwoDigits(at, t[kDay]);
  at[2] = '/';
  PutTwoDigits(at + 3, t[kMonth]);
  at[5] = '/';
  PutYear(at + 6, t[kYear]);
}

void PutEventClock(const std::array<uint8_t, 6>& t, char* at) {
  at[0] = ' ';
  PutTwoDigits(at + 1, t[kHour]);
  at[3] = ':';
  PutTwoDigits(at + 4, t[kMinute]);
  at[6] = ':';
  PutTwoDigits(at + 7, t[kSecond]);
}

void FormatEvent(uint8_t commentType, const std::array<uint8_t, 6>& t, Event& event) {
  std::string& text = event.eventTime;
  text.resize(17);
  PutEventDate(t, text.data());
  PutEventClock(t, text.data() + 8);
  event.eventKind = EventKindOf(commentType);
}

static std::string Chars(const std::string& text, size_t from, size_t count) {
  if (from - 1 >= text.size()) return "";
  return text.substr(from - 1, count);
}

std::string MonthFirst(const std::string& dayFirst, size_t tailEnd) {
  const size_t tailCount = tailEnd == std::string::npos ? std::string::npos : tailEnd - 6;
  return Chars(dayFirst, 4, 2) + "/" + Chars(dayFirst, 1, 2) + "/" + Chars(dayFirst, 7, tailCount);
}

// A year of four digits (mm/dd/yyyy) keeps its last two: the years a date may name,
// 1980-2079, are told apart by those.
std::string DayFirst(const std::string& monthFirst) {
  const std::string year = Chars(monthFirst, 7, 4);
  const bool fourDigits = year.size() == 4 && std::all_of(year.begin(), year.end(), [](char c) {
                            return c >= '0' && c <= '9';
                          });
  return Chars(monthFirst, 4, 2) + "/" + Chars(monthFirst, 1, 2) + "/" +
         Chars(monthFirst, fourDigits ? 9 : 7, 2);
}

}  // namespace orvane
