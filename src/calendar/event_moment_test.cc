// Session ends are read once into moments; every field must read as the number-reading rule
// reads it, for every byte a record's time stamp can hold, and minutes between moments as
// between their texts.
#include "calendar/event_moment.h"

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/number_reading.h"
#include "records/accounting_record.h"
#include "records/event_format.h"

namespace orvane {
namespace {

// Rounds a field as the moment reader does, so expectations come from the number-reading rule
// alone.
int WholeField(std::string_view text, int first) {
  return static_cast<int>(RoundHalfEven(ReadField(text, first)));
}

// Every field must equal the one ReadField gives at the same 1-based position, and the day number
// must equal DayNumber's, whichever path ReadEventMoment took.
void ExpectReadByTheRule(std::string_view text) {
  SCOPED_TRACE(std::string(text));
  const EventMoment moment = ReadEventMoment(text);
  EXPECT_EQ(moment.text, text);
  EXPECT_EQ(moment.day, WholeField(text, 1));
  EXPECT_EQ(moment.month, WholeField(text, 4));
  EXPECT_EQ(moment.year, WholeField(text, 7));
  EXPECT_EQ(moment.hour, ReadField(text, 10));
  EXPECT_EQ(moment.minute, ReadField(text, 13));
  EXPECT_EQ(moment.dayNumber, DayNumber(moment.day, moment.month, moment.year));
}

// Each field from kYear to kSecond in turn takes all 256 byte values while the others keep the
// usual time. The full text and its first 14 characters, which end at the minutes, are both read.
TEST(EventMomentTest, EveryEventTimeTheReaderCanWriteIsReadByTheRule) {
  const std::array<uint8_t, 6> usual = {96, 3, 4, 8, 30, 15};  // 04/03/96 08:30:15
  for (int field = kYear; field <= kSecond; ++field) {
    for (int value = 0; value < 256; ++value) {
      std::array<uint8_t, 6> t = usual;
      t[field] = static_cast<uint8_t>(value);
      Event event;
      FormatEvent(kLoginType, t, event);
      ExpectReadByTheRule(event.eventTime);
      ExpectReadByTheRule(std::string_view(event.eventTime).substr(0, 14));  // as stored
    }
  }
}

// Short, signed, dotted and blank-padded texts, and hour 24 with minute 60, must still read as
// ReadField reads them.
TEST(EventMomentTest, OddTextsAreReadFieldByField) {
  for (const char* text : {"-1/1./96 7.:+5", "05/03", "", "31/12/99 24:60", " 1/ 2/ 3  4: 5"}) {
    ExpectReadByTheRule(text);
  }
}

// Every ordered pair is compared, each time with itself too, including minute 60, hour 24, month
// 13 and a blank year digit.
TEST(EventMomentTest, MinutesBetweenMomentsAreThoseBetweenTheirTexts) {
  const char* times[] = {"04/03/96 08:00:00", "05/03/96 17:30:59", "31/12/96 23:59:00",
                         "01/01/97 00:00:00", "28/02/96 10:60:00", "01/03/96 24:00:00",
                         "15/06/ 5 12:00:00", "03/13/98 07:15:00"};
  for (const char* from : times) {
    for (const char* to : times) {
      EXPECT_EQ(MinutesBetween(ReadEventMoment(from), ReadEventMoment(to)),
                MinutesBetween(std::string_view(from), std::string_view(to)))
          << from << " to " << to;
    }
  }
}

}  // namespace
}  // namespace orvane
