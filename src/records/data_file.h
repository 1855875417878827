// An accounting data file opened for binary reading, read through a large buffer. Reads
// that come up short fill the missing bytes with zeros; from then on the file reports its
// end, as the old record reader relied on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct DataFile {
  int fd = -1;
  std::vector<uint8_t> buffer;
  size_t position = 0;  // next unread byte of the buffer
  size_t filled = 0;    // bytes of the buffer holding file data
  bool atEnd = false;   // a read has come up short
  bool failed = false;  // the system reported a read error (the file then reports its end)
  std::string error;
};

// Opens a regular file (or a pipe) for reading; false with the reason for anything else.
bool OpenDataFile(DataFile& file, const std::string& path, std::string* error);
void CloseDataFile(DataFile& file);
// Fills dest with the next count bytes, zeros where the file has none left.
void ReadBytes(DataFile& file, uint8_t* dest, size_t count);
// True when at least one byte of the file is still unread (it may refill the buffer).
bool HasUnreadBytes(DataFile& file);
// Skips count bytes (missing ones count as read zeros).
void SkipBytes(DataFile& file, size_t count);

// The next count bytes where they lie in the buffer, or nullptr when fewer are buffered
// (the caller then reads them with ReadBytes). Consume them with ConsumeBuffered.
inline const uint8_t* BufferedBytes(const DataFile& file, size_t count) {
  return file.filled - file.position >= count ? file.buffer.data() + file.position : nullptr;
}
inline void ConsumeBuffered(DataFile& file, size_t count) { file.position += count; }

}  // namespace orvane
