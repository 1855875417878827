// Reading accounting records and writing the server boot and down lines of boot.log.
#pragma once

#include <string>

#include "input/accounting_record.h"
#include "input/data_file.h"
#include "platform/output_file.h"

namespace orvane {

// Reads the next record into record (updated in place; the node address stays unless the
// record carries one). Server boot and down records take the time stamp of their comment
// data and, when bootLog is given, add a line to it. End of file is not an error: the
// last reads come back as zeros and file.atEnd is set.
void ReadAccountingRecord(DataFile& file, AccountingRecord& record, OutputFile* bootLog);

// True when a time stamp fails the plausibility test (year below 93, month or day out of
// range, hour above 24, minute or second above 60).
bool IsImplausibleTimeStamp(const std::array<uint8_t, 6>& timeStamp);

// "Server <id> boot at dd/mm/yy hh:mm:ss" without the line end.
std::string BootLogLine(const AccountingRecord& record);

}  // namespace orvane
