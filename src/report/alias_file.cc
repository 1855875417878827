/*
 * Loads alias lines of the form "key=name" as 32-byte records, a 12-byte key then a 20-byte name,
 * into the extended store directly behind the entity table's last record. It then answers look-ups
 * by key prefix. LoadAliasFile parses each line and StoreAlias appends the records one after
 * another. LookUpAlias builds an index in ordinary memory for the requested key width, rebuilds it
 * when the width changes, and fetches the name from the store. LookUpAliasByScan reads the records
 * in order and gives the same answer. Every fetch overwrites the shared AliasTable buffer, so its
 * contents last only until the next fetch.
 */
#include "report/alias_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "analysis/analysis_parameters.h"
#include "platform/dos_path.h"
#include "platform/line_reader.h"

namespace orvane {

namespace {

// Cuts the text, then pads it with spaces: "ab" at width 4 gives "ab  ".
std::string Padded(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

void StoreAlias(AliasTable& aliases, uint32_t firstOffset, const std::string& key,
                const std::string& name) {
  const int n = ++aliases.count;
  AliasSlot& slot = aliases.slots[n];
  // The records are contiguous. With firstOffset 1000, alias 1 lies at 1000 and alias 2 at 1032.
  slot.offset = n == 1 ? firstOffset : aliases.slots[n - 1].offset + aliases.slots[n - 1].length;
  slot.length = kAliasRecordLength;
  // Copies 12 and 20 bytes, so the key and name must arrive padded to those widths, as
  // ParseAliasLine pads them.
  std::memcpy(aliases.buffer.data(), key.data(), 12);
  std::memcpy(aliases.buffer.data() + 12, name.data(), 20);
  StoreBytes(*aliases.store, slot.offset, slot.length, aliases.buffer.data());
}

void FetchAlias(AliasTable& aliases, int n) {
  const AliasSlot& slot = aliases.slots[n];
  FetchBytes(*aliases.store, slot.offset, slot.length, aliases.buffer.data());
}

// Maps the first keyWidth characters of every key to its first alias, so that a look-up
// finds what a scan from the first alias would.
void IndexAliases(AliasTable& aliases, int keyWidth) {
  aliases.firstAlias.clear();
  const size_t width = std::min<size_t>(keyWidth, kAliasRecordLength);
  for (int n = 1; n <= aliases.count; ++n) {
    FetchAlias(aliases, n);
    // try_emplace keeps the first number stored under a prefix. A later alias with the same prefix
    // does not replace it, which matches the scan's first match.
    aliases.firstAlias.try_emplace(
        std::string(reinterpret_cast<const char*>(aliases.buffer.data()), width), n);
  }
  aliases.indexedWidth = keyWidth;
}

// Where alias 1 goes: right behind the table's last record, or at 0 for an empty table.
uint32_t AliasRegionStart(const EntityTable& table) {
  const int last = table.nextEntry - 1;
  // slots[nextEntry - 1] is the table's last record. A nextEntry of 1 or below means an empty
  // table.
  return last < 1 ? 0 : table.slots[last].offset + table.slots[last].length;
}

}  // namespace

std::string FindAliasFile(const std::string& directory, std::string_view name) {
  std::string path;
  struct stat info;
  if (!ResolveDosPath(PathInDirectory(directory, name), &path) ||
      ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
    return "";
  }
  return path;
}

bool ParseAliasLine(std::string_view line, std::string* aliasKey, std::string* aliasName) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  *aliasKey = Padded(line.substr(0, equals), 12);
  for (char& c : *aliasKey) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  *aliasName = Padded(line.substr(equals + 1), 20);
  return true;
}

bool LoadAliasFile(AliasTable& aliases, EntityTable& table, const std::string& path, int* count,
                   std::string* error) {
  aliases.store = table.store;
  aliases.count = 0;
  aliases.indexedWidth = 0;
  aliases.firstAlias.clear();
  aliases.slots.assign(kMaxAliases + 1, AliasSlot{});
  *count = 0;
  LineReader reader;
  if (!OpenLineReader(reader, path, error)) return false;
  const uint32_t firstOffset = AliasRegionStart(table);
  std::string line, key, name;
  for (LineKind kind; (kind = NextLine(reader, &line)) != LineKind::kEnd;) {
    if (kind == LineKind::kTooLong) continue;
    // The CR is dropped only on lines that ended at an LF.
    if (reader.lineFeedSeen && !line.empty() && line.back() == '\r') line.pop_back();
    if (!ParseAliasLine(line, &key, &name)) continue;
    // Once 2501 aliases are stored, the rest of the file is not read.
    if (aliases.count > kMaxAliases - 1) break;
    StoreAlias(aliases, firstOffset, key, name);
  }
  CloseLineReader(reader);
  *count = aliases.count;
  if (!reader.error.empty()) {
    *error = reader.error;
    return false;
  }
  return true;
}

std::string LookUpAlias(AliasTable& aliases, std::string_view keyText, int keyWidth) {
  const std::string blank(20, ' ');
  // A key text shorter than the width cannot match, so blanks come back without the index being
  // built.
  if (aliases.count < 1 || keyWidth < 1 || static_cast<size_t>(keyWidth) > keyText.size()) {
    return blank;
  }
  if (aliases.indexedWidth != keyWidth) IndexAliases(aliases, keyWidth);
  const auto found = aliases.firstAlias.find(std::string(keyText.substr(0, keyWidth)));
  if (found == aliases.firstAlias.end()) return blank;
  FetchAlias(aliases, found->second);
  // Bytes 12-31 of the fetched record are the name.
  return std::string(reinterpret_cast<const char*>(aliases.buffer.data()) + 12, 20);
}

std::string LookUpAliasByScan(AliasTable& aliases, std::string_view keyText, int keyWidth) {
  for (int n = 1; n <= aliases.count; ++n) {
    FetchAlias(aliases, n);
    if (std::memcmp(aliases.buffer.data(), keyText.data(), keyWidth) == 0) {
      return std::string(reinterpret_cast<const char*>(aliases.buffer.data()) + 12, 20);
    }
  }
  return std::string(20, ' ');
}

}  // namespace orvane
