// Reading accounting records and writing the server boot and down lines of boot.log.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/output_file.h"
#include "records/accounting_record.h"
#include "records/data_file.h"

namespace orvane {

namespace record_reader_detail {

// Six bytes, one per time stamp field (year first), placed in a word as copying the stamp
// into it places them.
constexpr uint64_t FieldBytes(uint8_t year, uint8_t month, uint8_t day, uint8_t hour,
                              uint8_t minute, uint8_t second) {
  const uint8_t bytes[6] = {year, month, day, hour, minute, second};
  uint64_t word = 0;
  for (int i = 0; i < 6; ++i) {
    const int shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
    word |= uint64_t{bytes[i]} << shift;
  }
  return word;
}

}  // namespace record_reader_detail

// True when the time stamp in the first six bytes of the word (as copied there from memory)
// fails the plausibility test: year below 93, month or day out of range, hour above 24,
// minute or second above 60. The other two bytes play no part.
inline bool IsImplausibleStampWord(uint64_t word) {
  using record_reader_detail::FieldBytes;
  // The six range tests at once, a byte per field. For a byte b and a limit h below 128,
  // b > h exactly when b has its top bit or (b & 0x7F) + (127 - h) reaches it; likewise
  // b >= l when b has its top bit or (b & 0x7F) + (128 - l) reaches it. No sum passes 255,
  // so no field carries into the next.
  constexpr uint64_t kTopBits = FieldBytes(0x80, 0x80, 0x80, 0x80, 0x80, 0x80);
  constexpr uint64_t kLowBits = FieldBytes(0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F);
  constexpr uint64_t kToAbove = FieldBytes(0, 127 - 12, 127 - 31, 127 - 24, 127 - 60, 127 - 60);
  constexpr uint64_t kHasUpper = FieldBytes(0, 0x80, 0x80, 0x80, 0x80, 0x80);  // not the year
  constexpr uint64_t kToLeast = FieldBytes(128 - 93, 128 - 1, 128 - 1, 128, 128, 128);
  const uint64_t low = word & kLowBits;
  const uint64_t above = (low + kToAbove) | word;
  const uint64_t atLeast = (low + kToLeast) | word;
  return ((above & kHasUpper) | (~atLeast & kTopBits)) != 0;
}

inline bool IsImplausibleTimeStamp(const std::array<uint8_t, 6>& t) {
  uint64_t word = 0;
  std::memcpy(&word, t.data(), 6);
  return IsImplausibleStampWord(word);
}

// Reads a record near the end of the buffer or of the file, field by field (short reads
// giving zeros), and the boot and down records of servers.
void ReadAccountingRecordSlowly(DataFile& file, AccountingRecord& record, OutputFile* bootLog);

// Reads the next record into record (updated in place; the node address stays unless the
// record carries one). Server boot and down records take the time stamp of their comment
// data and, when bootLog is given, add a line to it. End of file is not an error: the
// last reads come back as zeros and file.atEnd is set.
inline void ReadAccountingRecord(DataFile& file, AccountingRecord& record, OutputFile* bootLog) {
  // The usual record lies whole in the file's buffer (the longest takes 32 bytes): decoded
  // where it lies, without copying it first.
  const uint8_t* bytes = BufferedBytes(file, 32);
  if (bytes == nullptr || bytes[21] == kServerBootType || bytes[21] == kServerDownType) {
    return ReadAccountingRecordSlowly(file, record, bootLog);
  }
  // The time stamp and the two bytes after it, tested in one word.
  uint64_t stamp;
  std::memcpy(&stamp, bytes + 6, 8);
  std::memcpy(record.timeStamp.data(), bytes + 6, 6);
  record.isCorrupt = IsImplausibleStampWord(stamp);
  std::memcpy(record.clientId.data(), bytes + 16, 4);
  const uint8_t type = bytes[21];
  record.commentType = type;
  size_t length = 22;
  if (type >= 3 && type <= 5) {
    std::memcpy(record.nodeAddress.data(), bytes + 26, 6);
    length = 32;
  } else if (type == 6) {
    length = 28;
  }
  ConsumeBuffered(file, length);
}

// "Server <id> boot at dd/mm/yy hh:mm:ss" without the line end.
std::string BootLogLine(const AccountingRecord& record);

}  // namespace orvane
