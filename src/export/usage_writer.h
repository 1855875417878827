// The rows of `orvane usage` as CSV (a header line, lines ended by CR LF) or JSON Lines.
// The period columns: day ("1996-03-04"), hour ("1996-03-04T08:00"), weekday ("Monday"), or
// weekday and hour (0-23) for the hours of the week. Then sessions_started,
// connected_minutes, prime_minutes, stations, users, peak_sessions and peak_at (the first
// minute at the peak, "1996-03-04T09:45"; empty, or null, when no session was open).
#pragma once

#include <string>

#include "export/usage_table.h"
#include "platform/output_file.h"

namespace orvane {

enum class UsageFormat { kCsv, kJsonLines };

// Writes each row as it is handed on; the CSV header when made.
class UsageWriter : public UsageRowSink {
 public:
  UsageWriter(OutputFile& out, UsageFormat format, UsagePeriod period);
  void RowFinished(const UsageRow& row) override;

 private:
  OutputFile& out_;
  UsageFormat format_;
  UsagePeriod period_;
};

// The name of the period's first column and its text in a row ("day", "1996-03-04").
const char* PeriodColumn(UsagePeriod period);
std::string PeriodText(UsagePeriod period, int64_t value);
// "1996-03-04T09:45"
std::string MinuteText(int64_t minuteIndex);

}  // namespace orvane
