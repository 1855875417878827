/*
 * Checks that RunningProgramDirectory names this test's own build directory, compared as the same
 * file rather than as text.
 */
#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvane {
namespace {

TEST(RunningProgramDirectoryTest, IsTheDirectoryOfThisTestProgram) {
  std::string directory;
  ASSERT_TRUE(RunningProgramDirectory(&directory));
  EXPECT_TRUE(std::filesystem::equivalent(directory, ORVANE_BINARY_DIR));
}

}  // namespace
}  // namespace orvane
