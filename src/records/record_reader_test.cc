/*
 * Reads files built with the encoder through ReadAccountingRecord. Each test checks one area:
 * record size per comment type, field decoding, the node address kept from earlier records, the
 * time stamp test against a field-by-field reference, the boot log lines, and what the last reads
 * give at the end of the file. ReadAll writes the bytes to a file in a scratch directory and reads
 * until the file reports its end. It collects each record and the position reached after it, plus
 * the boot log written on the way.
 */
#include "records/record_reader.h"

#include <gtest/gtest.h>

#include "records/record_encoding.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

RecordFields Record(uint8_t commentType,
                    std::array<uint8_t, 6> node = {0, 0, 0xC0, 0xA1, 0xB2, 0xC3}) {
  RecordFields f;
  // The stamp 96/3/4 8:00:00 passes the plausibility test, so any corrupt flag a test sees comes
  // from what it changed.
  f.timeStamp = {96, 3, 4, 8, 0, 0};
  f.clientId = {0x00, 0x00, 0x01, 0x2A};
  f.commentType = commentType;
  // The network number is set to 0xEE bytes so that it can be told apart from the node address
  // after it.
  f.networkNumber = {0xEE, 0xEE, 0xEE, 0xEE};
  f.nodeAddress = node;
  return f;
}

// Reads every record of the bytes as the analysis does: until the file reports its end.
struct ReadBack {
  std::vector<AccountingRecord> records;
  // The file starts at position 0, so endsAt[0] is the number of bytes the first record took.
  std::vector<size_t> endsAt;  // bytes consumed after each record
  std::string bootLog;
};

ReadBack ReadAll(const std::string& bytes) {
  ScratchDirectory scratch;
  WriteWholeFile("data.dat", bytes);
  DataFile file;
  EXPECT_TRUE(OpenDataFile(file, "data.dat", nullptr));
  OutputFile bootLog;
  EXPECT_TRUE(OpenOutput(bootLog, "boot.log", OutputMode::kReplace));
  ReadBack result;
  // One record is reused for every read, as the reader updates it in place. This is what lets a
  // record without an address keep the one before it.
  AccountingRecord record;
  // The end is only noticed when a read comes up short. A file that ends exactly after a record
  // therefore yields one more, all-zero record.
  while (!file.atEnd) {
    ReadAccountingRecord(file, record, &bootLog);
    result.records.push_back(record);
    result.endsAt.push_back(file.position);
  }
  CloseDataFile(file);
  CloseOutput(bootLog);
  result.bootLog = ReadWholeFile("boot.log");
  return result;
}

TEST(RecordReaderTest, RecordSizesFollowTheCommentType) {
  const struct {
    uint8_t commentType;
    size_t length;
  } cases[] = {{3, 32}, {4, 32}, {5, 32}, {6, 28}, {8, 28},  {9, 28},
               {0, 22}, {1, 22}, {2, 22}, {7, 22}, {10, 22}, {255, 22}};
  for (const auto& c : cases) {
    // A second login after the record shows where the reader went on.
    const ReadBack back =
        ReadAll(EncodeAccountingRecord(Record(c.commentType)) + EncodeAccountingRecord(Record(3)));
    ASSERT_GE(back.records.size(), 2u) << int(c.commentType);
    EXPECT_EQ(back.endsAt[0], c.length) << int(c.commentType);
    EXPECT_EQ(back.records[0].commentType, c.commentType);
    EXPECT_EQ(back.records[1].commentType, 3) << int(c.commentType);
    EXPECT_FALSE(back.records[1].isCorrupt) << int(c.commentType);
  }
}

TEST(RecordReaderTest, LoginGivesItsFieldsAndOnlyTheLowTypeByteCounts) {
  RecordFields f = Record(3);
  // Offset 20 is set, but the type is read from offset 21 alone, so the record is still a login.
  f.typeHighByte = 1;
  const ReadBack back = ReadAll(EncodeAccountingRecord(f));
  const AccountingRecord& r = back.records[0];
  EXPECT_EQ(r.commentType, 3);
  EXPECT_EQ(r.clientId, (std::array<uint8_t, 4>{0x00, 0x00, 0x01, 0x2A}));
  EXPECT_EQ(r.nodeAddress, (std::array<uint8_t, 6>{0, 0, 0xC0, 0xA1, 0xB2, 0xC3}));
  EXPECT_EQ(r.timeStamp, (std::array<uint8_t, 6>{96, 3, 4, 8, 0, 0}));
  EXPECT_FALSE(r.isCorrupt);
}

