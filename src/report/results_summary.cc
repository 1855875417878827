#include "report/results_summary.h"

#include "calendar/time_of_day.h"
#include "platform/number_text.h"
#include "ui/console.h"

namespace orvane {

namespace {

constexpr const char* kBandLabels[9] = {"<30 min      ", ">=30min, <1hr", ">=1hr, <2hr  ",
                                        ">=2hr, <4hr  ", ">=4hr, <6hr  ", ">=6hr, <8hr  ",
                                        ">=8hr, <10hr ", ">=10hr, <12hr", ">=12hr       "};

std::string Quoted(std::string_view q, std::string_view text) {
  return std::string(q) + std::string(text) + std::string(q);
}

std::string DecileRow(std::string_view q, std::string_view s, const UtilisationDeciles& deciles,
                      int k) {
  std::string line =
      Quoted(q, WholeInColumns(10 * k - 10, 2) + "-" + WholeInColumns(10 * k, 3) + "%");
  line.append(14 - line.size() % 14, ' ');
  line += std::string(s) + WholeInColumns(deciles.counts[0][k - 1], 4) + "  " + std::string(s) +
          WholeInColumns(deciles.counts[1][k - 1], 4);
  return line;
}

void ShowProgressDots(Console* console) {
  if (console != nullptr) PrintText(*console, "..");
}

}  // namespace

int Decile(float percentage) {
  int decile = 1;
  while (decile < 10 && percentage >= 10.0f * decile) ++decile;
  return decile;
}

void AddToDecile(UtilisationDeciles& deciles, float percentage, int row) {
  ++deciles.counts[row - 1][Decile(percentage) - 1];
}

float Utilisation(int32_t minutes, float periodMinutes) {
  return static_cast<float>(int64_t{minutes} * 100) / periodMinutes;
}

void CountUtilisationDeciles(UtilisationDeciles& deciles, EntityTable& table, float workingDays,
                             float totalDays, std::string_view primeStart,
                             std::string_view primeEnd) {
  const float periodMinutes = totalDays * 1440;
  const float primePeriodMinutes = workingDays * PrimeDayMinutes(primeStart, primeEnd);
  for (int n = 1; n < table.nextEntry; ++n) {
    FetchEntry(table, n);
    const int32_t totalMinutes = RecordTotalMinutes(table.buffer);
    if (totalMinutes <= 0) continue;
    const int32_t primeMinutes = RecordPrimeMinutes(table.buffer);
    AddToDecile(deciles, periodMinutes > 0 ? Utilisation(totalMinutes, periodMinutes) : 0, 1);
    AddToDecile(deciles, primePeriodMinutes > 0 ? Utilisation(primeMinutes, primePeriodMinutes) : 0,
                2);
  }
}

void WriteResultsSummary(OutputFile& report, std::string_view q, std::string_view s,
                         const UtilisationDeciles& deciles, const SessionLengthBands& bands,
                         Console* console) {
  const std::string S(s);
  WriteLine(report, Quoted(q, "Summary of results"));
  WriteLine(report, Quoted(q, "=================="));
  WriteLine(report, "");
  WriteLine(report, Quoted(q, std::string(11, ' ')) + S + Quoted(q, "    Population") + S);
  WriteLine(report, Quoted(q, "Utilisation") + S + Quoted(q, "   Total ") + S + Quoted(q, "Prime"));
  WriteLine(report,
            Quoted(q, "Centile    ") + S + Quoted(q, "   period") + S + Quoted(q, " period"));
  WriteLine(report,
            Quoted(q, "-------    ") + S + Quoted(q, "   ------") + S + Quoted(q, "------"));
  ShowProgressDots(console);
  for (int k = 1; k <= 10; ++k) WriteLine(report, DecileRow(q, s, deciles, k));
  ShowProgressDots(console);
  WriteLine(report, " ");
  WriteLine(report, Quoted(q, "Login         ") + S + Quoted(q, "Session"));
  WriteLine(report, Quoted(q, "period        ") + S + Quoted(q, "total"));
  WriteLine(report, Quoted(q, "--------------") + S + Quoted(q, "-------"));
  for (int b = 1; b <= 9; ++b) {
    WriteLine(report, Quoted(q, kBandLabels[b - 1]) + S + PlainNumber(bands.counts[b - 1]));
  }
  ShowProgressDots(console);
}

}  // namespace orvane
