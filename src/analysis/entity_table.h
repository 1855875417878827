// The run's one table of stations (keyed by node address) or users (keyed by client ID):
// 31-byte records in the extended store, linked in ascending key order, at most 2500.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "analysis/session_end.h"
#include "platform/extended_store.h"

namespace orvane {

inline constexpr int kMaxEntries = 2500;
inline constexpr int kTableRecordLength = 31;

// The record as it travels between the buffer and the store (integers little-endian):
// key 0-5, totalMinutes 6-9, primeMinutes 10-13, lastEventTime 14-27, lastEventKind 28,
// sourceTag 29-30.
inline constexpr int kRecordKeyAt = 0;
inline constexpr int kRecordTotalMinutesAt = 6;
inline constexpr int kRecordPrimeMinutesAt = 10;
inline constexpr int kRecordLastEventTimeAt = 14;
inline constexpr int kRecordLastEventTimeLength = 14;
inline constexpr int kRecordLastEventKindAt = 28;
inline constexpr int kRecordSourceTagAt = 29;  // two bytes, always zero
using TableRecord = std::array<uint8_t, kTableRecordLength>;
using EntityKey = std::array<uint8_t, 6>;

struct EntrySlot {
  uint32_t offset = 0;
  uint16_t length = 0;
  uint16_t next = 0;  // entry with the next larger key, 0 for the largest
  uint16_t prev = 0;  // entry with the next smaller key, 0 for the smallest
};

// An index of the table in ordinary memory beside the store, so that finding a key costs
// the same whatever the number of entries: the compared key bytes of every entry packed
// into a number (so that numbers order as the bytes do, unsigned), the linked entries in
// ascending key order, and a hash from key to entry number. The records themselves stay in
// the store; a key never changes once its entry is created.
struct KeyIndex {
  static constexpr size_t kHashSlots = 4096;  // a power of two, over 1.6 per entry
  std::vector<uint64_t> packedKey = std::vector<uint64_t>(kMaxEntries + 1);  // by entry
  std::vector<uint16_t> ascending;  // linked entries, smallest key first
  // Open addressing, one probe one load: the entry number in the top 16 bits above the
  // packed key (at most 48 bits); 0 for a free slot.
  std::vector<uint64_t> hashSlots = std::vector<uint64_t>(kHashSlots);
};

// What session pairing reads and changes of an entry at each event, in ordinary memory: its
// last event in binary form, its kind and the totals. The entry's record in the store is
// written from it when the store's contents are needed (SyncEntryRecords), not at every
// event.
struct EntryState {
  SessionEnd lastEnd;  // the last event as session arithmetic takes it
  int32_t totalMinutes = 0;
  int32_t primeMinutes = 0;
  std::array<uint8_t, 6> lastStamp{};      // its time stamp, of which the record keeps the text
  EventKind lastKind = EventKind::kOther;  // a login: a session is open
  bool recordStale = false;                // changed since the record was last written
};

struct EntityTable {
  ExtendedStore* store = nullptr;
  int keyLength = 6;  // bytes compared: 6 by PC station, 4 by user
  int nextEntry = 1;
  int firstEntry = 0;
  int lastEntry = 0;
  // Logins of further stations (users) that found the table full and were left out.
  int64_t loginsLeftOut = 0;
  std::vector<EntrySlot> slots = std::vector<EntrySlot>(kMaxEntries + 1);
  TableRecord buffer{};
  KeyIndex index;
  bool recordsStale = false;       // some entry's state is newer than its record
  std::vector<EntryState> states;  // by entry, sized by ResetTable
};

enum class PlaceKind { kFound, kEmptyTable, kBeforeFirst, kAfterLast, kBetween };

struct Place {
  PlaceKind kind = PlaceKind::kEmptyTable;
  int entry = 0;    // kFound: the entry holding the key
  int smaller = 0;  // kBetween: the neighbour with the smaller key
  int greater = 0;  // kBetween: the neighbour with the larger key
};

// Empties the table for a new analysis (by user: keyLength 4).
void ResetTable(EntityTable& table, ExtendedStore& store, bool byUser);
inline int EntryCount(const EntityTable& table) { return table.nextEntry - 1; }

// Record fields of the buffer (integers little-endian).
EntityKey RecordKey(const TableRecord& record);
inline int32_t RecordInt32(const TableRecord& record, int offset) {
  uint32_t bits;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, record.data() + offset, 4);
  } else {
    bits = uint32_t{record[offset]} | uint32_t{record[offset + 1]} << 8 |
           uint32_t{record[offset + 2]} << 16 | uint32_t{record[offset + 3]} << 24;
  }
  return static_cast<int32_t>(bits);
}
inline void SetRecordInt32(TableRecord& record, int offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(record.data() + offset, &bits, 4);
  } else {
    for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}
