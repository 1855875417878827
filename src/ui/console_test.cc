/*
 * Unit tests of the console helpers: composing colour attributes, writing text at clamped and
 * wrapping positions, clearing to the end of a line, and reading keys through a headless backend
 * loaded with scripted keys.
 */
#include "ui/console.h"

#include <gtest/gtest.h>

#include "ui/console_headless.h"

namespace orvane {
namespace {

TEST(ColorAttributeTest, ComposesBackgroundForegroundAndBlink) {
  EXPECT_EQ(ColorAttribute(7, 1), 0x17);
  // Background 4 and foreground 7 give 0x47, which is 71.
  EXPECT_EQ(ColorAttribute(7, 4), 71);
  EXPECT_EQ(ColorAttribute(7, 0), 7);
  // 148 is 0x94: the blink bit 0x80, background 1 and foreground 4, from a foreground of 20 = 16 +
  // 4.
  EXPECT_EQ(ColorAttribute(20, 1), 148);
  EXPECT_EQ(ColorAttribute(40, 9), 7);
}

TEST(WriteTextTest, ClampsPositionWrapsAndDropsPastTheEnd) {
  Console console;
  // Row 30 is clamped to 25 and column 0 to 1.
  EXPECT_EQ(WriteText(console, 30, 0, "ab", 0x17), 0);
  EXPECT_EQ(console.screen.At(25, 1).character, 'a');
  EXPECT_EQ(console.screen.At(25, 2).attribute, 0x17);
  WriteText(console, 1, 79, "xyz", 5);
  // "x" and "y" fill columns 79 and 80 of row 1, so "z" wraps to the start of row 2.
  EXPECT_EQ(console.screen.At(2, 1).character, 'z');
  WriteText(console, 25, 80, "pq", 5);
  // "p" takes the last cell of the screen, and "q" is dropped.
  EXPECT_EQ(console.screen.At(25, 80).character, 'p');
  const ScreenModel before = console.screen;
  EXPECT_EQ(WriteText(console, 3, 3, "", 5), 1);
  EXPECT_EQ(console.screen.cells, before.cells);
}

TEST(ClearToEndOfLineTest, TakesTheAttributeOfTheCellUnderTheCursor) {
  Console console;
  WriteText(console, 22, 1, "F", 0x74);
  MoveCursor(console, 22, 1);
  ClearToEndOfLine(console);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(console.screen.At(22, column), (Cell{' ', 0x74}));
  }
}

TEST(ReadKeyTest, ExtendedKeysArriveAsZeroAndScanCode) {
  HeadlessBackend keys;
  Console console;
  console.backend = &keys;
  keys.TypeExtendedKey(59);
  keys.TypeKey('S');
  // F1 comes back as two bytes, 0 and its scan code 59, which is ';'.
  EXPECT_EQ(ReadKeyNoWait(console), std::string("\0;", 2));
  EXPECT_EQ(ReadKeyNoWait(console), "S");
  EXPECT_EQ(ReadKeyNoWait(console), "");
}

}  // namespace
}  // namespace orvane
