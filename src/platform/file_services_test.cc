/*
 * Tests the file services in a scratch directory under the temporary directory, named by process
 * id. The fixture makes that directory current and, after each test, ends any search still open,
 * restores the previous directory and removes the scratch directory. The tests cover size sums
 * over patterns, the 64-character limit, the hold at the largest 32-bit size, the field-based
 * directory search, and the current drive and directory.
 */
#include "platform/file_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A scratch directory made current for the test, with files of given sizes.
struct FileServicesFixture : ::testing::Test {
  FileServicesFixture() {
    previous = fs::current_path();
    dir = fs::temp_directory_path() / ("filesvc" + std::to_string(getpid()));
    // Removing first means leftovers from an earlier run with the same process id cannot affect
    // the results.
    fs::remove_all(dir);
    fs::create_directories(dir / "Sub");
    fs::current_path(dir);
  }
  ~FileServicesFixture() override {
    // Clears the shared search state so it cannot carry over into the next test.
    EndFileSearch();
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  void Make(const fs::path& name, size_t size) {
    std::ofstream(dir / name) << std::string(size, 'x');
  }

  fs::path previous;
  fs::path dir;
};

TEST_F(FileServicesFixture, TotalFileSizeSumsNormalFilesOnly) {
  Make("a.dat", 100);
  Make("b.dat", 0);
  Make("empty.vlt", 0);
  Make(".hidden.dat", 7);
  Make("Sub/c.DAT", 5);
  fs::create_directory(dir / "dir.dat");
  fs::create_symlink(dir / "Sub/c.DAT", dir / "link.dat");
  // 100 + 0 + 5 = 105. .hidden.dat is hidden, dir.dat is a directory, Sub/c.DAT is in another
  // directory, and link.dat is followed to its 5 bytes.
  EXPECT_EQ(TotalFileSize("*.dat"), 105u);  // a, b and the link to c
  EXPECT_EQ(TotalFileSize("A.DAT  "), 100u);
  EXPECT_EQ(TotalFileSize("empty.vlt"), 0u);
  // SUB resolves to Sub, and "*.*" matches c.DAT there.
  EXPECT_EQ(TotalFileSize("SUB\\*.*"), 5u);
  // An absolute path in the wrong case still resolves.
  EXPECT_EQ(TotalFileSize((dir / "sub" / "c.dat").string()), 5u);
  EXPECT_EQ(TotalFileSize("missing.dat"), 0u);
  // A missing directory gives 0, as does an empty last component.
  EXPECT_EQ(TotalFileSize("nodir\\a.dat"), 0u);
  EXPECT_EQ(TotalFileSize("SUB\\"), 0u);
  EXPECT_EQ(TotalFileSize(""), 0u);
  EXPECT_EQ(TotalFileSize("D:\\a.dat"), 0u);
}

TEST_F(FileServicesFixture, TotalFileSizeRefusesNamesOver64Characters) {
  const std::string name64(64, 'n');
  const std::string name65(65, 'n');
  Make(name64, 3);
  Make(name65, 4);
  // Both files exist, but only the 64-character name is accepted.
  EXPECT_EQ(TotalFileSize(name64), 3u);
  EXPECT_EQ(TotalFileSize(name65), 0u);
}

// A file of 4 GiB would wrap a 32-bit sum to 0 and count as missing; the sum is held at
// the largest 32-bit size instead.
TEST_F(FileServicesFixture, TotalFileSizeHoldsAtTheLargest32BitSize) {
  Make("small.dat", 100);
  { std::ofstream(dir / "huge.dat"); }
  // 1 << 32 is 4294967296 bytes, one more than the largest 32-bit size.
  fs::resize_file(dir / "huge.dat", uint64_t{1} << 32);  // sparse: takes no room
  EXPECT_EQ(TotalFileSize("huge.dat"), 4294967295u);
  // 100 + 4294967296 is held at the same value.
  EXPECT_EQ(TotalFileSize("*.dat"), 4294967295u);
  EXPECT_EQ(TotalFileSize("small.dat"), 100u);
}

TEST_F(FileServicesFixture, DirectorySearchHandsOutSortedNamesInAField) {
  Make("b.dat", 1);
  Make("A.dat", 1);
  Make("averyveryverylongname.dat", 1);
  Make(".x.dat", 1);
  fs::create_directory(dir / "d.dat");
  std::string field(12, '?');
  ASSERT_TRUE(FindFirstFile(&field, "*.DAT", 0));
  // Sorted without case, "A.dat" comes before "averyvery..." and "b.dat"; ".x.dat" is hidden and
  // d.dat is a directory, so both are left out.
  EXPECT_EQ(field, "A.dat       ");
  ASSERT_TRUE(FindNextFile(&field));
  // The name is 25 characters long, so the field grows to hold it and gets no padding.
  EXPECT_EQ(field, "averyveryverylongname.dat");
  ASSERT_TRUE(FindNextFile(&field));
  // The field returns to its 12-character length.
  EXPECT_EQ(field, "b.dat       ");
  EXPECT_FALSE(FindNextFile(&field));
  // With no match left, the field is all spaces.
  EXPECT_EQ(field, std::string(12, ' '));
  EndFileSearch();

  std::string shortField = "short";
  EXPECT_FALSE(FindFirstFile(&shortField, "*.DAT", 0));
  // A field shorter than 12 characters is left untouched.
  EXPECT_EQ(shortField, "short");
  EXPECT_FALSE(FindFirstFile(&field, "", 0));
  EXPECT_EQ(field, std::string(12, ' '));
  EXPECT_FALSE(FindFirstFile(&field, "*.txt", 0));

  // With the attribute bits, directories and hidden files come too.
  ASSERT_TRUE(FindFirstFile(&field, "*.dat", kSearchDirectories | kSearchHidden));
  // "." sorts before letters, so the hidden file comes first.
  EXPECT_EQ(field, ".x.dat      ");
  // The order is .x.dat, A.dat, averyvery..., b.dat, d.dat, so four more steps reach d.dat.
  FindNextFile(&field);
  FindNextFile(&field);
  FindNextFile(&field);
  FindNextFile(&field);
  EXPECT_EQ(field, "d.dat       ");
}

TEST_F(FileServicesFixture, CurrentDirectoryAndChangingIt) {
  EXPECT_EQ(CurrentDrive(), 2);
  EXPECT_TRUE(SelectDrive(2));
  EXPECT_FALSE(SelectDrive(0));
  // The scratch directory as CurrentDirectory reports it: no leading "/" and components separated
  // by "\".
  std::string expected = dir.string().substr(1);
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(CurrentDirectory(0), expected);
  EXPECT_EQ(CurrentDirectory(3), expected);
  // Drive 1 is B, which does not exist.
  EXPECT_EQ(CurrentDirectory(1), "");

  // SUB resolves to the real directory Sub.
  ASSERT_TRUE(ChangeDirectory("SUB"));
  EXPECT_EQ(fs::current_path(), dir / "Sub");
  EXPECT_FALSE(ChangeDirectory("nowhere"));
  EXPECT_FALSE(ChangeDirectory(""));
  // At the root, the current directory is reported as empty.
  ASSERT_TRUE(ChangeDirectory("C:\\"));
  EXPECT_EQ(CurrentDirectory(0), "");
  // The path relative to the root leads back to the scratch directory.
  ASSERT_TRUE(ChangeDirectory("C:\\" + expected));
  EXPECT_EQ(fs::current_path(), dir);
}

}  // namespace
}  // namespace orvane
