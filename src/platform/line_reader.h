// Text files of the installation read a line at a time in bounded memory: the alias files
// and the help file. The file must be a regular file; it is opened without waiting, so a
// pipe or a device put in its place is refused rather than read or waited on. A line
// longer than kLongestLine is read past and left out, whatever its length.
#pragma once

#include <string>
#include <vector>

namespace orvane {

inline constexpr size_t kLongestLine = 4096;

struct LineReader {
  int fd = -1;
  std::vector<char> chunk;  // bytes read ahead
  size_t next = 0;          // first unread byte of chunk
  size_t filled = 0;        // bytes of chunk that hold file content
  bool atEnd = false;
  // Whether the last line answered was ended by a line feed (the last line of a file
  // needs none).
  bool lineFeedSeen = false;
  std::string error;  // set when a read failed; the file then counts as ended
};

enum class LineKind {
  kLine,     // a line of at most kLongestLine bytes, its line feed removed
  kTooLong,  // a longer line, read past; the line given back is empty
  kEnd,      // no more lines (or a read error: see error)
};

// Opens path for reading. False, with the reason in error, when it cannot be opened or is
// no regular file.
bool OpenLineReader(LineReader& reader, const std::string& path, std::string* error);

// The next line into line. A carriage return before the line feed is part of the line and
// does not count towards its length; bytes are kept as they are. An empty last piece after
// the final line feed is no line.
LineKind NextLine(LineReader& reader, std::string* line);

void CloseLineReader(LineReader& reader);

}  // namespace orvane
