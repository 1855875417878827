/*
 * Checks the entity table through its public calls: that keys are placed and found in unsigned
 * byte order, that the next and prev links agree with firstEntry and lastEntry, that user keys
 * compare on four bytes, that records come back from the store at fixed offsets, and what
 * HalvingDepth returns. Each test resets the table over the store allocated in SetUp, then adds
 * keys through Add, which handles a key the way pairing handles a login.
 */
#include "analysis/entity_table.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace orvane {
namespace {

class EntityTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0); }

  void Reset(bool byUser) { ResetTable(table_, store_, byUser); }

  // Finds the key or creates and links an entry for it, as pairing does for a login.
  Place Add(const EntityKey& key) {
    const Place place = LocateEntry(table_, key);
    if (place.kind != PlaceKind::kFound) {
      LinkEntry(table_, CreateEntry(table_, key, "04/03/96 08:00:00", EventKind::kLogin), place);
    }
    // The place returned is the one found before linking, so it reads kFound only for a key that
    // was already present.
    return place;
  }

  // The keys from firstEntry along the next links, checking the prev links on the way.
  std::vector<EntityKey> KeysInOrder() {
    std::vector<EntityKey> keys;
    int previous = 0;
    // The walk stops at next 0, which marks the largest key; each prev must name the entry visited
    // just before it, and 0 for the first.
    for (int n = table_.firstEntry; n != 0; n = table_.slots[n].next) {
      EXPECT_EQ(table_.slots[n].prev, previous);
      FetchEntry(table_, n);
      keys.push_back(RecordKey(table_.buffer));
      previous = n;
    }
    EXPECT_EQ(previous, table_.lastEntry);
    return keys;
  }

  ExtendedStore store_;
  EntityTable table_;
};

