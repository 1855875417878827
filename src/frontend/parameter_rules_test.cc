/*
 * Checks the parameter rules against fixed answers under both readings, mostly as tables of cases
 * run in a loop that streams the answer into each failure message. Each row pairs an answer with
 * whether it is accepted and with the value kept or the refusal text: dialogue rows pin down its
 * lenient reading, strict rows its exact forms. Outputs start at values no accepted answer of the
 * row yields, so a read that reports success without writing its result fails.
 */
#include "frontend/parameter_rules.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr auto kDialogue = Reading::kDialogue;
constexpr auto kStrict = Reading::kStrict;

// The dialogue takes only the letter, so it refuses "user" and "pc". Strictly the word or the
// letter counts in either case, and a word must match whole: "pcs" and "us" are refused, not taken
// by prefix.
TEST(ParameterRulesTest, ChoicesByLetterInTheDialogueAndByWordOrLetterStrictly) {
  const struct {
    Reading reading;
    const char* answer;
    bool accepted;
    bool byUser;
  } cases[] = {
      {kDialogue, "u", true, true},    {kDialogue, "P", true, false},
      {kDialogue, "user", false, false}, {kDialogue, "pc", false, false},
      {kStrict, "user", true, true},   {kStrict, "PC", true, false},
      {kStrict, "u", true, true},      {kStrict, "pcs", false, false},
      {kStrict, "", false, false},     {kStrict, "us", false, false},
  };
  for (const auto& c : cases) {
    // Starting at the opposite of the expected layout makes an acceptance that never writes the
    // value fail the check below.
    bool byUser = !c.byUser;
    std::string refusal;
    EXPECT_EQ(ReadChoice(c.reading, kLayoutRule, c.answer, &byUser, &refusal), c.accepted)
        << c.answer;
    if (c.accepted) {
      EXPECT_EQ(byUser, c.byUser) << c.answer;
    }
  }
}

// The dialogue refuses with the rule's fixed text; strictly the refusal is "expected" followed by
// every word of the rule in table order, joined by commas with a final "or".
TEST(ParameterRulesTest, ChoiceRefusalsAreTheDialoguesOrNameWhatIsAccepted) {
  MergeMethod merge = MergeMethod::kExclusive;
  ReportFormat format = ReportFormat::kCsv;
  std::string refusal;
  EXPECT_FALSE(ReadChoice(kDialogue, kMergeRule, "x", &merge, &refusal));
  EXPECT_EQ(refusal, "Please enter I (inclusive) or E (exclusive)");
  EXPECT_FALSE(ReadChoice(kStrict, kMergeRule, "x", &merge, &refusal));
  // Exclusive comes first because the merge table lists its default first.
  EXPECT_EQ(refusal, "expected exclusive or inclusive");
  EXPECT_FALSE(ReadChoice(kStrict, kFormatRule, "plain", &format, &refusal));
  // The strict refusal names json and html too, though they have no dialogue letter.
  EXPECT_EQ(refusal, "expected csv, text, json or html");
  EXPECT_EQ(ExpectedOneOf({"csv", "text", "json", "html"}), "expected csv, text, json or html");
  // The format's plain text is P in the dialogue and on the command line.
  ASSERT_TRUE(ReadChoice(kStrict, kFormatRule, "p", &format, &refusal));
  EXPECT_EQ(format, ReportFormat::kText);
  // JSON and the web page are words of the command line only: the dialogue stays P or C.
  ASSERT_TRUE(ReadChoice(kStrict, kFormatRule, "HTML", &format, &refusal));
  EXPECT_EQ(format, ReportFormat::kHtml);
  // json has the letter 0, so no dialogue answer can choose it, and the refusal names only P and
  // C.
  EXPECT_FALSE(ReadChoice(kDialogue, kFormatRule, "json", &format, &refusal));
  EXPECT_EQ(refusal, "Please enter P or C or return for default");
  // byUser true with JSON gives USER.JSON; byUser false with HTML gives PC.HTML.
  EXPECT_EQ(DefaultOutputFile({true, ReportFormat::kJson}), "USER.JSON");
  EXPECT_EQ(DefaultOutputFile({false, ReportFormat::kHtml}), "PC.HTML");
}

// Today is 3/31/1996, so a valid date after it is refused as later than today. The year window
// decides validity first: 2080 and 1979 are invalid, and "0024" stays year 24 rather than 2024.
// "2024-02-29" is a real leap day in range, so it gets as far as the comparison with today.
TEST(ParameterRulesTest, StrictDatesTakeThreeFormsAndKeepTheShortOne) {
  const CalendarDate today{3, 31, 1996};
  const char* invalid = "Invalid date - please use format mm/dd/yy";
  const struct {
    const char* answer;
    const char* date;  // kept, or the refusal
  } cases[] = {
      {"03/04/96", "03/04/96"},
      {"03/04/1996", "03/04/96"},
      {"1996-03-04", "03/04/96"},
      {"03/04/96x", invalid},
      {"3/4/96", invalid},
      {"03/04/96 ", invalid},
      {"03-04-96", invalid},
      {"1996/03/04", invalid},
      {"03/04/2080", invalid},
      {"1979-12-31", invalid},
      {"03/04/0024", invalid},
      {"2024-02-29", "Start later than today"},
      {"13/01/96", invalid},
      {"02/30/96", invalid},
      {"04/01/96", "Start later than today"},
      {"", invalid},
  };
  for (const auto& c : cases) {
    std::string date, refusal;
    const bool accepted = ReadStartDate(kStrict, c.answer, today, &date, &refusal);
    // The expected string is the kept date when accepted and the refusal otherwise.
    EXPECT_EQ(accepted ? date : refusal, c.date) << c.answer;
  }
  // The dialogue ignores what follows the year and keeps the answer as typed.
  std::string date, refusal;
  // Only trailing spaces are dropped, so the "x" after the year is kept.
  ASSERT_TRUE(ReadStartDate(kDialogue, "03/04/96x  ", today, &date, &refusal));
  EXPECT_EQ(date, "03/04/96x");
}

