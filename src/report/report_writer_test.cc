/*
 * Tests WriteReport end to end on files in a scratch directory. The fixture prepares an entity
 * table in an extended store and the parameters of an eight-day run with two sources; Add puts
 * stations into the table and Write runs the report and reads the file back. Most cases compare
 * whole lines, each ending in CRLF, with the expected text; others search the report for single
 * lines, or check that a failed write leaves the older report in place.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  // Every line, the last one too, ends in CRLF, as each line of the report does.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ReportWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // AllocateStore gives 0 on success; the table is reset with false here, and the by-user test
    // resets it again with true.
    ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0);
    ResetTable(table_, store_, false);
    AnalysisParameters& p = parameters_;
    p.sourceFiles[0].name = "MARCH96.DAT";
    p.sourceFiles[1].name = "APRIL96.DAT";
    p.mergeMethod = MergeMethod::kInclusive;
    p.startDate = "03/04/96";
    // The header does not show this end date: the period end comes from the latest event date that
    // Write passes.
    p.endDate = "03/11/96";
    p.runDate = "03/31/96";
    p.totalDays = 8;
    p.workingDays = 5;
    p.primeStart = "08:00";
    p.primeEnd = "16:30";
    p.pcAliasFile = true;
    p.userAliasFile = true;
    p.layout.format = ReportFormat::kText;
    // Both names are set alike, so ReadWholeFile on outputFile reads what WriteReport wrote to
    // outputPath.
    p.outputFile = p.outputPath = "PC.TXT";
  }

  void Add(const EntityKey& key, int32_t total, int32_t prime) {
    // LocateEntry finds where the key belongs before the entry exists, and LinkEntry puts the new
    // entry there, so the report lists keys in order whatever order they are added in.
    const Place place = LocateEntry(table_, key);
    const int n = CreateEntry(table_, key, "04/03/96 08:00:00", EventKind::kLogout);
    LinkEntry(table_, n, place);
    // The minutes are set in table_.buffer between CreateEntry and StoreEntry, so StoreEntry saves
    // them with entry n.
    SetRecordMinutes(table_.buffer, total, prime);
    StoreEntry(table_, n);
  }

  // Four stations: a negative session with some prime time, one without time, one with an
  // alias and one above 100 %.
  void AddStations() {
    // Added out of key order; the report lists them sorted, 000000000001 first and 0000C0FFFFFF
    // last.
    Add({0, 0, 0xC0, 0xA1, 0xB2, 0xC3}, 553, 502);
    Add({0, 0, 0xC0, 0xFF, 0xFF, 0xFF}, 12000, 3000);
    Add({0, 0, 0xC0, 0, 0, 1}, 0, 0);
    Add({0, 0, 0, 0, 0, 1}, -5, 7);
    // The deciles are counted after every Add, from the finished table.
    CountUtilisationDeciles(deciles_, table_, parameters_.workingDays, parameters_.totalDays,
                            parameters_.primeStart, parameters_.primeEnd);
    // Session bands are set directly: nine counts, one per line of the session table, from under
    // 30 minutes to 12 hours and over.
    bands_.counts = {3, 0, 1, 0, 0, 0, 1, 0, 2};
  }

  std::string Write() {
    std::string error, warning;
    // No status is given, so WriteReport reports no progress; 08/03/96 is the latest event date
    // shown as the period end.
    const ReportInputs inputs{&parameters_, "08/03/96", &table_, &deciles_, &bands_, nullptr};
    EXPECT_TRUE(WriteReport(inputs, &error, &warning)) << error;
    EXPECT_EQ(warning, "");
    return ReadWholeFile(parameters_.outputFile);
  }

  ScratchDirectory scratch_;
  ExtendedStore store_;
  EntityTable table_;
  AnalysisParameters parameters_;
  UtilisationDeciles deciles_;
  SessionLengthBands bands_;
};

// Period 8 days (11520 minutes), 5 working days of 510 prime minutes (2550). Totals above
// zero: 553 + 12000 = 12553 over 2 stations, 6276.5 rounds to 6276, per day 784.5 to 784.
// Prime above zero: 502 + 3000 + 7 = 3509, 1754.5 rounds to 1754, per day 350.8 to 351.
TEST_F(ReportWriterTest, PlainTextReport) {
  // The alias holds quote marks: plain text writes them as they are, while CSV doubles them.
  WriteWholeFile("PCALIAS.VLT", "0000C0A1B2C3=Reception \"front\"\r\n");
  AddStations();
  const std::string blank20(20, ' ');
  // Utilisation: 553 of 11520 is 4.8 %, 502 of 2550 is 19.7 %, 12000 of 11520 is capped at 100.0,
  // and -5 shows as -0.0.
  EXPECT_EQ(Write(), Lines({
                         "Orvane  v1.20",
                         "  Run date: 03/31/96",
                         "    Period: 03/04/96  to  03/08/96     Total days:   8 ",
                         "Prime time: 08:00  to  16:30         Working days:   5 ",
                         " Source(s): MARCH96.DAT",
                         "            APRIL96.DAT",
                         "  Merge by: including overlapping data",
                         "  PC Alias: PCALIAS.VLT",
                         "User Alias: USRALIAS.VLT",
                         " ",
                         blank20 + "              " + "  Total            Prime",
                         blank20 + "              " + "  Period           Period",
                         "Alias                Station addr   (mins)   (%)     (mins)   (%)",
                         "-------------------- ------------ --------- ------ --------- -----",
                         blank20 + " 000000000001        -5   -0.0         7   0.3",
                         blank20 + " 0000C0000001         0    0.0         0   0.0",
                         "Reception \"front\"    0000C0A1B2C3       553    4.8       502  19.7",
                         blank20 + " 0000C0FFFFFF     12000  100.0      3000 100.0",
                         " ",
                         "                           Total quantity recorded:  4 ",
                         "                           Total non-zero quantity:  2 ",
                         "           Avg non-zero period (all hours) min/day:    784",
                         "Avg non-zero period (normal working hours) min/day:    351",
                         "",
                         "Summary of results",
                         "==================",
                         "",
                         "                Population ",
                         "Utilisation    Total  Prime",
                         "Centile        period  period",
                         "-------        ------ ------",
                         " 0- 10%           1      0",
                         "10- 20%           0      1",
                         "20- 30%           0      0",
                         "30- 40%           0      0",
                         "40- 50%           0      0",
                         "50- 60%           0      0",
                         "60- 70%           0      0",
                         "70- 80%           0      0",
                         "80- 90%           0      0",
                         "90-100%           1      1",
                         " ",
                         "Login          Session",
                         "period         total",
                         "-------------- -------",
                         "<30 min        3 ",
                         ">=30min, <1hr  0 ",
                         ">=1hr, <2hr    1 ",
                         ">=2hr, <4hr    0 ",
                         ">=4hr, <6hr    0 ",
                         ">=6hr, <8hr    0 ",
                         ">=8hr, <10hr   1 ",
                         ">=10hr, <12hr  0 ",
                         ">=12hr         2 ",
                         "\f",
                     }));
}

TEST_F(ReportWriterTest, CommaSeparatedReport) {
  WriteWholeFile("PCALIAS.VLT", "0000C0A1B2C3=Reception \"front\"\r\n");
  parameters_.layout.format = ReportFormat::kCsv;
  parameters_.outputFile = parameters_.outputPath = "PC.CSV";
  AddStations();
  const std::string q20 = "\"" + std::string(20, ' ') + "\"";
  const std::string q12 = "\"" + std::string(12, ' ') + "\"";
  // The alias is padded to 20 characters before its quotes are doubled, so "Reception ""front""
  // " keeps three spaces of padding inside the cell.
  EXPECT_EQ(Write(),
            Lines({
                "\"Orvane  v1.20\"",
                "\"  Run date:\",03/31/96",
                "\"    Period:\",03/04/96,\" to \",03/08/96,\"    Total days: \", 8 ",
                "\"Prime time:\",08:00,\" to \",16:30,\"        Working days: \", 5 ",
                "\" Source(s):\",MARCH96.DAT",
                "\"           \",\"APRIL96.DAT\"",
                "\"  Merge by:\",\"including overlapping data\"",
                "\"  PC Alias:\",\"PCALIAS.VLT\"",
                "\"User Alias:\",\"USRALIAS.VLT\"",
                " ",
                q20 + "," + q12 + ",\"  Total \",,\"         Prime\"",
                q20 + "," + q12 + ",\"  Period\",,\"         Period\"",
                "\"Alias               \",\"Station addr\",\"  (mins)\",\"  (%) \",\"   (mins)\","
                "\"  (%)\"",
                "\"--------------------\",\"------------\",\"---------\",\"------\",\"---------\","
                "\"-----\"",
                q20 + ",\"000000000001\",       -5 , -0.0,        7,  0.3",
                q20 + ",\"0000C0000001\",        0 ,  0.0,        0,  0.0",
                "\"Reception \"\"front\"\"   \",\"0000C0A1B2C3\",      553 ,  4.8,      502, 19.7",
                q20 + ",\"0000C0FFFFFF\",    12000 ,100.0,     3000,100.0",
                " ",
                "\"                           Total quantity recorded:\", 4 ",
                "\"                           Total non-zero quantity:\", 2 ",
                "\"           Avg non-zero period (all hours) min/day:\",   784",
                "\"Avg non-zero period (normal working hours) min/day:\",   351",
                "",
                "\"Summary of results\"",
                "\"==================\"",
                "",
                "\"           \",\"    Population\",",
                "\"Utilisation\",\"   Total \",\"Prime\"",
                "\"Centile    \",\"   period\",\" period\"",
                "\"-------    \",\"   ------\",\"------\"",
                "\" 0- 10%\"     ,   1  ,   0",
                "\"10- 20%\"     ,   0  ,   1",
                "\"20- 30%\"     ,   0  ,   0",
                "\"30- 40%\"     ,   0  ,   0",
                "\"40- 50%\"     ,   0  ,   0",
                "\"50- 60%\"     ,   0  ,   0",
                "\"60- 70%\"     ,   0  ,   0",
                "\"70- 80%\"     ,   0  ,   0",
                "\"80- 90%\"     ,   0  ,   0",
                "\"90-100%\"     ,   1  ,   1",
                " ",
                "\"Login         \",\"Session\"",
                "\"period        \",\"total\"",
                "\"--------------\",\"-------\"",
                "\"<30 min      \", 3 ",
                "\">=30min, <1hr\", 0 ",
                "\">=1hr, <2hr  \", 1 ",
                "\">=2hr, <4hr  \", 0 ",
                "\">=4hr, <6hr  \", 0 ",
                "\">=6hr, <8hr  \", 0 ",
                "\">=8hr, <10hr \", 1 ",
                "\">=10hr, <12hr\", 0 ",
                "\">=12hr       \", 2 ",
            }));
}

// The lines of a report from the first row to the line before the summary.
std::string RowsAndTotals(const std::string& report) {
  // Starts after the CRLF that ends the dashed line under the column heads, and ends with the CRLF
  // before the empty line that precedes the summary.
  const size_t rows = report.find("\r\n", report.find(std::string(20, '-'))) + 2;
  return report.substr(rows, report.find("\r\n\r\n", rows) + 2 - rows);
}

TEST_F(ReportWriterTest, EmptyTableGivesZeroCountsAndAverages) {
  // Neither alias file is named and only one source is left, so the header goes straight from
  // Source(s) to Merge by.
  parameters_.pcAliasFile = parameters_.userAliasFile = false;
  parameters_.sourceFiles[1].name.clear();
  const std::string report = Write();
  // With no rows every count is 0, and AveragePerDay gives 0 for a count of 0; working days are 5,
  // so the prime average line is still written.
  EXPECT_EQ(RowsAndTotals(report),
            Lines({" ", "                           Total quantity recorded:  0 ",
                   "                           Total non-zero quantity:  0 ",
                   "           Avg non-zero period (all hours) min/day:      0",
                   "Avg non-zero period (normal working hours) min/day:      0"}));
  // The column head "Alias" has no colon, so only a header alias line could match here.
  EXPECT_EQ(report.find("Alias:"), std::string::npos);
  EXPECT_NE(report.find(" Source(s): MARCH96.DAT\r\n  Merge by:"), std::string::npos);
}

TEST_F(ReportWriterTest, WithoutAPositivePeriodTheUtilisationIsNotApplicable) {
  parameters_.pcAliasFile = false;
  parameters_.layout.format = ReportFormat::kCsv;
  parameters_.outputFile = parameters_.outputPath = "PC.CSV";
  // 600 of 11520 minutes is 5.2 %; with no working days the prime period is 0, so prime shows
  // "n/a" and its average line is left out, while 600 over 8 days gives 75.
  Add({0, 0, 0, 0, 0, 1}, 600, 300);
  parameters_.workingDays = 0;
  EXPECT_EQ(
      RowsAndTotals(Write()),
      Lines({"\"" + std::string(20, ' ') + "\",\"000000000001\",      600 ,  5.2,      300,\"n/a\"",
             " ", "\"                           Total quantity recorded:\", 1 ",
             "\"                           Total non-zero quantity:\", 1 ",
             "\"           Avg non-zero period (all hours) min/day:\",    75"}));
  // A prime end before the prime start, and a negative total period.
  parameters_.workingDays = 5;
  // An end before the start and a negative day count leave both periods not positive: both
  // utilisations show "n/a", the all-hours average is 0, and 300 over 5 working days gives 60.
  parameters_.primeEnd = "07:00";
  parameters_.totalDays = -3;
  EXPECT_EQ(RowsAndTotals(Write()),
            Lines({"\"" + std::string(20, ' ') +
                       "\",\"000000000001\",      600 ,\"n/a\",      300,\"n/a\"",
                   " ", "\"                           Total quantity recorded:\", 1 ",
                   "\"                           Total non-zero quantity:\", 1 ",
                   "\"           Avg non-zero period (all hours) min/day:\",     0",
                   "\"Avg non-zero period (normal working hours) min/day:\",    60"}));
}

TEST_F(ReportWriterTest, NumbersTooWideForTheirColumnsGetAPercentSign) {
  parameters_.pcAliasFile = false;
  parameters_.totalDays = 1;
  parameters_.workingDays = 1;
  // One day is 1440 minutes, 510 of them prime: the huge total caps at 100.0 but is too wide for
  // nine columns, and -5100 is -1000.0 % of 510, too wide for five; -14400 of 1440 is -1000.0 % as
  // well.
  Add({0, 0, 0, 0, 0, 1}, 1234567890, -5100);
  // Negative and zero minutes stay out of the sums, so only the first station counts as non-zero
  // and the prime sum stays 0.
  Add({0, 0, 0, 0, 0, 2}, -14400, 0);
  const std::string blank20(20, ' ');
  // The one positive total is 1234567890; as a single-precision average it is 1234567936.
  EXPECT_EQ(RowsAndTotals(Write()),
            Lines({blank20 + " 000000000001 %1234567890  100.0     -5100 %-1000.0",
                   blank20 + " 000000000002    -14400  %-1000.0         0   0.0", " ",
                   "                           Total quantity recorded:  2 ",
                   "                           Total non-zero quantity:  1 ",
                   "           Avg non-zero period (all hours) min/day: %1234567936",
                   "Avg non-zero period (normal working hours) min/day:      0"}));
}

// 2500 stations of 2^31 - 1 minutes each sum far past 32 bits.
TEST_F(ReportWriterTest, RunningSumsAndAveragesDoNotWrap) {
  parameters_.pcAliasFile = false;
  // Two days and one working day, so the averages divide by 2 and by 1.
  parameters_.totalDays = 2;
  parameters_.workingDays = 1;
  // Three totals of 2^31 - 1 sum to 6442450941 in 64 bits.
  for (uint8_t i = 1; i <= 3; ++i) Add({0, 0, 0, 0, 0, i}, 2147483647, 2147483000);
  const std::string report = Write();
  // (float)(3 x 2147483647) / 3 is 2147483648, over 2 days 1073741824; the prime sum
  // 6442449000 is 6442448896 as a float, a third of it 2147483008 (wrapped: negative).
  EXPECT_NE(report.find("(all hours) min/day: %1073741824\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("(normal working hours) min/day: %2147483008\r\n"), std::string::npos)
      << report;
}

// Every text cell of a CSV report that holds a comma, a quote or a line break is quoted,
// its quotes doubled; the others are written as before.
TEST_F(ReportWriterTest, CsvCellsWithCommasQuotesOrLineBreaksAreQuoted) {
  parameters_.pcAliasFile = parameters_.userAliasFile = false;
  parameters_.layout.format = ReportFormat::kCsv;
  parameters_.outputFile = parameters_.outputPath = "PC.CSV";
  // A comma, a line feed and quote marks in source names, and commas in a date and a time, all
  // reach CSV cells.
  parameters_.sourceFiles[0].name = "MY,FILE.DAT";
  parameters_.sourceFiles[1].name = "TWO\nLINES\"Q\".DAT";
  parameters_.sourceFiles[2].name = "PLAIN.DAT";
  parameters_.startDate = "03,04,96";
  parameters_.primeStart = "8,:00";
  const std::string report = Write();
  EXPECT_NE(report.find("\r\n\"    Period:\",\"03,04,96\",\" to \",03/08/96,"), std::string::npos)
      << report;
  EXPECT_NE(report.find("\r\n\"Prime time:\",\"8,:00\",\" to \",16:30,"), std::string::npos);
  EXPECT_NE(report.find("\r\n\" Source(s):\",\"MY,FILE.DAT\"\r\n"), std::string::npos);
  // The line feed stays inside the quoted cell and each quote is doubled.
  EXPECT_NE(report.find("\r\n\"           \",\"TWO\nLINES\"\"Q\"\".DAT\"\r\n"), std::string::npos);
  // A later source name is quoted even without special characters, as every further source name
  // is.
  EXPECT_NE(report.find("\r\n\"           \",\"PLAIN.DAT\"\r\n"), std::string::npos);
  // The run date has none of the special characters, so it stays bare.
  EXPECT_NE(report.find("\r\n\"  Run date:\",03/31/96\r\n"), std::string::npos);
}

TEST_F(ReportWriterTest, ByUserKeysAreEightDigitsAndFourSpaces) {
  ResetTable(table_, store_, true);
  parameters_.layout.byUser = true;
  parameters_.pcAliasFile = false;
  // The lower-case, twelve-character key still matches: only the first eight characters count by
  // user, and case does not matter, as the alias file tests show.
  WriteWholeFile("USRALIAS.VLT", "0000012axxxx=Anna\n");
  // Only the first four key bytes reach the report, so the two trailing spaces never show; the key
  // text is 0000012A and four spaces.
  Add({0, 0, 1, 0x2A, ' ', ' '}, 60, 60);
  const std::string report = Write();
  EXPECT_NE(report.find("\r\nAlias                Bindery ID     (mins)"), std::string::npos);
  // 60 of 11520 minutes is 0.5 %, 60 of 2550 is 2.4 %; the separators are single spaces, with one
  // more after the total minutes.
  const std::string row = "Anna" + std::string(16, ' ') + " " + "0000012A    " + " " + "       60" +
                          "  " + "  0.5" + " " + "       60" + " " + "  2.4";
  EXPECT_NE(report.find("\r\n" + row + "\r\n"), std::string::npos);
}

TEST_F(ReportWriterTest, AReportThatCannotBeWrittenLeavesTheOlderOneIntact) {
  WriteWholeFile("PC.TXT", "older report");
  AddStations();
  // A full disk, as a file size limit: writes past it fail with EFBIG.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  // 1000 bytes is far less than the report, so a write past that limit fails.
  small.rlim_cur = 1000;
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error, warning;
  const ReportInputs inputs{&parameters_, "08/03/96", &table_, &deciles_, &bands_, nullptr};
  const bool written = WriteReport(inputs, &error, &warning);
  // The limit and the signal are restored before the checks, so later writes in the test run
  // unlimited.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile("PC.TXT"), "older report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // no temporary

  // A directory of the report's name cannot be replaced either.
  parameters_.outputFile = parameters_.outputPath = "sub";
  std::filesystem::create_directory("sub");
  // inputs points at parameters_, so the new output path takes effect without rebuilding it.
  EXPECT_FALSE(WriteReport(inputs, &error, &warning));
  // Two entries remain, PC.TXT and the directory sub, with no temporary beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

}  // namespace
}  // namespace orvane
