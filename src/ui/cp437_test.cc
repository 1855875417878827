#include "ui/cp437.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Cp437Test, BoxDrawingAndBlocksHaveTheirGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(197), "┼");
  EXPECT_EQ(Cp437ToUtf8(219), "█");
  EXPECT_EQ(Cp437TextToUtf8("\xc9\xcd\xbb\xb3\xc4"), "╔═╗│─");
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(0), " ");
  EXPECT_EQ(Cp437ToUtf8(1), "☺");
  EXPECT_EQ(Cp437ToUtf8(127), "⌂");
}

TEST(Cp437Test, EveryByteComesBackFromItsGlyph) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[code]), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}

}  // namespace
}  // namespace orvane
