#include "frontend/run_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

TEST(RunFilesTest, TheRunsOwnFilesByNameWithoutCaseOrAsTheSameFile) {
  ScratchDirectory scratch;
  std::filesystem::create_directories("logs");
  std::filesystem::create_directories("sub");
  WriteWholeFile("A.DAT", "data");
  std::filesystem::create_hard_link("A.DAT", "sub/copy.dat");
  WriteWholeFile("logs/boot.log", "boots");
  std::filesystem::create_symlink("logs/boot.log", "link.txt");
  AnalysisParameters p;
  p.sourceFiles[0] = SourceFileEntry{"A.DAT", "03/04/96", "A.DAT"};
  p.logDirectory = "logs";
  p.aliasDirectory = "sub/";
  const std::vector<std::string> own = RunOwnFiles(p);

  const struct {
    std::string path;
    bool own;
  } cases[] = {
      {"a.dat", true},  // a source, by name in its directory
      {"./A.Dat", true},
      {"sub/A.DAT", false},              // the same name elsewhere
      {"sub/copy.dat", true},            // the source under another name
      {"logs/BOOT.LOG", true},           // the logs in the log directory
      {"logs/../logs/trace.log", true},  // not there yet: by name
      {"boot.log", false},               // not the log directory
      {"link.txt", true},                // a link to boot.log
      {"sub/pcalias.vlt", true},         // the alias files in the alias directory
      {"sub/USRALIAS.VLT", true},
      {"PCALIAS.VLT", false},
      {"VELT.HLP", true},     // the help file
      {"stavrik.exe", true},  // the installation directory's program names
      {"Stavrik", true},
      {"STAVRIK.CSV", false},
      {std::filesystem::read_symlink("/proc/self/exe").string(), true},  // the program
      {"report.csv", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRunOwnFile(c.path, own), c.own) << c.path;
}

}  // namespace
}  // namespace orvane
