/*
 * Runs `orvane report`. RunReportCommand parses the options, checks the number of sources, reads
 * the settings and gathers the parameters, returning status 2 at the first refusal. Analyse then
 * runs the pass, showing progress only when stderr is a terminal, and prints the warnings. It then
 * fixes the period, counts deciles, writes the report in the chosen format and may send a
 * completion message. For HTML, PageSink counts the chart rows while the pass runs, so it must be
 * attached before the pass and read only after it.
 */
#include "orvane/report_command.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "analysis/after_pass.h"
#include "analysis/analysis_pass.h"
#include "analysis/time_apportioning.h"
#include "export/report_json.h"
#include "export/report_page.h"
#include "frontend/parameter_rules.h"
#include "frontend/pass_warnings.h"
#include "orvane/progress_line.h"
#include "orvane/report_options.h"
#include "orvane/report_parameters.h"
#include "platform/network_message.h"
#include "platform/settings.h"
#include "platform/terminal_text.h"
#include "report/report_writer.h"

namespace orvane {

namespace {

// These match the exit statuses listed in the usage text.
constexpr int kDone = 0, kIoFailure = 1, kRefused = 2;

// Prints one prefixed line on stderr and gives the refusal status, so callers can return its
// result directly.
int Refuse(const std::string& message) {
  PrintMessage(stderr, "orvane report: " + message);
  return kRefused;
}

void Warn(const std::string& text) { PrintMessage(stderr, "orvane report: warning: " + text); }

// The web page draws each day's use and the hours of the week: both are counted as the
// sessions pass.
class PageSink : public SessionSink {
 public:
  // Both tables use the same whole prime window built from the parameters' prime start and end.
  // Each writes its rows into its own row list.
  explicit PageSink(const AnalysisParameters& p)
      : days_(UsagePeriod::kDay, Window(p), dayRows_),
        hours_(UsagePeriod::kHourOfWeek, Window(p), hourRows_) {}
  void SessionStarted(const LoggedSession& session) override {
    days_.SessionStarted(session);
    hours_.SessionStarted(session);
  }
  // Ends the session in both tables, like SessionStarted.
  void SessionEnded(const LoggedSession& session) override {
    days_.SessionEnded(session);
    hours_.SessionEnded(session);
  }
  // Only sessions feed the charts; server records are ignored.
  void ServerRecordRead(const ServerRecord&) override {}
  // Finishes both tables and then moves their rows out, so it is called once, after the pass has
  // ended.
  PageUsage Usage() {
    days_.Finish();
    hours_.Finish();
    return PageUsage{std::move(dayRows_.rows), std::move(hourRows_.rows)};
  }

