/*
 * Provides the program's file services over the Linux file system. ListMatches resolves a
 * pattern's directory part, filters its entries with MatchesDosPattern and Accepts, and sorts
 * them. TotalFileSize sums their sizes. FindFirstFile stores the list in the single file-scope
 * search, FindNextFile hands it out one name at a time, and EndFileSearch resets it. A new
 * FindFirstFile replaces any search in progress.
 */
#include "platform/file_services.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dos_path.h"

namespace orvane {

namespace {

struct Match {
  std::string name;
  uint64_t size;
};

// The search in progress: its matches, the next one to hand out and the caller's field
// length.
struct FileSearch {
  std::vector<Match> matches;
  size_t next = 0;
  // Set from the caller's field by FindFirstFile; each step pads back to this length, even after a
  // long name has grown the field.
  size_t fieldLength = kNameFieldLength;
  bool active = false;
};

FileSearch search;

// Compares without case first; names equal without case fall back to byte order, so "A.dat" comes
// before "a.dat" and distinct names never tie.
bool LessWithoutCase(const Match& a, const Match& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less =
      std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                   [&](char x, char y) { return lower(x) < lower(y); });
  const bool greater =
      std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                   [&](char x, char y) { return lower(x) < lower(y); });
  return less || (!greater && a.name < b.name);
}

bool Accepts(const std::string& name, const struct stat& info, int attributeMask) {
  // The dot test comes before the type test, so a hidden directory needs both attribute bits.
  if (name.starts_with('.') && (attributeMask & kSearchHidden) == 0) return false;
  // The info comes from stat, which follows links, so a link to a regular file counts as a normal
  // file.
  if (S_ISREG(info.st_mode)) return true;
  return S_ISDIR(info.st_mode) && (attributeMask & kSearchDirectories) != 0;
}

// Every entry of the pattern's directory that its last component matches, sorted.
std::vector<Match> ListMatches(std::string_view pattern, int attributeMask) {
  std::vector<Match> matches;
  std::string name;
  if (!NormaliseDosName(pattern, &name)) return matches;
  const size_t slash = name.rfind('/');
  const std::string directoryPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? name : name.substr(slash + 1);
  // For example "SUB\" leaves no name to match, so it gives no matches.
  if (namePattern.empty()) return matches;
  std::string directory = ".";
  // A directory part that cannot be fully resolved gives no matches.
  if (!directoryPart.empty() && !ResolveDosPath(directoryPart, &directory)) return matches;
  // Makes directory + entryName a valid path, for example turning "." into "./".
  if (!directory.ends_with('/')) directory += '/';
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return matches;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName == "." || entryName == ".." || !MatchesDosPattern(entryName, namePattern)) {
      continue;
    }
    struct stat info;
    // Entries that vanished, and links to nothing, are skipped.
    if (::stat((directory + entryName).c_str(), &info) != 0) continue;
    if (Accepts(entryName, info, attributeMask)) {
      matches.push_back({entryName, static_cast<uint64_t>(info.st_size)});
    }
  }
  ::closedir(dir);
  std::sort(matches.begin(), matches.end(), LessWithoutCase);
  return matches;
}

bool NextIntoField(std::string* nameField) {
  // The field is reset on every step, so a short name that follows a long one leaves no old
  // characters and the field shrinks back to fieldLength.
  nameField->assign(search.fieldLength, ' ');
  if (search.next >= search.matches.size()) return false;
  const std::string& name = search.matches[search.next++].name;
  // A name longer than the field makes the field grow to the name's exact length, with no padding.
  if (name.size() > nameField->size()) nameField->resize(name.size());
  nameField->replace(0, name.size(), name);
  return true;
}

}  // namespace

uint32_t TotalFileSize(std::string_view pattern) {
  // The length is checked on the text as typed, so trailing spaces count toward 64.
  if (pattern.empty() || pattern.size() > kLongestSizedName) return 0;
  // Summed in 64 bits and held at the largest 32-bit size: a file of 4 GiB or more must not
  // count as empty.
  uint64_t total = 0;
  // Mask 0 limits the sum to normal files.
  for (const Match& match : ListMatches(pattern, 0)) total += match.size;
  // For example, a 4294967296-byte file is held at 4294967295.
  return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}

bool FindFirstFile(std::string* nameField, std::string_view pattern, int attributeMask) {
  if (nameField->size() < kNameFieldLength) return false;
  // The length is remembered so that later steps pad to it.
  search.fieldLength = nameField->size();
  // An empty pattern gives an empty list, so the first step returns false with a blank field.
  search.matches = pattern.empty() ? std::vector<Match>{} : ListMatches(pattern, attributeMask);
  search.next = 0;
  search.active = true;
  return NextIntoField(nameField);
}

bool FindNextFile(std::string* nameField) {
  if (nameField->size() < kNameFieldLength) return false;
  return NextIntoField(nameField);
}

void EndFileSearch() {
  if (!search.active) return;
  search = FileSearch{};
}

int CurrentDrive() { return kDriveC; }

std::string CurrentDirectory(int drive) {
  // Drive 0 means the current drive; 3 means C, one more than kDriveC, in this numbering.
  if (drive != 0 && drive != kDriveC + 1) return "";
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "";
  std::string path = buffer;
  // Leading slashes are dropped, so the root "/" becomes "".
  path.erase(0, path.find_first_not_of('/'));
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool SelectDrive(int drive) { return drive == kDriveC; }

bool ChangeDirectory(std::string_view path) {
  std::string resolved;
  if (path.empty() || !ResolveDosPath(path, &resolved)) return false;
  // ResolveDosPath has confirmed the directory exists; chdir can still fail, for example when
  // permission is denied.
  return ::chdir(resolved.c_str()) == 0;
}

}  // namespace orvane
