/*
 * Writes the results summary section into an already open report as three parts, each finished by
 * a call to TellSummaryPart. The first part is the heading and the column heads. The second is ten
 * utilisation rows built by DecileRow from the two count rows of deciles, index 0 under "Total
 * period" and index 1 under "Prime period". The third is nine session-length rows from kBandLabels
 * and bands. Every text cell goes through Quoted with q, and s goes between cells, so the same
 * code writes plain text (empty q) or CSV.
 */
#include "report/results_summary.h"

#include <string>

#include "platform/number_text.h"

namespace orvane {

namespace {

// One label per session-length band, padded by hand to 13 characters so the separator after them
// lines up in plain text; the order matches bands.counts index 0 to 8.
constexpr const char* kBandLabels[9] = {"<30 min      ", ">=30min, <1hr", ">=1hr, <2hr  ",
                                        ">=2hr, <4hr  ", ">=4hr, <6hr  ", ">=6hr, <8hr  ",
                                        ">=8hr, <10hr ", ">=10hr, <12hr", ">=12hr       "};

std::string Quoted(std::string_view q, std::string_view text) {
  return std::string(q) + std::string(text) + std::string(q);
}

// Builds utilisation row k (1 to 10): the range label from 10k-10 to 10k percent, padded to the
// next multiple of 14 characters, then the total-period and prime-period counts for decile k-1,
// each in 4 columns after s.
std::string DecileRow(std::string_view q, std::string_view s, const UtilisationDeciles& deciles,
                      int k) {
  std::string line =
      Quoted(q, WholeInColumns(10 * k - 10, 2) + "-" + WholeInColumns(10 * k, 3) + "%");
  // Pads to the next 14-character stop, and adds a full 14 when the label is already a multiple of
  // 14: the unquoted " 0- 10%" (7 characters) gets 7 spaces, and the quoted form (9 characters)
  // gets 5.
  line.append(14 - line.size() % 14, ' ');
  line += std::string(s) + WholeInColumns(deciles.counts[0][k - 1], 4) + "  " + std::string(s) +
          WholeInColumns(deciles.counts[1][k - 1], 4);
  return line;
}

// A null status is allowed; the summary is then written without reports of its parts.
void TellSummaryPart(AnalysisStatus* status) {
  if (status != nullptr) status->SummaryPartWritten();
}

}  // namespace

void WriteResultsSummary(OutputFile& report, std::string_view q, std::string_view s,
                         const UtilisationDeciles& deciles, const SessionLengthBands& bands,
                         AnalysisStatus* status) {
  // Kept as a std::string so it can be joined with operator+ to the std::string results of Quoted.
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
  TellSummaryPart(status);
  // k runs from 1 so that DecileRow can print 10k as the top of each range, for example k = 10
  // gives "90-100%".
  for (int k = 1; k <= 10; ++k) WriteLine(report, DecileRow(q, s, deciles, k));
  TellSummaryPart(status);
  WriteLine(report, " ");
  WriteLine(report, Quoted(q, "Login         ") + S + Quoted(q, "Session"));
  WriteLine(report, Quoted(q, "period        ") + S + Quoted(q, "total"));
  WriteLine(report, Quoted(q, "--------------") + S + Quoted(q, "-------"));
  for (int b = 1; b <= 9; ++b) {
    // PlainNumber takes the count with no fixed width, so in plain text these columns are not
    // aligned the way the utilisation columns are.
    WriteLine(report, Quoted(q, kBandLabels[b - 1]) + S + PlainNumber(bands.counts[b - 1]));
  }
  TellSummaryPart(status);
}

}  // namespace orvane
