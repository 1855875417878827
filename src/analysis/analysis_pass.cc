#include "analysis/analysis_pass.h"

#include <sys/stat.h>

#include <algorithm>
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

// A time stamp as one number that orders stamps in time, to the second (the year byte y
// is the year 1900 + y).
uint64_t StampKey(const std::array<uint8_t, 6>& t) {
  return uint64_t{t[kYear]} << 40 | uint64_t{t[kMonth]} << 32 | uint64_t{t[kDay]} << 24 |
         uint64_t{t[kHour]} << 16 | uint64_t{t[kMinute]} << 8 | t[kSecond];
}

bool IsServerRecord(uint8_t commentType) {
  return commentType == kServerBootType || commentType == kServerDownType;
}

// What the records of the pass share: where they go and how far the pass has come.
struct PassState {
  AnalysisStatus& status;
  AnalysisRun& run;
  PassFiles& files;
  PairingContext& pairing;
  PeriodWindow window;
  bool byUser = false;
  // The progress is reported at every refreshInterval-th record analysed, counted over
  // the run: as often as the status asks.
  int refreshInterval = kSilentProgressInterval;
  int recordsUntilRefresh = kSilentProgressInterval;
  // Exclusive merge of several files: the latest event handed to session pairing so far.
  bool keepLatestHanded = false;
  uint64_t latestHanded = 0;
  std::vector<std::string>& warnings;
};

// A server boot or down record taken by the pass (the reader writes them itself unless
// the pass decides): its boot.log line and, for a session log, the record.
void NoteServerRecordTaken(PassState& s, const AccountingRecord& record) {
  if (IsOpen(s.files.bootLog)) WriteLine(s.files.bootLog, BootLogLine(record));
  if (s.pairing.sessions != nullptr) NoteServerRecord(*s.pairing.sessions, record);
}

// The screen is shown at a bounded rate from the refreshes; a long run of skipped records
// makes none, so let the last refresh reach the terminal all the same.
void NoteSkippedRecord(PassState& s, uint32_t& skipped) {
  if ((++skipped & 0xFFFF) == 0) s.status.SkippingRecords();
}

enum class Step { kNext, kFileEnds, kStop };

// One record that passed the plausibility test. Records of a later file dated at or before
// cutoff (the latest event handed on from the earlier files; 0 for none) are left out.
inline Step TakeRecord(PassState& s, const AccountingRecord& record, uint64_t cutoff) {
  AnalysisRun& run = s.run;
  ++run.recordsAnalysed;
  if (--s.recordsUntilRefresh == 0) {
    s.recordsUntilRefresh = s.refreshInterval;
    s.pairing.pairingTold = false;
    if (ReportProgress(s.status, s.files, run)) {
      // A stop closes boot.log at once; what the reader wrote so far stays.
      CloseOutput(s.files.bootLog);
      return Step::kStop;
    }
  }
  if (cutoff != 0 && StampKey(record.timeStamp) <= cutoff) return Step::kNext;
  if (!OnOrAfterStart(s.window, record.timeStamp)) return Step::kNext;
  if (!OnOrBeforeEnd(s.window, record.timeStamp)) return Step::kFileEnds;
  ++run.recordsMatched;
  StampEvent(s.files.dates, record.timeStamp, EventKindOf(record.commentType), s.files.event);
  s.files.eventTimeUnwritten = true;
  if (s.keepLatestHanded) s.latestHanded = std::max(s.latestHanded, StampKey(record.timeStamp));
  PairStampedEvent(s.pairing, record.nodeAddress, record.clientId, s.files.event, s.byUser);
  return Step::kNext;
}

void NoteReadFailure(const DataFile& file, const std::string& path,
                     std::vector<std::string>& warnings) {
  if (file.failed) {
    warnings.push_back("source file " + path + " could not be read to its end (" + file.error +
                       ")");
  }
}

bool OpenSource(DataFile& file, const std::string& path, std::vector<std::string>& warnings) {
  std::string error;
  if (OpenDataFile(file, path, &error)) return true;
  warnings.push_back("source file " + path + " cannot be opened (" + error + "); skipped");
  return false;
}

enum class ScanResult { kRead, kUnreadable, kStopped };

