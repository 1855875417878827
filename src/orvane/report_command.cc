#include "orvane/report_command.h"

#include <unistd.h>

#include <cstdio>

#include "analysis/after_pass.h"
#include "analysis/analysis_pass.h"
#include "analysis/source_file_check.h"
#include "calendar/calendar.h"
#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"
#include "frontend/command_line.h"
#include "frontend/output_name.h"
#include "orvane/progress_line.h"
#include "orvane/report_options.h"
#include "platform/file_services.h"
#include "platform/network_message.h"
#include "platform/settings.h"
#include "platform/terminal_text.h"
#include "records/event_format.h"
#include "report/report_writer.h"

namespace orvane {

namespace {

constexpr int kDone = 0, kIoFailure = 1, kRefused = 2;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCased(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

std::string TrailingSpacesRemoved(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int Refuse(const std::string& message) {
  PrintMessage(stderr, message);
  return kRefused;
}

// The answer to a one-letter question, from a word or its first letter: "pc" or "P".
bool Choice(const std::string& value, const char* word, char letter) {
  const std::string upper = UpperCased(value);
  return upper == UpperCased(word) || upper == std::string(1, letter);
}

bool GatherSources(const ReportOptions& o, const CalendarDate& today, AnalysisParameters& p,
                   std::string* earliest, std::string* message) {
  earliest->clear();
  for (size_t i = 0; i < o.sources.size(); ++i) {
    AcceptedSource accepted;
    if (!CheckSourceFile(o.sources[i], p.sourceFiles, static_cast<int>(i) + 1, today, &accepted,
                         message)) {
      return false;
    }
    p.sourceFiles[i] = accepted.entry;
    KeepEarliestDate(accepted.entry.firstDate, *earliest);
  }
  return true;
}

bool GatherFormats(const ReportOptions& o, AnalysisParameters& p, std::string* message) {
  if (o.sources.size() >= 2) {
    if (o.merge.empty() || Choice(o.merge, "exclusive", 'E')) {
      p.mergeMethod = kExclusiveMerge;
    } else if (Choice(o.merge, "inclusive", 'I')) {
      p.mergeMethod = kInclusiveMerge;
    } else {
      *message = "Please enter I (inclusive) or E (exclusive)";
      return false;
    }
  }
  if (o.by.empty() || Choice(o.by, "pc", 'P')) {
    p.layout.byUser = 0;
  } else if (Choice(o.by, "user", 'U')) {
    p.layout.byUser = 1;
  } else {
    *message = "Please enter U or P or return for default";
    return false;
  }
  if (o.format.empty() || Choice(o.format, "csv", 'C')) {
    p.layout.plainText = 0;
  } else if (Choice(o.format, "text", 'P') || Choice(o.format, "plain", 'P')) {
    p.layout.plainText = 1;
  } else {
    *message = "Please enter P or C or return for default";
    return false;
  }
  p.outputFile = o.output.empty() ? DefaultOutputFile(p.layout) : ShortenOutputName(o.output);
  const OutputFileCheck check = CheckOutputFile(p.outputFile);
  if (check == OutputFileCheck::kSymbolicLink) {
    *message = "orvane report: " + (o.output.empty() ? p.outputFile : "-o " + o.output) +
               ": is a symbolic link";
    return false;
  }
  if (check != OutputFileCheck::kWritable) {
    *message = kCannotOpenOutput;
    return false;
  }
  return true;
}

bool GatherPeriod(const ReportOptions& o, const CalendarDate& today, const std::string& earliest,
                  AnalysisRun& run, std::string* message) {
  AnalysisParameters& p = run.parameters;
  const std::string start = o.start.empty() ? earliest : o.start;
  if (!CheckStartDate(start, today, message)) return false;
  p.startDate = TrailingSpacesRemoved(start);
  run.latestEventDate = DayFirst(p.startDate);
  p.runDate = ShortDateText(today);
  const std::string end = o.end.empty() ? p.runDate : o.end;
  if (!CheckEndDate(p.startDate, end, message)) return false;
  p.endDate = TrailingSpacesRemoved(end);
  p.totalDays = PeriodDays(p.startDate, p.endDate);
  float workingDays = p.workingDays;
  WorkingDays(p.totalDays, p.startDate, &workingDays);
  if (!o.workingDays.empty()) workingDays = ReadNumber(o.workingDays);
  if (workingDays > p.totalDays) {
    *message = "Working days cannot exceed total period";
    return false;
  }
  p.workingDays = workingDays;
  return true;
}

bool GatherPrimeTime(const ReportOptions& o, AnalysisParameters& p, std::string* message) {
  const std::string refusal = "Time must be in 24hr clock format, eg 08:05";
  if (!o.primeStart.empty() && !ValidateTimeOfDay(o.primeStart)) {
    *message = refusal;
    return false;
  }
  p.primeStart = o.primeStart.empty() ? "08:00" : o.primeStart;
  if (!o.primeEnd.empty() && !ValidateTimeOfDay(o.primeEnd)) {
    *message = refusal;
    return false;
  }
  p.primeEnd = o.primeEnd.empty() ? "16:30" : o.primeEnd;
  return true;
}

void NoteAliasFiles(AnalysisParameters& p) {
  p.pcAliasFile = TotalFileSize("PCALIAS.VLT") > 0 ? "yes" : "";
  p.userAliasFile = TotalFileSize("USRALIAS.VLT") > 0 ? "yes" : "";
}

void Warn(const std::string& text) { PrintMessage(stderr, "orvane: warning: " + text); }

int Analyse(AnalysisRun& run, const ReportOptions& o, const Settings& settings) {
  ProgressLine progress(STDERR_FILENO);
  AnalysisStatus silent;
  AnalysisStatus& status = ::isatty(STDERR_FILENO) ? progress : silent;
  AllocateStore(run.store, RequiredKilobytes());
  ResetTable(run.table, run.store, run.parameters.layout.byUser == 1);

  const PassReport pass = AnalyseSourceFiles(status, run, TimeOfDayText());
  progress.Finish();
  if (pass.outcome == PassOutcome::kBootLogFailed) {
    return std::fprintf(stderr, "Couldn't open boot.log file for writing\n"), kIoFailure;
  }
  if (pass.outcome == PassOutcome::kTraceLogFailed) {
    return std::fprintf(stderr, "Couldn't open trace.log file for writing\n"), kIoFailure;
  }
  for (const std::string& warning : pass.warnings) Warn(warning);

  MoveStartToFirstData(run);
  const float dataDays = DataDays(run);
  if (o.adjust) AdjustPeriodToData(run, dataDays);
  CountDeciles(run);
  std::string error, warning;
  ReportInputs inputs{&run.parameters, run.latestEventDate, &run.table, &run.deciles, &run.bands,
                      nullptr};
  if (!WriteReport(inputs, &error, &warning)) {
    PrintMessage(stderr, "orvane: the report was not written: " + error);
    return kIoFailure;
  }
  if (!warning.empty()) Warn(warning);
  if (!run.parameters.completionUser.empty()) {
    const SendResult sent = SendCompletionMessage(run.parameters.completionUser, SendTimeLimit());
    if (sent.outcome != SendOutcome::kSent) {
      Warn("completion message not sent: " + SendProblem(sent));
    }
  } else if (!o.notify.empty() && !settings.netWareAttached) {
    Warn("not attached to a NetWare server; no completion message sent");
  }
  PrintMessage(stdout, "Output is saved in " + run.parameters.outputFile);
  return pass.warnings.empty() && warning.empty() ? kDone : kIoFailure;
}

}  // namespace

std::string ReportUsage() {
  return "usage: orvane report [OPTIONS] SOURCE...\n"
         "\n"
         "Analyses up to eight accounting data files and writes the report, boot.log and,\n"
         "with --trace, trace.log in the current directory. Alias files PCALIAS.VLT and\n"
         "USRALIAS.VLT are read from the current directory.\n"
         "\n"
         "  --by pc|user             report by PC station address or by user (pc)\n"
         "  --format csv|text        comma-separated values or plain text (csv)\n"
         "  -o, --output FILE        report file (PC.CSV, PC.TXT, USER.CSV, USER.TXT)\n"
         "  --merge exclusive|inclusive\n"
         "                           data merge method, with two or more sources (exclusive)\n"
         "  --start mm/dd/yy         period start (the earliest first-record date)\n"
         "  --end mm/dd/yy           period end (today)\n"
         "  --working-days N         working days in the period (counted from the period)\n"
         "  --prime-start hh:mm      start of the normal working day (08:00)\n"
         "  --prime-end hh:mm        end of the normal working day (16:30)\n"
         "  --adjust                 shorten the period to the data analysed\n"
         "  --trace ADDRESS          write the sessions of one station to trace.log\n"
         "  --notify USER            send a completion message (NetWare only)\n"
         "  -h, --help               show this help\n"
         "\n"
         "Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.\n"
         "Environment: STAVRIK_TODAY=mm/dd/yyyy stands for today's date.\n";
}

int RunReportCommand(const std::vector<std::string>& args) {
  ReportOptions o;
  std::string message;
  if (!ParseReportOptions(args, &o, &message)) {
    PrintMessage(stderr, "orvane report: " + message);
    std::fputs(ReportUsage().c_str(), stderr);
    return kRefused;
  }
  if (o.help) return std::fputs(ReportUsage().c_str(), stdout), kDone;
  if (o.sources.empty() || o.sources.size() > kMaxSourceFiles) {
    std::fprintf(stderr, "orvane report: give from one to eight source files\n%s",
                 ReportUsage().c_str());
    return kRefused;
  }
  Settings settings;
  if (!ReadSettings(&settings, &message)) return Refuse("orvane: " + message);

  AnalysisRun run;
  AnalysisParameters& p = run.parameters;
  std::string earliest;
  if (!GatherSources(o, settings.today, p, &earliest, &message) ||
      !GatherFormats(o, p, &message) || !GatherPeriod(o, settings.today, earliest, run, &message) ||
      !GatherPrimeTime(o, p, &message)) {
    return Refuse(message);
  }
  if (o.traceGiven) ReadTraceOption(CommandWords{"/P:" + o.trace, ""}, p);
  if (settings.netWareAttached && !o.notify.empty()) {
    p.completionUser = TrailingSpacesRemoved(UpperCased(o.notify));
  }
  NoteAliasFiles(p);
  return Analyse(run, o, settings);
}

}  // namespace orvane
