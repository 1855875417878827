/*
 * Checks the number texts, column padding, overflow and rounding against literal expected strings.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(NumberTextTest, ShortestFormsWithSignPlace) {
  EXPECT_EQ(NumberText(21.0f), " 21");
  EXPECT_EQ(NumberText(-5.0f), "-5");
  EXPECT_EQ(NumberText(2.5f), " 2.5");
  EXPECT_EQ(NumberText(0.5f), " 0.5");
  EXPECT_EQ(NumberText(12345678.0f), " 1.234568e+07");
  EXPECT_EQ(PlainNumber(28.0f), " 28 ");
  EXPECT_EQ(PlainNumber(int64_t{0}), " 0 ");
}

TEST(NumberTextTest, ColumnsOverflowWithPercentSign) {
  EXPECT_EQ(WholeInColumns(570, 6), "   570");
  EXPECT_EQ(WholeInColumns(-5, 6), "    -5");
  EXPECT_EQ(WholeInColumns(1234567, 6), "%1234567");
  // Halfway values round to even: 2.5 goes to 2 and 3.5 goes to 4.
  EXPECT_EQ(RoundedInColumns(2.5, 6), "     2");
  EXPECT_EQ(RoundedInColumns(3.5, 6), "     4");
}

TEST(NumberTextTest, PercentagesRoundTheExactFloat) {
  EXPECT_EQ(PercentInColumns(100.0f), "100.0");
  EXPECT_EQ(PercentInColumns(0.0f), "  0.0");
  // 0.25 is exact in a float, so this is a true tie, and it prints as 0.2.
  EXPECT_EQ(PercentInColumns(0.25f), "  0.2");
  EXPECT_EQ(PercentInColumns(-0.01f), " -0.0");
  // "-100.0" has six characters, one more than the five columns.
  EXPECT_EQ(PercentInColumns(-100.0f), "%-100.0");
}

}  // namespace
}  // namespace orvane