TEST(RecordReaderTest, RecordsWithoutAnAddressKeepTheLastOne) {
  // Types 1, 6 and 8 carry no node address. Records 1 and 2 must keep the logout's address, and
  // record 4 must keep the type 5 record's address, while their own nodeAddress fields are ignored
  // by the encoder.
  const ReadBack back = ReadAll(EncodeAccountingRecord(Record(4, {1, 2, 3, 4, 5, 6})) +
                                EncodeAccountingRecord(Record(1, {9, 9, 9, 9, 9, 9})) +
                                EncodeAccountingRecord(Record(6, {9, 9, 9, 9, 9, 9})) +
                                EncodeAccountingRecord(Record(5, {7, 7, 7, 7, 7, 7})) +
                                EncodeAccountingRecord(Record(8, {9, 9, 9, 9, 9, 9})));
  const std::array<uint8_t, 6> logout{1, 2, 3, 4, 5, 6}, type5{7, 7, 7, 7, 7, 7};
  EXPECT_EQ(back.records[1].nodeAddress, logout);
  EXPECT_EQ(back.records[2].nodeAddress, logout);
  EXPECT_EQ(back.records[3].nodeAddress, type5);
  EXPECT_EQ(back.records[4].nodeAddress, type5);
}

TEST(RecordReaderTest, RangeTestOfTheTimeStamp) {
  const struct {
    std::array<uint8_t, 6> stamp;
    bool corrupt;
  } cases[] = {
      {{93, 1, 1, 0, 0, 0}, false}, {{255, 12, 31, 24, 60, 60}, false},
      {{92, 3, 4, 8, 0, 0}, true},  {{96, 0, 4, 8, 0, 0}, true},
      {{96, 13, 4, 8, 0, 0}, true}, {{96, 3, 0, 8, 0, 0}, true},
      {{96, 3, 32, 8, 0, 0}, true}, {{96, 3, 4, 25, 0, 0}, true},
      {{96, 3, 4, 8, 61, 0}, true}, {{96, 3, 4, 8, 0, 61}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsImplausibleTimeStamp(c.stamp), c.corrupt)
        << int(c.stamp[0]) << "/" << int(c.stamp[1]) << "/" << int(c.stamp[2]) << " "
        << int(c.stamp[3]) << ":" << int(c.stamp[4]) << ":" << int(c.stamp[5]);
  }
  // Every value of every field, the others plausible or not, against the tests one by one.
  const auto fieldByField = [](const std::array<uint8_t, 6>& t) {
    // The plausibility rule written out test by test, as the reference for the bitwise version.
    return t[0] < 93 || t[1] < 1 || t[1] > 12 || t[2] < 1 || t[2] > 31 || t[3] > 24 || t[4] > 60 ||
           t[5] > 60;
  };
  // Three bases: a plausible stamp, a stamp with every field out of range, and a stamp of all
  // 128s. With 128 every byte has its top bit set, so the bitwise test must get its answer from
  // the byte itself rather than from the sum.
  for (const std::array<uint8_t, 6> base :
       {std::array<uint8_t, 6>{96, 3, 4, 8, 0, 0}, std::array<uint8_t, 6>{255, 0, 32, 25, 61, 61},
        std::array<uint8_t, 6>{128, 128, 128, 128, 128, 128}}) {
    for (int field = 0; field < 6; ++field) {
      for (int value = 0; value < 256; ++value) {
        std::array<uint8_t, 6> t = base;
        t[field] = static_cast<uint8_t>(value);
        // For example, hour 25 gives 25 + 103 = 128, which reaches the top bit, so the stamp is
        // implausible; hour 24 gives 127, which does not. Month 0 gives 0 + 127, which lacks the
        // top bit, so it fails the at-least test.
        ASSERT_EQ(IsImplausibleTimeStamp(t), fieldByField(t)) << field << " = " << value;
      }
    }
  }
}

