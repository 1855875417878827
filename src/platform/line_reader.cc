/*
 * Reads a regular file one line per NextLine call through a 64 KiB read-ahead chunk. Bytes up to
 * each line feed are copied out, and Refill reloads the chunk when it is used up. A line past the
 * limit is consumed but not kept. Call OpenLineReader first and CloseLineReader last.
 */
#include "platform/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

namespace {

constexpr size_t kChunkSize = 1 << 16;

// Refills the chunk; false at the end of the file or on a read error.
bool Refill(LineReader& reader) {
  if (reader.atEnd) return false;
  for (;;) {
    const ssize_t n = ::read(reader.fd, reader.chunk.data(), reader.chunk.size());
    if (n < 0 && errno == EINTR) continue;
    // A read error is kept, and atEnd is set below, so the file counts as ended and later calls
    // return false without reading again.
    if (n < 0) reader.error = std::strerror(errno);
    if (n <= 0) {
      reader.atEnd = true;
      return false;
    }
    reader.next = 0;
    reader.filled = static_cast<size_t>(n);
    return true;
  }
}

// Whether the bytes gathered so far still make a line short enough: one more byte is
// allowed for a carriage return that the line feed may follow.
bool Fits(const std::string& line) { return line.size() <= kLongestLine + 1; }

}  // namespace

bool OpenLineReader(LineReader& reader, const std::string& path, std::string* error) {
  reader = LineReader{};
  // With O_NONBLOCK, the open of a pipe that has no writer returns at once, so fstat can refuse
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = "not a regular file";
    ::close(fd);
    return false;
  }
  reader.fd = fd;
  reader.chunk.resize(kChunkSize);
  return true;
}

LineKind NextLine(LineReader& reader, std::string* line) {
  line->clear();
  bool tooLong = false;
  reader.lineFeedSeen = false;
  while (reader.next < reader.filled || Refill(reader)) {
    const char* start = reader.chunk.data() + reader.next;
    const size_t available = reader.filled - reader.next;
    const void* found = std::memchr(start, '\n', available);
    const size_t piece = found ? static_cast<const char*>(found) - start : available;
    if (!tooLong) {
      // At most kLongestLine + 2 bytes are copied in all, one more than Fits allows, so an
      // overlong line is caught without holding the rest of it.
      line->append(start, std::min(piece, kLongestLine + 2 - line->size()));
      tooLong = !Fits(*line);
    }
    reader.next += piece + (found ? 1 : 0);
    if (found) {
      reader.lineFeedSeen = true;
      break;
    }
  }
  // A line of exactly kLongestLine + 1 bytes is kept only when that extra byte is a carriage
  // return followed by a line feed. The same line at the file's end counts as too long.
  if (!tooLong && line->size() == kLongestLine + 1 &&
      !(reader.lineFeedSeen && line->back() == '\r')) {
    tooLong = true;
  }
  if (tooLong) {
    line->clear();
    return LineKind::kTooLong;
  }
  if (line->empty() && !reader.lineFeedSeen) return LineKind::kEnd;
  return LineKind::kLine;
}

void CloseLineReader(LineReader& reader) {
  if (reader.fd >= 0) ::close(reader.fd);
  reader.fd = -1;
  reader.chunk = {};
}

}  // namespace orvane
