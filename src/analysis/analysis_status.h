// What the analysis pass and the report writer tell whoever shows their progress, and the
// one thing they ask back: whether the user wants the pass stopped. The engine draws
// nothing itself; stavrik's panel and orvane's progress line implement this, each drawing
// from the numbers given here. Every call does nothing by default, so a silent run (a test,
// orvane without a terminal) passes this base class as it is.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

// How often a status that shows nothing hears of the pass's progress: every 65536 records.
inline constexpr int kSilentProgressInterval = 65536;

struct PassCounts {
  int64_t recordsAnalysed = 0;
  int64_t recordsMatched = 0;
  int entities = 0;                // stations or users in the table
  std::string_view lastEventTime;  // "dd/mm/yy hh:mm:ss" of the last event, empty before one
};

class AnalysisStatus {
 public:
  virtual ~AnalysisStatus() = default;

  // The pass begins at timeOfDay ("hh:mm:ss"), counting stations or users.
  virtual void PassStarted(bool /*byUser*/, std::string_view /*timeOfDay*/) {}
  // Every how many records analysed (counted over the run) the pass reports its progress
  // and asks whether to stop. A display or a stop key wants every 20th record; a status
  // that shows nothing is told seldom, which saves the pass work on every record.
  virtual int ProgressInterval() const { return kSilentProgressInterval; }
  // The counts at every ProgressInterval()th record analysed and once more at the end of
  // the pass.
  virtual void PassProgress(const PassCounts& /*counts*/) {}
  // Asked after each progress report: true when the user wants the pass stopped.
  virtual bool StopRequested() { return false; }
  // The pass is reading a long run of records it skips: nothing changed, but what was
  // reported last may still wait to be shown.
  virtual void SkippingRecords() {}
  // Source file number n (1-based) was read to its end.
  virtual void SourceFileRead(int /*n*/) {}
  // Events are being paired: told at the first event paired after each progress report or
  // file read to its end (not at the first login of all).
  virtual void PairingEvents() {}
  // A session of the traced station was closed.
  virtual void TracedSessionClosed() {}

  // The report writer reads an alias file (PCALIAS.VLT or USRALIAS.VLT).
  virtual void ReadingAliasFile(std::string_view /*name*/) {}
  // The report writer formats the report: once as it starts, once more after the aliases.
  virtual void FormattingReport() {}
  // Every 20th station or user row is written.
  virtual void RowsWritten(int64_t /*rows*/) {}
  // One of the three parts of the summary of results is written.
  virtual void SummaryPartWritten() {}
  // The report file is closed, written or not.
  virtual void ReportClosed() {}
};

}  // namespace orvane