// Reads one file from its first record to its end or to the first record after the period.
ScanResult ScanSourceFile(PassState& s, const std::string& path, uint64_t cutoff) {
  DataFile file;
  if (!OpenSource(file, path, s.warnings)) return ScanResult::kUnreadable;
  AccountingRecord& record = s.files.record;
  bool stopped = false;
  // Server records left out are not written: with a cutoff the pass writes the others.
  OutputFile* bootLog = cutoff == 0 && IsOpen(s.files.bootLog) ? &s.files.bootLog : nullptr;
  SessionLog* sessions = cutoff == 0 ? s.pairing.sessions : nullptr;
  uint32_t skipped = 0;
  while (!file.atEnd) {
    ReadAccountingRecord(file, record, bootLog);
    if (sessions != nullptr) [[unlikely]] NoteServerRecord(*sessions, record);
    if (cutoff != 0 && IsServerRecord(record.commentType) &&
        (record.isCorrupt || StampKey(record.timeStamp) > cutoff)) {
      NoteServerRecordTaken(s, record);
    }
    if (record.isCorrupt) {
      NoteSkippedRecord(s, skipped);
      continue;
    }
    const Step step = TakeRecord(s, record, cutoff);
    if (step == Step::kNext) continue;
    stopped = step == Step::kStop;
    break;
  }
  WriteLastEventTime(s.files, s.run);
  NoteReadFailure(file, path, s.warnings);
  CloseDataFile(file);
  return stopped ? ScanResult::kStopped : ScanResult::kRead;
}

