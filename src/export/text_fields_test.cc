#include "export/text_fields.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(TextFieldsTest, CsvCellsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(CsvField("Room 12"), "Room 12");
  EXPECT_EQ(CsvField("Smith, J"), "\"Smith, J\"");
  EXPECT_EQ(CsvField("the \"big\" one"), "\"the \"\"big\"\" one\"");
  EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
  EXPECT_EQ(CsvField(""), "");
}

TEST(TextFieldsTest, JsonStringsAreEscapedAndKeptValid) {
  EXPECT_EQ(JsonString("a \"b\" \\ c"), "\"a \\\"b\\\" \\\\ c\"");
  EXPECT_EQ(JsonString(std::string("x\ty\x01", 4)), "\"x\\ty\\u0001\"");
  EXPECT_EQ(JsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
  EXPECT_EQ(JsonString("caf\xE9"), "\"caf\xEF\xBF\xBD\"");  // not UTF-8: U+FFFD
}

TEST(TextFieldsTest, FloatsKeepTheirShortestDecimalForm) {
  EXPECT_EQ(ShortestDecimal(12.5f), 12.5);
  EXPECT_EQ(ShortestDecimal(100.0f / 3.0f), 33.333332);
  EXPECT_EQ(ShortestDecimal(0.1f), 0.1);
}

}  // namespace
}  // namespace orvane
