/*
 * Turns each finished usage row into one output line, CSV or JSON Lines, and writes it at the
 * moment the table hands the row on. The constructor writes the CSV header once, so the writer
 * must exist before any row arrives; RowFinished then picks CsvRow or JsonRow by the format fixed
 * at construction. Both row forms take the period's text from PeriodText, and for hours of the
 * week they add the hour 0-23 as a column of its own. The peak minute is left empty, or null, when
 * no session was open.
 */
#include "export/usage_writer.h"

#include <nlohmann/json.hpp>

#include "export/local_time.h"

namespace orvane {

namespace {

// An hour-of-week value is weekday*24+hour, so 27 gives "3" here, and PeriodText gives the weekday
// from 27/24 = 1.
std::string HourOfWeekHour(int64_t value) { return std::to_string(value % 24); }

std::string CsvRow(UsagePeriod period, const UsageRow& r) {
  std::string line = PeriodText(period, r.period);
  if (period == UsagePeriod::kHourOfWeek) line += "," + HourOfWeekHour(r.period);
  for (int64_t n : {r.sessionsStarted, r.connectedMinutes, r.primeMinutes, r.stations, r.users,
                    r.peakSessions}) {
    line += "," + std::to_string(n);
  }
  // The comma comes before peak_at in every line, so the column count stays the same when the
  // field is left empty.
  line += ",";
  // With peakSessions at 0 the peak minute has no meaning, so nothing is written.
  if (r.peakSessions > 0) line += MinuteText(r.peakMinute);
  return line + "\r\n";
}

std::string JsonRow(UsagePeriod period, const UsageRow& r) {
  nlohmann::ordered_json row;
  row[PeriodColumn(period)] = PeriodText(period, r.period);
  if (period == UsagePeriod::kHourOfWeek) row["hour"] = r.period % 24;
  row["sessions_started"] = r.sessionsStarted;
  row["connected_minutes"] = r.connectedMinutes;
  row["prime_minutes"] = r.primeMinutes;
  row["stations"] = r.stations;
  row["users"] = r.users;
  row["peak_sessions"] = r.peakSessions;
  // null takes the place of the text when no session was open.
  row["peak_at"] = r.peakSessions > 0 ? nlohmann::ordered_json(MinuteText(r.peakMinute)) : nullptr;
  return row.dump() + "\n";
}

}  // namespace

const char* PeriodColumn(UsagePeriod period) {
  switch (period) {
    case UsagePeriod::kDay: return "day";
    case UsagePeriod::kHour: return "hour";
    case UsagePeriod::kWeekday:
    case UsagePeriod::kHourOfWeek: break;
  }
  // kWeekday and kHourOfWeek both name their first column "weekday"; the hour of the week adds its
  // "hour" column separately.
  return "weekday";
}

std::string PeriodText(UsagePeriod period, int64_t value) {
  char text[kLocalTimeLength];
  switch (period) {
    case UsagePeriod::kDay:
      PutDate(text, DateOfDayNumber(value));
      // Only the first 10 characters, the yyyy-mm-dd date, are kept.
      return std::string(text, 10);
    case UsagePeriod::kHour:
      // An hour period counts hours from day zero, so value*60 is the minute index of its first
      // minute.
      return MinuteText(value * 60);
    case UsagePeriod::kWeekday:
      return kWeekdayNames[value];
    case UsagePeriod::kHourOfWeek:
      break;
  }
  return kWeekdayNames[value / 24];
}

std::string MinuteText(int64_t minuteIndex) {
  char text[kLocalTimeLength];
  PutLocalTime(text, minuteIndex, 0);
  // Of the local time text only the first 16 characters, the date and hh:mm, are kept.
  return std::string(text, 16);
}

UsageWriter::UsageWriter(OutputFile& out, UsageFormat format, UsagePeriod period)
    : out_(out), format_(format), period_(period) {
  if (format != UsageFormat::kCsv) return;
  std::string header = PeriodColumn(period);
  if (period == UsagePeriod::kHourOfWeek) header += ",hour";
  WriteOut(out, header + ",sessions_started,connected_minutes,prime_minutes,stations,users,"
                         "peak_sessions,peak_at\r\n");
}

void UsageWriter::RowFinished(const UsageRow& row) {
  WriteOut(out_, format_ == UsageFormat::kCsv ? CsvRow(period_, row) : JsonRow(period_, row));
}

}  // namespace orvane
