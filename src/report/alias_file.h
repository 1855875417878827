// Alias files: readable names for station addresses (PCALIAS.VLT) and user IDs
// (USRALIAS.VLT), kept as 32-byte records in the extended store behind the entity table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/entity_table.h"

namespace orvane {

inline constexpr int kMaxAliases = 2501;
inline constexpr int kAliasRecordLength = 32;

struct AliasSlot {
  uint32_t offset = 0;
  uint16_t length = 0;
};

struct AliasTable {
  ExtendedStore* store = nullptr;
  int count = 0;
  std::vector<AliasSlot> slots;  // index 0 unused
  std::array<uint8_t, kAliasRecordLength> buffer{};
  // An index in ordinary memory beside the store, built at the first look-up: the first
  // keyWidth characters of each key to the number of the first alias that has them.
  int indexedWidth = 0;  // 0: no index yet
  std::unordered_map<std::string, int> firstAlias;
};

// The alias file of the name in the directory (empty: the current one), its name matched
// without regard to case: its path when it is a regular file with something in it, else
// empty (the run has no alias file of that kind).
std::string FindAliasFile(const std::string& directory, std::string_view name);

// Key and name of one line "key=name": the key cut to 12 characters, upper-cased (ASCII)
// and padded with spaces; the name cut to 20 and padded. False for a line without "=" or
// one beginning with it.
bool ParseAliasLine(std::string_view line, std::string* aliasKey, std::string* aliasName);

// Reads the alias file at path into the store behind the table's last record; returns the
// number of aliases (at most 2501). Lines end at LF, a CR before it is dropped; a line
// longer than 4 KiB is left out. False when the file cannot be read or is no regular file
// (error set); it is never waited on.
bool LoadAliasFile(AliasTable& aliases, EntityTable& table, const std::string& path, int* count,
                   std::string* error);

// The name of the first alias whose key matches the first keyWidth characters of keyText,
// or 20 spaces. Found through the index; the name is fetched from the store.
std::string LookUpAlias(AliasTable& aliases, std::string_view keyText, int keyWidth);
// The same answer by a scan of the aliases in the store from the first: the reference that
// the index is checked against.
std::string LookUpAliasByScan(AliasTable& aliases, std::string_view keyText, int keyWidth);

}  // namespace orvane
