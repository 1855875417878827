#include "export/block_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// Many blocks, some lines longer than a block, the last block part full: the file holds
// every byte in order, on the writer's own thread and without it.
TEST(BlockWriterTest, EveryByteArrivesInOrderWithAndWithoutItsThread) {
  ScratchDirectory scratch;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    expected += std::to_string(i) + std::string(static_cast<size_t>(i % 37), 'x') + "\n";
    if (i % 1000 == 999) expected += std::string(300, 'L') + "\n";
  }
  for (bool ownThread : {false, true}) {
    OutputFile out;
    ASSERT_TRUE(OpenOutput(out, "out", OutputMode::kAtomic));
    {
      BlockWriter writer(out, 256, ownThread);
      size_t line = 0;
      while (line < expected.size()) {
        const size_t end = expected.find('\n', line) + 1;
        char* at = writer.Reserve(end - line);
        std::memcpy(at, expected.data() + line, end - line);
        writer.Commit(at + (end - line));
        line = end;
      }
      writer.Finish();
    }
    ASSERT_TRUE(CloseOutput(out)) << out.error;
    EXPECT_EQ(ReadWholeFile("out"), expected) << ownThread;
  }
}

}  // namespace
}  // namespace orvane
