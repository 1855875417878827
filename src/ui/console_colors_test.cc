/*
 * Checks the colour mapping from PC attributes to terminal styles and pair numbers. The cases
 * cover the bit swap, each terminal depth and the pair range.
 */
#include "ui/console_colors.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ConsoleColorsTest, RedAndBlueSwapBetweenPcAndTerminal) {
  // Every odd PC colour below 8 gains 4 and every colour with bit 2 set loses 4 and gains 1, for
  // the upper eight as well.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(TerminalColorIndex(pc), expected[pc]) << pc;
}

TEST(ConsoleColorsTest, AttributesByTerminalDepth) {
  // Yellow on blue (the yes/no box): bright yellow, or yellow in bold, or bold reverse.
  TerminalStyle style = StyleForAttribute(30, ColorDepth::kSixteen);
  EXPECT_EQ(style.foreground, 11);
  EXPECT_EQ(style.background, 4);
  EXPECT_FALSE(style.bold);
  style = StyleForAttribute(30, ColorDepth::kEight);
  EXPECT_EQ(style.foreground, 3);
  EXPECT_TRUE(style.bold);
  style = StyleForAttribute(30, ColorDepth::kMonochrome);
  EXPECT_TRUE(style.bold && style.reverse);
  // The picker's names and highlight stay apart without colours.
  EXPECT_TRUE(StyleForAttribute(112, ColorDepth::kMonochrome).reverse);
  EXPECT_FALSE(StyleForAttribute(15, ColorDepth::kMonochrome).reverse);
  // 148 has bit 7 set, so it blinks at any depth.
  EXPECT_TRUE(StyleForAttribute(148, ColorDepth::kEight).blink);
}

TEST(ConsoleColorsTest, PairNumbersAreDistinctAndWhiteOnBlackIsTheDefault) {
  // Every background and foreground combination must land on its own pair number below the depth's
  // limit, because a shared pair would show two colours alike.
  for (ColorDepth depth : {ColorDepth::kEight, ColorDepth::kSixteen}) {
    const int limit = depth == ColorDepth::kSixteen ? 128 : 64;
    std::vector<bool> used(limit, false);
    TerminalStyle style;
    for (style.background = 0; style.background < 8; ++style.background) {
      for (style.foreground = 0; style.foreground < limit / 8; ++style.foreground) {
        const int pair = ColorPairNumber(style, depth);
        ASSERT_GE(pair, 0);
        ASSERT_LT(pair, limit);
        EXPECT_FALSE(used[pair]);
        used[pair] = true;
      }
    }
    EXPECT_EQ(ColorPairNumber(StyleForAttribute(7, depth), depth), 0);
  }
}

}  // namespace
}  // namespace orvane
