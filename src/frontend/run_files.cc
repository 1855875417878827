/*
 * Lists the files a run reads or writes and tells whether a path names one of them. RunOwnFiles
 * gathers paths from the parameters, fixed names and the running program's location. IsRunOwnFile
 * compares a path to each by case-blind name in the same directory or by identity as a file, so it
 * covers files not created yet as well as links.
 */
#include "frontend/run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/analysis_pass.h"
#include "analysis/trace_log.h"
#include "platform/ascii_case.h"

namespace orvane {

namespace {

constexpr const char* kHelpFileName = "velt.hlp";
constexpr const char* kInstalledProgramNames[] = {"STAVRIK.EXE", "stavrik"};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare name lies in the current directory; a slash at 0 means root, so "/x" gives "/".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Both paths must exist, so a missing file never matches by identity.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The running program's file, empty when it cannot be told.
std::string RunningProgram() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // A length filling the whole buffer may be truncated, so it counts as unknown.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

}  // namespace

std::vector<std::string> RunOwnFiles(const AnalysisParameters& p) {
  std::vector<std::string> files;
  for (const SourceFileEntry& source : p.sourceFiles) {
    // Entries without a name are skipped; a given path is preferred over the name.
    if (!source.name.empty()) files.push_back(source.path.empty() ? source.name : source.path);
  }
  files.push_back(PathInDirectory(p.logDirectory, kBootLogName));
  files.push_back(PathInDirectory(p.logDirectory, kTraceLogName));
  files.push_back(PathInDirectory(p.aliasDirectory, kPcAliasFileName));
  files.push_back(PathInDirectory(p.aliasDirectory, kUserAliasFileName));
  files.push_back(kHelpFileName);
  for (const char* name : kInstalledProgramNames) files.push_back(name);
  const std::string program = RunningProgram();
  if (!program.empty()) {
    files.push_back(program);
    const std::string directory = DirectoryOf(program);
    files.push_back(PathInDirectory(directory, kHelpFileName));
    files.push_back(PathInDirectory(directory, std::string("../share/orvane/") + kHelpFileName));
  }
  return files;
}

bool IsRunOwnFile(const std::string& path, const std::vector<std::string>& ownFiles) {
  const std::string name = AsciiUpperCased(NameOf(path));
  const std::string directory = DirectoryOf(path);
  for (const std::string& own : ownFiles) {
    // Directories are compared by identity, so "./A.Dat" matches "A.DAT" (both in "."), and a name
    // match holds before the file exists as long as its directory does.
    if (name == AsciiUpperCased(NameOf(own)) && SameFile(directory, DirectoryOf(own))) return true;
    if (SameFile(path, own)) return true;
  }
  return false;
}

}  // namespace orvane
