/*
 * Turns a record's six-byte time stamp into a day-first "dd/mm/yy hh:mm:ss" text and a one-letter
 * kind, and swaps the day and month fields of such texts. FormatEvent overwrites the Event it is
 * given, so one Event can serve record after record. MonthFirst and DayFirst work on the text
 * alone, through the 1-based Chars helper.
 */
#include "input/event_format.h"

#include "input/accounting_record.h"

namespace orvane {

namespace {

// Values below 10 get a leading zero. Larger ones keep their last two digits, so 123 gives "23".
void AppendTwoDigits(std::string& text, int value) {
  if (value < 10) {
    text += '0';
    text += static_cast<char>('0' + value);
    return;
  }
  const std::string digits = std::to_string(value);
  text += digits.substr(digits.size() - 2);
}

// The last two characters of the number's decimal form with its sign place: 93 gives
// "93", 100 gives "00", 5 gives " 5".
void AppendYear(std::string& text, int year) {
  const std::string digits = " " + std::to_string(year);
  text += digits.substr(digits.size() - 2);
}

}  // namespace

void FormatEvent(uint8_t commentType, const std::array<uint8_t, 6>& t, Event& event) {
  std::string& text = event.eventTime;
  text.clear();
  AppendTwoDigits(text, t[kDay]);
  text += '/';
  AppendTwoDigits(text, t[kMonth]);
  text += '/';
  AppendYear(text, t[kYear]);
  text += ' ';
  AppendTwoDigits(text, t[kHour]);
  text += ':';
  AppendTwoDigits(text, t[kMinute]);
  text += ':';
  AppendTwoDigits(text, t[kSecond]);
  event.eventKind = commentType == kLoginType ? 'I' : commentType == kLogoutType ? 'O' : ' ';
}

static std::string Chars(const std::string& text, size_t from, size_t count) {
  // Positions count from 1. A start past the end gives an empty part. A start of 0 wraps round to
  // a huge unsigned value and gives an empty part too.
  if (from - 1 >= text.size()) return "";
  return text.substr(from - 1, count);
}

std::string MonthFirst(const std::string& dayFirst, size_t tailEnd) {
  // tailEnd is the 1-based last character of the tail. 8 gives a count of 2, so only the year of
  // "dd/mm/yy hh:mm:ss" is kept. npos keeps the whole rest.
  const size_t tailCount = tailEnd == std::string::npos ? std::string::npos : tailEnd - 6;
  return Chars(dayFirst, 4, 2) + "/" + Chars(dayFirst, 1, 2) + "/" + Chars(dayFirst, 7, tailCount);
}

std::string DayFirst(const std::string& monthFirst) {
  return Chars(monthFirst, 4, 2) + "/" + Chars(monthFirst, 1, 2) + "/" + Chars(monthFirst, 7, 2);
}

}  // namespace orvane
