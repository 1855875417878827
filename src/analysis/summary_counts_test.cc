/*
 * Tests the band and decile boundaries against tables of cases, then counts deciles over a real
 * entity table. The fixture's Add looks up the key's place, creates and links an entry, then
 * writes its minutes and stores it, so an entry can hold any totals, negative ones included.
 */
#include "analysis/summary_counts.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SessionBandTest, ALengthOnALimitCountsInTheHigherBand) {
  const struct {
    int64_t minutes;
    int band;
  } cases[] = {{-1500, 1}, {-5, 1},  {0, 1},   {29, 1},  {30, 2},    {59, 2},  {60, 3},
               {119, 3},   {120, 4}, {239, 4}, {240, 5}, {360, 6},   {479, 6}, {480, 7},
               {599, 7},   {600, 8}, {719, 8}, {720, 9}, {100000, 9}};
  // Most cases sit on a limit or one minute below it, so a boundary counted on the wrong side
  // fails.
  for (const auto& c : cases) EXPECT_EQ(SessionBand(c.minutes), c.band) << c.minutes;
}

TEST(DecileTest, TenPercentBandsWithEverythingFromNinetyInTheLast) {
  const struct {
    float percentage;
    int decile;
  } cases[] = {{-20.0f, 1}, {0.0f, 1},   {9.99f, 1},  {10.0f, 2},   {19.99f, 2},
               {50.0f, 6},  {89.99f, 9}, {90.0f, 10}, {100.0f, 10}, {250.0f, 10}};
  for (const auto& c : cases) EXPECT_EQ(Decile(c.percentage), c.decile) << c.percentage;
}

class CountDecilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0);
    ResetTable(table_, store_, false);
  }
  void Add(uint8_t last, int32_t total, int32_t prime) {
    const Place place = LocateEntry(table_, EntityKey{0, 0, 0, 0, 0, last});
    const int n = CreateEntry(table_, EntityKey{0, 0, 0, 0, 0, last}, "04/03/96 08:00:00",
                              EventKind::kLogout);
    LinkEntry(table_, n, place);
    SetRecordMinutes(table_.buffer, total, prime);
    StoreEntry(table_, n);
  }
  ExtendedStore store_;
  EntityTable table_;
  UtilisationDeciles deciles_;
};

TEST_F(CountDecilesTest, CountsEntitiesWithTimeOnceInEachRow) {
  // One day: 1440 minutes in all; 2 working days of 510 prime minutes: 1020.
  Add(1, 144, 102);    // exactly 10 % and 10 %
  // 1296 of 1440 minutes and 918 of 1020 are both exactly 90 %, so they fall in decile 10. 144 and
  // 102 give exactly 10 %, which is decile 2.
  Add(2, 1296, 918);   // exactly 90 % and 90 %
  Add(3, 2000, 2000);  // above 100 %, not capped here
  Add(4, 0, 500);      // no time in all: counted nowhere
  Add(5, -30, 0);
  Add(6, 100, -10);  // negative prime time: the lowest decile
  CountUtilisationDeciles(deciles_, table_, 2, 1, "08:00", "16:30");
  // Entry 6 supplies decile 1 in both rows: 6.9 % of the day, and a negative prime share. Entries
  // 2 and 3 fill decile 10, and entries 4 and 5 are skipped because their totals are not above
  // zero.
  const std::array<int64_t, 10> total{1, 1, 0, 0, 0, 0, 0, 0, 0, 2};
  const std::array<int64_t, 10> prime{1, 1, 0, 0, 0, 0, 0, 0, 0, 2};
  EXPECT_EQ(deciles_.counts[0], total);
  EXPECT_EQ(deciles_.counts[1], prime);
}

TEST_F(CountDecilesTest, WithoutAPrimePeriodEveryoneIsInTheFirstPrimeDecile) {
  Add(1, 1296, 918);
  Add(2, 144, 102);
  // The three pairs are zero working days, a prime day ending as it starts, and one ending an hour
  // before it starts. With each, both entries are expected in prime decile 1, while the
  // whole-period row still sees 1296 minutes as 90 %.
  for (const auto& [workingDays, primeEnd] :
       {std::pair{0.0f, "16:30"}, {2.0f, "08:00"}, {2.0f, "07:00"}}) {
    deciles_ = UtilisationDeciles{};
    CountUtilisationDeciles(deciles_, table_, workingDays, 1, "08:00", primeEnd);
    EXPECT_EQ(deciles_.counts[1][0], 2) << workingDays << " " << primeEnd;
    EXPECT_EQ(deciles_.counts[0][9], 1);
  }
  // Without days at all, the total row counts 0 % as well.
  deciles_ = UtilisationDeciles{};
  // With zero total days the whole-period divisor is 0, so Utilisation is never called and both
  // entries count at 0 %.
  CountUtilisationDeciles(deciles_, table_, 0, 0, "08:00", "16:30");
  EXPECT_EQ(deciles_.counts[0][0], 2);
}

}  // namespace
}  // namespace orvane