bool IsRegularOrAbsent(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

void CollectWriteError(const OutputFile& file, std::vector<std::string>& warnings) {
  if (!file.error.empty()) warnings.push_back(file.error);
}

const std::string& PathOf(const SourceFileEntry& source) {
  return source.path.empty() ? source.name : source.path;
}

// After a file has been read to its end (or to the period end): its line marked, the
// latest event date kept.
void FinishFile(PassState& s, const SourceFileEntry& source) {
  s.status.SourceFileRead(source.namedNumber);
  s.pairing.pairingTold = false;
  WriteLastEventTime(s.files, s.run);
  KeepLatestDate(s.run.lastEventTime, s.run.latestEventDate);
}

// Exclusive merge (and any single file): the files one after another. A record of a later
// file dated at or before the latest event handed on from the earlier ones is left out, so
// overlapping copies of a server's file count once.
void ReadFilesInTurn(PassState& s, int fileCount) {
  const SourceFileList& sources = s.run.parameters.sourceFiles;
  s.keepLatestHanded = fileCount > 1;
  for (int f = 0; f < fileCount; ++f) {
    KeepEarliestDate(sources[f].firstDate, s.run.earliestFirstDate);
    if (s.pairing.sessions != nullptr) s.pairing.sessions->source = f;
    const ScanResult result = ScanSourceFile(s, PathOf(sources[f]), f == 0 ? 0 : s.latestHanded);
    if (result == ScanResult::kStopped) {
      s.run.stopped = true;
      return;
    }
    if (result == ScanResult::kRead) {
      FinishFile(s, sources[f]);
    } else {
      s.pairing.pairingTold = false;
      KeepLatestDate(s.run.lastEventTime, s.run.latestEventDate);
    }
  }
}

// A file of an inclusive merge with the next record it holds that passed the plausibility
// test, read ahead.
struct MergedFile {
  const SourceFileEntry* source = nullptr;  // none once the file is closed
  int index = 0;                            // in the run's source list
  DataFile file;
  AccountingRecord record;
  uint64_t key = 0;  // StampKey of the record
  bool ahead = false;
};

void ReadAhead(PassState& s, MergedFile& m) {
  uint32_t skipped = 0;
  m.ahead = false;
  while (!m.file.atEnd) {
    ReadAccountingRecord(m.file, m.record, nullptr);
    if (!m.record.isCorrupt) {
      m.key = StampKey(m.record.timeStamp);
      m.ahead = true;
      return;
    }
    if (IsServerRecord(m.record.commentType)) NoteServerRecordTaken(s, m.record);
    NoteSkippedRecord(s, skipped);
  }
}

void CloseMerged(PassState& s, MergedFile& m, bool finished) {
  const SourceFileEntry& source = *m.source;
  m.source = nullptr;
  NoteReadFailure(m.file, PathOf(source), s.warnings);
  CloseDataFile(m.file);
  if (finished) FinishFile(s, source);
}

// The file whose record read ahead comes first in time; the earlier of equal times.
MergedFile* EarliestAhead(std::vector<MergedFile>& files) {
  MergedFile* next = nullptr;
  for (MergedFile& m : files) {
    if (m.source != nullptr && m.ahead && (next == nullptr || m.key < next->key)) next = &m;
  }
  return next;
}

// Inclusive merge: every file at once, record by record in time order (each file is in time
// order; equal times in the order of the files), so that the sessions of several servers
// interleave as they happened.
void ReadFilesTogether(PassState& s, int fileCount) {
  std::vector<MergedFile> files(static_cast<size_t>(fileCount));
  for (int f = 0; f < fileCount; ++f) {
    const SourceFileEntry& source = s.run.parameters.sourceFiles[f];
    KeepEarliestDate(source.firstDate, s.run.earliestFirstDate);
    MergedFile& m = files[static_cast<size_t>(f)];
    if (!OpenSource(m.file, PathOf(source), s.warnings)) continue;
    m.source = &source;
    m.index = f;
    ReadAhead(s, m);
  }
  for (MergedFile& m : files) {
    if (m.source != nullptr && !m.ahead) CloseMerged(s, m, true);
  }
  while (MergedFile* m = EarliestAhead(files)) {
    if (s.pairing.sessions != nullptr) s.pairing.sessions->source = m->index;
    if (IsServerRecord(m->record.commentType)) NoteServerRecordTaken(s, m->record);
    const Step step = TakeRecord(s, m->record, 0);
    if (step == Step::kStop) {
      s.run.stopped = true;
      break;
    }
    if (step == Step::kNext) ReadAhead(s, *m);
    if (step == Step::kFileEnds || !m->ahead) CloseMerged(s, *m, true);
  }
  for (MergedFile& m : files) {
    if (m.source != nullptr) CloseMerged(s, m, false);
  }
}

// The files in the order of their first records (equal ones in the order named); each
// keeps the place under which it was named, whose panel line it marks.
int OrderSourcesByFirstRecord(SourceFileList& sources) {
  int count = 0;
  while (count < kMaxSourceFiles && !sources[count].name.empty()) {
    if (sources[count].namedNumber == 0) sources[count].namedNumber = count + 1;
    ++count;
  }
  std::stable_sort(sources.begin(), sources.begin() + count,
                   [](const SourceFileEntry& a, const SourceFileEntry& b) {
                     return a.firstStamp < b.firstStamp;
                   });
  return count;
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
  const bool sideLogs = run.writeSideLogs;
  // boot.log is written beside itself and put in place whole; a link, a directory or
  // anything else but a regular file in its place is never written to or through.
  const std::string bootLog = PathInDirectory(p.logDirectory, kBootLogName);
  const std::string traceLog = PathInDirectory(p.logDirectory, kTraceLogName);
  if (sideLogs &&
      (!IsRegularOrAbsent(bootLog) || !OpenOutput(files.bootLog, bootLog, OutputMode::kAtomic))) {
    report.outcome = PassOutcome::kBootLogFailed;
    return report;
  }
  files.tracing = sideLogs && !p.traceKey.empty();
  if (files.tracing) {
    std::string error;
    if (!OpenAppendedLog(files.traceLog, traceLog, &error)) {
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

  const int fileCount = OrderSourcesByFirstRecord(p.sourceFiles);
  const int refreshInterval = std::max(1, status.ProgressInterval());
  PassState state{status,          run,   files, pairing, TakePeriodWindow(p), p.layout.byUser,
                  refreshInterval, refreshInterval, false, 0, report.warnings};
  if (fileCount > 1 && p.mergeMethod == MergeMethod::kInclusive) {
    ReadFilesTogether(state, fileCount);
  } else {
    ReadFilesInTurn(state, fileCount);
  }
  // The table's records in the store as every event left them, for the report and aliases.
  SyncEntryRecords(run.table);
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
