/*
 * Maps DOS-typed names onto the file system. NormaliseDosName cleans the typed text, and
 * ResolveDosPath walks the result component by component, using FindComponent to choose the entry
 * each component means. MatchesDosPattern compares a name against a wildcard pattern through
 * Match. Case is ignored through Upper, which upper-cases with std::toupper.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace orvane {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of a directory that a typed component names: exact first, then the
// alphabetically first one equal without regard to case.
bool FindComponent(const std::string& directory, std::string_view component, std::string* found) {
  // ResolveDosPath passes a directory that is empty or ends with "/", so plain concatenation gives
  // the path.
  const std::string exact = directory + std::string(component);
  if (Exists(exact)) {
    *found = std::string(component);
    return true;
  }
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return false;
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualNoCase(entry->d_name, component)) matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return false;
  *found = *std::min_element(matches.begin(), matches.end());
  return true;
}

// Greedy wildcard match that backtracks to the last "*": starP holds where that star is, and starN
// how far into the name it has reached.
bool Match(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch after a "*", the star takes one more character of the name and the pattern
      // resumes just after the star.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool NormaliseDosName(std::string_view typed, std::string* name) {
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  std::string result(typed);
  std::replace(result.begin(), result.end(), '\\', '/');
  // Only a drive letter at the very start counts. Dropping "C:" leaves "/name", which is absolute,
  // or "name", which is relative.
  if (result.size() >= 2 && result[1] == ':') {
    if (Upper(result[0]) != 'C') return false;
    result.erase(0, 2);
  }
  *name = result;
  return true;
}

bool ResolveDosPath(std::string_view typed, std::string* path) {
  std::string name;
  if (!NormaliseDosName(typed, &name)) {
    *path = std::string(typed);
    return false;
  }
  // A leading "/" is kept, and start skips past it.
  std::string resolved = name.starts_with('/') ? "/" : "";
  bool complete = true;
  size_t start = resolved.size();
  // The bound is <= so the last component, which ends at name.size(), is also handled; empty
  // components from "//" or a trailing "/" are skipped.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view component = std::string_view(name).substr(start, end - start);
    if (!component.empty()) {
      std::string found;
      if (complete && FindComponent(resolved, component, &found)) {
        resolved += found;
      } else {
        // Once a component is missing, it and every later component are appended as typed, without
        // any lookup.
        complete = false;
        resolved += component;
      }
      // A "/" is added only where one followed in the name, so "SUB/" resolves to "Sub/" and keeps
      // its trailing separator.
      if (end < name.size()) resolved += '/';
    }
    start = end + 1;
  }
  *path = resolved.empty() ? "." : resolved;
  return complete && Exists(*path);
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // The shortcut is needed because Match would require a dot, so "readme" would fail "*.*".
  if (pattern == "*.*") return true;
  return Match(name, pattern);
}

}  // namespace orvane
