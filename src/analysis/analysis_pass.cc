#include "analysis/analysis_pass.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include "analysis/batch_ring.h"
#include "analysis/later_sessions.h"
#include "analysis/pass_batch.h"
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
  // Whole and not empty: a date is in the period exactly when its packed date less start,
  // unsigned, is at most span. One compare per record.
  bool packedTest = false;
  uint32_t span = 0;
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
    w.packedTest = w.start <= w.end;
    w.span = w.end - w.start;
  }
  return w;
}

// A record's year byte y is the year 1900 + y. The year, month and day bytes in one load.
uint32_t PackedDate(const std::array<uint8_t, 6>& t) {
  uint32_t bytes;
  std::memcpy(&bytes, t.data(), 4);
  if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap32(bytes);
  return (bytes >> 8) + (uint32_t{kRecordYearBase} << 16);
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
  // The time stamp of the last event handed on. It is written into run.lastEventTime only
  // when something shows or keeps it: the progress refresh, the end of a file.
  std::array<uint8_t, 6> eventStamp{};
  bool eventTimeUnwritten = false;
  SessionEndCache dates;  // of the inclusive merge, which reads and pairs record by record
};

void WriteLastEventTime(PassFiles& files, AnalysisRun& run) {
  if (!files.eventTimeUnwritten) return;
  files.eventTimeUnwritten = false;
  run.lastEventTime.resize(17);
  PutEventDate(files.eventStamp, run.lastEventTime.data());
  PutEventClock(files.eventStamp, run.lastEventTime.data() + 8);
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

// One more record analysed; at every refreshInterval-th the progress is reported. True
// when the user stops the pass there: boot.log is closed at once, what was written stays.
bool RefreshAndAskStop(PassState& s) {
  s.recordsUntilRefresh = s.refreshInterval;
  s.pairing.pairingTold = false;
  if (!ReportProgress(s.status, s.files, s.run)) return false;
  CloseOutput(s.files.bootLog);
  return true;
}

inline bool CountRecord(PassState& s) {
  ++s.run.recordsAnalysed;
  return --s.recordsUntilRefresh == 0 && RefreshAndAskStop(s);
}

// n records analysed at once, each counted as CountRecord does; true at a stop.
bool CountRecords(PassState& s, int64_t n) {
  while (n >= s.recordsUntilRefresh) {
    n -= s.recordsUntilRefresh;
    s.run.recordsAnalysed += s.recordsUntilRefresh;
    if (RefreshAndAskStop(s)) return true;
  }
  s.run.recordsAnalysed += n;
  s.recordsUntilRefresh -= static_cast<int>(n);
  return false;
}

// An event of the period, counted already, goes to session pairing.
inline void HandOn(PassState& s, const std::array<uint8_t, 6>& nodeAddress,
                   const std::array<uint8_t, 4>& clientId, const StampedEvent& event) {
  ++s.run.recordsMatched;
  s.files.eventStamp = event.timeStamp;
  s.files.eventTimeUnwritten = true;
  PairStampedEvent(s.pairing, nodeAddress, clientId, event, s.byUser);
}

enum class Step { kNext, kFileEnds, kStop };

// One record of the inclusive merge that passed the plausibility test.
inline Step TakeRecord(PassState& s, const AccountingRecord& record) {
  if (CountRecord(s)) return Step::kStop;
  if (!OnOrAfterStart(s.window, record.timeStamp)) return Step::kNext;
  if (!OnOrBeforeEnd(s.window, record.timeStamp)) return Step::kFileEnds;
  StampedEvent event;
  StampEvent(s.files.dates, record.timeStamp, EventKindOf(record.commentType), event);
  HandOn(s, record.nodeAddress, record.clientId, event);
  return Step::kNext;
}

std::string ReadFailureText(const DataFile& file, const std::string& path) {
  return "source file " + path + " could not be read to its end (" + file.error + ")";
}

void NoteReadFailure(const DataFile& file, const std::string& path,
                     std::vector<std::string>& warnings) {
  if (file.failed) warnings.push_back(ReadFailureText(file, path));
}

// Opens the file, or answers the warning why not.
bool OpenSource(DataFile& file, const std::string& path, std::string* warning) {
  std::string error;
  if (OpenDataFile(file, path, &error)) return true;
  *warning = "source file " + path + " cannot be opened (" + error + "); skipped";
  return false;
}

bool OpenSource(DataFile& file, const std::string& path, std::vector<std::string>& warnings) {
  std::string warning;
  if (OpenSource(file, path, &warning)) return true;
  warnings.push_back(warning);
  return false;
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
// overlapping copies of a server's file count once. Read in two stages (pass_batch.h).

// The first stage: what it reads with, and the batch it fills.
struct FileReader {
  const SourceFileList& sources;
  int fileCount = 0;
  PeriodWindow window;
  BatchChannel* channel = nullptr;
  PassBatch* batch = nullptr;
  AccountingRecord record;  // one for the whole pass: the node address carries over
  SessionEndCache dates;
  uint64_t latestHanded = 0;       // the latest event handed on so far
  LaterSessions* later = nullptr;  // told between the batches, when the listener takes them
};

// Hands the batch filled on (nullptr: none yet) and answers the next to fill, or nullptr
// when the pass stopped; tells the listener what the pairing has passed on meanwhile.
PassBatch* HandBatch(FileReader& r, PassBatch* full) {
  PassBatch* next = r.channel->Hand(full);
  if (r.later != nullptr) TellPassedNotes(*r.later);
  return next;
}

inline PassItem& AddItem(FileReader& r, PassItemKind kind, uint32_t number = 0) {
  PassItem& item = r.batch->items[r.batch->size++];
  item.kind = kind;
  item.number = number;
  return item;
}

void AddText(FileReader& r, PassItemKind kind, std::string text) {
  AddItem(r, kind, static_cast<uint32_t>(r.batch->texts.size()));
  r.batch->texts.push_back(std::move(text));
}

// Room for the items of one more record and a file's start and end, handing the batch on
// when it is nearly full. False when the pass stopped.
inline bool MakeRoom(FileReader& r) {
  if (r.batch->size <= PassBatch::kCapacity - 8) [[likely]]
    return true;
  r.batch = HandBatch(r, r.batch);
  return r.batch != nullptr;
}

// The rare items of a record just read: the file's read failure (told before the record's
// own items, so that a stop at its last record still tells it) and a server record taken.
// With a cutoff, the server records left out are not written.
[[gnu::noinline]] void AddRareItems(FileReader& r, const DataFile& file, const std::string& path,
                                    const AccountingRecord& record, uint64_t cutoff) {
  if (file.atEnd && file.failed) AddText(r, PassItemKind::kReadFailed, ReadFailureText(file, path));
  if (IsServerRecord(record.commentType) &&
      (cutoff == 0 || record.isCorrupt || StampKey(record.timeStamp) > cutoff)) {
    AddItem(r, PassItemKind::kServer, static_cast<uint32_t>(r.batch->servers.size()));
    r.batch->servers.push_back(record);
  }
}

// Reads one file from its first record to its end or to the first record after the
// period into items; false when the pass stopped. The loop keeps the batch, its size and
// what it reads with in locals, which the bytes it writes cannot overwrite.
bool ReadFileIntoItems(FileReader& r, int f) {
  AddItem(r, PassItemKind::kFileStart, static_cast<uint32_t>(f));
  const std::string& path = PathOf(r.sources[f]);
  DataFile file;
  std::string warning;
  if (!OpenSource(file, path, &warning)) {
    AddText(r, PassItemKind::kOpenFailed, std::move(warning));
    return MakeRoom(r);
  }
  const uint64_t cutoff = f == 0 ? 0 : r.latestHanded;
  const bool keepLatest = r.fileCount > 1;
  const PeriodWindow window = r.window;
  AccountingRecord record = r.record;
  SessionEndCache dates = r.dates;
  uint64_t latest = r.latestHanded;
  PassBatch* batch = r.batch;
  int size = batch->size;
  uint32_t skipped = 0;
  bool goOn = true;
  while (!file.atEnd) {
    if (size > PassBatch::kCapacity - 8) [[unlikely]] {
      batch->size = size;
      if (!MakeRoom(r)) {
        goOn = false;
        break;
      }
      batch = r.batch;
      size = batch->size;
    }
    ReadAccountingRecord(file, record, nullptr);
    if (file.atEnd || IsServerRecord(record.commentType)) [[unlikely]] {
      batch->size = size;
      AddRareItems(r, file, path, record, cutoff);
      size = batch->size;
    }
    if (record.isCorrupt) {
      // The screen is shown at a bounded rate from the refreshes; a long run of skipped
      // records makes none, so let the last refresh reach the terminal all the same.
      if ((++skipped & 0xFFFF) == 0) batch->items[size++].kind = PassItemKind::kSkipping;
      continue;
    }
    // Usually: no earlier file's cutoff and the date within the period, in one compare.
    const bool usual = cutoff == 0 && window.packedTest &&
                       PackedDate(record.timeStamp) - window.start <= window.span;
    const bool before = !usual && ((cutoff != 0 && StampKey(record.timeStamp) <= cutoff) ||
                                   !OnOrAfterStart(window, record.timeStamp));
    if (!usual && (before || !OnOrBeforeEnd(window, record.timeStamp))) [[unlikely]] {
      // Counted, not handed on: added to the count just before, when there is one.
      if (size > 0 && batch->items[size - 1].kind == PassItemKind::kCounted) {
        ++batch->items[size - 1].number;
      } else {
        PassItem& item = batch->items[size++];
        item.kind = PassItemKind::kCounted;
        item.number = 1;
      }
      if (before) continue;
      break;
    }
    PassItem& item = batch->items[size++];
    item.kind = PassItemKind::kEvent;
    item.nodeAddress = record.nodeAddress;
    item.clientId = record.clientId;
    StampEvent(dates, record.timeStamp, EventKindOf(record.commentType), item.event);
    if (keepLatest) latest = std::max(latest, StampKey(record.timeStamp));
  }
  if (goOn) batch->size = size;
  r.record = record;
  r.dates = dates;
  r.latestHanded = latest;
  CloseDataFile(file);
  if (goOn) AddItem(r, PassItemKind::kFileEnd, static_cast<uint32_t>(f));
  return goOn;
}

// The whole first stage: every file, then the last batch handed on.
void ReadFilesIntoItems(void* context, BatchChannel& channel) {
  FileReader& r = *static_cast<FileReader*>(context);
  r.channel = &channel;
  r.batch = HandBatch(r, nullptr);
  for (int f = 0; f < r.fileCount; ++f) {
    if (!ReadFileIntoItems(r, f)) return;
  }
  r.batch->last = true;
  HandBatch(r, r.batch);
}

// The second stage: the pass's state and the warning of the file being read, told at its
// end.
struct ItemTaker {
  PassState& s;
  std::string readFailure;
  LaterSessions* later = nullptr;  // where the listener's notes go, when it takes them later
};

// At a stop in the middle of a file: the last event's time written, the file's read
// failure, if it came before the stop, told.
void StopInFile(ItemTaker& t) {
  WriteLastEventTime(t.s.files, t.s.run);
  if (!t.readFailure.empty()) t.s.warnings.push_back(t.readFailure);
  t.s.run.stopped = true;
}

// The run of events from item *i on, each counted and handed on as CountRecord and
// HandOn do, with the counters and the last event kept in locals between refreshes; *i
// is left at the run's last event. False at a stop.
bool TakeEvents(PassState& s, const PassBatch& batch, int* i) {
  const PassItem* item = &batch.items[*i];
  const PassItem* const end = batch.items.data() + batch.size;
  PairingContext& pairing = s.pairing;
  const bool byUser = s.byUser;
  int64_t analysed = s.run.recordsAnalysed, matched = s.run.recordsMatched;
  int untilRefresh = s.recordsUntilRefresh;
  const PassItem* last = nullptr;  // the last event handed on, its time not yet kept
  bool goOn = true;
  for (; item != end && item->kind == PassItemKind::kEvent; ++item) {
    ++analysed;
    if (--untilRefresh == 0) [[unlikely]] {
      s.run.recordsAnalysed = analysed;
      s.run.recordsMatched = matched;
      if (last != nullptr) {
        s.files.eventStamp = last->event.timeStamp;
        s.files.eventTimeUnwritten = true;
        last = nullptr;
      }
      if (RefreshAndAskStop(s)) {
        goOn = false;
        break;
      }
      untilRefresh = s.recordsUntilRefresh;
    }
    ++matched;
    last = item;
    PairStampedEvent(pairing, item->nodeAddress, item->clientId, item->event, byUser);
  }
  if (goOn) s.recordsUntilRefresh = untilRefresh;
  s.run.recordsAnalysed = analysed;
  s.run.recordsMatched = matched;
  if (last != nullptr) {
    s.files.eventStamp = last->event.timeStamp;
    s.files.eventTimeUnwritten = true;
  }
  *i = static_cast<int>(item - batch.items.data()) - (goOn ? 1 : 0);
  return goOn;
}

bool TakeItemsInOrder(ItemTaker& t, PassBatch& batch);

// Does what the items say, in order; false at a stop. The listener's notes of the batch
// are passed on at its end.
bool TakeItems(void* context, PassBatch& batch) {
  ItemTaker& t = *static_cast<ItemTaker*>(context);
  if (t.later == nullptr) return TakeItemsInOrder(t, batch);
  t.s.pairing.sessions->later = t.later->filling.get();
  const bool goOn = TakeItemsInOrder(t, batch);
  PassSessionNotes(*t.later);
  return goOn;
}

bool TakeItemsInOrder(ItemTaker& t, PassBatch& batch) {
  PassState& s = t.s;
  const SourceFileList& sources = s.run.parameters.sourceFiles;
  for (int i = 0; i < batch.size; ++i) {
    const PassItem& item = batch.items[i];
    switch (item.kind) {
      case PassItemKind::kEvent:
        if (!TakeEvents(s, batch, &i)) {
          StopInFile(t);
          return false;
        }
        break;
      case PassItemKind::kCounted:
        if (CountRecords(s, item.number)) {
          StopInFile(t);
          return false;
        }
        break;
      case PassItemKind::kServer:
        NoteServerRecordTaken(s, batch.servers[item.number]);
        break;
      case PassItemKind::kSkipping:
        s.status.SkippingRecords();
        break;
      case PassItemKind::kFileStart:
        KeepEarliestDate(sources[item.number].firstDate, s.run.earliestFirstDate);
        if (s.pairing.sessions != nullptr) s.pairing.sessions->source = item.number;
        t.readFailure.clear();
        break;
      case PassItemKind::kOpenFailed:
        s.warnings.push_back(batch.texts[item.number]);
        s.pairing.pairingTold = false;
        KeepLatestDate(s.run.lastEventTime, s.run.latestEventDate);
        break;
      case PassItemKind::kReadFailed:
        t.readFailure = batch.texts[item.number];
        break;
      case PassItemKind::kFileEnd:
        WriteLastEventTime(s.files, s.run);
        if (!t.readFailure.empty()) s.warnings.push_back(t.readFailure);
        FinishFile(s, sources[item.number]);
        break;
    }
  }
  return true;
}

// One thread: the stages take turns, a batch at a time.
class TakingInTurn : public BatchChannel {
 public:
  explicit TakingInTurn(ItemTaker& taker) : taker_(taker) {}
  PassBatch* Hand(PassBatch* full) override {
    if (full == nullptr) return batch_.get();
    if (!TakeItems(&taker_, *full) || full->last) return nullptr;
    ClearBatch(*full);
    return full;
  }

 private:
  ItemTaker& taker_;
  std::unique_ptr<PassBatch> batch_ = std::make_unique<PassBatch>();
};

void ReadFilesInTurn(PassState& s, int fileCount, int threads) {
  FileReader reader{s.run.parameters.sourceFiles, fileCount, s.window, nullptr, nullptr, {}, {}, 0};
  ItemTaker taker{s, {}};
  if (threads >= 2) {
    SessionLog* log = s.pairing.sessions;
    std::unique_ptr<LaterSessions> later;
    if (log != nullptr && log->sink->TakesSessionsLater()) {
      later = std::make_unique<LaterSessions>();
      later->sink = log->sink;
      later->byUser = s.byUser;
      reader.later = taker.later = later.get();
    }
    const bool ran = RunStagesOnTwoThreads(ReadFilesIntoItems, &reader, TakeItems, &taker);
    if (later != nullptr) {
      log->later = nullptr;
      reader.later = taker.later = nullptr;
      TellPassedNotes(*later);  // the reading thread has ended
      HandBackOpenSessions(*later, *log);
    }
    if (ran) return;
  }
  TakingInTurn inTurn(taker);
  ReadFilesIntoItems(&reader, inTurn);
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
    const Step step = TakeRecord(s, m->record);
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
  PassState state{status,
                  run,
                  files,
                  pairing,
                  TakePeriodWindow(p),
                  p.layout.byUser,
                  refreshInterval,
                  refreshInterval,
                  report.warnings};
  if (fileCount > 1 && p.mergeMethod == MergeMethod::kInclusive) {
    ReadFilesTogether(state, fileCount);
  } else {
    ReadFilesInTurn(state, fileCount, run.threads);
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
