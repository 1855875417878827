/*
 * Decides whether one named source file may join the accepted list and, when it may, describes it
 * from its first record. CheckSourceFile runs its checks in a fixed order and stops at the first
 * failure, setting the message. The checks are: a zero total size, then an earlier accepted name
 * starting with the upper-cased entry (prefix rule only), then a wildcard or an unresolvable or
 * unopenable path, then the same device and inode as an earlier file, and finally an implausible
 * first date.
 */
#include "analysis/source_file_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "records/data_file.h"
#include "records/event_format.h"
#include "records/record_reader.h"

namespace orvane {

namespace {

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

// The first record's date must be plausible: year from 92, month 1-12, day at most 31,
// and the year (1900 + the year byte) not after this year.
bool FirstDateAcceptable(const AccountingRecord& record, const CalendarDate& today) {
  const auto& t = record.timeStamp;
  return t[kYear] >= 92 && t[kMonth] != 0 && t[kMonth] <= 12 && t[kDay] <= 31 &&
         kRecordYearBase + t[kYear] <= today.year;
}

// True when the open file is one of the files accepted before it, by device and inode.
bool IsSameFileAsEarlier(const DataFile& file, const SourceFileList& list, int n) {
  struct stat opened;
  if (fstat(file.fd, &opened) != 0) return false;
  // Only the n - 1 files accepted before this one are compared. An earlier path that stat cannot
  // read is passed over, and a failed fstat finds no duplicate at all.
  for (int i = 0; i < n - 1; ++i) {
    struct stat earlier;
    if (stat(list[i].path.c_str(), &earlier) == 0 && earlier.st_dev == opened.st_dev &&
        earlier.st_ino == opened.st_ino) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool CheckSourceFile(std::string_view entry, const SourceFileList& list, int n,
                     const CalendarDate& today, DuplicateRule rule, AcceptedSource* accepted,
                     std::string* message) {
  if (TotalFileSize(entry) == 0) {
    *message = kCannotOpenSource;
    return false;
  }
  const std::string name = AsciiUpperCased(entry);
  // Under kSameFile the loop never runs. Under the prefix rule an entry "JAN" is refused when
  // "JAN96.DAT" was accepted earlier.
  for (int i = 0; rule == DuplicateRule::kSameFileOrNamePrefix && i < n - 1; ++i) {
    if (list[i].name.starts_with(name)) {
      *message = kDuplicateSource;
      return false;
    }
  }
  std::string path;
  DataFile file;
  if (HasWildcard(entry) || !ResolveDosPath(entry, &path) || !OpenDataFile(file, path, nullptr)) {
    *message = kCannotOpenSource;
    return false;
  }
  if (IsSameFileAsEarlier(file, list, n)) {
    CloseDataFile(file);
    *message = kDuplicateSource;
    return false;
  }
  AccountingRecord record;
  ReadAccountingRecord(file, record, nullptr);
  // The file is closed before the date is judged, so the refusal below leaves nothing open; the
  // duplicate branch above closes it itself.
  CloseDataFile(file);
  if (!FirstDateAcceptable(record, today)) {
    *message = kCorruptSource;
    return false;
  }
  Event event;
  FormatEvent(record.commentType, record.timeStamp, event);
  accepted->entry = SourceFileEntry{name, DayFirst(event.eventTime), path, record.timeStamp, n};
  accepted->eventTime = event.eventTime;
  return true;
}

}  // namespace orvane