TEST(RecordReaderTest, ServerBootAndDownLinesGoToTheBootLog) {
  RecordFields boot = Record(8);
  boot.clientId = {'F', 'S', '0', '1'};
  // Year 92 and month 0 make the record's own stamp implausible, while the comment stamp is
  // plausible.
  boot.timeStamp = {92, 0, 0, 0, 0, 0};  // the record's own stamp is corrupt
  boot.commentStamp = {97, 3, 5, 14, 2, 9};
  RecordFields down = Record(9);
  down.clientId = {'F', 'S', '0', '2'};
  // Year byte 100 prints as "00", and second 200 is too wide for two columns.
  down.commentStamp = {100, 12, 31, 23, 59, 200};
  // Years of 2000-2079 by their last two digits; a year past them as the number it is.
  RecordFields late = down;
  late.commentStamp = {185, 1, 2, 3, 4, 5};
  RecordFields recent = boot;
  recent.commentStamp = {124, 2, 29, 8, 0, 0};
  const ReadBack back = ReadAll(EncodeAccountingRecord(boot) + EncodeAccountingRecord(down) +
                                EncodeAccountingRecord(late) + EncodeAccountingRecord(recent));
  // Fields are right-aligned in two columns, so 5 gives " 5". A number too wide for its columns
  // gets a "%" before it. Year 185 lies outside 100-179, so it prints as "%185", while 124 prints
  // as "24".
  EXPECT_EQ(back.bootLog,
            "Server FS01 boot at  5/ 3/97 14: 2: 9\r\n"
            "Server FS02 down at 31/12/00 23:59:%200\r\n"
            "Server FS02 down at  2/ 1/%185  3: 4: 5\r\n"
            "Server FS01 boot at 29/ 2/24  8: 0: 0\r\n");
  // The comment data's stamp replaces the record's; the range test saw the own stamp.
  EXPECT_EQ(back.records[0].timeStamp, (std::array<uint8_t, 6>{97, 3, 5, 14, 2, 9}));
  // The range test runs on the record's own stamp before the comment stamp replaces it. Record 1's
  // own stamp is the plausible default, so its comment second of 200 does not mark it corrupt.
  EXPECT_TRUE(back.records[0].isCorrupt);
  EXPECT_FALSE(back.records[1].isCorrupt);
}

TEST(RecordReaderTest, WithoutABootLogNothingIsWritten) {
  ScratchDirectory scratch;
  WriteWholeFile("data.dat", EncodeAccountingRecord(Record(8)));
  DataFile file;
  ASSERT_TRUE(OpenDataFile(file, "data.dat", nullptr));
  AccountingRecord record;
  // A null boot log makes the reader skip the line, so no boot.log may appear.
  ReadAccountingRecord(file, record, nullptr);
  CloseDataFile(file);
  EXPECT_EQ(record.commentType, 8);
  EXPECT_FALSE(std::filesystem::exists("boot.log"));
}

TEST(RecordReaderTest, FileEndingExactlyAfterARecordGivesOneZeroRecord) {
  const ReadBack back = ReadAll(EncodeAccountingRecord(Record(3)));
  ASSERT_EQ(back.records.size(), 2u);
  EXPECT_FALSE(back.records[0].isCorrupt);
  const AccountingRecord& last = back.records[1];
  // The extra record reads all zeros: a year of 0 is below 93, and comment type 0 carries no data.
  EXPECT_TRUE(last.isCorrupt);
  EXPECT_EQ(last.commentType, 0);
  EXPECT_EQ(last.timeStamp, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(last.clientId, (std::array<uint8_t, 4>{}));
  // A type 0 record carries no address: the login's stays.
  EXPECT_EQ(last.nodeAddress, back.records[0].nodeAddress);
}

TEST(RecordReaderTest, FileEndingMidRecordFillsTheRestWithZeros) {
  // A login cut after 27 bytes: the first byte of the node address is there, the rest not.
  const std::string login = EncodeAccountingRecord(Record(3, {0xAB, 2, 3, 4, 5, 6}));
  // The logout takes 32 bytes. The cut login then has offsets 22-25, the network number, and
  // offset 26, the first node byte. With fewer than 32 bytes buffered the slow path reads the 10
  // data bytes, gets 5, and the rest come back as zeros.
  const ReadBack back = ReadAll(EncodeAccountingRecord(Record(4)) + login.substr(0, 27));
  ASSERT_EQ(back.records.size(), 2u);
  const AccountingRecord& cut = back.records[1];
  EXPECT_FALSE(cut.isCorrupt);
  EXPECT_EQ(cut.commentType, 3);
  EXPECT_EQ(cut.nodeAddress, (std::array<uint8_t, 6>{0xAB, 0, 0, 0, 0, 0}));

  // Cut inside the time stamp: the missing bytes read as zero. Without a month the record
  // is corrupt; cut after the day it is a plausible record of midnight.
  const ReadBack month = ReadAll(login + login.substr(0, 7));
  ASSERT_EQ(month.records.size(), 2u);
  EXPECT_TRUE(month.records[1].isCorrupt);
  EXPECT_EQ(month.records[1].timeStamp, (std::array<uint8_t, 6>{96, 0, 0, 0, 0, 0}));
  // Nine bytes give year, month and day, 96/3/4. Hour, minute and second read 0, which is
  // plausible, and the type byte at offset 21 is missing, so the type reads 0.
  const ReadBack day = ReadAll(login + login.substr(0, 9));
  ASSERT_EQ(day.records.size(), 2u);
  EXPECT_FALSE(day.records[1].isCorrupt);
  EXPECT_EQ(day.records[1].timeStamp, (std::array<uint8_t, 6>{96, 3, 4, 0, 0, 0}));
  EXPECT_EQ(day.records[1].commentType, 0);
}

}  // namespace
}  // namespace orvane
