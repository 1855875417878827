// Reading accounting records and writing the server boot and down lines of boot.log.
#pragma once

#include <cstring>
#include <string>

#include "platform/output_file.h"
#include "records/accounting_record.h"
#include "records/data_file.h"

namespace orvane {

// True when a time stamp fails the plausibility test (year below 93, month or day out of
// range, hour above 24, minute or second above 60).
inline bool IsImplausibleTimeStamp(const std::array<uint8_t, 6>& t) {
  // Each range test as one unsigned comparison.
  return t[kYear] < 93 || unsigned(t[kMonth] - 1) >= 12 || unsigned(t[kDay] - 1) >= 31 ||
         t[kHour] > 24 || t[kMinute] > 60 || t[kSecond] > 60;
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
  std::memcpy(record.timeStamp.data(), bytes + 6, 6);
  record.isCorrupt = IsImplausibleTimeStamp(record.timeStamp);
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
