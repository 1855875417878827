#include "platform/appended_log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

namespace {

// Opens an existing log for appending without following a link or waiting on a pipe; -1
// (errno set) when that fails or it is no regular file.
int OpenExistingLog(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool Fail(AppendedLog& log, const std::string& what) {
  if (log.section.ok) log.section.error = what + " " + log.path + ": " + std::strerror(errno);
  log.section.ok = false;
  return false;
}

// Writes the bytes at the end of the log in one write. A write cut short (a full disk, a
// file-size limit) is taken back while nothing came after it.
bool AppendWhole(AppendedLog& log, const char* bytes, size_t size) {
  ssize_t n;
  do {
    n = ::write(log.fd, bytes, size);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(size)) return true;
  if (n >= 0) {
    const off_t end = ::lseek(log.fd, 0, SEEK_CUR);
    struct stat info;
    if (end >= n && ::fstat(log.fd, &info) == 0 && info.st_size == end) {
      [[maybe_unused]] const int ignored = ::ftruncate(log.fd, end - n);
    }
    errno = ENOSPC;
  }
  return Fail(log, "cannot write");
}

bool AppendSection(AppendedLog& log) {
  struct stat info;
  if (::fstat(log.section.fd, &info) != 0) return Fail(log, "cannot read back");
  const size_t size = static_cast<size_t>(info.st_size);
  if (size == 0) return true;
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, log.section.fd, 0);
  if (bytes == MAP_FAILED) return Fail(log, "cannot read back");
  const bool appended = AppendWhole(log, static_cast<const char*>(bytes), size);
  ::munmap(bytes, size);
  return appended;
}

}  // namespace

bool OpenAppendedLog(AppendedLog& log, const std::string& path, std::string* error) {
  log = AppendedLog{};
  log.path = path;
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    log.fd = S_ISREG(info.st_mode) ? OpenExistingLog(path) : -1;
    if (log.fd < 0) {
      *error = S_ISREG(info.st_mode) ? std::strerror(errno) : "not a regular file";
      return false;
    }
  } else if (errno != ENOENT) {
    *error = std::strerror(errno);
    return false;
  }
  if (!OpenOutput(log.section, path, OutputMode::kCollect)) {
    *error = log.section.error;
    if (log.fd >= 0) ::close(log.fd);
    log.fd = -1;
    return false;
  }
  return true;
}

bool CloseAppendedLog(AppendedLog& log) {
  if (!IsOpen(log.section)) return false;
  bool done = FlushOutput(log.section);
  if (done && log.fd < 0) {
    // No log when the run started: the section becomes the log, unless another run made
    // one meanwhile.
    std::string error;
    if (LinkTemporary(log.section.temporary, log.path, &error)) {
      CloseOutput(log.section);
      return true;
    }
    log.fd = errno == EEXIST ? OpenExistingLog(log.path) : -1;
    done = log.fd >= 0 || Fail(log, "cannot create");
  }
  if (done) done = AppendSection(log);
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  const std::string error = log.section.error;
  CloseOutput(log.section);
  log.section.error = error;
  return done;
}

}  // namespace orvane
