// The run's one table of stations (keyed by node address) or users (keyed by client ID):
// 31-byte records in the extended store, linked in ascending key order, at most 2500.
#pragma once

#include <array>
#include <cstdint>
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
  // By entry: the entry's last event in binary form, written by session pairing together
  // with the record's lastEventTime and from the same time stamp, so that closing a
  // session need not read the text back.
  std::vector<SessionEnd> lastEventEnd = std::vector<SessionEnd>(kMaxEntries + 1);
};

struct EntityTable {
  ExtendedStore* store = nullptr;
  int keyLength = 6;  // bytes compared: 6 by PC station, 4 by user
  int nextEntry = 1;
  int firstEntry = 0;
  int lastEntry = 0;
  std::vector<EntrySlot> slots = std::vector<EntrySlot>(kMaxEntries + 1);
  TableRecord buffer{};
  KeyIndex index;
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
int EntryCount(const EntityTable& table);

// Record fields of the buffer.
EntityKey RecordKey(const TableRecord& record);
int32_t RecordTotalMinutes(const TableRecord& record);
int32_t RecordPrimeMinutes(const TableRecord& record);
std::string_view RecordLastEventTime(const TableRecord& record);
char RecordLastEventKind(const TableRecord& record);
void SetRecordMinutes(TableRecord& record, int32_t totalMinutes, int32_t primeMinutes);
void SetRecordLastEvent(TableRecord& record, std::string_view eventTime, char eventKind);

// Copies entry n into / out of the buffer; nothing unless 1 <= n < nextEntry.
void FetchEntry(EntityTable& table, int n);
void StoreEntry(EntityTable& table, int n);
// Fills the buffer with a fresh record (a 4-byte user key padded with two spaces) and
// adds it as entry nextEntry; returns its number. The caller links it.
int CreateEntry(EntityTable& table, const EntityKey& key, std::string_view eventTime,
                char eventKind);
// Finds the key (its record then in the buffer) or the place where it belongs, through the
// index: one hash probe for a known key, a binary search for the place of a new one.
Place LocateEntry(EntityTable& table, const EntityKey& key);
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
