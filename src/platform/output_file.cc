/*
 * Writes output files through a 64 KiB buffer in one of five modes: directly by path, appended, or
 * through a temporary published at close. It can also use a temporary that is only dropped, or a
 * copy of standard output. Every write goes through WriteAll; the first failure sets ok false and
 * keeps its message, and writes after that are skipped. Call OpenOutput first and end with
 * CloseOutput or AbandonOutput.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvane {

namespace {

constexpr size_t kBufferLimit = 1 << 16;

// A file replaced whole starts going to the disk every this many bytes, while the rest is
// still being written, so that the closing fsync does not wait for all of it.
constexpr uint64_t kWriteBackStep = uint64_t{8} << 20;

void Fail(OutputFile& file, const char* what) {
  // Only the first failure is kept, so its cause is not overwritten by later ones.
  if (!file.ok) return;
  file.ok = false;
  file.error = std::string(what) + " " + file.path + ": " + std::strerror(errno);
}

void WriteAll(OutputFile& file, std::string_view bytes) {
  size_t done = 0;
  while (file.ok && done < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so ENOSPC supplies the message.
      if (n == 0) errno = ENOSPC;
      Fail(file, "cannot write");
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (file.mode != OutputMode::kAtomic) return;
  file.written += done;
  // For kAtomic, once 8 MiB or more has been written since the last hint, that range is handed to
  // the disk.
  if (file.written - file.writtenBack < kWriteBackStep) return;
  // Only a hint to start the writing: the fsync at the close tells any failure.
  ::sync_file_range(file.fd, static_cast<off_t>(file.writtenBack),
                    static_cast<off_t>(file.written - file.writtenBack), SYNC_FILE_RANGE_WRITE);
  file.writtenBack = file.written;
}

void FlushBuffer(OutputFile& file) {
  WriteAll(file, file.buffer);
  // The buffer is emptied even after a failure, so its bytes are dropped.
  file.buffer.clear();
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

bool OpenOutput(OutputFile& file, const std::string& path, OutputMode mode) {
  file = OutputFile{};
  file.path = path;
  file.mode = mode;
  file.ok = true;
  if (mode == OutputMode::kAtomic || mode == OutputMode::kCollect) {
    const std::string directory = DirectoryOf(path);
    RemoveStaleTemporaries(directory);
    std::string error;
    if (!OpenTemporary(file.temporary, directory, &error)) {
      file.ok = false;
      file.error = "cannot create " + path + ": " + error;
      return false;
    }
    // fd is the temporary's own descriptor, so closing goes through CloseTemporary and not close.
    file.fd = file.temporary.fd;
    return true;
  }
  if (mode == OutputMode::kStandardOutput) {
    // A copy of the descriptor, so that closing the report leaves standard output open.
    file.fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (file.fd < 0) Fail(file, "cannot write");
    return file.ok;
  }
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                    (mode == OutputMode::kAppend ? O_APPEND : O_TRUNC);
  file.fd = ::open(path.c_str(), flags, 0644);
  if (file.fd < 0) Fail(file, "cannot create");
  return file.ok;
}

bool IsOpen(const OutputFile& file) { return file.fd >= 0; }

void WriteOut(OutputFile& file, std::string_view bytes) {
  if (!file.ok) return;
  // A block as large as the buffer goes out as it is, not copied through the buffer.
  if (bytes.size() >= kBufferLimit && file.buffer.empty()) return WriteAll(file, bytes);
  // A nonempty buffer takes even a large block, so the bytes stay in order.
  file.buffer.append(bytes);
  if (file.buffer.size() >= kBufferLimit) FlushBuffer(file);
}

void WriteLine(OutputFile& file, std::string_view text) {
  WriteOut(file, text);
  WriteOut(file, "\r\n");
}

bool ShortenOutput(OutputFile& file, uint64_t length) {
  if (file.fd < 0) return false;
  FlushBuffer(file);
  const off_t end = static_cast<off_t>(length);
  // The offset is moved back to the cut, so the next write does not leave a hole.
  if (file.ok && (::ftruncate(file.fd, end) != 0 || ::lseek(file.fd, end, SEEK_SET) < 0)) {
    Fail(file, "cannot shorten");
  }
  return file.ok;
}

bool FlushOutput(OutputFile& file) {
  if (file.fd < 0) return false;
  FlushBuffer(file);
  return file.ok;
}

bool CloseOutput(OutputFile& file) {
  if (file.fd < 0) return false;
  FlushBuffer(file);
  if (file.mode == OutputMode::kCollect) {
    CloseTemporary(file.temporary);
    file.fd = -1;
    return file.ok;
  }
  // No temporary: this covers the kReplace, kAppend and standard output modes.
  if (file.temporary.fd < 0) {
    if (::close(file.fd) != 0) Fail(file, "cannot close");
    file.fd = -1;
    return file.ok;
  }
  // The order is attributes, then fsync so the data is on disk before the rename, then
  // publication. Each step is skipped after an earlier failure.
  if (file.ok) TakeAttributesOf(file.temporary, file.path);
  if (file.ok && ::fsync(file.fd) != 0) Fail(file, "cannot write");
  std::string error;
  if (file.ok && !PublishTemporary(file.temporary, file.path, &error)) {
    file.ok = false;
    file.error = "cannot replace " + file.path + ": " + error;
  }
  CloseTemporary(file.temporary);
  file.fd = -1;
  return file.ok;
}

void AbandonOutput(OutputFile& file) {
  // The temporary is closed instead of fd, which is the same descriptor, so it is not closed
  // twice.
  if (file.temporary.fd >= 0) {
    CloseTemporary(file.temporary);
  } else if (file.fd >= 0) {
    ::close(file.fd);
  }
  file.fd = -1;
  file.buffer.clear();
}

}  // namespace orvane
