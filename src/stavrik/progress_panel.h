// The analysis on the parameter screen: the counters of the pass, the letter that runs along
// the title, the files marked processed, the keys that stop the pass (S, s, Esc, Ctrl+C) or
// show help (F1), and the report's progress on row 20.
#pragma once

#include <cstdint>
#include <string_view>

#include "analysis/analysis_status.h"
#include "stavrik/panel_layout.h"

namespace orvane {

struct Console;

class ProgressPanel : public AnalysisStatus {
 public:
  explicit ProgressPanel(Console& console) : console_(console) {}

  // Draws the fixed lines: start time, the count 0, the key line, the match line.
  void PassStarted(bool byUser, std::string_view timeOfDay) override;
  // The counters move on every 20 records, and the stop keys are read as often.
  int ProgressInterval() const override { return 20; }
  // Redraws the counters and moves the title letter on.
  void PassProgress(const PassCounts& counts) override;
  // Reads one key: a stop key clears the key line and answers true; F1 shows help.
  bool StopRequested() override;
  // Shows the last redraw, which a long run of skipped records would otherwise hold back.
  void SkippingRecords() override;
  // "PROCESSED" beside the file's line on the panel.
  void SourceFileRead(int n) override;
  // Blanks the label of the trace line.
  void PairingEvents() override;
  // A beep for every session of the traced station.
  void TracedSessionClosed() override;

  void ReadingAliasFile(std::string_view name) override;
  void FormattingReport() override;
  // A dot for every 20 rows.
  void RowsWritten(int64_t rows) override;
  // Two dots for each part of the summary.
  void SummaryPartWritten() override;
  // Row 20 cleared.
  void ReportClosed() override;

 private:
  Console& console_;
  int titlePosition_ = 0;  // the moving letter of the title
};

// The program title on row 2 and its first column.
inline constexpr const char* kProgramTitle = "Orvane";
int TitleColumn();

}  // namespace orvane
