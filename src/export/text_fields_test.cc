/*
 * Checks each helper against exact expected text: CSV quoting, JSON escaping with U+FFFD for bytes
 * that are not UTF-8, shortest float decimals, PutWhole and PutHex against std::to_string, and
 * chunked copies near chunk edges.
 */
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
  // 100/3 in single precision is shortest as 33.333332, so the double read back is that decimal
  // rather than 33.333333.
  EXPECT_EQ(ShortestDecimal(100.0f / 3.0f), 33.333332);
  EXPECT_EQ(ShortestDecimal(0.1f), 0.1);
}

TEST(TextFieldsTest, WholeNumbersAndHexDigitsAsToCharsWritesThem) {
  // The values reach each branch of PutWhole: one digit, two digits, up to four with a one- or
  // two-digit high part, and to_chars beyond; negatives and INT64_MIN fail the unsigned checks and
  // go to to_chars.
  for (int64_t value : {int64_t{0}, int64_t{7}, int64_t{9}, int64_t{10}, int64_t{42},
                        int64_t{99}, int64_t{100}, int64_t{305}, int64_t{999}, int64_t{1000},
                        int64_t{9999}, int64_t{10000}, int64_t{4294967295}, int64_t{-1},
                        int64_t{-100}, INT64_MIN}) {
    char text[24];
    EXPECT_EQ(std::string(text, PutWhole(text, value)), std::to_string(value));
  }
  const uint8_t bytes[] = {0x00, 0x1B, 0xA0, 0xFF};
  char hex[8];
  EXPECT_EQ(std::string(hex, PutHex(hex, bytes, 4)), "001BA0FF");
}

// Texts on either side of a chunk's edge land whole, and what follows them overwrites the
// rest of the last chunk.
TEST(TextFieldsTest, ChunkedTextsPutExactlyTheirBytes) {
  // Lengths around 32 and 64 sit on chunk edges; 70 copies three chunks, 96 bytes, within the 256
  // of line.
  for (size_t length : {size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{64}, size_t{70}}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    const ChunkedText chunked = MakeChunkedText(text);
    char line[256];
    char* end = PutText(PutChunked(line, chunked), "}\n");
    EXPECT_EQ(std::string(line, end), text + "}\n") << length;
  }
}

}  // namespace
}  // namespace orvane
