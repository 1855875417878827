#include "report/run_aliases.h"

#include "platform/dos_path.h"

namespace orvane {

const char* RunAliasFileName(const AnalysisParameters& p) {
  if (!p.layout.byUser && p.pcAliasFile) return kPcAliasFileName;
  if (p.layout.byUser && p.userAliasFile) return kUserAliasFileName;
  return nullptr;
}

bool LoadRunAliases(const AnalysisParameters& p, EntityTable& table, AliasTable& aliases,
                    const std::string& consequence, std::string* warning) {
  const char* name = RunAliasFileName(p);
  if (name == nullptr) return false;
  std::string path, error;
  int count = 0;
  // Found again in the alias directory: the file may have gone since the run noted it.
  ResolveDosPath(PathInDirectory(p.aliasDirectory, name), &path);
  if (!LoadAliasFile(aliases, table, path, &count, &error)) {
    *warning = std::string("alias file ") + name + " cannot be read (" + error + "); " + consequence;
    return false;
  }
  return true;
}

}  // namespace orvane
