/*
 * Keeps an ordered table of stations (6-byte keys) or users (4-byte keys). Each entry's record
 * lives in the extended store at an offset set by its number, and table.buffer carries the record
 * being read or built. Entries are chained in ascending key order by 16-bit prev/next links,
 * beside an index of packed keys, entry numbers in key order and an open-addressed hash.
 * CreateEntry makes an entry, and LinkEntry places it with a Place from PlaceOfNewKey or
 * LocateEntryAlongLinks.
 */
#include "analysis/entity_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "calendar/number_reading.h"
#include "records/event_format.h"

namespace orvane {

namespace {

// Unsigned comparison of the first keyLength bytes: <0, 0, >0.
int CompareKeys(const EntityTable& table, const EntityKey& a, const EntityKey& b) {
  return std::memcmp(a.data(), b.data(), table.keyLength);
}

// Loads entry n into table.buffer before comparing, so whatever the buffer held is replaced.
int CompareEntry(EntityTable& table, int n, const EntityKey& key) {
  FetchEntry(table, n);
  return CompareKeys(table, RecordKey(table.buffer), key);
}

// Linear probing from the key's hash slot, where the mask needs a power-of-two slot count. A slot
// holds the entry number shifted above its packed key.
void AddToHash(KeyIndex& index, int n) {
  const size_t mask = index.hashSlots.size() - 1;
  size_t slot = IndexHashSlot(index.packedKey[n]);
  while (index.hashSlots[slot] != 0) slot = (slot + 1) & mask;
  index.hashSlots[slot] = uint64_t(n) << kIndexEntryShift | index.packedKey[n];
}

// Position in the ascending list of the first entry whose key is not below packed.
size_t AscendingPosition(const KeyIndex& index, uint64_t packed) {
  const auto at = std::lower_bound(
      index.ascending.begin(), index.ascending.end(), packed,
      [&index](uint16_t n, uint64_t sought) { return index.packedKey[n] < sought; });
  return static_cast<size_t>(at - index.ascending.begin());
}

// kAfterLast appends, and kBetween inserts at the greater neighbour's position, just before it.
// kEmptyTable and kBeforeFirst fall to the default and insert at the front.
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
  // Entry numbers start at 1, so 0 serves as the end of a link and as both ends of an empty table.
  // states is indexed by entry number, hence kMaxEntries + 1.
  table.nextEntry = 1;
  table.firstEntry = 0;
  table.lastEntry = 0;
  table.loginsLeftOut = 0;
  table.index.ascending.clear();
  table.index.ascending.reserve(kMaxEntries);
  table.index.hashSlots.assign(KeyIndex::kHashSlots, 0);
  table.states.assign(kMaxEntries + 1, EntryState{});
  table.recordsStale = false;
}

std::array<char, 14> LastEventText(const EntryState& state) {
  char text[17];
  PutEventDate(state.lastStamp, text);
  PutEventClock(state.lastStamp, text + 8);
  std::array<char, 14> first;
  std::memcpy(first.data(), text, first.size());
  return first;
}

// Writes back every entry whose state changed since it was last stored. In the stored record, only
// the minutes and the last event are replaced.
void SyncEntryRecords(EntityTable& table) {
  table.recordsStale = false;
  for (int n = 1; n < table.nextEntry; ++n) {
    EntryState& state = table.states[n];
    if (!state.recordStale) continue;
    state.recordStale = false;
    // Fetched and stored as the record itself was at each event: the bytes the state does
    // not hold (key, source tag) stay as they are.
    TableRecord record{};
    FetchBytes(*table.store, RecordOffset(n), kTableRecordLength, record.data());
    SetRecordMinutes(record, state.totalMinutes, state.primeMinutes);
    const std::array<char, 14> text = LastEventText(state);
    SetRecordLastEvent(record, std::string_view(text.data(), text.size()), state.lastKind);
    StoreBytes(*table.store, RecordOffset(n), kTableRecordLength, record.data());
  }
}

void StoreEntry(EntityTable& table, int n) {
  // Only created entries, 1 to nextEntry - 1, are stored; any other n is ignored. The state is
  // then reloaded from the buffer, so it matches what the store now holds.
  if (n < 1 || n >= table.nextEntry) return;
  StoreBytes(*table.store, RecordOffset(n), kTableRecordLength, table.buffer.data());
  EntryState& state = table.states[n];
  state.totalMinutes = RecordTotalMinutes(table.buffer);
  state.primeMinutes = RecordPrimeMinutes(table.buffer);
  state.lastStamp = TimeStampOfEventTime(RecordLastEventTime(table.buffer));
  state.lastKind = RecordLastEventKind(table.buffer);
  state.recordStale = false;
}

EntityKey RecordKey(const TableRecord& record) {
  EntityKey key;
  std::copy_n(record.begin() + kRecordKeyAt, key.size(), key.begin());
  return key;
}
void SetRecordLastEventPadded(TableRecord& record, std::string_view eventTime,
                              EventKind eventKind) {
  // Writes exactly kRecordLastEventTimeLength bytes: a shorter time is padded with spaces and a
  // longer one cut, so an empty time gives all spaces.
  for (int i = 0; i < kRecordLastEventTimeLength; ++i) {
    record[kRecordLastEventTimeAt + i] =
        i < static_cast<int>(eventTime.size()) ? eventTime[i] : ' ';
  }
  record[kRecordLastEventKindAt] = static_cast<uint8_t>(eventKind);
}

int CreateEntry(EntityTable& table, const EntityKey& key, std::string_view eventTime,
                EventKind eventKind) {
  TableRecord& record = table.buffer;
  std::copy(key.begin(), key.end(), record.begin() + kRecordKeyAt);
  // User keys fill 4 of the key's bytes, and the next two become spaces.
  if (table.keyLength == 4) record[kRecordKeyAt + 4] = record[kRecordKeyAt + 5] = ' ';
  SetRecordMinutes(record, 0, 0);
  SetRecordLastEvent(record, eventTime, eventKind);
  record[kRecordSourceTagAt] = record[kRecordSourceTagAt + 1] = 0;
  const int n = table.nextEntry;
  EntrySlot& slot = table.slots[n];
  slot.offset = RecordOffset(n);  // the offset after entry n - 1's record
  slot.length = kTableRecordLength;
  slot.next = slot.prev = 0;
  table.index.packedKey[n] = PackKey(table, key);
  // Advanced before StoreEntry, which ignores entries at or past nextEntry. The new entry is not
  // yet linked or indexed; LinkEntry does that.
  ++table.nextEntry;
  StoreEntry(table, n);
  // StoreEntry refreshes only the fields the record carries, so the last session end is reset
  // here.
  table.states[n].lastEnd = SessionEnd{};
  return n;
}

int HalvingDepth(int count) {
  int depth = 0;
  // Counts halvings, rounded half to even, down to 1. For example, 6 goes 6, 3, 2 (from 1.5), 1,
  // giving depth 3. Count must be at least 1.
  for (int c = count; c != 1; c = static_cast<int>(RoundHalfEven(c / 2.0))) ++depth;
  return depth;
}

int WalkLinks(const EntityTable& table, int start, Direction direction, int steps) {
  // Walking past either end returns start; otherwise it follows up to steps links and stops early
  // at a 0 link. Zero or negative steps leave start where it is.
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

Place PlaceOfNewKey(const EntityTable& table, uint64_t packed) {
  const KeyIndex& index = table.index;
  // On an empty table the position is 0, so the answer is kBeforeFirst. A key equal to an indexed
  // one lands on that entry, which comes back as greater.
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
  // Starts at the last entry, which holds the largest key. Each comparison refills table.buffer,
  // so on kFound the buffer holds the found entry's record.
  int current = table.lastEntry;
  int back = table.lastEntry;
  for (int jumps = 0;; ++jumps) {
    const int order = CompareEntry(table, current, key);
    if (order == 0) return Place{PlaceKind::kFound, current};
    const EntrySlot& slot = table.slots[current];
    if (order > 0) {
      if (slot.prev == 0) return Place{PlaceKind::kBeforeFirst};
      if (jumps < depth) {
        // Steps come from entry numbers, not list positions. For example, entry 7 gives 7 minus
        // RoundHalfEven(3.5) = 4, so 3 links back.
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
        // Moves half the entry-number gap back to where the last backward jump started. A gap of 0
        // or less leaves current in place for this round.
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
