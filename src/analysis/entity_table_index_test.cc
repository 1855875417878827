// The index beside the store must answer exactly as the search along the links does: the
// same entry, or the same place with the same neighbours, for every key of a run.
#include <gtest/gtest.h>

#include <random>

#include "analysis/entity_table.h"

namespace orvane {
namespace {

bool SamePlace(const Place& a, const Place& b) {
  return a.kind == b.kind && a.entry == b.entry && a.smaller == b.smaller && a.greater == b.greater;
}

// Bytes drawn from a few values around the sign bit and the ends, so that keys share long
// prefixes, differ in bytes above 127 and repeat often.
EntityKey RandomKey(std::mt19937& random) {
  static constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  EntityKey key;
  for (uint8_t& byte : key) byte = kBytes[random() % std::size(kBytes)];
  return key;
}

// Runs keys through both searches as session pairing would (a missing key is created and
// linked while there is room) and checks that every answer agrees. Returns the count.
int CheckBothSearches(bool byUser, int events, uint32_t seed) {
  ExtendedStore store;
  EXPECT_EQ(AllocateStore(store, RequiredKilobytes()), 0);
  EntityTable table;
  ResetTable(table, store, byUser);
  std::mt19937 random(seed);
  for (int i = 0; i < events; ++i) {
    const EntityKey key = RandomKey(random);
    const Place reference = LocateEntryAlongLinks(table, key);
    const TableRecord referenceBuffer = table.buffer;
    const Place place = LocateEntry(table, key);
    EXPECT_TRUE(SamePlace(place, reference)) << "event " << i;
    if (place.kind == PlaceKind::kFound) {
      EXPECT_EQ(table.buffer, referenceBuffer);
    }
    if (place.kind != PlaceKind::kFound && EntryCount(table) < kMaxEntries) {
      LinkEntry(table, CreateEntry(table, key, "01/01/96 08:00:00", EventKind::kLogin), place);
    }
    if (::testing::Test::HasFailure()) break;
  }
  return EntryCount(table);
}

TEST(EntityTableIndexTest, AnswersAsTheSearchAlongTheLinks) {
  struct Case {
    const char* name;
    bool byUser;
    int events;
    int expectedEntries;  // 0: fewer than the cap
  };
  // 7^6 station keys fill the table to its cap; 7^4 user IDs stay below it, and their two
  // last bytes (ignored by user) vary.
  const Case cases[] = {
      {"by station, past the cap", false, 12000, kMaxEntries},
      {"by user", true, 6000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int entries = CheckBothSearches(c.byUser, c.events, 1996);
    if (c.expectedEntries != 0) {
      EXPECT_EQ(entries, c.expectedEntries);
    } else {
      EXPECT_LT(entries, kMaxEntries);
    }
  }
}

TEST(EntityTableIndexTest, EmptyAndSingleEntryTables) {
  ExtendedStore store;
  ASSERT_EQ(AllocateStore(store, RequiredKilobytes()), 0);
  EntityTable table;
  ResetTable(table, store, false);
  const EntityKey middle{0, 0, 0xC0, 0x80, 0, 0};
  EXPECT_EQ(LocateEntry(table, middle).kind, PlaceKind::kEmptyTable);
  LinkEntry(table, CreateEntry(table, middle, "01/01/96 08:00:00", EventKind::kLogin), Place{});
  const EntityKey below{0, 0, 0xC0, 0x7F, 0xFF, 0xFF};
  const EntityKey above{0, 0, 0xC0, 0x80, 0, 1};
  EXPECT_EQ(LocateEntry(table, below).kind, PlaceKind::kBeforeFirst);
  EXPECT_EQ(LocateEntry(table, above).kind, PlaceKind::kAfterLast);
  EXPECT_TRUE(SamePlace(LocateEntry(table, middle), Place{PlaceKind::kFound, 1}));
  // A new analysis empties the index with the table.
  ResetTable(table, store, false);
  EXPECT_EQ(LocateEntry(table, middle).kind, PlaceKind::kEmptyTable);
}

}  // namespace
}  // namespace orvane
