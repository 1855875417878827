#include "analysis/entity_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "calendar/number_reading.h"

namespace orvane {

namespace {

int32_t ReadInt32(const TableRecord& record, int offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | record[offset + i];
  return static_cast<int32_t>(value);
}

void WriteInt32(TableRecord& record, int offset, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Unsigned comparison of the first keyLength bytes: <0, 0, >0.
int CompareKeys(const EntityTable& table, const EntityKey& a, const EntityKey& b) {
  return std::memcmp(a.data(), b.data(), table.keyLength);
}

int CompareEntry(EntityTable& table, int n, const EntityKey& key) {
  FetchEntry(table, n);
  return CompareKeys(table, RecordKey(table.buffer), key);
}

constexpr int kHashBits = std::countr_zero(KeyIndex::kHashSlots);

// The compared bytes of a key, first byte highest, so that numbers order as keys do.
uint64_t PackKey(const EntityTable& table, const EntityKey& key) {
  const uint64_t id =
      uint64_t{key[0]} << 24 | uint64_t{key[1]} << 16 | uint64_t{key[2]} << 8 | key[3];
  if (table.keyLength == 4) return id;
  return id << 16 | uint64_t{key[4]} << 8 | key[5];
}

size_t HashSlot(uint64_t packed) {
  return static_cast<size_t>((packed * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
}

constexpr int kEntryShift = 48;

// The entry holding the packed key, or 0.
int FindInHash(const KeyIndex& index, uint64_t packed) {
  const size_t mask = index.hashSlots.size() - 1;
  for (size_t slot = HashSlot(packed);; slot = (slot + 1) & mask) {
    const uint64_t content = index.hashSlots[slot];
    if (content == 0) return 0;
    if ((content & ((uint64_t{1} << kEntryShift) - 1)) == packed) {
      return static_cast<int>(content >> kEntryShift);
    }
  }
}

void AddToHash(KeyIndex& index, int n) {
  const size_t mask = index.hashSlots.size() - 1;
  size_t slot = HashSlot(index.packedKey[n]);
  while (index.hashSlots[slot] != 0) slot = (slot + 1) & mask;
  index.hashSlots[slot] = uint64_t(n) << kEntryShift | index.packedKey[n];
}

// Position in the ascending list of the first entry whose key is not below packed.
size_t AscendingPosition(const KeyIndex& index, uint64_t packed) {
  const auto at = std::lower_bound(
      index.ascending.begin(), index.ascending.end(), packed,
      [&index](uint16_t n, uint64_t sought) { return index.packedKey[n] < sought; });
  return static_cast<size_t>(at - index.ascending.begin());
}

void AddToIndex(EntityTable& table, int n, const Place& place) {
  KeyIndex& index = table.index;
  size_t position = 0;
  switch (place.kind) {
    case PlaceKind::kAfterLast:
      position = index.ascending.size();
      break;
    case PlaceKind::kBetween:
      position = AscendingPosition(index, index.packedKey[place.greater]);
      break;
    default:
      break;
  }
  index.ascending.insert(index.ascending.begin() + static_cast<std::ptrdiff_t>(position),
                         static_cast<uint16_t>(n));
  AddToHash(index, n);
}

}  // namespace

void ResetTable(EntityTable& table, ExtendedStore& store, bool byUser) {
  table.store = &store;
  table.keyLength = byUser ? 4 : 6;
  table.nextEntry = 1;
  table.firstEntry = 0;
  table.lastEntry = 0;
  table.index.ascending.clear();
  table.index.ascending.reserve(kMaxEntries);
  table.index.hashSlots.assign(KeyIndex::kHashSlots, 0);
}

int EntryCount(const EntityTable& table) { return table.nextEntry - 1; }

EntityKey RecordKey(const TableRecord& record) {
  EntityKey key;
  std::copy(record.begin(), record.begin() + 6, key.begin());
  return key;
}
int32_t RecordTotalMinutes(const TableRecord& record) { return ReadInt32(record, 6); }
int32_t RecordPrimeMinutes(const TableRecord& record) { return ReadInt32(record, 10); }
std::string_view RecordLastEventTime(const TableRecord& record) {
  return std::string_view(reinterpret_cast<const char*>(record.data()) + 14, 14);
}
char RecordLastEventKind(const TableRecord& record) { return static_cast<char>(record[28]); }

void SetRecordMinutes(TableRecord& record, int32_t totalMinutes, int32_t primeMinutes) {
  WriteInt32(record, 6, totalMinutes);
  WriteInt32(record, 10, primeMinutes);
}

void SetRecordLastEvent(TableRecord& record, std::string_view eventTime, char eventKind) {
  if (eventTime.size() >= 14) {
    std::memcpy(record.data() + 14, eventTime.data(), 14);
  } else {
    for (int i = 0; i < 14; ++i) {
      record[14 + i] = i < static_cast<int>(eventTime.size()) ? eventTime[i] : ' ';
    }
  }
  record[28] = static_cast<uint8_t>(eventKind);
}

void FetchEntry(EntityTable& table, int n) {
  if (n < 1 || n >= table.nextEntry) return;
  const EntrySlot& slot = table.slots[n];
  FetchBytes(*table.store, slot.offset, slot.length, table.buffer.data());
}

void StoreEntry(EntityTable& table, int n) {
  if (n < 1 || n >= table.nextEntry) return;
  const EntrySlot& slot = table.slots[n];
  StoreBytes(*table.store, slot.offset, slot.length, table.buffer.data());
}

int CreateEntry(EntityTable& table, const EntityKey& key, std::string_view eventTime,
                char eventKind) {
  TableRecord& record = table.buffer;
  std::copy(key.begin(), key.end(), record.begin());
  if (table.keyLength == 4) record[4] = record[5] = ' ';
  SetRecordMinutes(record, 0, 0);
  SetRecordLastEvent(record, eventTime, eventKind);
  record[29] = record[30] = 0;
  const int n = table.nextEntry;
  EntrySlot& slot = table.slots[n];
  slot.offset = n == 1 ? 0 : table.slots[n - 1].offset + table.slots[n - 1].length;
  slot.length = kTableRecordLength;
  slot.next = slot.prev = 0;
  table.index.packedKey[n] = PackKey(table, key);
  ++table.nextEntry;
  StoreEntry(table, n);
  return n;
}

int HalvingDepth(int count) {
  int depth = 0;
  for (int c = count; c != 1; c = static_cast<int>(RoundHalfEven(c / 2.0))) ++depth;
  return depth;
}

int WalkLinks(const EntityTable& table, int start, Direction direction, int steps) {
  if (direction == Direction::kPrev && start == table.firstEntry) return start;
  if (direction == Direction::kNext && start == table.lastEntry) return start;
  int current = start;
  for (int i = 0; i < steps; ++i) {
    const EntrySlot& slot = table.slots[current];
    const int link = direction == Direction::kNext ? slot.next : slot.prev;
    if (link == 0) break;
    current = link;
  }
  return current;
}

Place LocateEntry(EntityTable& table, const EntityKey& key) {
  const KeyIndex& index = table.index;
  if (EntryCount(table) < 1) return Place{PlaceKind::kEmptyTable};
  const uint64_t packed = PackKey(table, key);
  if (const int n = FindInHash(index, packed); n != 0) {
    FetchEntry(table, n);
    return Place{PlaceKind::kFound, n};
  }
  const size_t position = AscendingPosition(index, packed);
  if (position == 0) return Place{PlaceKind::kBeforeFirst};
  if (position == index.ascending.size()) return Place{PlaceKind::kAfterLast};
  return Place{PlaceKind::kBetween, 0, index.ascending[position - 1], index.ascending[position]};
}

// A few long jumps along the list from the largest key, then a walk one entry at a time.
Place LocateEntryAlongLinks(EntityTable& table, const EntityKey& key) {
  const int count = EntryCount(table);
  if (count < 1) return Place{PlaceKind::kEmptyTable};
  const int depth = HalvingDepth(count);
  int current = table.lastEntry;
  int back = table.lastEntry;
  for (int jumps = 0;; ++jumps) {
    const int order = CompareEntry(table, current, key);
    if (order == 0) return Place{PlaceKind::kFound, current};
    const EntrySlot& slot = table.slots[current];
    if (order > 0) {
      if (slot.prev == 0) return Place{PlaceKind::kBeforeFirst};
      if (jumps < depth) {
        const int steps = current - static_cast<int>(RoundHalfEven(current / 2.0));
        back = current;
        current = WalkLinks(table, current, Direction::kPrev, steps);
        continue;
      }
      const int previous = slot.prev;
      const int previousOrder = CompareEntry(table, previous, key);
      if (previousOrder < 0) return Place{PlaceKind::kBetween, 0, previous, current};
      if (previousOrder == 0) return Place{PlaceKind::kFound, previous};
      back = current;
      current = previous;
    } else {
      if (slot.next == 0) return Place{PlaceKind::kAfterLast};
      if (jumps < depth) {
        current = WalkLinks(table, current, Direction::kNext, (back - current) / 2);
        continue;
      }
      const int following = slot.next;
      const int followingOrder = CompareEntry(table, following, key);
      if (followingOrder > 0) return Place{PlaceKind::kBetween, 0, current, following};
      if (followingOrder == 0) return Place{PlaceKind::kFound, following};
      current = following;
    }
  }
}

void LinkEntry(EntityTable& table, int n, const Place& place) {
  if (place.kind == PlaceKind::kFound) return;
  AddToIndex(table, n, place);
  EntrySlot& slot = table.slots[n];
  switch (place.kind) {
    case PlaceKind::kEmptyTable:
      slot.prev = slot.next = 0;
      table.firstEntry = table.lastEntry = n;
      break;
    case PlaceKind::kBeforeFirst:
      slot.prev = 0;
      slot.next = static_cast<uint16_t>(table.firstEntry);
      table.slots[table.firstEntry].prev = static_cast<uint16_t>(n);
      table.firstEntry = n;
      break;
    case PlaceKind::kAfterLast:
      slot.next = 0;
      slot.prev = static_cast<uint16_t>(table.lastEntry);
      table.slots[table.lastEntry].next = static_cast<uint16_t>(n);
      table.lastEntry = n;
      break;
    case PlaceKind::kBetween:
      slot.prev = static_cast<uint16_t>(place.smaller);
      slot.next = static_cast<uint16_t>(place.greater);
      table.slots[place.smaller].next = static_cast<uint16_t>(n);
      table.slots[place.greater].prev = static_cast<uint16_t>(n);
      break;
    case PlaceKind::kFound:
      break;
  }
}

}  // namespace orvane
