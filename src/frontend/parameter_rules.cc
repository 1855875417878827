/*
 * Checks and normalizes the answers to the report parameters; each Read function returns true with
 * the value set, or false with a refusal text. Under Reading::kStrict an answer must first have an
 * exact shape (three date forms, plain unsigned numbers, hh:mm). Under kDialogue the answer goes
 * as typed to the shared checks. Dates are rewritten to mm/dd/yy before the date checks, and
 * trailing spaces are removed from the stored date.
 */
#include "frontend/parameter_rules.h"

#include <algorithm>

#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"
#include "platform/ascii_case.h"

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Always false, so a caller refuses in one step with return Refuse(...).
bool Refuse(const char* text, std::string* refusal) {
  *refusal = text;
  return false;
}

std::string TrailingSpacesRemoved(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd in digits naming a day of the calendar, as mm/dd/yy;
// false for any other text.
bool StrictDateText(std::string_view text, std::string* date) {
  std::string_view month, day, year;
  // The yyyy-mm-dd form is recognized by its dashes at 4 and 7; otherwise slashes at 2 and 5 take
  // a year of 2 or 4 digits.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
  } else if ((text.size() == 8 || text.size() == 10) && text[2] == '/' && text[5] == '/') {
    month = text.substr(0, 2), day = text.substr(3, 2), year = text.substr(6);
  } else {
    return false;
  }
  if (!AllDigits(month) || !AllDigits(day) || !AllDigits(year)) return false;
  const int number = std::stoi(std::string(year));
  // A two-digit year goes through YearOf's century window; a four-digit year is taken as it
  // stands.
  const int fullYear = year.size() == 4 ? number : YearOf(number);
  // A year outside the century window has no mm/dd/yy form.
  if (fullYear < kFirstCalendarYear || fullYear > kLastCalendarYear) return false;
  // Cut to two digits only after the range check, so "1996-03-04" becomes "03/04/96".
  if (year.size() == 4) year = year.substr(2);
  // A date the calendar does not have is refused before it is compared with today.
  if (LongDateText(std::stoi(std::string(day)), std::stoi(std::string(month)), fullYear).empty()) {
    return false;
  }
  *date = std::string(month) + "/" + std::string(day) + "/" + std::string(year);
  return true;
}

// Digits with an optional fractional part: "20", "2.5", "5.", ".5".
bool IsUnsignedNumber(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  const std::string_view whole = text.substr(0, point), fraction = text.substr(point + 1);
  // The last term refuses a lone ".", whose two parts are both empty.
  return (AllDigits(whole) || whole.empty()) && (AllDigits(fraction) || fraction.empty()) &&
         whole.size() + fraction.size() > 0;
}

}  // namespace

bool ChoiceMatches(Reading reading, char letter, std::string_view word, std::string_view answer) {
  const std::string upper = AsciiUpperCased(answer);
  // A letter of 0 means the choice has no one-letter answer.
  const bool byLetter = letter != 0 && upper == std::string(1, letter);
  // Under kDialogue only the letter counts; other readings also take the whole word, ignoring
  // case.
  if (reading == Reading::kDialogue) return byLetter;
  return byLetter || upper == AsciiUpperCased(word);
}

std::string ExpectedOneOf(const std::vector<std::string_view>& words) {
  std::string text = "expected ";
  for (size_t i = 0; i < words.size(); ++i) {
    // Example: {"a", "b", "c"} gives "expected a, b or c", and a single word gives "expected a".
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

std::string DefaultOutputFile(const ReportLayout& layout) {
  const char* extension = ".CSV";
  switch (layout.format) {
    case ReportFormat::kCsv: break;
    case ReportFormat::kText: extension = ".TXT"; break;
    case ReportFormat::kJson: extension = ".JSON"; break;
    case ReportFormat::kHtml: extension = ".HTML"; break;
  }
  // A by-user HTML report, for example, defaults to "USER.HTML".
  return std::string(layout.byUser ? "USER" : "PC") + extension;
}

bool ReadStartDate(Reading reading, std::string_view answer, const CalendarDate& today,
                   std::string* date, std::string* refusal) {
  std::string text;
  if (reading == Reading::kStrict && !StrictDateText(answer, &text)) {
    return Refuse(kInvalidDate, refusal);
  }
  // Under kDialogue the answer reaches CheckStartDate unchanged, so its shape is left to that
  // check.
  if (reading == Reading::kDialogue) text = answer;
  if (!CheckStartDate(text, today, refusal)) return false;
  *date = TrailingSpacesRemoved(text);
  return true;
}

bool ReadEndDate(Reading reading, std::string_view start, std::string_view answer,
                 std::string* date, std::string* refusal) {
  std::string text;
  if (reading == Reading::kStrict && !StrictDateText(answer, &text)) {
    return Refuse(kInvalidDate, refusal);
  }
  if (reading == Reading::kDialogue) text = answer;
  if (!CheckEndDate(start, text, refusal)) return false;
  *date = TrailingSpacesRemoved(text);
  return true;
}

bool ReadWorkingDays(Reading reading, std::string_view answer, float totalDays, float* days,
                     std::string* refusal) {
  if (reading == Reading::kStrict && !IsUnsignedNumber(answer)) {
    return Refuse("expected a number, 0 or more", refusal);
  }
  // Under kStrict only the shape was checked. ReadNumber reads the value in either reading, and a
  // value equal to totalDays is still accepted.
  const float value = ReadNumber(answer);
  if (value > totalDays) return Refuse(kWorkingDaysRefusal, refusal);
  *days = value;
  return true;
}

bool ReadThreadCount(std::string_view answer, int* threads, std::string* refusal) {
  // Up to two digits: "007" is refused as a leading zero would be anywhere else.
  const bool digits = AllDigits(answer) && answer.size() <= 2 && answer[0] != '0';
  // Text that is not digits becomes 0, so the single range check below refuses it.
  const int value = digits ? std::stoi(std::string(answer)) : 0;
  if (value < 1 || value > 64) return Refuse("expected a whole number from 1 to 64", refusal);
  *threads = value;
  return true;
}

bool ReadTimeOfDay(Reading reading, std::string_view answer, std::string* time,
                   std::string* refusal) {
  // Under kStrict the answer must be exactly two digits, ":" and two digits before
  // ValidateTimeOfDay; under kDialogue only that check applies.
  const bool shaped =
      reading == Reading::kDialogue || (answer.size() == 5 && AllDigits(answer.substr(0, 2)) &&
                                        answer[2] == ':' && AllDigits(answer.substr(3)));
  if (!shaped || !ValidateTimeOfDay(answer)) return Refuse(kTimeRefusal, refusal);
  *time = answer;
  return true;
}

bool ReadTraceAddress(std::string_view answer, std::string* refusal) {
  // Hex letters are accepted in either case; the address is only checked here, not stored.
  const bool hex = answer.size() == 12 && std::all_of(answer.begin(), answer.end(), [](char c) {
                     return IsDigit(c) || (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F');
                   });
  if (!hex) return Refuse("expected a station address of 12 hex digits", refusal);
  return true;
}

std::string CompletionUserName(std::string_view answer) {
  // Example: "ab  " gives "AB".
  return TrailingSpacesRemoved(AsciiUpperCased(answer));
}

}  // namespace orvane
