/*
 * Checks the encoder byte by byte. For each comment type, the encoded record must equal a fixed
 * 21-byte header, then the type byte, then that type's comment data, and its size must equal
 * AccountingRecordLength. Default fields must give a 32-byte login with zeros in the uninterpreted
 * bytes.
 */
#include "records/record_encoding.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Every field distinct, so a byte in the wrong place shows.
RecordFields DistinctFields(uint8_t commentType) {
  RecordFields f;
  f.leadingBytes = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  f.timeStamp = {97, 3, 5, 14, 2, 9};
  f.middleBytes = {0xB0, 0xB1, 0xB2, 0xB3};
  f.clientId = {0xC0, 0xC1, 0xC2, 0xC3};
  f.typeHighByte = 0x01;
  f.commentType = commentType;
  f.networkNumber = {0xD0, 0xD1, 0xD2, 0xD3};
  f.nodeAddress = {0x00, 0x00, 0xC0, 0xE3, 0xE4, 0xE5};
  f.commentStamp = {96, 12, 31, 23, 59, 58};
  return f;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Offsets 0-20 of DistinctFields. Each case appends the type byte at offset 21.
const std::string kHeader = Bytes({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 97,   3,    5,    14,  2,
                                   9,    0xB0, 0xB1, 0xB2, 0xB3, 0xC0, 0xC1, 0xC2, 0xC3, 0x01});

TEST(RecordEncodingTest, LaysOutEachRecordSizeByOffset) {
  struct Case {
    int commentType;
    std::string commentData;
  } cases[] = {
      {3, Bytes({0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0xC0, 0xE3, 0xE4, 0xE5})},
      {4, Bytes({0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0xC0, 0xE3, 0xE4, 0xE5})},
      {5, Bytes({0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0xC0, 0xE3, 0xE4, 0xE5})},
      {6, Bytes({96, 12, 31, 23, 59, 58})},
      {8, Bytes({96, 12, 31, 23, 59, 58})},
      {9, Bytes({96, 12, 31, 23, 59, 58})},
      {0, ""},
      {1, ""},
      {2, ""},
      {7, ""},
      {10, ""},
      {255, ""},
  };
  for (const Case& c : cases) {
    const uint8_t type = static_cast<uint8_t>(c.commentType);
    // For example, type 6 gives 21 header bytes, 1 type byte and 6 stamp bytes, 28 in all. Types
    // without comment data give 22.
    const std::string expected = kHeader + static_cast<char>(type) + c.commentData;
    EXPECT_EQ(EncodeAccountingRecord(DistinctFields(type)), expected) << "type " << c.commentType;
    EXPECT_EQ(AccountingRecordLength(type), expected.size()) << "type " << c.commentType;
  }
}

TEST(RecordEncodingTest, DefaultsGiveALoginWithZeroFiller) {
  const std::string record = EncodeAccountingRecord(RecordFields{});
  ASSERT_EQ(record.size(), 32u);
  EXPECT_EQ(record.substr(0, 6), std::string(6, '\0'));
  EXPECT_EQ(record.substr(6, 6), Bytes({96, 3, 4, 8, 0, 0}));
  // Offsets 12-20 hold middleBytes, clientId and typeHighByte: 4 + 4 + 1 = 9 bytes, all zero by
  // default.
  EXPECT_EQ(record.substr(12, 9), std::string(9, '\0'));
  EXPECT_EQ(record[21], 3);
}

}  // namespace
}  // namespace orvane
