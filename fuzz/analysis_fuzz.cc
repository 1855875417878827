// A whole analysis over arbitrary bytes: the bytes after a 16-byte control block become one
// or two accounting data files, which go through the first-record check, the analysis pass
// (record reader, period window, session pairing, boot.log and trace.log), the period
// adjustment and the report, by PC and by user, as CSV and as plain text.
//
// Control block: [0] flags (bit 0 by user, 1 plain text, 2 two files, 3 inclusive merge,
// 4 trace, 5 adjust, 6 alias file present, 7 today in 2099 rather than 1999), [1] where the
// second file starts (a fraction of the data), [2..7] start and end month, day, year,
// [8..13] the traced station address, [14] the normal working day, [15] working days.
#include <cstdint>
#include <cstdio>
#include <string>

#include "analysis/after_pass.h"
#include "analysis/analysis_pass.h"
#include "analysis/source_file_check.h"
#include "analysis/trace_log.h"
#include "calendar/calendar.h"
#include "calendar/date_keeping.h"
#include "frontend/command_line.h"
#include "frontend/parameter_rules.h"
#include "fuzz_workdir.h"
#include "records/event_format.h"
#include "report/report_writer.h"

namespace {

using namespace orvane;

constexpr size_t kControlLength = 16;

std::string DateText(uint8_t month, uint8_t day, uint8_t year) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
  return text;
}

// The period: the typed dates when the checks accept them, else the earliest first-record
// date to the end of 1999, as an empty answer gives.
void ChoosePeriod(const uint8_t* control, const std::string& earliest, const CalendarDate& today,
                  AnalysisRun& run) {
  AnalysisParameters& p = run.parameters;
  std::string message;
  std::string start = DateText(control[2], control[3], control[4]);
  if (!CheckStartDate(start, today, &message)) start = earliest;
  if (!CheckStartDate(start, today, &message)) start = "01/01/93";
  std::string end = DateText(control[5], control[6], control[7]);
  if (!CheckEndDate(start, end, &message)) end = "12/31/99";
  if (!CheckEndDate(start, end, &message)) end = start;
  p.startDate = start;
  p.endDate = end;
  run.latestEventDate = DayFirst(start);
  p.runDate = "12/31/99";
  p.totalDays = PeriodDays(p.startDate, p.endDate);
  WorkingDays(p.totalDays, p.startDate, &p.workingDays);
  if (control[15] != 0) p.workingDays = static_cast<float>(control[15] % 64);
  if (p.workingDays > p.totalDays) p.workingDays = p.totalDays;
}

void ChoosePrimeTime(uint8_t choice, AnalysisParameters& p) {
  static const char* const kDays[][2] = {{"08:00", "16:30"}, {"00:00", "23:59"},
                                         {"16:30", "08:00"}, {"12:00", "12:00"},
                                         {"09:15", "17:45"}, {"23:00", "01:00"}};
  const auto& day = kDays[choice % (sizeof kDays / sizeof kDays[0])];
  p.primeStart = day[0];
  p.primeEnd = day[1];
}

std::string TraceWord(const uint8_t* address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string word = "/P:";
  for (int i = 0; i < 6; ++i) {
    word += kHex[address[i] >> 4];
    word += kHex[address[i] & 15];
  }
  return word;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane_fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kControlLength) return 0;
  const uint8_t* control = data;
  const uint8_t flags = control[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kControlLength,
                               size - kControlLength);
  const bool twoFiles = (flags & 4) != 0;
  const size_t split = twoFiles ? bytes.size() * control[1] / 256 : bytes.size();
  orvane_fuzz::WriteWholeFile("A.DAT", bytes.substr(0, split));
  if (twoFiles) orvane_fuzz::WriteWholeFile("B.DAT", bytes.substr(split));
  if (flags & 64) {
    orvane_fuzz::WriteWholeFile("PCALIAS.VLT", "0000C0A1B2C3=Front desk\r\nc0a1b2c3=Accounts\n");
    orvane_fuzz::WriteWholeFile("USRALIAS.VLT", "00000001=Supervisor\r\n");
  } else {
    std::remove("PCALIAS.VLT");
    std::remove("USRALIAS.VLT");
  }

  const CalendarDate today{12, 31, (flags & 128) ? 2079 : 1999};
  AnalysisRun run;
  AnalysisParameters& p = run.parameters;
  std::string earliest, message;
  const char* names[] = {"A.DAT", "B.DAT"};
  for (int f = 0; f < (twoFiles ? 2 : 1); ++f) {
    AcceptedSource accepted;
    if (!CheckSourceFile(names[f], p.sourceFiles, f + 1, today,
                         DuplicateRule::kSameFileOrNamePrefix, &accepted, &message)) return 0;
    p.sourceFiles[f] = accepted.entry;
    KeepEarliestDate(accepted.entry.firstDate, earliest);
  }
  p.mergeMethod = (flags & 8) ? MergeMethod::kInclusive : MergeMethod::kExclusive;
  p.layout.byUser = (flags & 1) != 0;
  p.layout.format = (flags & 2) != 0 ? ReportFormat::kText : ReportFormat::kCsv;
  p.outputFile = p.outputPath = DefaultOutputFile(p.layout);
  ChoosePeriod(control, earliest, today, run);
  ChoosePrimeTime(control[14], p);
  if (flags & 16) ReadTraceOption(CommandWords{TraceWord(control + 8), ""}, p);
  p.pcAliasFile = (flags & 64) != 0;
  p.userAliasFile = p.pcAliasFile;

  AnalysisStatus silent;  // nothing shown, no stop asked for
  AllocateStore(run.store, RequiredKilobytes());
  ResetTable(run.table, run.store, p.layout.byUser);
  const PassReport pass = AnalyseSourceFiles(silent, run, "12:00:00");
  if (pass.outcome != PassOutcome::kCompleted || !pass.warnings.empty()) {
    std::fprintf(stderr, "the pass failed on its own files\n");
    __builtin_trap();
  }
  if (run.recordsMatched > run.recordsAnalysed || EntryCount(run.table) > kMaxEntries) {
    std::fprintf(stderr, "counters out of step\n");
    __builtin_trap();
  }
  MoveStartToFirstData(run);
  const float dataDays = DataDays(run);
  if (flags & 32) AdjustPeriodToData(run, dataDays);
  CountDeciles(run);
  std::string error, warning;
  ReportInputs inputs{&p, run.latestEventDate, &run.table, &run.deciles, &run.bands, nullptr};
  if (!WriteReport(inputs, &error, &warning)) {
    std::fprintf(stderr, "the report was not written: %s\n", error.c_str());
    __builtin_trap();
  }
  return 0;
}
