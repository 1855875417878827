/*
 * Writes the summary twice into a scratch file: once with no quote mark and a space separator, and
 * once with a double quote and a comma. It checks the exact bytes of the first and last
 * utilisation rows and of the last session-length row. These rows show the padding to 14
 * characters, the 4-column counts and the CRLF line ends.
 */
#include "report/results_summary.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

TEST(ResultsSummaryTest, DecileLabelsArePaddedToTheFourteenColumnTab) {
  ScratchDirectory scratch;
  UtilisationDeciles deciles;
  deciles.counts[0][9] = 12345;
  deciles.counts[1][0] = 7;
  SessionLengthBands bands;
  bands.counts[8] = 2;
  // An empty quote string selects the space separator; the quote mark selects the comma.
  for (const char* quote : {"", "\""}) {
    OutputFile out;
    ASSERT_TRUE(OpenOutput(out, "summary", OutputMode::kReplace));
    WriteResultsSummary(out, quote, *quote ? "," : " ", deciles, bands, nullptr);
    ASSERT_TRUE(CloseOutput(out));
    const std::string text = ReadWholeFile("summary");
    // The label pads from DecileRow: 7 spaces after the 7-character bare label, and 5 after the
    // 9-character quoted one.
    const std::string tab7(7, ' '), tab5(5, ' ');
    if (*quote) {
      EXPECT_NE(text.find("\r\n\" 0- 10%\"" + tab5 + ",   0  ,   7\r\n"), std::string::npos);
      // 12345 does not fit in 4 columns, so the expected text is "%12345", one character wider
      // than the other counts.
      EXPECT_NE(text.find("\r\n\"90-100%\"" + tab5 + ",%12345  ,   0\r\n"), std::string::npos);
      EXPECT_NE(text.find("\r\n\">=12hr       \", 2 \r\n"), std::string::npos);
    } else {
      EXPECT_NE(text.find("\r\n 0- 10%" + tab7 + "    0      7\r\n"), std::string::npos);
      EXPECT_NE(text.find("\r\n90-100%" + tab7 + " %12345      0\r\n"), std::string::npos);
      EXPECT_NE(text.find("\r\n>=12hr         2 \r\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvane
