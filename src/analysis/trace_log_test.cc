/*
 * Checks the trace log's output. TraceLine is tested for its fixed columns, its signs and its
 * overflow marker. The file is opened in append mode in two runs, and its contents are compared
 * byte for byte, including the CRLF line ends.
 */
#include "analysis/trace_log.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// Only the last two bytes are non-zero, so this ID shows the leading zeros in "0000012A".
const std::array<uint8_t, 4> kUser{0x00, 0x00, 0x01, 0x2A};

TEST(TraceLogTest, SessionLineHasFixedColumns) {
  // Monday 4 March 1996, 08:00 to 17:30 with prime time 08:00 to 16:30.
  const std::string line = TraceLine("04/03/96 08:00", "04/03/96 17:30:12", 570, 510, kUser);
  EXPECT_EQ(line, "0000012A 03/04/96 08:00 to 03/04/96 17:30   570    510");
  EXPECT_EQ(line.size(), 54u);
}

// The sign counts as one of the six columns. A number that needs more than six characters is
// printed in full after a "%".
TEST(TraceLogTest, NumbersTakeTheirSignInsideAndOverflowWithPercent) {
  const std::array<uint8_t, 4> id{0xAB, 0x0C, 0xFF, 0x01};
  EXPECT_EQ(TraceLine("05/03/96 10:00", "05/03/96 09:55:00", -5, 0, id),
            "AB0CFF01 03/05/96 10:00 to 03/05/96 09:55    -5      0");
  // -99999 fills exactly six columns and joins the finish time. 1234567 needs seven characters, so
  // it overflows with "%".
  EXPECT_EQ(TraceLine("05/03/96 10:00", "05/03/96 09:55:00", -99999, 1234567, id),
            "AB0CFF01 03/05/96 10:00 to 03/05/96 09:55-99999 %1234567");
  // The minus sign makes -100000 seven characters long, so it overflows in the same way.
  EXPECT_EQ(TraceLine("05/03/96 10:00", "05/03/96 09:55:00", -100000, 0, id),
            "AB0CFF01 03/05/96 10:00 to 03/05/96 09:55%-100000      0");
}

// Each line that WriteLine writes ends in CR LF, and the header's blank lines are a single space.
const char kHeader[] =
    " \r\n"
    "Orvane v1.20\r\n"
    " \r\n"
    "TRACE BY STATION ADDRESS\r\n"
    "========================\r\n"
    " \r\n"
    "Traced address: 0000C0A1B2C3\r\n"
    "                                          All   Prime\r\n"
    "                                          time   time\r\n"
    "ObjectID Session start/finish (mm/dd/yy) (mins) (mins)\r\n"
    "-------- -------------------------------- -----  -----\r\n";
const char kClosing[] = " \r\nOrvane v1.20 - station trace complete\r\n\f\r\n";

// The second run writes no session line. The file must still hold both headers and both closings
// in order, which shows that append mode keeps the first run's text.
TEST(TraceLogTest, TwoRunsAppendTheirHeadersAndLines) {
  ScratchDirectory scratch;
  for (int run = 0; run < 2; ++run) {
    OutputFile log;
    // Opened inside the scratch directory, so each test starts without a trace.log from earlier
    // tests.
    ASSERT_TRUE(OpenOutput(log, kTraceLogName, OutputMode::kAppend));
    WriteTraceHeader(log, "0000C0A1B2C3");
    if (run == 0) WriteTraceLine(log, "04/03/96 08:00", "04/03/96 17:30:00", 570, 510, kUser);
    WriteTraceClosing(log);
    ASSERT_TRUE(CloseOutput(log));
  }
  EXPECT_EQ(ReadWholeFile(kTraceLogName),
            std::string(kHeader) + "0000012A 03/04/96 08:00 to 03/04/96 17:30   570    510\r\n" +
                kClosing + kHeader + kClosing);
}

}  // namespace
}  // namespace orvane
