/*
 * Runs one analysis pass over the listed source files in order, after opening boot.log and, when a
 * trace key is set, the trace log. Each readable record is counted and drives the progress
 * display, which may stop the pass. Records inside the period are formatted as events and handed
 * to the session pairing. One record object, the run's counters and its last event time carry over
 * from file to file. Write errors of both logs come back as warnings in the report.
 */
#include "input/analysis_pass.h"

#include "analysis/session_pairing.h"
#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "input/data_file.h"
#include "input/event_format.h"
#include "input/progress_display.h"
#include "input/record_reader.h"
#include "input/trace_log.h"
#include "ui/console.h"

namespace orvane {

namespace {

// The period as six numbers, read from the month-first period texts.
struct PeriodWindow {
  float startMonth, startDay, startYear;
  float endMonth, endDay, endYear;
};

PeriodWindow TakePeriodWindow(const AnalysisParameters& p) {
  return PeriodWindow{ReadField(p.startDate, 1), ReadField(p.startDate, 4),
                      ReadField(p.startDate, 7), ReadField(p.endDate, 1),
                      ReadField(p.endDate, 4),   ReadField(p.endDate, 7)};
}

// Compares year, then month, then day. The time of day is ignored, so a start of month 3, day 4,
// year 96 passes stamp 96-03-04 and rejects 96-03-03.
bool OnOrAfterStart(const PeriodWindow& w, const std::array<uint8_t, 6>& t) {
  const float year = t[kYear], month = t[kMonth], day = t[kDay];
  return year > w.startYear || (year == w.startYear && month > w.startMonth) ||
         (year == w.startYear && month == w.startMonth && day >= w.startDay);
}

// The same order of fields as the start test, so every record on the end day is included.
bool OnOrBeforeEnd(const PeriodWindow& w, const std::array<uint8_t, 6>& t) {
  const float year = t[kYear], month = t[kMonth], day = t[kDay];
  return year < w.endYear || (year == w.endYear && month < w.endMonth) ||
         (year == w.endYear && month == w.endMonth && day <= w.endDay);
}

struct PassFiles {
  OutputFile bootLog;
  OutputFile traceLog;
  bool tracing = false;
  // One record object for the whole pass: a record without a node address keeps the one
  // last read, also across files.
  AccountingRecord record;
};

// kRead: the file was scanned to its end or past the period; kUnreadable: it could not be opened;
// kStopped: the progress display asked to stop.
enum class ScanResult { kRead, kUnreadable, kStopped };

ScanResult ScanSourceFile(Console& console, AnalysisRun& run, PassFiles& files, PairingContext& pairing,
                    const std::string& path, std::vector<std::string>& warnings) {
  const AnalysisParameters& p = run.parameters;
  const PeriodWindow window = TakePeriodWindow(p);
  const bool byUser = p.layout.byUser == 1;
  DataFile file;
  std::string error;
  if (!OpenDataFile(file, path, &error)) {
    warnings.push_back("source file " + path + " cannot be opened (" + error + "); skipped");
    return ScanResult::kUnreadable;
  }
  AccountingRecord& record = files.record;
  Event event;
  bool stopped = false;
  // The reader gets boot.log only while it is open, and a null pointer otherwise.
  OutputFile* bootLog = IsOpen(files.bootLog) ? &files.bootLog : nullptr;
  uint32_t skipped = 0;
  while (!file.atEnd) {
    ReadAccountingRecord(file, record, bootLog);
    if (record.isCorrupt) {
      // The display is shown at a bounded rate from the refreshes; a long run of skipped
      // records makes none, so let the last refresh reach the terminal all the same.
      if ((++skipped & 0xFFFF) == 0) FlushScreen(console);
      continue;
    }
    // Counts every non-corrupt record, inside the period or not, so the progress check runs on
    // every 20th of them.
    ++run.recordsAnalysed;
    if (run.recordsAnalysed % 20 == 0 && UpdateProgressDisplay(console, run)) {
      // A stop closes boot.log at once; what the reader wrote so far stays.
      CloseOutput(files.bootLog);
      stopped = true;
      break;
    }
    if (!OnOrAfterStart(window, record.timeStamp)) continue;
    // The first record past the end day ends this file's scan; any later records in the file are
    // not read.
    if (!OnOrBeforeEnd(window, record.timeStamp)) break;
    FormatEvent(record.commentType, record.timeStamp, event);
    ++run.recordsMatched;
    // The event's time becomes the last event time; the string left behind is rewritten
    // by the next event (a swap, not a copy per record).
    run.lastEventTime.swap(event.eventTime);
    PairEvent(pairing, record.nodeAddress, record.clientId, p.mergeMethod, event.eventKind,
              run.lastEventTime, p.primeStart, p.primeEnd, byUser);
  }
  // A read failure keeps everything already paired and only adds a warning.
  if (file.failed) warnings.push_back("source file " + path + " could not be read to its end (" +
                                      file.error + ")");
  CloseDataFile(file);
  return stopped ? ScanResult::kStopped : ScanResult::kRead;
}

void MarkProcessed(Console& console, int fileNumber) {
  WriteText(console, fileNumber + 4, 5, "  PROCESSED", ColorAttribute(20, 1));
  // Restores the colors 7, 1 that AnalyseSourceFiles set before the pass.
  SetColor(console, 7, 1);
}

void CollectWriteError(const OutputFile& file, std::vector<std::string>& warnings) {
  if (!file.error.empty()) warnings.push_back(file.error);
}

}  // namespace

PassReport AnalyseSourceFiles(Console& console, AnalysisRun& run, const std::string& timeOfDay) {
  PassReport report;
  AnalysisParameters& p = run.parameters;
  SetColor(console, 7, 1);
  ClearRow(console, 20);
  ClearRow(console, 22);
  StartProgressDisplay(console, p.layout.byUser == 1, timeOfDay);
  run.recordsAnalysed = 0;
  run.recordsMatched = 0;
  run.stopped = false;

  PassFiles files;
  // boot.log is replaced on each pass; if it cannot be opened, no file is read.
  if (!OpenOutput(files.bootLog, kBootLogName, OutputMode::kReplace)) {
    report.outcome = PassOutcome::kBootLogFailed;
    return report;
  }
  files.tracing = !p.traceKey.empty();
  if (files.tracing) {
    // The header is written, then the file is closed and reopened before any record is read. A
    // failure at any of these steps closes boot.log and ends the pass.
    OpenOutput(files.traceLog, kTraceLogName, OutputMode::kAppend);
    WriteTraceHeader(files.traceLog, p.traceText);
    if (!files.traceLog.ok || !CloseOutput(files.traceLog) ||
        !OpenOutput(files.traceLog, kTraceLogName, OutputMode::kAppend)) {
      CloseOutput(files.bootLog);
      report.outcome = PassOutcome::kTraceLogFailed;
      return report;
    }
  }
  run.earliestFirstDate.clear();
  PairingContext pairing{&run.table, &run.bands, p.traceKey,
                         files.tracing ? &files.traceLog : nullptr, &console};

  // The list ends at the first entry with an empty name, or after kMaxSourceFiles entries.
  for (int f = 1; f <= kMaxSourceFiles && !p.sourceFiles[f - 1].name.empty(); ++f) {
    const SourceFileEntry& source = p.sourceFiles[f - 1];
    // Taken for every listed file, including one that cannot be opened.
    KeepEarliestDate(source.firstDate, run.earliestFirstDate);
    const std::string& path = source.path.empty() ? source.name : source.path;
    const ScanResult result = ScanSourceFile(console, run, files, pairing, path, report.warnings);
    if (result == ScanResult::kStopped) {
      run.stopped = true;
      break;
    }
    if (result == ScanResult::kRead) MarkProcessed(console, f);
    // Also runs after an unreadable file; lastEventTime then still holds the last event of an
    // earlier file.
    KeepLatestDate(run.lastEventTime, run.latestEventDate);
  }
  // After a stop, boot.log is already closed and the trace log gets no closing text, though it is
  // still closed below.
  if (!run.stopped) {
    CloseOutput(files.bootLog);
    if (files.tracing) {
      WriteTraceClosing(files.traceLog);
    }
  }
  if (files.tracing) CloseOutput(files.traceLog);
  // Errors are collected only after both files are closed, so failures from closing are reported
  // as well.
  CollectWriteError(files.bootLog, report.warnings);
  if (files.tracing) CollectWriteError(files.traceLog, report.warnings);
  // A last refresh shows the final counts; its answer about stopping is not used.
  UpdateProgressDisplay(console, run);
  return report;
}

}  // namespace orvane
