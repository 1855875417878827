/*
 * Loads the run's alias file into a store and an empty table of its own. It then turns keys into
 * their report text and looks up that text's alias, with trailing spaces removed.
 */
#include "export/entity_names.h"

#include "analysis/trace_log.h"
#include "report/run_aliases.h"

namespace orvane {

void LoadEntityNames(EntityNames& names, const AnalysisParameters& p, std::string* warning) {
  names.byUser = p.layout.byUser;
  names.keyWidth = AliasKeyWidth(p);
  names.haveAliases = false;
  if (RunAliasFileName(p) == nullptr) return;
  // Room for every alias the file may hold.
  if (AllocateStore(names.store, (kMaxAliases * kAliasRecordLength + 1023) / 1024 + 1) != 0) {
    *warning = "no memory for the alias names; none are shown";
    return;
  }
  ResetTable(names.empty, names.store, names.byUser);
  names.haveAliases = LoadRunAliases(p, names.empty, names.aliases, "no alias names are shown",
                                     warning);
}

std::string EntityKeyText(const EntityKey& key, bool byUser) {
  // 4 key bytes give 8 hex characters by user, and 6 give 12 by PC station.
  return HexText(key.data(), byUser ? 4 : 6);
}

std::string EntityAlias(EntityNames& names, const std::string& keyText) {
  // Without an alias file, or when it could not be read, every key has an empty alias.
  if (!names.haveAliases) return "";
  std::string alias = LookUpAlias(names.aliases, keyText, names.keyWidth);
  while (!alias.empty() && alias.back() == ' ') alias.pop_back();
  return alias;
}

}  // namespace orvane