inline int32_t RecordTotalMinutes(const TableRecord& record) {
  return RecordInt32(record, kRecordTotalMinutesAt);
}
inline int32_t RecordPrimeMinutes(const TableRecord& record) {
  return RecordInt32(record, kRecordPrimeMinutesAt);
}
inline std::string_view RecordLastEventTime(const TableRecord& record) {
  return std::string_view(reinterpret_cast<const char*>(record.data()) + kRecordLastEventTimeAt,
                          kRecordLastEventTimeLength);
}
inline EventKind RecordLastEventKind(const TableRecord& record) {
  return static_cast<EventKind>(record[kRecordLastEventKindAt]);
}
inline void SetRecordMinutes(TableRecord& record, int32_t totalMinutes, int32_t primeMinutes) {
  SetRecordInt32(record, kRecordTotalMinutesAt, totalMinutes);
  SetRecordInt32(record, kRecordPrimeMinutesAt, primeMinutes);
}
// The first 14 characters of the event time (blanks where it is shorter) and the kind.
void SetRecordLastEventPadded(TableRecord& record, std::string_view eventTime, EventKind eventKind);
inline void SetRecordLastEvent(TableRecord& record, std::string_view eventTime,
                               EventKind eventKind) {
  if (eventTime.size() < kRecordLastEventTimeLength) {
    return SetRecordLastEventPadded(record, eventTime, eventKind);
  }
  std::memcpy(record.data() + kRecordLastEventTimeAt, eventTime.data(), kRecordLastEventTimeLength);
  record[kRecordLastEventKindAt] = static_cast<uint8_t>(eventKind);
}

// Where entry n's record lies in the store: the records are laid end to end from offset 0,
// so the offset is computed rather than loaded.
inline uint32_t RecordOffset(int n) { return static_cast<uint32_t>(n - 1) * kTableRecordLength; }

// The first 14 characters of the entry's last event time, as its record keeps them.
std::array<char, 14> LastEventText(const EntryState& state);

// Writes the record of every entry whose working state changed since its record was last
// written, so that the store holds what fetching, changing and storing the record at every
// event would have left there.
void SyncEntryRecords(EntityTable& table);

// Copies entry n into the buffer, its record brought up to date first; nothing unless
// 1 <= n < nextEntry.
inline void FetchEntry(EntityTable& table, int n) {
  if (n < 1 || n >= table.nextEntry) return;
  if (table.recordsStale) SyncEntryRecords(table);
  FetchBytes(*table.store, RecordOffset(n), kTableRecordLength, table.buffer.data());
}
// Copies the buffer into entry n's record; its totals and last kind become the entry's
// working state. Nothing unless 1 <= n < nextEntry.
void StoreEntry(EntityTable& table, int n);

// The compared bytes of a key, first byte highest, so that numbers order as keys do.
inline uint64_t PackKey(const EntityTable& table, const EntityKey& key) {
  uint64_t bytes;
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t high;
    uint16_t low;
    std::memcpy(&high, key.data(), 4);
    std::memcpy(&low, key.data() + 4, 2);
    bytes = uint64_t{__builtin_bswap32(high)} << 16 | __builtin_bswap16(low);
  } else {
    bytes = 0;
    for (uint8_t byte : key) bytes = bytes << 8 | byte;
  }
  return table.keyLength == 4 ? bytes >> 16 : bytes;
}

// The first hash slot probed for a packed key; the entry number sits above bit 48 of a slot.
inline size_t IndexHashSlot(uint64_t packed) {
  constexpr int kHashBits = std::countr_zero(KeyIndex::kHashSlots);
  return static_cast<size_t>((packed * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
}
inline constexpr int kIndexEntryShift = 48;

// The entry holding the packed key, or 0: one hash probe for a known key.
inline int FindInIndex(const KeyIndex& index, uint64_t packed) {
  constexpr size_t kMask = KeyIndex::kHashSlots - 1;
  const uint64_t* slots = index.hashSlots.data();
  for (size_t slot = IndexHashSlot(packed);; slot = (slot + 1) & kMask) {
    const uint64_t content = slots[slot];
    if (content == 0) return 0;
    if ((content & ((uint64_t{1} << kIndexEntryShift) - 1)) == packed) {
      return static_cast<int>(content >> kIndexEntryShift);
    }
  }
}

// Fills the buffer with a fresh record (a 4-byte user key padded with two spaces) and
// adds it as entry nextEntry, its working state to match (the last event's end is left to
// the caller); returns its number. The caller links it.
int CreateEntry(EntityTable& table, const EntityKey& key, std::string_view eventTime,
                EventKind eventKind);
// The place of a key that the index does not hold: a binary search of the ascending list.
Place PlaceOfNewKey(const EntityTable& table, uint64_t packedKey);
// Finds the key (its record then in the buffer) or the place where it belongs, through the
// index: one hash probe for a known key, a binary search for the place of a new one.
inline Place LocateEntry(EntityTable& table, const EntityKey& key) {
  if (EntryCount(table) < 1) return Place{PlaceKind::kEmptyTable};
  const uint64_t packed = PackKey(table, key);
  if (const int n = FindInIndex(table.index, packed); n != 0) {
    FetchEntry(table, n);
    return Place{PlaceKind::kFound, n};
  }
  return PlaceOfNewKey(table, packed);
}
// The same answers as LocateEntry, found along the links: a few long jumps from the
// largest key, then a walk one entry at a time, fetching each entry compared from the
// store. The reference that LocateEntry's index is checked against.
Place LocateEntryAlongLinks(EntityTable& table, const EntityKey& key);
// Links a created entry in at the place found, in the list and in the index.
void LinkEntry(EntityTable& table, int n, const Place& place);

int HalvingDepth(int count);
enum class Direction { kNext, kPrev };
int WalkLinks(const EntityTable& table, int start, Direction direction, int steps);

}  // namespace orvane