 private:
  static WholePrimeWindow Window(const AnalysisParameters& p) {
    return MakeWholePrimeWindow(ReadPrimeWindow(p.primeStart, p.primeEnd));
  }
  // The row lists are declared before the tables, so they are constructed before the tables that
  // are given references to them.
  UsageRowList dayRows_, hourRows_;
  UsageTable days_, hours_;
};

// CSV and text both go through the shared report writer. JSON has its own writer. Only HTML reads
// the page's usage, so the tables are finished only for that format.
bool WriteReportAs(ReportFormat format, const ReportInputs& inputs, PageSink& page,
                   std::string* error, std::string* warning) {
  switch (format) {
    case ReportFormat::kCsv:
    case ReportFormat::kText: break;
    case ReportFormat::kJson: return WriteReportJson(inputs, error, warning);
    case ReportFormat::kHtml: return WriteReportPage(inputs, page.Usage(), error, warning);
  }
  return WriteReport(inputs, error, warning);
}

// The pass sees either the progress line or a plain AnalysisStatus. The store is allocated and the
// table reset for the layout before the pass starts.
int Analyse(AnalysisRun& run, const ReportOptions& o, const Settings& settings) {
  ProgressLine progress(STDERR_FILENO);
  AnalysisStatus silent;
  // Progress goes to stderr only when stderr is a terminal; redirected runs get the silent status.
  AnalysisStatus& status = ::isatty(STDERR_FILENO) ? progress : silent;
  AllocateStore(run.store, RequiredKilobytes());
  ResetTable(run.table, run.store, run.parameters.layout.byUser);

  PageSink page(run.parameters);
  // The sink is attached only for HTML, so other formats do not count the chart tables.
  if (run.parameters.layout.format == ReportFormat::kHtml) run.sessionSink = &page;
  const PassReport pass = AnalyseSourceFiles(status, run, TimeOfDayText());
  // Called even when the silent status was used: the progress line then drew nothing, so Finish
  // writes no newline.
  progress.Finish();
  if (pass.outcome == PassOutcome::kBootLogFailed) {
    // The comma expression prints the message and then returns status 1.
    return std::fprintf(stderr, "Couldn't open boot.log file for writing\n"), kIoFailure;
  }
  if (pass.outcome == PassOutcome::kTraceLogFailed) {
    return std::fprintf(stderr, "Couldn't open trace.log file for writing\n"), kIoFailure;
  }
  // Warnings come from two sources: the pass itself and PassWarnings, which checks the run after
  // the pass.
  for (const std::string& warning : pass.warnings) Warn(warning);
  for (const std::string& warning : PassWarnings(run)) Warn(warning);

  // Order matters here. The start moves to the first data before the data days are measured,
  // --adjust uses those days, and deciles are counted on the final period.
  MoveStartToFirstData(run);
  const float dataDays = DataDays(run);
  if (o.adjust) AdjustPeriodToData(run, dataDays);
  CountDeciles(run);
  std::string error, warning;
  ReportInputs inputs{&run.parameters, run.latestEventDate, &run.table,
                      &run.deciles,    &run.bands,          nullptr};
  // If writing fails, no completion message is sent and no output line is printed.
  if (!WriteReportAs(run.parameters.layout.format, inputs, page, &error, &warning)) {
    PrintMessage(stderr, "orvane: the report was not written: " + error);
    return kIoFailure;
  }
  if (!warning.empty()) Warn(warning);
  // completionUser is set only when NetWare is attached and --notify was given, so the else branch
  // can warn only about a --notify with a value that could not be sent because nothing is
  // attached.
  if (!run.parameters.completionUser.empty()) {
    const SendResult sent = SendCompletionMessage(run.parameters.completionUser, SendTimeLimit());
    if (sent.outcome != SendOutcome::kSent) {
      Warn("completion message not sent: " + SendProblem(sent));
    }
  } else if (o.notify.given && !o.notify.value.empty() && !settings.netWareAttached) {
    Warn("not attached to a NetWare server; no completion message sent");
  }
  // When the report went to standard output, stdout carries only the report.
  if (!run.parameters.outputToStandardOutput) {
    PrintMessage(stdout, "Output is saved in " + run.parameters.outputFile);
  }
  // The report was written, but any warning from the pass or the writer still makes the exit
  // status 1. Warnings from PassWarnings do not affect the status.
  return pass.warnings.empty() && warning.empty() ? kDone : kIoFailure;
}

}  // namespace

// The help text goes to stdout for --help and to stderr after a parse failure or a wrong number of
// sources.
std::string ReportUsage() {
  return "usage: orvane report [OPTIONS] SOURCE...\n"
         "\n"
         "Analyses up to eight accounting data files and writes the report, boot.log and,\n"
         "with --trace, trace.log, in the current directory unless the options below say\n"
         "otherwise. Alias files PCALIAS.VLT and USRALIAS.VLT are read there too.\n"
         "\n"
         "  --by pc|user             report by PC station address or by user (pc)\n"
         "  --format csv|text|json|html\n"
         "                           comma-separated values, plain text, one JSON\n"
         "                           document or a web page with charts (csv)\n"
         "  -o, --output FILE        report file, the path exactly as given; - for\n"
         "                           standard output (PC.CSV, PC.TXT, PC.JSON, PC.HTML;\n"
         "                           USER.* by user)\n"
         "  --log-dir DIR            where boot.log and trace.log are written (.)\n"
         "  --alias-dir DIR          where the alias files are read (.)\n"         "  --merge exclusive|inclusive\n"
         "                           data merge method, with two or more sources (exclusive)\n"
         "  --start DATE             period start: mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd\n"
         "                           (the earliest first-record date)\n"
         "  --end DATE               period end, in the same forms (today)\n"
         "  --working-days N         working days in the period, from 0 to its total days\n"
         "                           (counted from the period)\n"
         "  --prime-start hh:mm      start of the normal working day, 24-hour clock (08:00)\n"
         "  --prime-end hh:mm        end of the normal working day (16:30)\n"
         "  --adjust                 shorten the period to the data analysed\n"
         "  --trace ADDRESS          write the sessions of one station (12 hex digits)\n"
         "                           to trace.log\n"
         "  --notify USER            send a completion message (NetWare only)\n"
         "  --threads N              threads for the analysis, 1 to 64: 2 or more read\n"
         "                           the files on a second thread (2 when two processors\n"
         "                           can be used, else 1); the results are the same\n"
         "  -h, --help               show this help\n"
         "\n"
         "Several sources are read in the order of their first records. exclusive, for\n"
         "overlapping copies of one server's file: one after another, leaving out what a\n"
         "later file holds up to the latest event taken from the earlier ones. inclusive,\n"
         "for files of several servers over one period: all together in time order. The\n"
         "same file named twice is refused.\n"
         "A two-digit year means 19yy for 80-99 and 20yy for 00-79; dates of 1980-2079.\n"
         "\n"
         "Choices are taken in either case, also as the letters of the dialogue (P, U, C,\n"
         "E, I). The values are checked in the dialogue's order; the first refused one ends\n"
         "the run before any analysis, with one line on stderr naming it and why. The\n"
         "report may never be one of the run's own files: a source, boot.log, trace.log,\n"
         "an alias file, the help file or the program.\n"
         "Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.\n"
         "Environment: STAVRIK_TODAY=mm/dd/yyyy stands for today's date.\n";
}

// The steps run in order: parse, help, source count, settings, parameters, completion user, alias
// files, analysis. Every refusal before Analyse happens before any file is read for analysis.
int RunReportCommand(const std::vector<std::string>& args) {
  ReportOptions o;
  std::string message;
  if (!ParseReportOptions(args, &o, &message)) {
    PrintMessage(stderr, "orvane report: " + message);
    std::fputs(ReportUsage().c_str(), stderr);
    return kRefused;
  }
  // Help is honoured before the source count is checked, so `orvane report -h` with no sources
  // succeeds.
  if (o.help) return std::fputs(ReportUsage().c_str(), stdout), kDone;
  if (o.sources.empty() || o.sources.size() > kMaxSourceFiles) {
    std::fprintf(stderr, "orvane report: give from one to eight source files\n%s",
                 ReportUsage().c_str());
    return kRefused;
  }
  Settings settings;
  if (!ReadSettings(&settings, &message)) return Refuse(message);

  AnalysisRun run;
  AnalysisParameters& p = run.parameters;
  if (!GatherReportParameters(o, settings.today, run, &message)) return Refuse(message);
  // The completion user is taken only when a NetWare server is attached. Otherwise --notify is
  // only warned about in Analyse.
  if (settings.netWareAttached && o.notify.given) {
    p.completionUser = CompletionUserName(o.notify.value);
  }
  NoteAliasFiles(p);
  return Analyse(run, o, settings);
}

}  // namespace orvane
