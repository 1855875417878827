// The names of a run's stations or users as listings show them: the key text as the report
// shows it and the alias of the run's alias file, read before the pass into a store of its
// own (the run's store fills with the table while the sessions stream past).
#pragma once

#include <string>

#include "analysis/analysis_parameters.h"
#include "analysis/entity_table.h"
#include "platform/extended_store.h"
#include "report/alias_file.h"

namespace orvane {

struct EntityNames {
  bool byUser = false;
  int keyWidth = 12;
  ExtendedStore store;
  EntityTable empty;  // no entries: the aliases start at the beginning of the store
  AliasTable aliases;
  bool haveAliases = false;
};

// Reads the run's alias file, if it has one. A file that cannot be read leaves every alias
// empty and a warning.
void LoadEntityNames(EntityNames& names, const AnalysisParameters& parameters,
                     std::string* warning);

// "00001B0A3C11" by PC station, "0000012A" by user: the key text of the report without its
// padding.
std::string EntityKeyText(const EntityKey& key, bool byUser);

// The alias of the key text, its padding removed; empty when there is none.
std::string EntityAlias(EntityNames& names, const std::string& keyText);

}  // namespace orvane
