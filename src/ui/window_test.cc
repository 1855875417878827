/*
 * Tests OpenWindow and CloseWindow against a Console's screen model. Most tests first fill the
 * screen with a pattern, so any cell a window should not touch can be checked. OpenWindow returns
 * 0 when it draws a window and nonzero when it refuses one. CloseWindow returns 0 when it closes
 * the latest window and 1 when no window is open. saveAreaUsed grows by 6 bytes per window plus 2
 * bytes per saved cell.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "support/recording_backend.h"

namespace orvane {
namespace {

TEST(OpenWindowTest, NormalisesItsArguments) {
  Console console;
  FillWithPattern(console);
  // Row 0, column 1, 1 x 1, style 9 and shadow side 5: a 3 x 3 single frame at (1, 2).
  ASSERT_EQ(OpenWindow(console, 0, 1, 1, 1, 0x1e, 9, 5, 0), 0);
  EXPECT_EQ(RowText(console.screen, 1, 2, 3), "\xda\xc4\xbf");
  EXPECT_EQ(RowText(console.screen, 2, 2, 3), "\xb3 \xb3");
  EXPECT_EQ(RowText(console.screen, 3, 2, 3), "\xc0\xc4\xd9");
  EXPECT_EQ(console.screen.At(2, 3).attribute, 0x1e);
  EXPECT_EQ(console.screen.At(1, 1).character, 'a');  // column 1 untouched
  // Index (row - 1) * 80 + column - 1 still holds its pattern letter at row 4, column 3, so shadow
  // side 5 drew no shadow.
  EXPECT_EQ(console.screen.At(4, 3).character, static_cast<uint8_t>('a' + (3 * 80 + 2) % 26));
  // Only the 3 x 3 cells were saved: 6 bytes for the window and 2 for each cell.
  EXPECT_EQ(console.saveAreaUsed, 6 + 2 * 9);
}

TEST(OpenWindowTest, BorderStyles) {
  // The index is the style; style 9 came out as style 1 in the first test.
  const char* expected[] = {"   ",          "\xda\xc4\xbf", "\xc9\xcd\xbb",
                            "\xd5\xcd\xb8", "\xd6\xc4\xb7", "\xd1\xcd\xd1",
                            "\xcb\xcd\xcb", "\xc2\xc4\xc2", "\xd2\xc4\xd2"};
  const char* bottoms[] = {"   ",          "\xc0\xc4\xd9", "\xc8\xcd\xbc",
                           "\xd4\xcd\xbe", "\xd3\xc4\xbd", "\xd4\xcd\xbe",
                           "\xc8\xcd\xbc", "\xc0\xc4\xd9", "\xd3\xc4\xbd"};
  for (int style = 0; style <= 8; ++style) {
    Console console;
    ASSERT_EQ(OpenWindow(console, 5, 10, 3, 3, 7, style, 0, 0), 0);
    EXPECT_EQ(RowText(console.screen, 5, 10, 3), expected[style]) << style;
    EXPECT_EQ(RowText(console.screen, 7, 10, 3), bottoms[style]) << style;
  }
}

TEST(OpenWindowTest, RefusesWhatReachesPastRow23OrColumn78) {
  Console console;
  FillWithPattern(console);
  const ScreenModel before = console.screen;
  EXPECT_NE(OpenWindow(console, 22, 10, 3, 10, 7, 1, 0, 0), 0);  // bottom row 24
  EXPECT_NE(OpenWindow(console, 5, 70, 3, 10, 7, 1, 0, 0), 0);   // right column 79
  EXPECT_EQ(console.screen.cells, before.cells);
  // A result of 1 means no window was open, so the two refusals pushed nothing.
  EXPECT_EQ(CloseWindow(console), 1);
  // Right at the limits it opens; a refusal after it leaves it to the next close.
  ASSERT_EQ(OpenWindow(console, 21, 69, 3, 10, 7, 1, 2, 0), 0);
  EXPECT_NE(OpenWindow(console, 22, 10, 3, 10, 7, 1, 0, 0), 0);
  EXPECT_EQ(CloseWindow(console), 0);
  EXPECT_EQ(console.screen.cells, before.cells);
  EXPECT_EQ(CloseWindow(console), 1);
}

TEST(OpenWindowTest, ShadowsOnEitherSide) {
  Console console;
  FillWithPattern(console);
  ASSERT_EQ(OpenWindow(console, 5, 10, 4, 6, 0x4e, 2, 2, 0), 0);  // rows 5-8, columns 10-15
  // Side 2 puts the shadow one row down and one column right; side 1 puts it one row down and one
  // column left.
  const Cell shadow{' ', 7};
  EXPECT_NE(console.screen.At(5, 16), shadow);
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(console.screen.At(row, 16), shadow) << row;
  for (int column = 11; column <= 16; ++column) EXPECT_EQ(console.screen.At(9, column), shadow);
  EXPECT_NE(console.screen.At(9, 10), shadow);
  CloseWindow(console);

  ASSERT_EQ(OpenWindow(console, 5, 10, 4, 6, 0x4e, 2, 1, 0), 0);
  EXPECT_NE(console.screen.At(5, 9), shadow);
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(console.screen.At(row, 9), shadow) << row;
  for (int column = 9; column <= 14; ++column) EXPECT_EQ(console.screen.At(9, column), shadow);
  EXPECT_NE(console.screen.At(9, 15), shadow);
  // Only the second window is open: a 4 x 6 window with its shadow saves 5 rows of 7 columns.
  EXPECT_EQ(console.saveAreaUsed, 6 + 2 * 5 * 7);
}

TEST(CloseWindowTest, NestedWindowsRestoreTheScreenByteForByte) {
  Console console;
  FillWithPattern(console);
  const ScreenModel before = console.screen;
  ASSERT_EQ(OpenWindow(console, 3, 5, 12, 40, 0x1f, 2, 2, 1), 0);
  const ScreenModel withA = console.screen;
  ASSERT_EQ(OpenWindow(console, 8, 20, 10, 50, 0x4e, 1, 1, 0), 0);
  EXPECT_EQ(CloseWindow(console), 0);
  // Each close puts back what its own window covered, the last opened first.
  EXPECT_EQ(console.screen.cells, withA.cells);
  EXPECT_EQ(CloseWindow(console), 0);
  EXPECT_EQ(console.screen.cells, before.cells);
  EXPECT_EQ(console.saveAreaUsed, 0);
  EXPECT_EQ(CloseWindow(console), 1);
}

TEST(OpenWindowTest, SaveAreaHoldsTwoFullSizeWindowsButNotThree) {
  Console console;
  // 23 x 77 with a shadow saves 24 x 78 cells: 6 + 3744 bytes.
  ASSERT_EQ(OpenWindow(console, 1, 2, 23, 77, 7, 1, 2, 0), 0);
  ASSERT_EQ(OpenWindow(console, 1, 2, 23, 77, 7, 1, 2, 0), 0);
  // Each 23 x 77 window takes 6 + 2 * 24 * 78 = 3750 bytes, so a third would bring the total to
  // 11250.
  EXPECT_EQ(console.saveAreaUsed, 7500);
  const ScreenModel before = console.screen;
  EXPECT_NE(OpenWindow(console, 1, 2, 23, 77, 7, 1, 2, 0), 0);
  EXPECT_EQ(console.screen.cells, before.cells);
  EXPECT_EQ(OpenWindow(console, 1, 2, 10, 10, 7, 1, 2, 0), 0);  // 6 + 242 bytes still fit
  CloseWindow(console);
  CloseWindow(console);
  // After two closes 3750 bytes are used, so a full-size window fits again.
  EXPECT_EQ(OpenWindow(console, 1, 2, 23, 77, 7, 1, 2, 0), 0);
}

// Width of the blank area on the window's middle row.
int FilledWidth(const ScreenModel& screen, int row, uint8_t attribute) {
  // Pattern cells are letters and never blanks, so only cells the window painted blank with that
  // attribute are counted, across all 80 columns.
  int width = 0;
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (screen.At(row, column) == Cell{' ', attribute}) ++width;
  }
  return width;
}

TEST(OpenWindowTest, ZoomGrowsFromTheCentreAndEndsAsTheWindow) {
  RecordingBackend keys;
  Console console;
  console.backend = &keys;
  FillWithPattern(console);
  // The file picker's window for up to 23 names: rows 15-21, columns 11-70.
  ASSERT_EQ(OpenWindow(console, 15, 11, 7, 60, 32, 1, 2, 1), 0);
  // Insets start at 2 rows and 28 columns; the rows stop after one step, the columns
  // after nine: ten pictures in all.
  ASSERT_EQ(keys.zoomPauses, 10);
  // Row 18 is the middle of rows 15-21; its blank run grows by 6, 3 on each side, per picture: 4,
  // 10 and so on up to 58 in the tenth, which is the 60 columns less the two frame columns.
  ASSERT_EQ(keys.shown.size(), 10u);
  EXPECT_EQ(FilledWidth(keys.shown[0], 18, 32), 4);
  // Row 16 keeps its pattern in the first picture and is blank from the second, once the rows
  // reach their last inset.
  EXPECT_EQ(keys.shown[0].At(16, 40).character, static_cast<uint8_t>('a' + (15 * 80 + 39) % 26));
  EXPECT_EQ(FilledWidth(keys.shown[1], 18, 32), 10);
  EXPECT_EQ(keys.shown[1].At(16, 40), (Cell{' ', 32}));
  EXPECT_EQ(FilledWidth(keys.shown[9], 18, 32), 58);

  Console plain;
  FillWithPattern(plain);
  ASSERT_EQ(OpenWindow(plain, 15, 11, 7, 60, 32, 1, 2, 2), 0);  // zoom 2 does not zoom
  // The zoom only adds pictures, so the finished screen is the same either way.
  EXPECT_EQ(plain.screen.cells, console.screen.cells);
}

}  // namespace
}  // namespace orvane
