/*
 * Checks the day-first event time, the kind drawn from the comment type, and the rearrangement
 * between day-first and month-first dates.
 */
#include "records/event_format.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(FormatEventTest, TimeIsDayFirstWithTwoDigitFields) {
  const struct {
    std::array<uint8_t, 6> stamp;  // year, month, day, hour, minute, second
    const char* eventTime;
  } cases[] = {
      {{97, 3, 7, 9, 5, 0}, "07/03/97 09:05:00"},
      {{96, 12, 31, 23, 59, 59}, "31/12/96 23:59:59"},
      {{96, 3, 4, 24, 60, 60}, "04/03/96 24:60:60"},
      // Comment data of server records is not range-tested: wide values keep their last
      // two digits, the year its last two characters.
      {{100, 0, 0, 0, 0, 0}, "00/00/00 00:00:00"},
      {{5, 123, 255, 10, 99, 100}, "55/23/ 5 10:99:00"},
  };
  // In the last case day 255 gives "55", month 123 gives "23", second 100 gives "00", and year 5
  // gives a blank and "5".
  for (const auto& c : cases) {
    Event event;
    FormatEvent(3, c.stamp, event);
    EXPECT_EQ(event.eventTime, c.eventTime);
  }
}

TEST(FormatEventTest, KindFollowsTheCommentType) {
  const struct {
    uint8_t commentType;
    EventKind kind;
  } cases[] = {{3, EventKind::kLogin}, {4, EventKind::kLogout}, {5, EventKind::kOther},
               {6, EventKind::kOther}, {8, EventKind::kOther},  {9, EventKind::kOther},
               {0, EventKind::kOther}, {255, EventKind::kOther}};
  // Only types 3 and 4 are logins and logouts; every other type, even 0 and 255, is kOther.
  for (const auto& c : cases) {
    Event event;
    FormatEvent(c.commentType, {96, 3, 4, 8, 0, 0}, event);
    EXPECT_EQ(event.eventKind, c.kind) << int(c.commentType);
  }
}

TEST(FormatEventTest, DatesRearrangeBetweenDayFirstAndMonthFirst) {
  EXPECT_EQ(MonthFirst("07/03/97 09:05:00"), "03/07/97 09:05:00");
  // A tailEnd of 14 keeps characters 7 to 14, eight of them: "97 09:05".
  EXPECT_EQ(MonthFirst("07/03/97 09:05:00", 14), "03/07/97 09:05");
  EXPECT_EQ(MonthFirst("07/03/97", 8), "03/07/97");
  // Each slice of an empty text is empty, which leaves only the two slashes.
  EXPECT_EQ(MonthFirst(""), "//");
  EXPECT_EQ(DayFirst("03/07/97"), "07/03/97");
}

}  // namespace
}  // namespace orvane
