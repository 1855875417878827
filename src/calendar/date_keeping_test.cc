#include "calendar/date_keeping.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(KeepEarliestDateTest, KeepsTheEarliestMonthFirstDate) {
  std::string kept;
  for (const char* date : {"03/05/97", "01/20/97", "02/11/97"}) KeepEarliestDate(date, kept);
  EXPECT_EQ(kept, "01/20/97");

  kept = "03/05/97";
  KeepEarliestDate("04/04/97", kept);  // month first: 4 April is later than 5 March
  EXPECT_EQ(kept, "03/05/97");
  KeepEarliestDate("12/31/96", kept);  // the year decides before the month
  EXPECT_EQ(kept, "12/31/96");
  KeepEarliestDate("12/31/96 ", kept);  // equal dates leave the kept text as it is
  EXPECT_EQ(kept, "12/31/96");
  KeepEarliestDate("12/30/96 08:00:00", kept);
  EXPECT_EQ(kept, "12/30/96");
}

TEST(KeepLatestDateTest, KeepsTheLatestDayFirstDate) {
  std::string kept = "05/03/97";
  KeepLatestDate("04/04/97", kept);  // day first: 4 April is after 5 March
  EXPECT_EQ(kept, "04/04/97");
  KeepLatestDate("30/01/97", kept);
  EXPECT_EQ(kept, "04/04/97");
  KeepLatestDate("01/01/98", kept);
  EXPECT_EQ(kept, "01/01/98");
  KeepLatestDate("31/12/97", kept);
  EXPECT_EQ(kept, "01/01/98");
}

TEST(KeepLatestDateTest, AnEventTimeLeavesOnlyItsDate) {
  std::string kept;
  KeepLatestDate("02/01/96 09:15:00", kept);
  EXPECT_EQ(kept, "02/01/96");
  KeepLatestDate("03/01/96 17:00:00", kept);
  EXPECT_EQ(kept, "03/01/96");
  KeepLatestDate("03/01/96 23:59:59", kept);  // same day: not later
  EXPECT_EQ(kept, "03/01/96");
}

TEST(KeepDateTest, FieldsThatAreNotNumbersCountAsZero) {
  std::string kept = "ab/cd/ef";
  KeepLatestDate("01/01/00", kept);  // same year 00, and month 1 is past month 0
  EXPECT_EQ(kept, "01/01/00");
  kept = "01/01/00";
  KeepEarliestDate("xx/xx/xx", kept);
  EXPECT_EQ(kept, "xx/xx/xx");
}

TEST(KeepDateTest, TwoDigitYearsCompareByTheCenturyWindow) {
  std::string kept;
  for (const char* date : {"01/05/00", "12/20/99", "03/01/24"}) KeepEarliestDate(date, kept);
  EXPECT_EQ(kept, "12/20/99");
  kept.clear();
  for (const char* date : {"20/12/99", "05/01/00", "31/12/79", "01/01/80"}) {
    KeepLatestDate(date, kept);
  }
  EXPECT_EQ(kept, "31/12/79");
}

}  // namespace
}  // namespace orvane
