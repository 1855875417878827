#include "records/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

namespace {

// 128 KiB: large enough that the system calls cost nothing, small enough that the buffer
// and the copy into it stay in the processor's cache beside the tables the pass works on.
constexpr size_t kBufferSize = 128 << 10;

// Refills the buffer; false when the file has nothing more (or failed).
bool Refill(DataFile& file) {
  file.position = 0;
  file.filled = 0;
  while (true) {
    const ssize_t n = ::read(file.fd, file.buffer.data(), file.buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.failed = true;
      file.error = std::strerror(errno);
      return false;
    }
    file.filled = static_cast<size_t>(n);
    return n > 0;
  }
}

}  // namespace

bool OpenDataFile(DataFile& file, const std::string& path, std::string* error) {
  file = DataFile{};
  // Opened without waiting, so that a pipe put in the file's place cannot hold the pass up;
  // a directory or device in its place is refused rather than read without end.
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file.fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::fstat(file.fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    if (error) *error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    ::close(file.fd);
    file.fd = -1;
    return false;
  }
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  file.buffer.resize(kBufferSize);
  return true;
}

void CloseDataFile(DataFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  file.buffer.clear();
  file.buffer.shrink_to_fit();
}

void ReadBytes(DataFile& file, uint8_t* dest, size_t count) {
  while (count > 0) {
    if (file.position == file.filled && (file.atEnd || !Refill(file))) {
      file.atEnd = true;
      std::memset(dest, 0, count);
      return;
    }
    const size_t take = std::min(count, file.filled - file.position);
    std::memcpy(dest, file.buffer.data() + file.position, take);
    file.position += take;
    dest += take;
    count -= take;
  }
}

bool HasUnreadBytes(DataFile& file) {
  if (file.position < file.filled) return true;
  if (file.atEnd || !Refill(file)) return false;
  return true;
}

void SkipBytes(DataFile& file, size_t count) {
  uint8_t scratch[16];
  while (count > 0) {
    const size_t take = std::min(count, sizeof scratch);
    ReadBytes(file, scratch, take);
    count -= take;
  }
}

}  // namespace orvane