// Bytes not given stay zero, so Key({0, 0, 5}) is {0, 0, 5, 0, 0, 0}.
EntityKey Key(std::initializer_list<uint8_t> bytes) {
  EntityKey key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

TEST_F(EntityTableTest, KeysCompareAsUnsignedBytes) {
  Reset(false);
  // 0x80 sorts after 0x7F only when bytes compare unsigned; as signed bytes it would come first.
  Add(Key({0x80, 0, 0, 0, 0, 0}));
  Add(Key({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  Add(Key({0, 0, 0xC0, 0, 0, 0x01}));
  EXPECT_EQ(KeysInOrder(), (std::vector<EntityKey>{Key({0, 0, 0xC0, 0, 0, 0x01}),
                                                   Key({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                                                   Key({0x80, 0, 0, 0, 0, 0})}));
}

TEST_F(EntityTableTest, ATableOfOneAnswersFoundBeforeOrAfter) {
  Reset(false);
  Add(Key({0, 0, 5}));
  EXPECT_EQ(LocateEntry(table_, Key({0, 0, 5})).kind, PlaceKind::kFound);
  EXPECT_EQ(LocateEntry(table_, Key({0, 0, 4})).kind, PlaceKind::kBeforeFirst);
  EXPECT_EQ(LocateEntry(table_, Key({0, 0, 6})).kind, PlaceKind::kAfterLast);
}

TEST_F(EntityTableTest, DescendingAndAscendingCreationKeepTheOrder) {
  Reset(false);
  for (int k = 50; k >= 1; --k) {
    // The first key meets an empty table, and each smaller key after it goes before the first.
    const PlaceKind expected = k == 50 ? PlaceKind::kEmptyTable : PlaceKind::kBeforeFirst;
    EXPECT_EQ(Add(Key({0, 0, 0, 0, 0, uint8_t(k)})).kind, expected) << k;
  }
  for (int k = 51; k <= 100; ++k) {
    EXPECT_EQ(Add(Key({0, 0, 0, 0, 0, uint8_t(k)})).kind, PlaceKind::kAfterLast) << k;
  }
  const auto keys = KeysInOrder();
  ASSERT_EQ(keys.size(), 100u);
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(keys[k - 1][5], k);
  // Entry numbers follow creation: entry 1 holds 50, entry 51 holds 51.
  EXPECT_EQ(table_.firstEntry, 50);
  EXPECT_EQ(table_.lastEntry, 100);
}

TEST_F(EntityTableTest, RandomKeysAreFoundAndListedInAscendingOrder) {
  Reset(false);
  std::mt19937 random(1996);
  // std::set compares the arrays byte by byte as unsigned values, so its order is the order the
  // linked list must follow.
  std::set<EntityKey> expected;
  // At most 2000 distinct keys, out of 3 * 4 * 256 * 2 = 6144 possible, stay below the 2500 cap,
  // so every new key is created.
  for (int i = 0; i < 2000; ++i) {
    // Few distinct leading bytes, so keys often share a prefix and often repeat.
    const EntityKey key = Key({uint8_t(random() % 3 * 0x7F), 0, 0xC0, uint8_t(random() % 4),
                               uint8_t(random() % 256), uint8_t(random() % 2)});
    const bool known = expected.count(key) > 0;
    const Place place = Add(key);
    EXPECT_EQ(place.kind == PlaceKind::kFound, known);
    if (known) {
      FetchEntry(table_, place.entry);
      EXPECT_EQ(RecordKey(table_.buffer), key);
    }
    expected.insert(key);
  }
  EXPECT_EQ(EntryCount(table_), static_cast<int>(expected.size()));
  EXPECT_EQ(KeysInOrder(), std::vector<EntityKey>(expected.begin(), expected.end()));
}

TEST_F(EntityTableTest, ByUserKeysAreTheIdWithTwoSpaces) {
  Reset(true);
  Add(Key({0, 0, 1, 0x2A, 0x11, 0x22}));
  // The record keeps the four ID bytes followed by two spaces, whatever bytes 4 and 5 of the given
  // key were.
  FetchEntry(table_, 1);
  EXPECT_EQ(RecordKey(table_.buffer), Key({0, 0, 1, 0x2A, ' ', ' '}));
  // Only the four ID bytes take part in the comparison.
  EXPECT_EQ(LocateEntry(table_, Key({0, 0, 1, 0x2A, 0x33, 0x44})).kind, PlaceKind::kFound);
  EXPECT_EQ(EntryCount(table_), 1);
}

TEST_F(EntityTableTest, RecordsTravelThroughTheStoreAtFixedOffsets) {
  Reset(false);
  Add(Key({1}));
  Add(Key({2}));
  // Entry 2's record starts right after entry 1's 31 bytes: RecordOffset(2) = 1 * 31.
  EXPECT_EQ(table_.slots[2].offset, 31u);
  EXPECT_EQ(table_.slots[2].length, 31);
  SetRecordMinutes(table_.buffer, -570, 123456789);
  SetRecordLastEvent(table_.buffer, "05/03/96 17:30:00", EventKind::kLogout);
  StoreEntry(table_, 2);
  // Fetching entry 1 first overwrites the buffer, so what is read next can only come from entry
  // 2's record in the store.
  FetchEntry(table_, 1);
  FetchEntry(table_, 2);
  EXPECT_EQ(RecordTotalMinutes(table_.buffer), -570);
  EXPECT_EQ(RecordPrimeMinutes(table_.buffer), 123456789);
  // Only the first 14 of the 17 characters were kept, so the seconds are gone.
  EXPECT_EQ(RecordLastEventTime(table_.buffer), "05/03/96 17:30");
  EXPECT_EQ(RecordLastEventKind(table_.buffer), EventKind::kLogout);
  // Entry numbers outside the table are ignored.
  table_.buffer.fill(0xEE);
  // Two entries exist, so nextEntry is 3: entry 3 is one past the last entry, and 0 is below the
  // first.
  StoreEntry(table_, 3);
  FetchEntry(table_, 0);
  EXPECT_EQ(table_.buffer[0], 0xEE);
}

TEST(HalvingDepthTest, CountsHalvingsRoundedHalfToEven) {
  const int expected[] = {0, 0, 1, 2, 2, 2, 3, 3};  // counts 1 to 7 from index 1
  for (int count = 1; count <= 7; ++count) EXPECT_EQ(HalvingDepth(count), expected[count]) << count;
  EXPECT_EQ(HalvingDepth(2500), 11);
}

}  // namespace
}  // namespace orvane
