/*
 * Checks typed names against an 8.3 shape and tests or enters directories. IsLegalFileName rejects
 * refused characters first, then limits the part before the first dot to 8 and the rest to 3.
 * IsDirectory maps the typed text through ResolveDosPath before stat and access. ChangeToDirectory
 * selects a drive from a leading letter and colon, then changes directory.
 */
#include "ui/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "platform/dos_path.h"
#include "platform/file_services.h"

namespace orvane {

namespace {

constexpr std::string_view kRefusedCharacters = "/\\[]:|<>+=;,\"";

bool HasRefusedCharacter(std::string_view name) {
  for (char c : name) {
    // The unsigned cast keeps bytes above 127 legal; without it they would be negative and fall
    // under the "<= 32" test.
    if (static_cast<unsigned char>(c) <= 32 ||
        kRefusedCharacters.find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsLegalFileName(std::string_view name) {
  if (name.empty() || HasRefusedCharacter(name)) return false;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  // Only the first dot counts: "A.B.C" has its dot at 1 and three characters after it, so it
  // passes.
  return dot <= 8 && name.size() - dot - 1 <= 3;
}

bool IsDirectory(std::string* path) {
  // The "> 3" guard keeps the backslash of a root such as "C:\".
  if (path->size() > 3 && (path->ends_with('\\') || path->ends_with('/'))) path->pop_back();
  std::string resolved;
  if (path->empty() || !ResolveDosPath(*path, &resolved)) return false;
  struct stat info;
  // Search permission (X_OK) is required as well, since the directory must be one that can be made
  // current.
  return ::stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(resolved.c_str(), X_OK) == 0;
}

bool ChangeToDirectory(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    SelectDrive(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
  }
  return ChangeDirectory(path);
}

}  // namespace orvane
