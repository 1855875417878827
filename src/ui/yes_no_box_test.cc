#include "ui/yes_no_box.h"

#include <gtest/gtest.h>

#include "support/recording_backend.h"

namespace orvane {
namespace {

struct YesNoBoxFixture : ::testing::Test {
  YesNoBoxFixture() {
    console.backend = &keys;
    FillWithPattern(console);
    before = console.screen;
  }
  RecordingBackend keys;
  Console console;
  ScreenModel before;
};

TEST_F(YesNoBoxFixture, DrawsCentredBoxAndIgnoresKeysOtherThanYAndN) {
  keys.TypeBytes("\x1b\rxy");
  keys.TypeExtendedKey(79);
  EXPECT_TRUE(YesNoBox(console, 20, "All parameters entered correctly"));
  EXPECT_EQ(keys.keysRead, 4);  // the End key that followed was left alone
  // A prompt of 32 characters makes a box 45 wide, from column 18 to 62.
  const ScreenModel& box = keys.shown.front();
  EXPECT_EQ(RowText(box, 20, 18, 45), "\xda" + std::string(43, '\xc4') + "\xbf");
  EXPECT_EQ(RowText(box, 21, 18, 45), "\xb3  All parameters entered correctly? (Y/N)  \xb3");
  EXPECT_EQ(RowText(box, 22, 18, 45), "\xc0" + std::string(43, '\xc4') + "\xd9");
  EXPECT_EQ(box.At(21, 30).attribute, 30);
  EXPECT_EQ(box.At(23, 18).character, 'a' + (22 * 80 + 17) % 26);  // no shadow under column 1
  for (int column = 19; column <= 63; ++column) EXPECT_EQ(box.At(23, column), (Cell{' ', 7}));
  EXPECT_EQ(box.At(21, 63), (Cell{' ', 7}));
  EXPECT_EQ(box.At(20, 63), before.At(20, 63));
  EXPECT_FALSE(box.cursorVisible);
  // Everything comes back, the cursor too.
  EXPECT_EQ(console.screen.cells, before.cells);
  EXPECT_TRUE(console.screen.cursorVisible);
}

TEST_F(YesNoBoxFixture, ClampsTheRowAndCutsALongPrompt) {
  keys.TypeBytes("N");
  keys.showsColor = false;
  EXPECT_FALSE(YesNoBox(console, 25, std::string(70, 'p')));
  const ScreenModel& box = keys.shown.front();
  // Cut to 59 characters: 72 wide from column 5; rows 21-23 and the shadow on row 24.
  EXPECT_EQ(box.At(21, 5).character, 0xda);
  EXPECT_EQ(box.At(21, 76).character, 0xbf);
  EXPECT_EQ(RowText(box, 22, 8, 61), std::string(59, 'p') + "? ");
  EXPECT_EQ(box.At(22, 8).attribute, 112);
  EXPECT_EQ(box.At(24, 77), (Cell{' ', 7}));
  EXPECT_EQ(console.screen.cells, before.cells);
}

TEST_F(YesNoBoxFixture, EmptyPromptAnswersAtOnce) {
  EXPECT_TRUE(YesNoBox(console, 10, ""));
  EXPECT_EQ(keys.keysRead + keys.starvedReads, 0);
  EXPECT_EQ(console.screen.cells, before.cells);
}

}  // namespace
}  // namespace orvane
