#include "stavrik/source_file_list.h"

#include "stavrik/startup_checks.h"
#include "support/app_test_fixture.h"

namespace orvane {
namespace {

struct SourceFileListTest : AppFixture {
  SourceFileListTest() { DrawTitleScreen(console); }
  bool Gather(const CalendarDate& today) {
    panelRow = 5;
    return GatherSourceFiles(console, &panelRow, today, list, &earliest);
  }
  int panelRow = 5;
  SourceFileList list;
  std::string earliest;
};

TEST_F(SourceFileListTest, EarliestFirstDateWhateverTheOrder) {
  Generate("C.DAT", "03/05/97", 2, 2);
  Generate("A.DAT", "01/20/97", 2, 2);
  Generate("B.DAT", "02/11/97", 2, 2);
  keys.TypeBytes("c.dat\ra.dat\rb.dat\r\r");
  ASSERT_TRUE(Gather(CalendarDate{6, 1, 1997}));
  EXPECT_EQ(earliest, "01/20/97");
  EXPECT_EQ(list[0].firstDate, "03/05/97");
  EXPECT_EQ(list[3].name, "");
  EXPECT_EQ(panelRow, 8);
  EXPECT_EQ(Row(7, 1, 21),
            "(3) Source file\xC5"
            "B.DAT");
}

TEST_F(SourceFileListTest, EightFilesCloseTheListWithoutANinthPrompt) {
  std::string script;
  for (int i = 1; i <= 9; ++i) {
    Generate("F" + std::to_string(i) + ".DAT", "03/04/96", 1, 1);
    script += "f" + std::to_string(i) + ".dat\r";
  }
  keys.TypeBytes(script);
  ASSERT_TRUE(Gather(CalendarDate{3, 31, 1996}));
  EXPECT_EQ(list[7].name, "F8.DAT");
  EXPECT_EQ(ReadKey(console), "f") << "the ninth name was never asked for";
}

// Two-digit years are 19yy: from 2000 on no first record of the nineties is in the future.
TEST_F(SourceFileListTest, FirstRecordYearAgainstTodaysFullYear) {
  Generate("N97.DAT", "01/06/97", 2, 2);
  keys.TypeBytes("n97.dat\r\x1b" + std::string("\0O", 2));
  EXPECT_FALSE(Gather(CalendarDate{12, 31, 1996}));
  EXPECT_TRUE(WasShownOnRow(16, "Corrupt or out-of-range data found in file"));

  keys.TypeBytes("n97.dat\r\r");
  ASSERT_TRUE(Gather(CalendarDate{1, 15, 2001}));
  EXPECT_EQ(list[0].name, "N97.DAT");
}

TEST_F(SourceFileListTest, PickedFileIsTakenAtOnceAndEscInThePickerEndsTheList) {
  Generate("ONLY.DAT", "03/04/96", 2, 2);
  Generate("OTHER.DAT", "03/04/96", 2, 2);
  // Two data files: F2 opens the list, Esc there gives an empty entry, ending the list.
  keys.TypeBytes("other.dat\r" + std::string("\0<", 2) + "\x1b");
  ASSERT_TRUE(Gather(CalendarDate{3, 31, 1996}));
  EXPECT_TRUE(WasShownOnRow(16, "*.DAT ")) << "the list's title";
  EXPECT_EQ(list[1].name, "");

  // A single data file: F2 takes it at once, without a list and without Enter.
  std::filesystem::remove("OTHER.DAT");
  keys.TypeBytes(std::string("\0<", 2) + "\r");
  ASSERT_TRUE(Gather(CalendarDate{3, 31, 1996}));
  EXPECT_TRUE(list[0].name.ends_with("\\ONLY.DAT")) << list[0].name;
  EXPECT_EQ(list[1].name, "");
}

}  // namespace
}  // namespace orvane
