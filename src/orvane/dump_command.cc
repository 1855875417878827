/*
 * Implements `orvane dump`. Each file is opened, a header is printed, and records are read until
 * no byte is left. Each record prints one line with its offset, month-first time stamp, comment
 * type, client ID and node address in hexadecimal, corrupt flag and kind. The offset is a running
 * sum of RecordLength by comment type. The exit status is 0 when every file reads cleanly, 1 when
 * any fails and 2 when no file is named.
 */
#include "orvane/dump_command.h"

#include <cstdio>

#include "analysis/trace_log.h"
#include "platform/terminal_text.h"
#include "records/data_file.h"
#include "records/event_format.h"
#include "records/record_reader.h"

namespace orvane {

namespace {

const char* KindName(uint8_t commentType) {
  switch (commentType) {
    case kLoginType: return "login";
    case kLogoutType: return "logout";
    case kServerBootType: return "server-boot";
    case kServerDownType: return "server-down";
    default: return "other";
  }
}

// Bytes of a record as the reader consumes them.
size_t RecordLength(uint8_t commentType) {
  // Type 3-5 records take 32 bytes, types 6, server boot and server down take 28, and all others
  // take 22. A type-4 record followed by a type-6 record puts the next offset at 60.
  if (commentType >= 3 && commentType <= 5) return 32;
  if (commentType == 6 || commentType == kServerBootType || commentType == kServerDownType) {
    return 28;
  }
  return 22;
}

bool DumpFile(const std::string& path) {
  DataFile file;
  std::string error;
  if (!OpenDataFile(file, path, &error)) {
    PrintMessage(stderr, "orvane dump: " + path + ": " + error);
    return false;
  }
  std::printf("# %s\n# offset  time stamp         type client   node         corrupt kind\n",
              path.c_str());
  uint64_t offset = 0;
  AccountingRecord record;
  Event event;
  // Only the records the file holds: a read that finds no byte left lists nothing, one that
  // runs out of bytes on the way is the file's last record, cut short.
  while (HasUnreadBytes(file)) {
    ReadAccountingRecord(file, record, nullptr);
    FormatEvent(record.commentType, record.timeStamp, event);
    // atEnd set by this read means the record ran out of bytes part way, so the line is marked
    // truncated.
    std::printf("%9llu %s %4u %s %s %-7s %s%s\n", static_cast<unsigned long long>(offset),
                MonthFirst(event.eventTime).c_str(), record.commentType,
                HexText(record.clientId.data(), 4).c_str(),
                HexText(record.nodeAddress.data(), 6).c_str(), record.isCorrupt ? "yes" : "no",
                KindName(record.commentType), file.atEnd ? " (truncated)" : "");
    offset += RecordLength(record.commentType);
  }
  // A read failure is separate from reaching the end. It is told after the lines already printed.
  const bool ok = !file.failed;
  if (!ok) PrintMessage(stderr, "orvane dump: " + path + ": " + file.error);
  CloseDataFile(file);
  return ok;
}

}  // namespace

int RunDumpCommand(const std::vector<std::string>& args) {
  // Naming no file is a usage error. Help is recognised only as the first argument.
  if (args.empty()) {
    std::fputs("usage: orvane dump FILE...\n", stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    std::puts("usage: orvane dump FILE...\n\nLists the records the files hold as the reader "
              "decodes them: offset, time stamp\n(month first), comment type, client ID and "
              "node address in hexadecimal,\nwhether the time stamp is implausible, and the "
              "kind of record. A last record\ncut short by the end of the file is marked "
              "(truncated).");
    return 0;
  }
  bool ok = true;
  // DumpFile is called before the && so that every file is dumped even after one fails.
  for (const std::string& path : args) ok = DumpFile(path) && ok;
  return ok ? 0 : 1;
}

}  // namespace orvane
