#include "frontend/output_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_path.h"

namespace orvane {

std::string ShortenOutputName(std::string_view answer) {
  const size_t dot = answer.find('.');
  if (dot == std::string_view::npos) return std::string(answer.substr(0, 12));
  const size_t p = dot + 1;  // 1-based position of the first "."
  if (p > 9) return std::string(answer.substr(0, 8)) + "." + std::string(answer.substr(p, 3));
  return std::string(answer.substr(0, p + 3));
}

bool TestOutputFile(const std::string& name) {
  std::string path;
  ResolveDosPath(name, &path);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace orvane
