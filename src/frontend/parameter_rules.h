// The rules of the analysis parameters, in one place for both front ends: their defaults,
// the values they accept and the texts that refuse the rest. Each rule reads an answer in
// one of two ways. The dialogue reads a typed answer as the program always has: a choice
// by its letter, a number of days by the number the answer begins with ("abc" is 0), a
// time by its shape. The batch command reads an option's value strictly: exactly one of
// the accepted forms, or a refusal saying why.
//
// Defaults are taken by the caller when no answer was given (an empty dialogue answer, an
// option not named); a default is then read as the dialogue reads it. The functions below
// read an answer that was given.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_parameters.h"
#include "calendar/calendar.h"

namespace orvane {

enum class Reading { kDialogue, kStrict };

inline constexpr const char* kDefaultPrimeStart = "08:00";
inline constexpr const char* kDefaultPrimeEnd = "16:30";

inline constexpr const char* kWorkingDaysRefusal = "Working days cannot exceed total period";
inline constexpr const char* kTimeRefusal = "Time must be in 24hr clock format, eg 08:05";

// One answer of a choice: a letter in the dialogue, a word (or the same letter, in either
// case) on the command line. A choice the dialogue does not offer has the letter 0.
template <typename Value>
struct Choice {
  char letter;
  std::string_view word;
  Value value;
};

template <typename Value>
struct ChoiceRule {
  std::span<const Choice<Value>> choices;  // the first is the default
  const char* refusal;                     // the dialogue's
};

inline constexpr Choice<MergeMethod> kMergeChoices[] = {
    {'E', "exclusive", MergeMethod::kExclusive}, {'I', "inclusive", MergeMethod::kInclusive}};
inline constexpr ChoiceRule<MergeMethod> kMergeRule{kMergeChoices,
                                                    "Please enter I (inclusive) or E (exclusive)"};

// Report layout: by PC station address (false) or by user (true).
inline constexpr Choice<bool> kLayoutChoices[] = {{'P', "pc", false}, {'U', "user", true}};
inline constexpr ChoiceRule<bool> kLayoutRule{kLayoutChoices,
                                              "Please enter U or P or return for default"};

// Report format: the dialogue's P and C; JSON and the web page only by their words.
inline constexpr Choice<ReportFormat> kFormatChoices[] = {{'C', "csv", ReportFormat::kCsv},
                                                          {'P', "text", ReportFormat::kText},
                                                          {0, "json", ReportFormat::kJson},
                                                          {0, "html", ReportFormat::kHtml}};
inline constexpr ChoiceRule<ReportFormat> kFormatRule{kFormatChoices,
                                              "Please enter P or C or return for default"};

// Whether the answer names the choice: in the dialogue its letter, strictly its word or its
// letter; either case.
bool ChoiceMatches(Reading reading, char letter, std::string_view word, std::string_view answer);
// "expected pc or user", "expected a, b or c".
std::string ExpectedOneOf(const std::vector<std::string_view>& words);

// The value the answer chooses; false with the refusal when it chooses none.
template <typename Value>
bool ReadChoice(Reading reading, const ChoiceRule<Value>& rule, std::string_view answer,
                Value* value, std::string* refusal) {
  std::vector<std::string_view> words;
  for (const Choice<Value>& choice : rule.choices) {
    if (ChoiceMatches(reading, choice.letter, choice.word, answer)) {
      *value = choice.value;
      return true;
    }
    words.push_back(choice.word);
  }
  *refusal = reading == Reading::kDialogue ? rule.refusal : ExpectedOneOf(words);
  return false;
}

template <typename Value>
Value DefaultChoice(const ChoiceRule<Value>& rule) {
  return rule.choices.front().value;
}

// The report's name when none is given: PC or USER, with .CSV, .TXT, .JSON or .HTML.
std::string DefaultOutputFile(const ReportLayout& layout);

// The period start, refused as "Invalid date - please use format mm/dd/yy" or "Start later
// than today". The dialogue takes the answer as the date checks read it and keeps it as
// typed (trailing spaces dropped). Strictly it is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd in
// digits, a year of 1980-2079, and it is kept as mm/dd/yy.
bool ReadStartDate(Reading reading, std::string_view answer, const CalendarDate& today,
                   std::string* date, std::string* refusal);
// The period end after the accepted start, the same way; refused also as "End date earlier
// than start date".
bool ReadEndDate(Reading reading, std::string_view start, std::string_view answer,
                 std::string* date, std::string* refusal);

// Working days, not above totalDays ("Working days cannot exceed total period"). The
// dialogue reads the number the answer begins with ("abc" is 0, "-5" is -5); strictly the
// answer is a number of 0 or more in digits, with an optional fraction ("20", "2.5").
bool ReadWorkingDays(Reading reading, std::string_view answer, float totalDays, float* days,
                     std::string* refusal);

// A time of the working day on the 24-hour clock, refused as "Time must be in 24hr clock
// format, eg 08:05". The dialogue needs 5 characters with ":" third and hour and minute
// in range as read ("ab:cd" passes); strictly it is two digits, a colon and two digits.
bool ReadTimeOfDay(Reading reading, std::string_view answer, std::string* time,
                   std::string* refusal);

// Threads for the analysis, strictly: a whole number from 1 to 64 in digits.
bool ReadThreadCount(std::string_view answer, int* threads, std::string* refusal);

// A station address to trace, strictly: 12 hexadecimal digits.
bool ReadTraceAddress(std::string_view answer, std::string* refusal);

// The user told of the completion, as both programs send it: upper-cased in ASCII, trailing
// spaces dropped (empty: nobody is told).
std::string CompletionUserName(std::string_view answer);

}  // namespace orvane
