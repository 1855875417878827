// A text or binary file being written, with buffering and an error that is kept, never
// lost: every failed open, write or close leaves ok false and a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/temporary_file.h"

namespace orvane {

// No mode writes through a symbolic link: one in the target's place makes kReplace and
// kAppend fail, and kAtomic replaces the link itself.
enum class OutputMode {
  kReplace,   // created empty, an existing file of the name replaced at once
  kAppend,    // added to the end, created when absent
  // Written to a temporary file beside the target and renamed over it only when complete,
  // with the permission bits, owner and group of the file it replaces. Opening removes the
  // temporaries that ended runs left in the directory.
  kAtomic,
  // Written to a temporary file of the run's own beside the target, which only an appended
  // log (appended_log.h) puts anywhere; closing it just drops it.
  kCollect,
  // The program's standard output, written as it goes; the path only names it in messages.
  kStandardOutput,
};

struct OutputFile {
  int fd = -1;
  std::string path;  // the target
  OutputMode mode = OutputMode::kReplace;
  TemporaryFile temporary;  // kAtomic, kCollect: the file being written
  std::string buffer;
  // kAtomic: bytes written, and those handed to the disk before the closing fsync.
  uint64_t written = 0;
  uint64_t writtenBack = 0;
  bool ok = false;
  std::string error;
};

// Opens path in the mode; false (with the error kept in the file) when it cannot be opened.
bool OpenOutput(OutputFile& file, const std::string& path, OutputMode mode);
bool IsOpen(const OutputFile& file);
void WriteOut(OutputFile& file, std::string_view bytes);
// Writes text followed by carriage return and line feed.
void WriteLine(OutputFile& file, std::string_view text);
// Flushes what is buffered and cuts the file to its first length bytes; later writes go on
// from there. For a file that must end short, such as one cut mid-record on purpose. False
// (the error kept) when it cannot, or when the file has failed already.
bool ShortenOutput(OutputFile& file, uint64_t length);
// Writes out what is buffered; false (the error kept) when it cannot or failed before.
bool FlushOutput(OutputFile& file);
// Flushes and closes. kAtomic: renames over the target when everything succeeded, else
// removes the partial file and leaves an older target intact. True when all went well.
bool CloseOutput(OutputFile& file);
// Closes without publishing: a kAtomic file is removed.
void AbandonOutput(OutputFile& file);

}  // namespace orvane
