/*
 * Shortens typed report names by the 8.3 rules and tests whether a path can take the report
 * without changing what is there. DosOutputName cuts only the last path component, through
 * ShortenOutputName. CheckOutputFile decides by lstat: links are refused, an existing regular file
 * is opened for writing without truncation, and for a missing name a temporary file is made in its
 * directory and dropped.
 */
#include "frontend/output_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/temporary_file.h"

namespace orvane {

std::string ShortenOutputName(std::string_view answer) {
  const size_t dot = answer.find('.');
  if (dot == std::string_view::npos) return std::string(answer.substr(0, 12));
  // Example: "abcdefghi.csv" has its dot at index 9, so p is 10 and exceeds 9, and the result is
  // "abcdefgh" + "." + "csv".
  const size_t p = dot + 1;  // 1-based position of the first "."
  if (p > 9) return std::string(answer.substr(0, 8)) + "." + std::string(answer.substr(p, 3));
  // p+3 keeps up to three characters after the dot: "report.text" becomes "report.tex".
  return std::string(answer.substr(0, p + 3));
}

std::string DosOutputName(std::string_view answer) {
  const size_t separator = answer.find_last_of("\\/");
  if (separator == std::string_view::npos) return ShortenOutputName(answer);
  return std::string(answer.substr(0, separator + 1)) +
         ShortenOutputName(answer.substr(separator + 1));
}

OutputFileCheck CheckOutputFile(const std::string& path) {
  if (path.empty()) return OutputFileCheck::kCannotOpen;
  struct stat info;
  // lstat rather than stat, so that a link, dangling or not, is seen itself and never followed.
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return OutputFileCheck::kSymbolicLink;
    if (!S_ISREG(info.st_mode)) return OutputFileCheck::kCannotOpen;
    // No O_TRUNC, so the existing content stays; O_NOFOLLOW also refuses a link found at open
    // time.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OutputFileCheck::kCannotOpen;
    ::close(fd);
    return OutputFileCheck::kWritable;
  }
  // Any lstat failure other than a missing name, such as a path through a regular file, is
  // refused.
  if (errno != ENOENT) return OutputFileCheck::kCannotOpen;
  const size_t slash = path.rfind('/');
  TemporaryFile probe;
  std::string error;
  // A name with no "/" is probed in the current directory, passed as an empty directory prefix.
  if (!OpenTemporary(probe, slash == std::string::npos ? "" : path.substr(0, slash + 1), &error)) {
    return OutputFileCheck::kCannotOpen;
  }
  CloseTemporary(probe);
  return OutputFileCheck::kWritable;
}

}  // namespace orvane
