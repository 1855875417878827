/*
 * Checks the message boxes against a RecordingBackend that supplies queued keys and records the
 * screens shown. The fixture copies the screen after FillWithPattern, so each test can check that
 * closing the box puts every cell back.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include "support/recording_backend.h"
#include "ui/window.h"

namespace orvane {
namespace {

struct MessageBoxFixture : ::testing::Test {
  MessageBoxFixture() {
    console.backend = &keys;
    FillWithPattern(console);
    before = console.screen;
  }
  RecordingBackend keys;
  Console console;
  ScreenModel before;
};

TEST_F(MessageBoxFixture, FileCannotBeOpenedWaitsForEscOnly) {
  keys.TypeBytes("Y\r ");
  keys.TypeExtendedKey(79);
  keys.TypeBytes("\x1bq");
  MessageBox(console, "File cannot be opened");
  EXPECT_EQ(keys.keysRead, 6);  // Y, Enter, space and End were dropped, q was left
  ASSERT_EQ(keys.shown.size(), 5u);
  const ScreenModel& box = keys.shown.back();  // still there at the last key
  // 34 characters of text in a box 38 wide, columns 21-58, rows 15-17.
  EXPECT_EQ(RowText(box, 15, 21, 38), "\xda" + std::string(36, '\xc4') + "\xbf");
  EXPECT_EQ(RowText(box, 16, 21, 38), "\xb3 File cannot be opened  press <ESC> \xb3");
  EXPECT_EQ(RowText(box, 17, 21, 38), "\xc0" + std::string(36, '\xc4') + "\xd9");
  for (int column = 21; column <= 58; ++column) {
    // Only the three ESC columns, 53 to 55, carry the brighter attribute 79.
    const uint8_t expected = column >= 53 && column <= 55 ? 79 : 78;
    EXPECT_EQ(box.At(16, column).attribute, expected) << column;
  }
  // The right shadow ends one row below and one column right of the frame, at row 18, column 59.
  EXPECT_EQ(box.At(18, 59), (Cell{' ', 7}));
  EXPECT_EQ(console.screen.cells, before.cells);
  EXPECT_TRUE(console.windows.empty());
}

TEST_F(MessageBoxFixture, MessageTooLongForAWindowShowsNothing) {
  // 61 characters give width 78 and left 1, raised to 2, so the right edge at column 79 passes 78
  // and OpenWindow refuses.
  MessageBox(console, std::string(61, 'm'));
  // Both counters staying at zero shows no read was attempted, not even one that found no key.
  EXPECT_EQ(keys.keysRead + keys.starvedReads, 0);
  EXPECT_EQ(console.screen.cells, before.cells);
  keys.TypeBytes("\x1b");
  MessageBox(console, std::string(60, 'm'));  // 77 wide, columns 2-78
  // 60 characters make a 73-character text and width 77, so left is 40 - 38 = 2, the lowest column
  // OpenWindow accepts.
  EXPECT_EQ(keys.shown.back().At(15, 2).character, 0xda);
  EXPECT_EQ(keys.shown.back().At(15, 78).character, 0xbf);
}

TEST_F(MessageBoxFixture, HitAnyKeyDropsKeysTypedAhead) {
  keys.TypeAheadBytes("ab");
  keys.TypeBytes("cd");
  HitAnyKeyBox(console, 16);
  EXPECT_EQ(keys.keysRead, 1);  // c closed the box; a and b were dropped before
  EXPECT_EQ(ReadKeyNoWait(console), "d");
  const ScreenModel& box = keys.shown.back();
  EXPECT_EQ(RowText(box, 16, 30, 25), "\xc9" + std::string(23, '\xcd') + "\xbb");
  EXPECT_EQ(RowText(box, 17, 30, 25), "\xba  Hit any key to EXIT  \xba");
  // The text begins at column 33, two spaces inside the frame at column 30.
  EXPECT_EQ(box.At(17, 33).attribute, 71);
  EXPECT_EQ(console.screen.cells, before.cells);
}

TEST_F(MessageBoxFixture, ClearKeyboardDropsAHalfReadExtendedKey) {
  // A queued extended key and a pending scan code are both dropped, so nothing is left to read.
  keys.TypeAheadBytes(std::string("\0;", 2));
  console.pendingScan = 59;
  ClearKeyboard(console);
  EXPECT_EQ(ReadKeyNoWait(console), "");
}

}  // namespace
}  // namespace orvane
