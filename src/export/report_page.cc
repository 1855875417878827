/*
 * Renders the report as one HTML page: a definition list of the run's parameters, five bar charts
 * and an hour-of-week heat map drawn as inline SVG, then the table of rows and its totals.
 * BarChart sizes bars against the largest value and uses LabelEvery to thin the axis labels.
 * HeatMap shades each hour against the busiest one. Names, dates and labels pass through Escaped,
 * and coordinates through Number, as the markup is built. WriteReportPage gathers the same
 * ReportContent as the JSON form and writes it through WriteReportFile.
 */
#include "export/report_page.h"

#include <algorithm>
#include <cstdio>

#include "export/local_time.h"
#include "export/report_json.h"
#include "export/text_fields.h"
#include "export/usage_writer.h"
#include "platform/version.h"

namespace orvane {

namespace {

// Okabe-Ito: distinguishable with the common colour blindnesses and in grey.
constexpr const char* kBlue = "#0072B2";
// kBlue serves the whole-period and minutes-per-day charts and the heat map, kOrange prime time,
// kGreen session lengths and kVermillion the peak connections.
constexpr const char* kOrange = "#E69F00";
constexpr const char* kGreen = "#009E73";
constexpr const char* kVermillion = "#D55E00";

// Replaces the four characters that would end text or a double-quoted attribute; other bytes,
// including those beyond ASCII, pass through as they are.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives up to 10 significant digits with trailing zeros dropped, so 720 prints as "720" and 0.5 as
// "0.5".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

struct Bar {
  std::string label;
  double value = 0;
};

// id becomes the svg element's id. title heads the chart and each bar's tooltip, and colour fills
// every bar.
struct ChartText {
  std::string id;
  std::string title;
  std::string xLabel;
  std::string yLabel;
  const char* colour;
  // When not every bar can be labelled, label every n-th bar with n a multiple of this
  // (7 for days: the labels fall on the same weekday).
  size_t labelGroup = 1;
};

// A bar label split at ", " into lines ("<1hr, >=30min" on two lines).
std::vector<std::string> LabelLines(const std::string& label) {
  std::vector<std::string> lines;
  size_t from = 0;
  // Each ", " ends a line; a label without one, or an empty label, gives a single line.
  for (size_t at; (at = label.find(", ", from)) != std::string::npos; from = at + 2) {
    lines.push_back(label.substr(from, at - from));
  }
  lines.push_back(label.substr(from));
  return lines;
}

// Every how many bars a label fits without touching the next: labels are about 7 pixels a
// character at the tick size, with room between them.
size_t LabelEvery(const std::vector<Bar>& bars, double step, size_t group) {
  // Only the longest line of any label counts, since split labels stack rather than widen.
  size_t longest = 0;
  for (const Bar& bar : bars) {
    for (const std::string& line : LabelLines(bar.label)) longest = std::max(longest, line.size());
  }
  // Example: the longest line of the decile labels is "90-100%", 7 characters, so room is 7 x 7 +
  // 12 = 61 pixels. Ten bars over the 630-pixel plot give a step of 63, so every bar is labelled.
  const double room = static_cast<double>(longest) * 7 + 12;
  size_t every = 1;
  while (step * static_cast<double>(every) < room) ++every;
  // Example with a step of 7 and a room of 82: every first comes to 12, then rounds up to 14 with
  // a group of 7. The group applies only when some bars go unlabelled.
  if (every > 1 && group > 1) every = (every + group - 1) / group * group;
  return every;
}

// Each tspan sets x again so that every line is centred on the bar, and each line after the first
// moves 13 pixels down.
std::string BarLabel(const std::string& label, double x, double y) {
  std::string svg = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) +
                    "\" class=\"tick\" text-anchor=\"middle\">";
  const std::vector<std::string> lines = LabelLines(label);
  for (size_t i = 0; i < lines.size(); ++i) {
    svg += "<tspan x=\"" + Number(x) + "\" dy=\"" + (i == 0 ? "0" : "13") + "\">" +
           Escaped(lines[i]) + "</tspan>";
  }
  return svg + "</text>";
}

// A bar chart: bars left to right, a value axis with its top figure, each bar titled
// "<chart title>, <label>: <value>".
std::string BarChart(const ChartText& t, const std::vector<Bar>& bars) {
  // The plot area is 630 by 200 pixels, starting at x 70 and y 40, which leaves room for the value
  // figures on the left and two-line labels below.
  const double width = 720, height = 300, left = 70, bottom = 60, top = 40;
  const double plotWidth = width - left - 20, plotHeight = height - top - bottom;
  double maximum = 0;
  for (const Bar& bar : bars) maximum = std::max(maximum, bar.value);
  // When every value is 0, or there are no bars, scale is 0: bars have no height and the top
  // figure reads 0.
  const double scale = maximum > 0 ? plotHeight / maximum : 0;
  // With no bars, step is the plot's whole width, which also keeps the loop in LabelEvery finite.
  const double step = bars.empty() ? plotWidth : plotWidth / static_cast<double>(bars.size());
  std::string svg = "<figure><svg id=\"" + t.id + "\" role=\"img\" viewBox=\"0 0 " +
                    Number(width) + " " + Number(height) + "\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\"><title>" + Escaped(t.title) +
                    "</title>";
  svg += "<text x=\"" + Number(width / 2) + "\" y=\"22\" class=\"chart-title\">" +
         Escaped(t.title) + "</text>";
  svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(top) + "\" x2=\"" + Number(left) +
         "\" y2=\"" + Number(top + plotHeight) + "\" class=\"axis\"/>";
  svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(top + plotHeight) + "\" x2=\"" +
         Number(left + plotWidth) + "\" y2=\"" + Number(top + plotHeight) + "\" class=\"axis\"/>";
  // Only the top and bottom of the value axis carry figures: the maximum and 0.
  svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(top + 4) +
         "\" class=\"tick\" text-anchor=\"end\">" + Number(maximum) + "</text>";
  svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(top + plotHeight) +
         "\" class=\"tick\" text-anchor=\"end\">0</text>";
  // Every label when they fit, else as many as fit.
  const size_t labelEvery = LabelEvery(bars, step, t.labelGroup);
  for (size_t i = 0; i < bars.size(); ++i) {
    // Each bar takes the middle 80% of its step, leaving 10% free on either side.
    const double h = bars[i].value * scale, x = left + step * static_cast<double>(i);
    svg += "<rect class=\"bar\" x=\"" + Number(x + step * 0.1) + "\" y=\"" +
           Number(top + plotHeight - h) + "\" width=\"" + Number(step * 0.8) + "\" height=\"" +
           Number(h) + "\" fill=\"" + t.colour + "\"><title>" + Escaped(t.title) + ", " +
           Escaped(bars[i].label) + ": " + Number(bars[i].value) + "</title></rect>";
    // Labels start at the first bar and sit 16 pixels below the axis, at y 256.
    if (i % labelEvery == 0) svg += BarLabel(bars[i].label, x + step / 2, top + plotHeight + 16);
  }
  svg += "<text x=\"" + Number(left + plotWidth / 2) + "\" y=\"" + Number(height - 8) +
         "\" class=\"axis-label\">" + Escaped(t.xLabel) + "</text>";
  // The value axis label is turned a quarter turn anticlockwise about its point at x 16, level
  // with the middle of the axis.
  svg += "<text transform=\"translate(16 " + Number(top + plotHeight / 2) +
         ") rotate(-90)\" class=\"axis-label\">" + Escaped(t.yLabel) + "</text>";
  return svg + "</svg></figure>\n";
}

// Connected minutes per hour of the week: a row per weekday, a cell per hour, the darker the
// busier (one hue, so it reads in grey too).
std::string HeatMap(const std::vector<UsageRow>& hours) {
  // The grid has 24 cells of 26 pixels across and 7 down, in a 744 by 272 view with 100 pixels on
  // the left for the weekday names.
  const double left = 100, top = 40, cell = 26, width = left + 24 * cell + 20,
               height = top + 7 * cell + 50;
  int64_t maximum = 0;
  for (const UsageRow& row : hours) maximum = std::max(maximum, row.connectedMinutes);
  const std::string title = "Connected minutes by hour of the week";
  std::string svg = "<figure><svg id=\"hour-of-week\" role=\"img\" viewBox=\"0 0 " +
                    Number(width) + " " + Number(height) + "\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\"><title>" + title + "</title>";
  svg += "<text x=\"" + Number(width / 2) + "\" y=\"22\" class=\"chart-title\">" + title +
         "</text>";
  for (const UsageRow& row : hours) {
    // period counts hours from the week's first day: period 30 is row 1 and column 6, labelled
    // Tuesday 6:00 from kWeekdayNames.
    const int64_t day = row.period / 24, hour = row.period % 24;
    // Opacity runs from 0.05 for an hour with no minutes up to 1 for the busiest; with every hour
    // at 0, all cells stay at 0.05.
    const double share =
        maximum > 0 ? static_cast<double>(row.connectedMinutes) / static_cast<double>(maximum) : 0;
    svg += "<rect class=\"cell\" x=\"" + Number(left + cell * static_cast<double>(hour)) +
           "\" y=\"" + Number(top + cell * static_cast<double>(day)) + "\" width=\"" +
           Number(cell - 2) + "\" height=\"" + Number(cell - 2) + "\" fill=\"" + kBlue +
           "\" fill-opacity=\"" + Number(0.05 + 0.95 * share) + "\"><title>" + title + ", " +
           kWeekdayNames[day] + " " + std::to_string(hour) + ":00: " +
           std::to_string(row.connectedMinutes) + "</title></rect>";
  }
  for (int day = 0; day < 7; ++day) {
    svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(top + cell * day + cell * 0.65) +
           "\" class=\"tick\" text-anchor=\"end\">" + kWeekdayNames[day] + "</text>";
  }
  // Hour figures appear every third hour, 0, 3 and so on to 21, centred under their cells.
  for (int hour = 0; hour < 24; hour += 3) {
    svg += "<text x=\"" + Number(left + cell * hour + cell / 2) + "\" y=\"" +
           Number(top + 7 * cell + 14) + "\" class=\"tick\" text-anchor=\"middle\">" +
           std::to_string(hour) + "</text>";
  }
  // The shades are relative to the busiest hour, so its minutes are written out in the caption.
  svg += "<text x=\"" + Number(left + 12 * cell) + "\" y=\"" + Number(height - 8) +
         "\" class=\"axis-label\">Hour of the day (darker: more connected minutes, most " +
         std::to_string(maximum) + ")</text>";
  return svg + "</svg></figure>\n";
}

// Gives one decimal, so 12.34 shows as "12.3"; with no utilisation it gives the report's "n/a".
std::string Percent(bool has, float value) {
  if (!has) return "n/a";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

std::string Header(const AnalysisParameters& p, const ReportContent& c) {
  std::string sources;
  for (const SourceFileEntry& source : p.sourceFiles) {
    if (source.name.empty()) continue;
    // Source names are joined with ", ", with empty names left out and each name escaped on the
    // way in.
    sources += (sources.empty() ? "" : ", ") + Escaped(source.name);
  }
  // item does no escaping of its own: every value passed to it is either escaped already or built
  // from fixed text and numbers.
  auto item = [](const std::string& name, const std::string& value) {
    return "<dt>" + name + "</dt><dd>" + value + "</dd>";
  };
  return "<dl class=\"header\">" + item("Run date", Escaped(p.runDate)) +
         item("Period", Escaped(p.startDate) + " to " + Escaped(c.periodEnd) + ", " +
                            Number(p.totalDays) + " days") +
         item("Prime time", Escaped(p.primeStart) + " to " + Escaped(p.primeEnd) + ", " +
                                Number(p.workingDays) + " working days") +
         item("Sources", sources) +
         item("Merge", p.mergeMethod == MergeMethod::kInclusive ? "including overlapping data"
                                                                : "excluding overlapping data") +
         "</dl>\n";
}

std::string Table(const AnalysisParameters& p, const ReportContent& c) {
  // The key column's heading follows the layout, and rows follow ReportContent's key order.
  std::string html = "<table id=\"report\"><thead><tr><th>Alias</th><th>" +
                     std::string(p.layout.byUser ? "Bindery ID" : "Station addr") +
                     "</th><th>Total (mins)</th><th>Total (%)</th><th>Prime (mins)</th>"
                     "<th>Prime (%)</th></tr></thead><tbody>\n";
  for (const ReportContentRow& r : c.rows) {
    // The alias is escaped, while the key text is the hex from EntityKeyText and goes in as it is.
    html += "<tr><td>" + Escaped(r.alias) + "</td><td class=\"key\">" + r.keyText +
            "</td><td class=\"total\">" + std::to_string(r.totalMinutes) + "</td><td>" +
            Percent(r.hasUtilisation, r.utilisation) + "</td><td class=\"prime\">" +
            std::to_string(r.primeMinutes) + "</td><td>" +
            Percent(r.hasPrimeUtilisation, r.primeUtilisation) + "</td></tr>\n";
  }
  html += "</tbody></table>\n<dl class=\"totals\">";
  html += "<dt>Total quantity recorded</dt><dd id=\"quantity\">" +
          std::to_string(c.totals.entityCount) + "</dd>";
  html += "<dt>Total non-zero quantity</dt><dd id=\"non-zero\">" +
          std::to_string(c.totals.nonZeroCount) + "</dd>";
  html += "<dt>Avg non-zero period (all hours) min/day</dt><dd id=\"average\">" +
          std::to_string(c.averagePerDay) + "</dd>";
  // The prime average row appears only with working days, matching the null that the JSON form
  // writes otherwise.
  if (c.hasPrimeAverage) {
    html += "<dt>Avg non-zero period (normal working hours) min/day</dt><dd id=\"prime-average\">" +
            std::to_string(c.primeAveragePerDay) + "</dd>";
  }
  return html + "</dl>\n";
}

// Each utilisation chart gets ten decile bars and the length chart nine bands; the minutes and
// peaks charts get one bar per usage day. Both day charts pass 7 as labelGroup.
std::string Charts(const ReportInputs& in, const PageUsage& usage) {
  std::vector<Bar> total, prime, lengths, minutes, peaks;
  for (int k = 1; k <= 10; ++k) {
    total.push_back({DecileLabel(k), static_cast<double>(in.deciles->counts[0][k - 1])});
    prime.push_back({DecileLabel(k), static_cast<double>(in.deciles->counts[1][k - 1])});
  }
  for (int b = 1; b <= 9; ++b) {
    lengths.push_back({SessionBandLabel(b), static_cast<double>(in.bands->counts[b - 1])});
  }
  for (const UsageRow& day : usage.days) {
    const std::string date = PeriodText(UsagePeriod::kDay, day.period);
    minutes.push_back({date, static_cast<double>(day.connectedMinutes)});
    peaks.push_back({date, static_cast<double>(day.peakSessions)});
  }
  const char* population = in.parameters->layout.byUser ? "Users" : "Stations";
  return BarChart({"utilisation-total", "Utilisation of the whole period", "Utilisation",
                   population, kBlue}, total) +
         BarChart({"utilisation-prime", "Utilisation of prime time", "Utilisation", population,
                   kOrange}, prime) +
         BarChart({"session-lengths", "Sessions by length", "Session length", "Sessions",
                   kGreen}, lengths) +
         BarChart({"minutes-per-day", "Connected minutes per day", "Day", "Connected minutes",
                   kBlue, 7}, minutes) +
         BarChart({"peak-per-day", "Peak connections per day", "Day",
                   "Sessions open at once", kVermillion, 7}, peaks) +
         HeatMap(usage.hoursOfWeek);
}

// Cells are right-aligned for figures, except the first column, which holds the alias. Grids lay
// out the header and totals lists, and charts are kept whole across printed pages.
constexpr const char* kStyle =
    "body{font-family:'DejaVu Sans',sans-serif;margin:2em;color:#000;background:#fff}"
    "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 8px}"
    "td{text-align:right}td:first-child{text-align:left}"
    "dl{display:grid;grid-template-columns:max-content auto;gap:2px 12px}dd{margin:0}"
    "figure{margin:1.5em 0;break-inside:avoid}.axis{stroke:#000}"
    ".chart-title{font-size:16px;font-weight:bold;text-anchor:middle}"
    ".axis-label{font-size:13px;text-anchor:middle}.tick{font-size:11px}"
    "@media print{body{margin:0}}";

}  // namespace

// The page is a single file, with the style inline and the charts as inline SVG. It runs in order:
// title, header list, charts, then the table of rows and the totals.
std::string ReportPageText(const ReportInputs& in, const ReportContent& c,
                           const PageUsage& usage) {
  const AnalysisParameters& p = *in.parameters;
  const std::string title = std::string("Orvane v") + kVersion + " report by " +
                            (p.layout.byUser ? "user" : "PC station");
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
         "</title><style>" + kStyle + "</style></head><body>\n<h1>" + title + "</h1>\n" +
         Header(p, c) + Charts(in, usage) + "<h2>" + (p.layout.byUser ? "Users" : "Stations") +
         "</h2>\n" + Table(p, c) + "</body></html>\n";
}

// Works as WriteReportJson does, adding the day and hour-of-week usage that the charts need.
bool WriteReportPage(const ReportInputs& in, const PageUsage& usage, std::string* error,
                     std::string* warning) {
  if (in.status != nullptr) in.status->FormattingReport();
  const ReportContent content = GatherReportContent(in, warning);
  return WriteReportFile(*in.parameters, ReportPageText(in, content, usage), error);
}

}  // namespace orvane
