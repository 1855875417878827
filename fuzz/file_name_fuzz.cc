// The file-name rules on arbitrary typed names: DOS-style names mapped onto a small tree
// of files that differ only in letter case, pattern matching of names, the total size of
// the files a pattern matches, the shortening of report names, the legal-name test and
// the directory test of the data file list.
//
// Input: a typed name, then optionally a line feed and a second text used as a file name
// to match against the first as a pattern.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/source_file_check.h"
#include "frontend/output_name.h"
#include "fuzz_workdir.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "ui/file_names.h"

namespace {

using namespace orvane;

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane_fuzz::EnterWorkDirectory();
  ::mkdir("Data", 0755);
  ::mkdir("Data/sub", 0755);
  orvane_fuzz::WriteWholeFile("MAR96.DAT", "0123456789");
  orvane_fuzz::WriteWholeFile("mar96.dat", "01234");
  orvane_fuzz::WriteWholeFile("Data/Apr96.Dat", "0123456789abcdef");
  orvane_fuzz::WriteWholeFile("Data/sub/x", "");
  orvane_fuzz::WriteWholeFile(".hidden.dat", "0123");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\n');
  const std::string_view typed = bytes.substr(0, cut);
  const std::string_view other = cut == std::string_view::npos ? typed : bytes.substr(cut + 1);

  std::string name;
  if (NormaliseDosName(typed, &name)) {
    Require(name.find('\\') == std::string::npos);
    Require(name.empty() || name.back() != ' ');
  }
  std::string path;
  if (ResolveDosPath(typed, &path)) {
    struct stat info;
    Require(::stat(path.c_str(), &info) == 0);
  }
  const bool matches = MatchesDosPattern(other, typed);
  if (typed.find_first_of("*?") == std::string_view::npos && matches) {
    // Without wildcards a pattern matches only the same name, letter case aside.
    std::string a(typed), b(other);
    while (!a.empty() && a.back() == ' ') a.pop_back();
    while (!b.empty() && b.back() == ' ') b.pop_back();
    Require(a.size() == b.size());
  }
  Require(MatchesDosPattern(other, "*.*"));
  TotalFileSize(typed);
  if (IsLegalFileName(typed)) {
    Require(!typed.empty() && typed.find_first_of("/\\[]:|<>+=;,\"") == std::string_view::npos);
    for (const char c : typed) Require(static_cast<unsigned char>(c) > 32);
  }
  std::string directory(typed);
  const bool isDirectory = IsDirectory(&directory);
  char here[4096];
  Require(::getcwd(here, sizeof here) != nullptr && orvane_fuzz::WorkDirectory() == here);
  (void)isDirectory;
  const std::string shortened = ShortenOutputName(typed);
  Require(shortened.size() <= 12);
  return 0;
}
