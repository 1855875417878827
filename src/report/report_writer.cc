/*
 * Writes the report through one OutputFile in a fixed order: header, column heads, one row per
 * table entry, totals and averages, the results summary and, in plain text, a closing form feed.
 * ReportStyle carries the only differences between the two formats, the quote mark and the
 * separator, and each writer builds its lines from it. Aliases are loaded after the header, and a
 * failed load only blanks the names. All figures come from report_figures, so both formats show
 * the same numbers.
 */
#include "report/report_writer.h"

#include "analysis/trace_log.h"
#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"
#include "platform/dos_path.h"
#include "platform/number_text.h"
#include "platform/output_file.h"
#include "platform/version.h"
#include "records/event_format.h"
#include "report/alias_file.h"
#include "report/report_figures.h"
#include "report/results_summary.h"
#include "report/run_aliases.h"

namespace orvane {

namespace {

// An empty q marks plain text: Escaped and Cell test it to tell the formats apart.
struct ReportStyle {
  std::string q;  // quote mark around texts: none in plain text, '"' in CSV
  std::string s;  // field separator: ' ' in plain text, ',' in CSV
  // Quoted adds the marks but escapes nothing; callers pass Escaped text where a quote may occur.
  std::string Quoted(std::string_view text) const { return q + std::string(text) + q; }
};

// CSV doubles a quote mark inside a quoted text; plain text writes it as it is.
std::string Escaped(const ReportStyle& style, std::string_view text) {
  if (style.q.empty()) return std::string(text);
  std::string result;
  for (char c : text) {
    result += c;
    // Reception "front" becomes Reception ""front"", so the cell keeps its own quote marks in CSV.
    if (c == '"') result += '"';
  }
  return result;
}

// A text that the report writes without quote marks (a name, a typed date or time): in CSV
// it is quoted when it holds a comma, a quote or a line break, so that it stays one cell.
std::string Cell(const ReportStyle& style, std::string_view text) {
  // Plain text never quotes; in CSV a run date such as 03/31/96 stays bare, while 03,04,96 becomes
  // "03,04,96".
  if (style.q.empty() || text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  return style.Quoted(Escaped(style, text));
}

void WriteHeader(OutputFile& out, const ReportStyle& st, const AnalysisParameters& p,
                 const std::string& latestEventDate) {
  const std::string& s = st.s;
  WriteLine(out, st.Quoted(std::string("Orvane  v") + kVersion));
  WriteLine(out, st.Quoted("  Run date:") + s + Cell(st, p.runDate));
  // The period end is the latest event date passed in, not the end date of the parameters;
  // 08/03/96 shows as 03/08/96.
  WriteLine(out, st.Quoted("    Period:") + s + Cell(st, p.startDate) + s + st.Quoted(" to ") + s +
                     MonthFirst(latestEventDate, 8) + s + st.Quoted("    Total days: ") + s +
                     PlainNumber(p.totalDays));
  WriteLine(out, st.Quoted("Prime time:") + s + Cell(st, p.primeStart) + s + st.Quoted(" to ") +
                     s + Cell(st, p.primeEnd) + s + st.Quoted("        Working days: ") + s +
                     PlainNumber(p.workingDays));
  WriteLine(out, st.Quoted(" Source(s):") + s + Cell(st, p.sourceFiles[0].name));
  // Further source names stop at the first empty name or at kMaxSourceFiles; unlike the first they
  // are always quoted, so in CSV even APRIL96.DAT gets quote marks.
  for (int i = 1; i < kMaxSourceFiles && !p.sourceFiles[i].name.empty(); ++i) {
    WriteLine(out, st.Quoted(std::string(11, ' ')) + s +
                       st.Quoted(Escaped(st, p.sourceFiles[i].name)));
  }
  WriteLine(out, st.Quoted("  Merge by:") + s +
                     st.Quoted(p.mergeMethod == MergeMethod::kInclusive ? "including overlapping data"
                                                                : "excluding overlapping data"));
  // These lines follow the flags alone and are written before any alias file is opened.
  if (p.pcAliasFile) WriteLine(out, st.Quoted("  PC Alias:") + s + st.Quoted("PCALIAS.VLT"));
  if (p.userAliasFile) {
    WriteLine(out, st.Quoted("User Alias:") + s + st.Quoted("USRALIAS.VLT"));
  }
  WriteLine(out, " ");
}

void WriteColumnHeads(OutputFile& out, const ReportStyle& st, bool byUser) {
  const std::string& s = st.s;
  const std::string blank20 = st.Quoted(std::string(20, ' ')) + s;
  const std::string blank12 = st.Quoted(std::string(12, ' ')) + s;
  // The doubled separator leaves an empty cell over the utilisation column, so the prime head
  // lines up in CSV.
  WriteLine(out, blank20 + blank12 + st.Quoted("  Total ") + s + s + st.Quoted("         Prime"));
  WriteLine(out, blank20 + blank12 + st.Quoted("  Period") + s + s + st.Quoted("         Period"));
  WriteLine(out, st.Quoted("Alias" + std::string(15, ' ')) + s +
                     st.Quoted(byUser ? "Bindery ID  " : "Station addr") + s +
                     st.Quoted("  (mins)") + s + st.Quoted("  (%) ") + s + st.Quoted("   (mins)") +
                     s + st.Quoted("  (%)"));
  WriteLine(out, st.Quoted(std::string(20, '-')) + s + st.Quoted(std::string(12, '-')) + s +
                     st.Quoted(std::string(9, '-')) + s + st.Quoted(std::string(6, '-')) + s +
                     st.Quoted(std::string(9, '-')) + s + st.Quoted(std::string(5, '-')));
}

// A utilisation capped at 100, or the quoted "n/a" when its period is not positive.
std::string UtilisationField(const ReportStyle& st, int32_t minutes, float periodMinutes) {
  float percentage = 0;
  // A period that is not positive is reported as "n/a" instead of being divided by.
  if (!RowUtilisation(minutes, periodMinutes, &percentage)) return st.Quoted("n/a");
  return PercentInColumns(percentage);
}

std::string KeyText(const EntityKey& key, bool byUser) {
  // By user only the first four key bytes count: eight hex digits and four spaces keep the column
  // at the twelve characters of a station address.
  if (byUser) return HexText(key.data(), 4) + "    ";
  return HexText(key.data(), 6);
}

std::string EntityRow(const ReportStyle& st, const std::string& alias, const std::string& keyText,
                      int32_t totalMinutes, int32_t primeMinutes, float periodMinutes,
                      float primePeriodMinutes) {
  const std::string& s = st.s;
  // The space after the total minutes falls inside that cell in CSV, giving "      553 ," as the
  // tests expect.
  return st.Quoted(Escaped(st, alias)) + s + st.Quoted(keyText) + s +
         WholeInColumns(totalMinutes, 9) + " " + s +
         UtilisationField(st, totalMinutes, periodMinutes) + s + WholeInColumns(primeMinutes, 9) +
         s + UtilisationField(st, primeMinutes, primePeriodMinutes);
}

void WriteTotals(OutputFile& out, const ReportStyle& st, const RunningTotals& totals,
                 const AnalysisParameters& p) {
  const std::string& s = st.s;
  WriteLine(out, " ");
  // Counts every row, including those of zero or negative minutes; the next line counts only rows
  // above zero.
  WriteLine(out, st.Quoted("                           Total quantity recorded:") + s +
                     PlainNumber(totals.entityCount));
  WriteLine(out, st.Quoted("                           Total non-zero quantity:") + s +
                     PlainNumber(totals.nonZeroCount));
  WriteLine(out, st.Quoted("           Avg non-zero period (all hours) min/day:") + s +
                     WholeInColumns(AveragePerDay(totals.sumTotalMinutes, totals.nonZeroCount,
                                                  p.totalDays), 6));
  // Without working days the prime average is left out; the all-hours average is always written,
  // and is 0 when the total days are not positive.
  if (p.workingDays > 0) {
    WriteLine(out, st.Quoted("Avg non-zero period (normal working hours) min/day:") + s +
                       WholeInColumns(AveragePerDay(totals.sumPrimeMinutes, totals.nonZeroCount,
                                                    p.workingDays), 6));
  }
}

bool LoadAliases(const ReportInputs& in, AliasTable& aliases, std::string* warning) {
  const char* name = RunAliasFileName(*in.parameters);
  // No alias file for this run means no names and no warning.
  if (name == nullptr) return false;
  if (in.status != nullptr) in.status->ReadingAliasFile(name);
  return LoadRunAliases(*in.parameters, *in.table, aliases, "the report shows no alias names",
                        warning);
}

}  // namespace

bool WriteReport(const ReportInputs& in, std::string* error, std::string* warning) {
  const AnalysisParameters& p = *in.parameters;
  const bool byUser = p.layout.byUser;
  const bool plainText = p.layout.format == ReportFormat::kText;
  // Told again after the alias load, since LoadAliases may report reading the alias file in
  // between.
  if (in.status != nullptr) in.status->FormattingReport();
  const ReportPeriods periods = PeriodsOf(p);
  const ReportStyle st{plainText ? "" : "\"", plainText ? " " : ","};

  OutputFile out;
  if (!OpenOutput(out, p.outputPath,
                  p.outputToStandardOutput ? OutputMode::kStandardOutput : OutputMode::kAtomic)) {
    *error = out.error;
    return false;
  }
  WriteHeader(out, st, p, in.latestEventDate);
  AliasTable aliases;
  // A failed load returns false with its warning set; the rows then get blank names and the report
  // carries on.
  const bool haveAliases = LoadAliases(in, aliases, warning);
  if (in.status != nullptr) in.status->FormattingReport();
  WriteColumnHeads(out, st, byUser);

  RunningTotals totals;
  EntityTable& table = *in.table;
  // An empty table (nextEntry not above 1) starts at 0 and writes no rows; otherwise the walk
  // follows slots[n].next from firstEntry until a next of 0, the key order in which rows appear.
  for (int n = table.nextEntry > 1 ? table.firstEntry : 0; n != 0; n = table.slots[n].next) {
    // FetchEntry fills table.buffer with entry n; every Record read below depends on it.
    FetchEntry(table, n);
    const std::string keyText = KeyText(RecordKey(table.buffer), byUser);
    const int32_t totalMinutes = RecordTotalMinutes(table.buffer);
    const int32_t primeMinutes = RecordPrimeMinutes(table.buffer);
    AddRow(totals, totalMinutes, primeMinutes);
    // Progress goes out every 20 rows, counted after AddRow.
    if (totals.entityCount % 20 == 0 && in.status != nullptr) {
      in.status->RowsWritten(totals.entityCount);
    }
    const std::string alias =
        haveAliases ? LookUpAlias(aliases, keyText, AliasKeyWidth(p)) : std::string(20, ' ');
    WriteLine(out, EntityRow(st, alias, keyText, totalMinutes, primeMinutes,
                             periods.periodMinutes, periods.primePeriodMinutes));
  }
  WriteTotals(out, st, totals, p);
  WriteLine(out, "");
  WriteResultsSummary(out, st.q, st.s, *in.deciles, *in.bands, in.status);
  if (plainText) WriteLine(out, "\f");
  // The output is closed before its result is checked, so the status hears ReportClosed on failure
  // too.
  const bool written = CloseOutput(out);
  if (in.status != nullptr) in.status->ReportClosed();
  if (!written) {
    *error = out.error;
    return false;
  }
  return true;
}

}  // namespace orvane
