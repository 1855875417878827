#include "platform/output_file.h"

#include <gtest/gtest.h>

#include "platform/scratch_directory.h"

namespace orvane {
namespace {

// Shortening must reach the bytes still buffered, and later writes must go on at the cut
// rather than past a hole at the old end.
TEST(OutputFileTest, ShortenCutsBufferedBytesAndWritingGoesOnFromTheCut) {
  ScratchDirectory scratch;
  for (OutputMode mode : {OutputMode::kReplace, OutputMode::kAppend, OutputMode::kAtomic}) {
    WriteWholeFile("out", "old contents");
    if (mode == OutputMode::kAppend) WriteWholeFile("out", "");
    OutputFile file;
    ASSERT_TRUE(OpenOutput(file, "out", mode));
    WriteOut(file, "hello world");
    EXPECT_TRUE(ShortenOutput(file, 5));
    WriteOut(file, "!!");
    if (mode == OutputMode::kAtomic) {
      EXPECT_EQ(ReadWholeFile("out"), "old contents");  // not published before the close
    }
    EXPECT_TRUE(CloseOutput(file)) << file.error;
    EXPECT_EQ(ReadWholeFile("out"), "hello!!") << static_cast<int>(mode);
  }
  OutputFile closed;
  EXPECT_FALSE(ShortenOutput(closed, 0));
}

}  // namespace
}  // namespace orvane
