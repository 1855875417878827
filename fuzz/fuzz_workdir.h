// Shared by the fuzz programs: a private working directory (in memory where the machine
// has one) that the program moves into, so that boot.log, reports and alias files written
// by the engine land there and never in the source tree.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane_fuzz {

inline std::string& WorkDirectory() {
  static std::string directory;
  return directory;
}

inline void RemoveWorkDirectory() {
  const std::string& directory = WorkDirectory();
  if (directory.empty()) return;
  const std::string command = "rm -rf '" + directory + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", command.c_str());
}

// Creates the directory and makes it current; aborts when that is impossible.
inline void EnterWorkDirectory() {
  struct stat info;
  const char* base = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : nullptr;
  if (base == nullptr) base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  std::string pattern = std::string(base) + "/orvane-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
    std::perror("orvane fuzz work directory");
    std::abort();
  }
  WorkDirectory() = pattern;
  std::atexit(RemoveWorkDirectory);
}

// Writes bytes to name in the current directory (replacing it); aborts on failure, since a
// fuzz run that cannot write its input tests nothing.
inline void WriteWholeFile(const char* name, std::string_view bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(name);
    std::abort();
  }
}

}  // namespace orvane_fuzz