// The start comes already accepted in its short form; an end given in any strict form is kept as
// mm/dd/yy, and "03/08/96." fails as a date before it is compared.
TEST(ParameterRulesTest, StrictEndDatesAreCheckedAgainstTheStart) {
  std::string date, refusal;
  EXPECT_FALSE(ReadEndDate(kStrict, "03/04/96", "1996-03-01", &date, &refusal));
  EXPECT_EQ(refusal, "End date earlier than start date");
  ASSERT_TRUE(ReadEndDate(kStrict, "03/04/96", "1996-03-08", &date, &refusal));
  EXPECT_EQ(date, "03/08/96");
  EXPECT_FALSE(ReadEndDate(kStrict, "03/04/96", "03/08/96.", &date, &refusal));
  EXPECT_EQ(refusal, "Invalid date - please use format mm/dd/yy");
}

// Every case allows 5 total days. The dialogue's leading number lets "-5" through as -5 and "4x"
// as 4; strictly ".5" is accepted, while signs, spaces, exponents and a bare "." are refused, and
// "5.01" has the right form but exceeds 5.
TEST(ParameterRulesTest, WorkingDays) {
  const char* number = "expected a number, 0 or more";
  const char* tooMany = "Working days cannot exceed total period";
  const struct {
    Reading reading;
    const char* answer;
    const char* refusal;  // empty: accepted with the value
    float value;
  } cases[] = {
      {kDialogue, "abc", "", 0},    {kDialogue, "-5", "", -5},   {kDialogue, "4x", "", 4},
      {kDialogue, "6", tooMany, 0}, {kStrict, "5", "", 5},       {kStrict, "2.5", "", 2.5},
      {kStrict, "0", "", 0},        {kStrict, ".5", "", 0.5},    {kStrict, "abc", number, 0},
      {kStrict, "-5", number, 0},   {kStrict, "+5", number, 0},  {kStrict, "4x", number, 0},
      {kStrict, " 4", number, 0},   {kStrict, "1e1", number, 0}, {kStrict, ".", number, 0},
      {kStrict, "", number, 0},     {kStrict, "6", tooMany, 0},  {kStrict, "5.01", tooMany, 0},
  };
  for (const auto& c : cases) {
    // A sentinel that no row accepts, so an accepted answer must overwrite it.
    float days = -99;
    std::string refusal;
    const bool accepted = ReadWorkingDays(c.reading, c.answer, 5, &days, &refusal);
    EXPECT_EQ(accepted ? "" : refusal, std::string(c.refusal)) << c.answer;
    if (accepted) {
      EXPECT_EQ(days, c.value) << c.answer;
    }
  }
}

// The dialogue checks only length, colon and the range as read, so "ab:cd" passes and "8:00" fails
// on length; strictly 24:00 and 08:60 are out of range.
TEST(ParameterRulesTest, TimesOfDay) {
  const struct {
    Reading reading;
    const char* answer;
    bool accepted;
  } cases[] = {
      {kDialogue, "ab:cd", true}, {kDialogue, "8:00", false}, {kStrict, "08:05", true},
      {kStrict, "23:59", true},   {kStrict, "ab:cd", false},  {kStrict, "8:00 ", false},
      {kStrict, "24:00", false},  {kStrict, "08:60", false},  {kStrict, "08.00", false},
      {kStrict, "+8:00", false},  {kStrict, "", false},
  };
  for (const auto& c : cases) {
    std::string time, refusal;
    EXPECT_EQ(ReadTimeOfDay(c.reading, c.answer, &time, &refusal), c.accepted) << c.answer;
    // An accepted time is kept exactly as answered.
    EXPECT_EQ(c.accepted ? time : refusal,
              c.accepted ? c.answer : "Time must be in 24hr clock format, eg 08:05");
  }
}

// Hex digits of mixed case pass; 11 or 13 digits, a non-hex G, empty input and an option prefix
// all get the same refusal.
TEST(ParameterRulesTest, TraceAddressIsTwelveHexDigits) {
  std::string refusal;
  EXPECT_TRUE(ReadTraceAddress("0000c0A1b2C3", &refusal));
  for (const char* bad : {"0000C0A1B2C", "0000C0A1B2C34", "0000C0A1B2CG", "", "/P:0000C0A1B2"}) {
    EXPECT_FALSE(ReadTraceAddress(bad, &refusal)) << bad;
    EXPECT_EQ(refusal, "expected a station address of 12 hex digits");
  }
}

TEST(ParameterRulesTest, ThreadCountIsAWholeNumberFrom1To64) {
  std::string refusal;
  // Both ends of the range, 1 and 64, are accepted.
  for (const auto& [text, value] : {std::pair{"1", 1}, {"2", 2}, {"64", 64}}) {
    int threads = 0;
    EXPECT_TRUE(ReadThreadCount(text, &threads, &refusal)) << text;
    EXPECT_EQ(threads, value);
  }
  // A leading zero, a sign, a fraction and a space are refused even where the number would lie in
  // range.
  for (const char* bad : {"0", "65", "100", "01", "-1", "+2", "2.0", " 2", "", "two"}) {
    int threads = 7;
    EXPECT_FALSE(ReadThreadCount(bad, &threads, &refusal)) << bad;
    // A refused answer leaves the output untouched.
    EXPECT_EQ(threads, 7);
    EXPECT_EQ(refusal, "expected a whole number from 1 to 64");
  }
}

}  // namespace
}  // namespace orvane
