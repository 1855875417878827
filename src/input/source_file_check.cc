/*
 * Decides whether a typed source file entry may join the source list. The checks run in order:
 * something must match with a nonzero size, the name must not repeat an earlier entry, the entry
 * must name a single file that opens, and its first record must carry a plausible date. An
 * accepted entry keeps the upper-cased name, the date of its first record and the resolved path.
 * MatchingFilesSize splits the pattern into a directory and a name pattern and adds up the sizes
 * of the matching regular files.
 */
#include "input/source_file_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "input/data_file.h"
#include "input/event_format.h"
#include "input/record_reader.h"
#include "platform/dos_path.h"

namespace orvane {

namespace {

std::string UpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

// The first record's date must be plausible: year from 92, month 1-12, day at most 31,
// and 19yy not after this year.
bool FirstDateAcceptable(const AccountingRecord& record, const CalendarDate& today) {
  const auto& t = record.timeStamp;
  return t[kYear] >= 92 && t[kMonth] != 0 && t[kMonth] <= 12 && t[kDay] <= 31 &&
         1900 + t[kYear] <= today.year;
}

}  // namespace

uint32_t MatchingFilesSize(std::string_view pattern) {
  // An empty pattern, or one over 64 characters, counts as matching nothing.
  if (pattern.empty() || pattern.size() > 64) return 0;
  std::string name;
  if (!NormaliseDosName(pattern, &name)) return 0;
  const size_t slash = name.rfind('/');
  // The split is at the last '/'. "DATA/NET*.DAT" gives the directory "DATA/" and the pattern
  // "NET*.DAT". A name without a slash is searched in the current directory.
  const std::string directoryTyped = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string directory = ".";
  if (!directoryTyped.empty() && !ResolveDosPath(directoryTyped, &directory)) return 0;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  // Summed in 64 bits and held at the largest 32-bit size: a file of exactly 4 GiB must not
  // count as empty.
  uint64_t total = 0;
  while (const dirent* item = ::readdir(dir)) {
    // Names starting with '.' are skipped, including "." and "..".
    if (item->d_name[0] == '.' || !MatchesDosPattern(item->d_name, namePattern)) continue;
    struct stat info;
    const std::string path = directory + "/" + item->d_name;
    // Only regular files count. An entry that stat cannot read is passed over.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      total += static_cast<uint64_t>(info.st_size);
    }
  }
  ::closedir(dir);
  return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}

bool CheckSourceFile(std::string_view entry, const SourceFileList& list, int n,
                     const CalendarDate& today, AcceptedSource* accepted, std::string* message) {
  // No match, only empty files and an unreadable directory all give 0, and all are reported as a
  // source that cannot be opened.
  if (MatchingFilesSize(entry) == 0) {
    *message = kCannotOpenSource;
    return false;
  }
  const std::string name = UpperCased(entry);
  // Compares against the first n-1 list entries, after upper-casing. Typing net.dat is therefore
  // refused when NET.DAT is already listed.
  for (int i = 0; i < n - 1; ++i) {
    if (list[i].name.starts_with(name)) {
      *message = kDuplicateSource;
      return false;
    }
  }
  std::string path;
  DataFile file;
  // A wildcard passes the size check but is refused here, because only a single named file is
  // opened.
  if (HasWildcard(entry) || !ResolveDosPath(entry, &path) || !OpenDataFile(file, path, nullptr)) {
    *message = kCannotOpenSource;
    return false;
  }
  AccountingRecord record;
  // Only the first record is read, and the file is closed straight after.
  ReadAccountingRecord(file, record, nullptr);
  CloseDataFile(file);
  if (!FirstDateAcceptable(record, today)) {
    *message = kCorruptSource;
    return false;
  }
  Event event;
  FormatEvent(record.commentType, record.timeStamp, event);
  // DayFirst swaps the first two fields of the day-first time, so "05/03/96 10:20:30" stores
  // "03/05/96".
  accepted->entry = SourceFileEntry{name, DayFirst(event.eventTime), path};
  accepted->eventTime = event.eventTime;
  return true;
}

}  // namespace orvane
