// The alias-file loader on arbitrary file content: the bytes are PCALIAS.VLT, loaded behind
// a table of a few stations, then every station and a few keys from the file are looked up.
#include <cstdint>
#include <cstdio>
#include <string>

#include "analysis/entity_table.h"
#include "fuzz_workdir.h"
#include "report/alias_file.h"

namespace {

using namespace orvane;

void AddStation(EntityTable& table, uint8_t last) {
  const EntityKey key{0x00, 0x00, 0xC0, 0xA1, 0xB2, last};
  const Place place = LocateEntry(table, key);
  if (place.kind == PlaceKind::kFound) return;
  LinkEntry(table, CreateEntry(table, key, "01/03/96 08:00:00", EventKind::kLogin), place);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane_fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orvane_fuzz::WriteWholeFile("PCALIAS.VLT", bytes);

  ExtendedStore store;
  AllocateStore(store, RequiredKilobytes());
  EntityTable table;
  ResetTable(table, store, false);
  const int stations = size % 5;
  for (int i = 0; i < stations; ++i) AddStation(table, static_cast<uint8_t>(data[i % size] + i));

  AliasTable aliases;
  int count = -1;
  std::string error;
  if (!LoadAliasFile(aliases, table, "PCALIAS.VLT", &count, &error)) {
    std::fprintf(stderr, "a readable alias file was refused: %s\n", error.c_str());
    __builtin_trap();
  }
  if (count < 0 || count > kMaxAliases || count != aliases.count) __builtin_trap();

  // Keys of the first lines, as the report would look them up, by PC and by user.
  size_t start = 0;
  for (int line = 0; line < 4 && start < bytes.size(); ++line) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string key(bytes.substr(start, std::min<size_t>(end - start, 12)));
    key.resize(12, ' ');
    for (const int width : {12, 8}) {
      if (LookUpAlias(aliases, key, width).size() != 20) __builtin_trap();
    }
    start = end + 1;
  }
  if (LookUpAlias(aliases, "0000C0A1B2C3", 12).size() != 20) __builtin_trap();

  std::string key, name;
  if (ParseAliasLine(bytes, &key, &name) && (key.size() != 12 || name.size() != 20)) {
    __builtin_trap();
  }
  return 0;
}
