#include "platform/program_directory.h"

#include <filesystem>
#include <system_error>

namespace orvane {

bool RunningProgramDirectory(std::string* directory) {
  std::error_code error;
  // A program replaced while it runs reads "/path/name (deleted)": its directory is the same.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute() || !program.has_parent_path()) return false;
  *directory = program.parent_path().string();
  return true;
}

}  // namespace orvane
