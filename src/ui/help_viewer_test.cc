#include "ui/help_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/recording_backend.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

struct HelpViewerFixture : ::testing::Test {
  HelpViewerFixture() {
    previous = fs::current_path();
    dir = fs::temp_directory_path() / ("helpview" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    console.backend = &keys;
    FillWithPattern(console);
    MoveCursor(console, 20, 33);
    SetColor(console, 7, 1);
    before = console.screen;
  }
  ~HelpViewerFixture() override {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  void WriteHelp(const std::string& text) {
    std::ofstream(dir / "velt.hlp", std::ios::binary) << text;
  }
  // Shows the topic, answering with one key, and returns the picture it waited on.
  ScreenModel Show(int topic) {
    keys.TypeAheadBytes("z");  // typed ahead: dropped, not taken as the answer
    keys.TypeBytes("k");
    ShowHelp(console, topic);
    EXPECT_EQ(keys.keysRead, 1);
    EXPECT_EQ(console.screen.cells, before.cells);
    EXPECT_EQ(console.screen.cursorRow, 20);
    EXPECT_EQ(console.screen.cursorColumn, 33);
    EXPECT_EQ(console.screen.currentAttribute, 0x17);
    return keys.shown.back();
  }

  fs::path previous;
  fs::path dir;
  RecordingBackend keys;
  Console console;
  ScreenModel before;
};

std::string Lines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(HelpViewerFixture, TopicFiveOfTenLinesSixtyWide) {
  for (const char* header : {"TOPIC 05 10 60", "topic 05 10 60"}) {
    WriteHelp("intro line\r\nTOPIC 04 02 20\r\nfour\r\nfour\r\n" + std::string(header) +
              "\r\n0123456789\r\n" + Lines(9, "line "));
    const ScreenModel page = Show(5);
    // Window rows 5-17, columns 8-71, double frame, white on black, shadow at column 72.
    EXPECT_EQ(RowText(page, 5, 8, 2), "\xc9\xcd");
    EXPECT_EQ(page.At(5, 71).character, 0xbb);
    EXPECT_EQ(page.At(17, 8).character, 0xc8);
    EXPECT_EQ(page.At(17, 71).character, 0xbc);
    EXPECT_EQ(page.At(10, 72), (Cell{' ', 7}));
    EXPECT_EQ(page.At(6, 9).attribute, 7);
    EXPECT_EQ(RowText(page, 6, 35, 10), "0123456789");  // centred by its own length
    EXPECT_EQ(RowText(page, 15, 37, 6), "line 9");
    EXPECT_EQ(RowText(page, 17, 28, 23), "Hit any key to CONTINUE");
    keys.shown.clear();
    keys.keysRead = 0;
  }
}

TEST_F(HelpViewerFixture, LongTopicIsCutTo20LinesOf76Characters) {
  WriteHelp("TOPIC 07 25 90\r\n" + std::string(90, 'w') + "\r\n" + Lines(24, "l"));
  const ScreenModel page = Show(7);
  // Top row 0: the page starts on row 1. 80 columns of window do not fit: no frame.
  EXPECT_EQ(RowText(page, 1, 1, 76), std::string(76, 'w'));
  EXPECT_NE(page.At(1, 77).character, 'w');
  EXPECT_EQ(RowText(page, 20, 38, 3), "l19");
  EXPECT_EQ(RowText(page, 21, 39, 3), RowText(before, 21, 39, 3));
  EXPECT_EQ(RowText(page, 22, 28, 23), "Hit any key to CONTINUE");
}

TEST_F(HelpViewerFixture, NineteenLinesPutTheFirstOnTheTopFrame) {
  WriteHelp("TOPIC 01 19 40\r\n" + Lines(19, "row"));
  const ScreenModel page = Show(1);
  EXPECT_EQ(page.At(1, 18).character, 0xc9);  // window at row 1, column 18
  EXPECT_EQ(RowText(page, 1, 38, 4), "row1");
  EXPECT_EQ(page.At(22, 18).character, 0xc8);  // 22 rows high
}

TEST_F(HelpViewerFixture, FirstUsableHeaderWinsAndAShortFileShowsWhatItHas) {
  WriteHelp(
      "TOPIC 03 00 40\r\nnot this\r\nTOPIC 03 05 00\r\nTOPIC  3  4 30\r\nfirst\r\n"
      "TOPIC 03 02 30\r\nsecond\r\n");
  ScreenModel page = Show(3);
  EXPECT_EQ(RowText(page, 9, 37, 5), "first");  // top (24 - 4) / 2 - 2 = 8
  EXPECT_EQ(RowText(page, 10, 33, 14), "TOPIC 03 02 30");
  EXPECT_EQ(RowText(page, 11, 37, 6), "second");
  EXPECT_EQ(RowText(page, 14, 28, 4), "Hit ");
}

// Lines over 4 KiB are read past in bounded memory: one that looks like a header is none,
// and one inside a topic keeps its row, empty, as its centred text would lie off screen.
TEST_F(HelpViewerFixture, LinesOverFourKilobytesAreLeftOut) {
  const std::string huge(5000, 'h');
  WriteHelp("TOPIC 04 02 30 " + huge + "\r\nTOPIC 04 03 30\r\nfirst\r\n" + huge +
            "\r\nthird\r\n");
  const ScreenModel page = Show(4);
  const int top = (24 - 3) / 2 - 2;
  EXPECT_EQ(RowText(page, top + 1, 37, 5), "first");
  EXPECT_EQ(RowText(page, top + 2, 24, 32), std::string(32, ' '));
  EXPECT_EQ(RowText(page, top + 3, 37, 5), "third");
}

TEST_F(HelpViewerFixture, NarrowTopicLeavesNoneOfItsKeyLineBehind) {
  // "Hit any key to CONTINUE" runs past a window 14 columns wide; closing the window puts
  // back only what the window covered.
  WriteHelp("TOPIC 12  2 10\r\nshort\r\nlines\r\n");
  ScreenModel page = Show(12);  // checks that the screen is as it was afterwards
  EXPECT_EQ(RowText(page, 13, 28, 23), "Hit any key to CONTINUE");
}

TEST_F(HelpViewerFixture, MissingFileOrTopicGivesANotice) {
  ScreenModel page = Show(2);
  // 44 characters: window from column 18, 50 wide; the text from column 21.
  EXPECT_EQ(RowText(page, 9, 21, 44), "No help file found.  Hit any key to CONTINUE");
  EXPECT_EQ(page.At(8, 18).character, 0xc9);
  EXPECT_EQ(page.At(8, 67).character, 0xbb);
  keys.shown.clear();
  keys.keysRead = 0;

  WriteHelp("");
  page = Show(2);
  EXPECT_EQ(RowText(page, 9, 21, 19), "No help file found.");
  keys.shown.clear();
  keys.keysRead = 0;

  WriteHelp("TOPIC 01 01 10\r\none\r\n");
  page = Show(2);
  // 54 characters: window from column 13, 60 wide, text from column 16 white on red.
  EXPECT_EQ(page.At(8, 13).character, 0xc9);
  EXPECT_EQ(page.At(8, 72).character, 0xbb);
  EXPECT_EQ(RowText(page, 9, 16, 54), "No help found for this topic.  Hit any key to CONTINUE");
  EXPECT_EQ(page.At(9, 16).attribute, 71);
}

TEST_F(HelpViewerFixture, HelpFileHereThenBesideTheProgramThenInItsShareDirectory) {
  const fs::path bin = dir / "prefix" / "bin", share = dir / "prefix" / "share" / "orvane";
  const std::string program = bin.string();
  fs::create_directories(bin);
  struct Case {
    const char* name;
    std::vector<fs::path> files;  // written with one topic
    std::string programDirectory;
    std::string found;  // empty: none found
  } cases[] = {
      {"installed: share only", {share / "velt.hlp"}, program,
       program + "/../share/orvane/velt.hlp"},
      {"beside the program first", {bin / "velt.hlp", share / "velt.hlp"}, program,
       program + "/velt.hlp"},
      {"the data directory first, in any case", {dir / "VELT.HLP", bin / "velt.hlp"}, program,
       "VELT.HLP"},
      {"program directory unknown", {bin / "velt.hlp"}, "", ""},
      {"nowhere", {}, program, ""},
  };
  for (const Case& c : cases) {
    for (const fs::path& file : c.files) {
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << "TOPIC 02 01 10\r\nfound\r\n";
    }
    std::string path;
    EXPECT_EQ(FindHelpFile(c.programDirectory, &path), !c.found.empty()) << c.name;
    if (!c.found.empty()) {
      EXPECT_EQ(path, c.found) << c.name;
    }
    for (const fs::path& file : c.files) fs::remove(file);
  }

  // An empty one in the data directory: the installed one is shown.
  std::ofstream(dir / "velt.hlp", std::ios::binary) << "";
  fs::create_directories(share);
  std::ofstream(share / "velt.hlp", std::ios::binary) << "TOPIC 02 01 10\r\ninstalled\r\n";
  console.programDirectory = program;
  EXPECT_EQ(RowText(Show(2), 10, 35, 9), "installed");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The help file shipped beside the program: a topic for every question 1 to 12, each
// fitting its header and a window on the screen, every line ended by CR LF.
TEST(ShippedHelpFileTest, HasATopicForEveryQuestion) {
  std::ifstream file(std::string(ORVANE_BINARY_DIR) + "/velt.hlp", std::ios::binary);
  ASSERT_TRUE(file.is_open());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(text.ends_with("\r\n"));
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.back().find('\n'), std::string::npos);
    start = end + 2;
  }
  std::vector<int> topics;
  for (size_t i = 0; i < lines.size();) {
    const std::string& header = lines[i];
    ASSERT_EQ(header.substr(0, 6), "TOPIC ") << i;
    const int topic = std::stoi(header.substr(6, 2));
    const int count = std::stoi(header.substr(9, 2));
    const int width = std::stoi(header.substr(12, 2));
    topics.push_back(topic);
    EXPECT_LE(count, 18) << topic;  // from row 2: the frame stays clear of the top row
    EXPECT_LE(width, 73) << topic;  // a wider window does not fit beside its shadow
    ASSERT_LE(i + count, lines.size() - 1) << topic;
    for (int n = 1; n <= count; ++n) {
      EXPECT_LE(static_cast<int>(lines[i + n].size()), width) << topic << ":" << n;
      EXPECT_FALSE(lines[i + n].starts_with("TOPIC")) << topic << ":" << n;
    }
    i += count + 1;
  }
  EXPECT_EQ(topics, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
}  // namespace orvane
