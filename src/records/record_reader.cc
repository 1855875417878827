#include "records/record_reader.h"

#include <cstring>

#include "platform/number_text.h"

namespace orvane {

namespace {

// A year of 2000-2079 (year byte 100-179) by its last two digits; other odd values as they
// stand, "%" before a number too wide for its two columns.
std::string BootLogYear(uint8_t yearByte) {
  if (yearByte >= 100 && yearByte < 180) {
    const int yy = yearByte - 100;
    return std::string{static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
  }
  return WholeInColumns(yearByte, 2);
}

}  // namespace

std::string BootLogLine(const AccountingRecord& record) {
  const auto& t = record.timeStamp;
  std::string line = "Server ";
  line.append(record.clientId.begin(), record.clientId.end());
  line += record.commentType == kServerBootType ? " boot at " : " down at ";
  line += WholeInColumns(t[kDay], 2) + "/" + WholeInColumns(t[kMonth], 2) + "/" +
          BootLogYear(t[kYear]) + " " + WholeInColumns(t[kHour], 2) + ":" +
          WholeInColumns(t[kMinute], 2) + ":" + WholeInColumns(t[kSecond], 2);
  return line;
}

namespace {

// The fields of the first 22 bytes: time stamp, client ID and comment type.
void DecodeHead(const uint8_t* head, AccountingRecord& record) {
  std::memcpy(record.timeStamp.data(), head + 6, 6);
  record.isCorrupt = IsImplausibleTimeStamp(record.timeStamp);
  std::memcpy(record.clientId.data(), head + 16, 4);
  record.commentType = head[21];
}

void WriteBootLine(const AccountingRecord& record, OutputFile* bootLog) {
  if (bootLog != nullptr) WriteLine(*bootLog, BootLogLine(record));
}

// The whole record lies in the file's buffer (the longest takes 32 bytes): decoded where
// it lies, without copying it first.
void DecodeBufferedRecord(DataFile& file, AccountingRecord& record, OutputFile* bootLog) {
  const uint8_t* bytes = BufferedBytes(file, 32);
  DecodeHead(bytes, record);
  size_t length = 22;
  switch (record.commentType) {
    case 3:
    case 4:
    case 5:
      std::memcpy(record.nodeAddress.data(), bytes + 26, 6);
      length = 32;
      break;
    case 6:
      length = 28;
      break;
    case kServerBootType:
    case kServerDownType:
      std::memcpy(record.timeStamp.data(), bytes + 22, 6);
      length = 28;
      WriteBootLine(record, bootLog);
      break;
    default:
      break;
  }
  ConsumeBuffered(file, length);
}

}  // namespace

void ReadAccountingRecordSlowly(DataFile& file, AccountingRecord& record, OutputFile* bootLog) {
  if (BufferedBytes(file, 32) != nullptr) return DecodeBufferedRecord(file, record, bootLog);
  // Near the end of the buffer or of the file: field by field, short reads giving zeros.
  uint8_t head[22];
  ReadBytes(file, head, sizeof head);
  DecodeHead(head, record);
  switch (record.commentType) {
    case 3:
    case 4:
    case 5: {
      uint8_t data[10];
      ReadBytes(file, data, sizeof data);
      std::copy(data + 4, data + 10, record.nodeAddress.begin());
      break;
    }
    case 6:
      SkipBytes(file, 6);
      break;
    case kServerBootType:
    case kServerDownType:
      ReadBytes(file, record.timeStamp.data(), 6);
      WriteBootLine(record, bootLog);
      break;
    default:
      break;
  }
}

}  // namespace orvane
