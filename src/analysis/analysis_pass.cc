#include "analysis/analysis_pass.h"

#include <sys/stat.h>

#include <cerrno>

#include "analysis/session_log.h"
#include "analysis/session_pairing.h"
#include "analysis/trace_log.h"
#include "calendar/calendar.h"
#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "platform/appended_log.h"
#include "records/data_file.h"
#include "records/event_format.h"
#include "records/record_reader.h"

namespace orvane {

namespace {

// The period as six numbers, read from the month-first period texts, years in full. When all
// six are whole numbers (months and days of 0-255), as typed dates are, a time stamp's date
// compares as one number.
struct PeriodWindow {
  float startMonth, startDay, startYear;
  float endMonth, endDay, endYear;
  bool whole = false;
  uint32_t start = 0, end = 0;  // year << 16 | month << 8 | day
};

bool IsWhole(float value, float limit) {
  return value >= 0 && value <= limit && static_cast<float>(static_cast<int>(value)) == value;
}

uint32_t PackedDate(uint32_t year, uint32_t month, uint32_t day) {
  return year << 16 | month << 8 | day;
}

PeriodWindow TakePeriodWindow(const AnalysisParameters& p) {
  const DateFields first = ReadMonthFirstDate(p.startDate);
  const DateFields last = ReadMonthFirstDate(p.endDate);
  PeriodWindow w{first.month, first.day, first.year, last.month, last.day, last.year};
  w.whole = IsWhole(w.startMonth, 255) && IsWhole(w.startDay, 255) && IsWhole(w.startYear, 65535) &&
            IsWhole(w.endMonth, 255) && IsWhole(w.endDay, 255) && IsWhole(w.endYear, 65535);
  if (w.whole) {
    w.start = PackedDate(static_cast<uint32_t>(w.startYear), static_cast<uint32_t>(w.startMonth),
                         static_cast<uint32_t>(w.startDay));
    w.end = PackedDate(static_cast<uint32_t>(w.endYear), static_cast<uint32_t>(w.endMonth),
                       static_cast<uint32_t>(w.endDay));
  }
  return w;
}

// A record's year byte y is the year 1900 + y.
uint32_t PackedDate(const std::array<uint8_t, 6>& t) {
  return PackedDate(kRecordYearBase + t[kYear], t[kMonth], t[kDay]);
}

bool OnOrAfterStart(const PeriodWindow& w, const std::array<uint8_t, 6>& t) {
  if (w.whole) return PackedDate(t) >= w.start;
  const float year = kRecordYearBase + t[kYear], month = t[kMonth], day = t[kDay];
  return year > w.startYear || (year == w.startYear && month > w.startMonth) ||
         (year == w.startYear && month == w.startMonth && day >= w.startDay);
}

bool OnOrBeforeEnd(const PeriodWindow& w, const std::array<uint8_t, 6>& t) {
  if (w.whole) return PackedDate(t) <= w.end;
  const float year = kRecordYearBase + t[kYear], month = t[kMonth], day = t[kDay];
  return year < w.endYear || (year == w.endYear && month < w.endMonth) ||
         (year == w.endYear && month == w.endMonth && day <= w.endDay);
}

struct PassFiles {
  OutputFile bootLog;
  AppendedLog traceLog;
  bool tracing = false;
  // One record object for the whole pass: a record without a node address keeps the one
  // last read, also across files.
  AccountingRecord record;
  // The last event handed on. Its time is written into run.lastEventTime only when
  // something shows or keeps it: the progress refresh, the end of a file.
  StampedEvent event;
  bool eventTimeUnwritten = false;
  SessionEndCache dates;
};

void WriteLastEventTime(PassFiles& files, AnalysisRun& run) {
  if (!files.eventTimeUnwritten) return;
  files.eventTimeUnwritten = false;
  run.lastEventTime.resize(17);
  PutEventDate(files.event.timeStamp, run.lastEventTime.data());
  PutEventClock(files.event.timeStamp, run.lastEventTime.data() + 8);
}

// Tells the status the counts (the last event time written first) and asks whether to
// stop; a stop keeps the date of the last event handed on.
bool ReportProgress(AnalysisStatus& status, PassFiles& files, AnalysisRun& run) {
  WriteLastEventTime(files, run);
  status.PassProgress(PassCounts{run.recordsAnalysed, run.recordsMatched, EntryCount(run.table),
                                 run.lastEventTime});
  if (!status.StopRequested()) return false;
  KeepLatestDate(run.lastEventTime, run.latestEventDate);
  return true;
}

enum class ScanResult { kRead, kUnreadable, kStopped };

ScanResult ScanSourceFile(AnalysisStatus& status, AnalysisRun& run, PassFiles& files,
                          PairingContext& pairing, const std::string& path,
                          std::vector<std::string>& warnings) {
  const AnalysisParameters& p = run.parameters;
  const PeriodWindow window = TakePeriodWindow(p);
  const bool byUser = p.layout.byUser;
  DataFile file;
  std::string error;
  if (!OpenDataFile(file, path, &error)) {
    warnings.push_back("source file " + path + " cannot be opened (" + error + "); skipped");
    return ScanResult::kUnreadable;
  }
  AccountingRecord& record = files.record;
  bool stopped = false;
  OutputFile* bootLog = IsOpen(files.bootLog) ? &files.bootLog : nullptr;
  uint32_t skipped = 0;
  // The progress display is refreshed at every 20th record analysed, counted over the run.
  int recordsUntilRefresh = static_cast<int>(20 - run.recordsAnalysed % 20);
  SessionLog* sessions = pairing.sessions;
  while (!file.atEnd) {
    ReadAccountingRecord(file, record, bootLog);
    if (sessions != nullptr) [[unlikely]] NoteServerRecord(*sessions, record);
    if (record.isCorrupt) {
      // The display is shown at a bounded rate from the refreshes; a long run of skipped
      // records makes none, so let the last refresh reach the terminal all the same.
      if ((++skipped & 0xFFFF) == 0) status.SkippingRecords();
      continue;
    }
    ++run.recordsAnalysed;
    if (--recordsUntilRefresh == 0) {
      recordsUntilRefresh = 20;
      pairing.pairingTold = false;
      if (ReportProgress(status, files, run)) {
        // A stop closes boot.log at once; what the reader wrote so far stays.
        CloseOutput(files.bootLog);
        stopped = true;
        break;
      }
    }
    if (!OnOrAfterStart(window, record.timeStamp)) continue;
    if (!OnOrBeforeEnd(window, record.timeStamp)) break;
    ++run.recordsMatched;
    StampEvent(files.dates, record.timeStamp, EventKindOf(record.commentType), files.event);
    files.eventTimeUnwritten = true;
    PairStampedEvent(pairing, record.nodeAddress, record.clientId, files.event, byUser);
  }
  WriteLastEventTime(files, run);
  if (file.failed)
    warnings.push_back("source file " + path + " could not be read to its end (" + file.error +
                       ")");
  CloseDataFile(file);
  return stopped ? ScanResult::kStopped : ScanResult::kRead;
}

bool IsRegularOrAbsent(const char* path) {
  struct stat info;
  return ::lstat(path, &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

void CollectWriteError(const OutputFile& file, std::vector<std::string>& warnings) {
  if (!file.error.empty()) warnings.push_back(file.error);
}

}  // namespace

PassReport AnalyseSourceFiles(AnalysisStatus& status, AnalysisRun& run,
                              const std::string& timeOfDay) {
  PassReport report;
  AnalysisParameters& p = run.parameters;
  status.PassStarted(p.layout.byUser, timeOfDay);
  run.recordsAnalysed = 0;
  run.recordsMatched = 0;
  run.stopped = false;

  PassFiles files;
  const bool sideLogs = run.sessionSink == nullptr;
  // boot.log is written beside itself and put in place whole; a link, a directory or
  // anything else but a regular file in its place is never written to or through.
  if (sideLogs && (!IsRegularOrAbsent(kBootLogName) ||
                   !OpenOutput(files.bootLog, kBootLogName, OutputMode::kAtomic))) {
    report.outcome = PassOutcome::kBootLogFailed;
    return report;
  }
  files.tracing = sideLogs && !p.traceKey.empty();
  if (files.tracing) {
    std::string error;
    if (!OpenAppendedLog(files.traceLog, kTraceLogName, &error)) {
      AbandonOutput(files.bootLog);
      report.outcome = PassOutcome::kTraceLogFailed;
      return report;
    }
    WriteTraceHeader(files.traceLog.section, p.traceText);
  }
  run.earliestFirstDate.clear();
  PairingContext pairing{&run.table, &run.bands, p.traceKey,
                         files.tracing ? &files.traceLog.section : nullptr, &status};
  SetPrimeTimes(pairing, p.primeStart, p.primeEnd);
  SessionLog sessions;
  if (run.sessionSink != nullptr) {
    StartSessionLog(sessions, *run.sessionSink);
    pairing.sessions = &sessions;
  }

  for (int f = 1; f <= kMaxSourceFiles && !p.sourceFiles[f - 1].name.empty(); ++f) {
    const SourceFileEntry& source = p.sourceFiles[f - 1];
    KeepEarliestDate(source.firstDate, run.earliestFirstDate);
    const std::string& path = source.path.empty() ? source.name : source.path;
    sessions.source = f - 1;
    const ScanResult result = ScanSourceFile(status, run, files, pairing, path, report.warnings);
    if (result == ScanResult::kStopped) {
      run.stopped = true;
      break;
    }
    if (result == ScanResult::kRead) status.SourceFileRead(f);
    pairing.pairingTold = false;
    KeepLatestDate(run.lastEventTime, run.latestEventDate);
  }
  if (!run.stopped) {
    if (pairing.sessions != nullptr) EndSessionLog(sessions, run.table);
    CloseOutput(files.bootLog);
    if (files.tracing) {
      WriteTraceClosing(files.traceLog.section);
    }
  }
  // The run's trace section, header to the last line, reaches trace.log in one write.
  if (files.tracing) CloseAppendedLog(files.traceLog);
  CollectWriteError(files.bootLog, report.warnings);
  if (files.tracing) CollectWriteError(files.traceLog.section, report.warnings);
  ReportProgress(status, files, run);
  return report;
}

}  // namespace orvane
