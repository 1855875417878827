/*
 * Builds the report as one JSON document with nlohmann ordered_json, so keys come out in the order
 * they are set: parameters, rows, totals, averages and summary. Figures from ReportContent and the
 * decile and band counts of ReportInputs go in as numbers, with float figures passed through
 * ShortestDecimal and absent ones written as null. WriteReportFile writes the finished text either
 * to standard output or to an atomically replaced file.
 */
#include "export/report_json.h"

#include <nlohmann/json.hpp>

#include "export/text_fields.h"
#include "platform/version.h"

namespace orvane {

namespace {

using Json = nlohmann::ordered_json;

// A single-precision figure by its shortest decimal form: the float the report computed,
// read back exactly, without the digits of its binary value.
Json Real(float value) { return Json(ShortestDecimal(value)); }
// null stands for a utilisation the report shows as "n/a".
Json OrNull(bool has, float value) { return has ? Real(value) : Json(nullptr); }

Json Parameters(const AnalysisParameters& p, const ReportContent& c) {
  Json sources = Json::array();
  for (const SourceFileEntry& source : p.sourceFiles) {
    // Sources with an empty name are left out.
    if (!source.name.empty()) sources.push_back(source.name);
  }
  Json j;
  j["program"] = std::string("Orvane v") + kVersion;
  j["by"] = p.layout.byUser ? "user" : "pc";
  j["run_date"] = p.runDate;
  j["start_date"] = p.startDate;
  j["end_date"] = c.periodEnd;
  j["total_days"] = Real(p.totalDays);
  j["working_days"] = Real(p.workingDays);
  j["prime_start"] = p.primeStart;
  j["prime_end"] = p.primeEnd;
  j["period_minutes"] = Real(c.periods.periodMinutes);
  j["prime_period_minutes"] = Real(c.periods.primePeriodMinutes);
  j["sources"] = sources;
  j["merge"] = p.mergeMethod == MergeMethod::kInclusive ? "inclusive" : "exclusive";
  // The alias file entry names the file that matches the report's layout, or is null when the run
  // has none.
  j["alias_file"] = p.layout.byUser ? (p.userAliasFile ? Json("USRALIAS.VLT") : Json(nullptr))
                                    : (p.pcAliasFile ? Json("PCALIAS.VLT") : Json(nullptr));
  return j;
}

Json Rows(const ReportContent& c, bool byUser) {
  Json rows = Json::array();
  for (const ReportContentRow& r : c.rows) {
    Json row;
    row["alias"] = r.alias;
    // The key's field is named after the layout: "user_id" by user, "station" by PC station.
    row[byUser ? "user_id" : "station"] = r.keyText;
    row["total_minutes"] = r.totalMinutes;
    row["total_utilisation"] = OrNull(r.hasUtilisation, r.utilisation);
    row["prime_minutes"] = r.primeMinutes;
    row["prime_utilisation"] = OrNull(r.hasPrimeUtilisation, r.primeUtilisation);
    rows.push_back(std::move(row));
  }
  return rows;
}

Json Summary(const ReportInputs& in) {
  Json deciles = Json::array();
  for (int k = 1; k <= 10; ++k) {
    // counts[0] holds the whole period's decile counts and counts[1] those of prime time, with
    // decile k at index k - 1.
    deciles.push_back(Json{{"band", DecileLabel(k)},
                           {"total_period", in.deciles->counts[0][k - 1]},
                           {"prime_period", in.deciles->counts[1][k - 1]}});
  }
  Json bands = Json::array();
  for (int b = 1; b <= 9; ++b) {
    // Band b runs from kBandLimits[b - 2] up to kBandLimits[b - 1]; band 1 starts at 0, and band 9
    // has no upper limit, written as null.
    bands.push_back(Json{{"band", SessionBandLabel(b)},
                         {"from_minutes", b == 1 ? 0 : kBandLimits[b - 2]},
                         {"below_minutes", b == 9 ? Json(nullptr) : Json(kBandLimits[b - 1])},
                         {"sessions", in.bands->counts[b - 1]}});
  }
  return Json{{"utilisation", deciles}, {"session_length", bands}};
}

}  // namespace

std::string ReportJsonText(const ReportInputs& in, const ReportContent& c) {
  const AnalysisParameters& p = *in.parameters;
  Json doc;
  doc["parameters"] = Parameters(p, c);
  doc["rows"] = Rows(c, p.layout.byUser);
  doc["totals"] = Json{{"quantity_recorded", c.totals.entityCount},
                       {"non_zero_quantity", c.totals.nonZeroCount},
                       {"total_minutes", c.totals.sumTotalMinutes},
                       {"prime_minutes", c.totals.sumPrimeMinutes}};
  // The prime average is null where the report would not show it, which is when there are no
  // working days.
  doc["averages"] =
      Json{{"non_zero_minutes_per_day", c.averagePerDay},
           {"non_zero_prime_minutes_per_working_day",
            c.hasPrimeAverage ? Json(c.primeAveragePerDay) : Json(nullptr)}};
  doc["summary"] = Summary(in);
  // Names from the files are kept byte for byte where they are UTF-8; other bytes are
  // replaced rather than refusing the document.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// On failure, the error text from OpenOutput or CloseOutput becomes the message; true comes back
// only after CloseOutput succeeds.
bool WriteReportFile(const AnalysisParameters& p, const std::string& text, std::string* error) {
  OutputFile out;
  if (!OpenOutput(out, p.outputPath,
                  p.outputToStandardOutput ? OutputMode::kStandardOutput : OutputMode::kAtomic)) {
    *error = out.error;
    return false;
  }
  WriteOut(out, text);
  if (!CloseOutput(out)) {
    *error = out.error;
    return false;
  }
  return true;
}

// The status is told before gathering. A warning about the alias file can be set even when the
// write then succeeds.
bool WriteReportJson(const ReportInputs& in, std::string* error, std::string* warning) {
  if (in.status != nullptr) in.status->FormattingReport();
  const ReportContent content = GatherReportContent(in, warning);
  return WriteReportFile(*in.parameters, ReportJsonText(in, content), error);
}

}  // namespace orvane
