/*
 * Holds the steps shared by `orvane sessions` and `orvane usage`. ReadListingRequest parses the
 * report's options, with --per taken out first for usage, and refuses the three log options and a
 * wrong number of sources. PrepareListingRun reads the settings and fills run.parameters, which
 * RunListingPass then needs. OpenListingOutput picks a duplicate of standard output or a checked
 * file written atomically. RunListingPass sets up the store and table, attaches the sink, runs the
 * analysis with a progress line only on a terminal, and reports warnings. It then moves the period
 * start to the first data and adjusts the period when asked.
 */
#include "orvane/listing_run.h"

#include <unistd.h>

#include <cstdio>

#include "analysis/after_pass.h"
#include "analysis/analysis_pass.h"
#include "frontend/output_name.h"
#include "orvane/progress_line.h"
#include "orvane/report_parameters.h"
#include "platform/settings.h"
#include "platform/terminal_text.h"

namespace orvane {

namespace {

// Returns the status it is given, so a caller can set and return it in one expression. Every
// message starts with "orvane <command>: ".
int Tell(const ListingRequest& request, const std::string& message, int status) {
  PrintMessage(stderr, "orvane " + request.command + ": " + message);
  return status;
}

// --per VALUE and --per=VALUE taken out of the arguments, the rest left for the report's
// options.
std::vector<std::string> TakePer(const std::vector<std::string>& args, OptionValue* per) {
  std::vector<std::string> rest;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--" nothing more is taken as --per. The "--" itself stays in the rest for the
    // report's parser.
    if (arg == "--") optionsEnded = true;
    // A trailing --per with no value is left in the rest, so the option parser sees and judges it.
    // A later --per replaces an earlier one.
    if (!optionsEnded && arg == "--per" && i + 1 < args.size()) {
      *per = OptionValue{true, "--per", args[++i]};
    } else if (!optionsEnded && arg.rfind("--per=", 0) == 0) {
      *per = OptionValue{true, "--per", arg.substr(6)};
    } else {
      rest.push_back(arg);
    }
  }
  return rest;
}

}  // namespace

bool ReadListingRequest(const std::vector<std::string>& args, const std::string& usage,
                        ListingRequest* request, int* status) {
  std::string message;
  // Only usage takes --per out. For sessions, --per reaches ParseReportOptions unchanged.
  const std::vector<std::string> rest =
      request->command == "usage" ? TakePer(args, &request->per) : args;
  ReportOptions& o = request->options;
  if (!ParseReportOptions(rest, &o, &message)) {
    *status = Tell(*request, message, kListingRefused);
    std::fputs(usage.c_str(), stderr);
    return false;
  }
  if (o.help) {
    std::fputs(usage.c_str(), stdout);
    *status = kListingDone;
    return false;
  }
  // These options are parsed as the report parses them but refused here. The first one given
  // decides the message.
  for (const OptionValue* unused : {&o.trace, &o.notify, &o.logDir}) {
    if (!unused->given) continue;
    *status = Tell(*request, unused->spelling + ": not an option of orvane " + request->command +
                                 " (it writes no boot.log or trace.log)",
                   kListingRefused);
    return false;
  }
  // No sources, or more than kMaxSourceFiles, is refused with the usage on stderr.
  if (o.sources.empty() || o.sources.size() > kMaxSourceFiles) {
    *status = Tell(*request, "give from one to eight source files", kListingRefused);
    std::fputs(usage.c_str(), stderr);
    return false;
  }
  return true;
}

bool PrepareListingRun(const ListingRequest& request, AnalysisRun& run, int* status) {
  Settings settings;
  std::string message;
  if (!ReadSettings(&settings, &message) ||
      !GatherListingParameters(request.options, settings.today, run, &message)) {
    *status = Tell(request, message, kListingRefused);
    return false;
  }
  NoteAliasFiles(run.parameters);
  return true;
}

int RefuseOption(const ListingRequest& request, const OptionValue& option,
                 const std::string& why) {
  // An empty value is shown as "" so the message still shows what was refused.
  return Tell(request, option.spelling + " " + (option.value.empty() ? "\"\"" : option.value) +
                           ": " + why,
              kListingRefused);
}

bool OpenListingOutput(const ListingRequest& request, OutputFile& out, int* status) {
  const OptionValue& output = request.options.output;
  if (!output.given || output.value == "-") {
    out = OutputFile{};
    // Writing to a duplicate means that closing out later leaves descriptor 1 open for the final
    // flush of stdout.
    out.fd = ::dup(STDOUT_FILENO);
    out.path = "standard output";
    out.ok = out.fd >= 0;
    if (!out.ok) *status = Tell(request, "cannot write the standard output", kListingIoFailure);
    return out.ok;
  }
  const OutputFileCheck check = CheckOutputFile(output.value);
  // A symbolic link is refused with its own reason. Every other failed check is reported as a file
  // that cannot be opened.
  if (check != OutputFileCheck::kWritable) {
    *status = RefuseOption(request, output, check == OutputFileCheck::kSymbolicLink
                                                ? "is a symbolic link"
                                                : "File cannot be opened");
    return false;
  }
  if (!OpenOutput(out, output.value, OutputMode::kAtomic)) {
    *status = Tell(request, out.error, kListingIoFailure);
    return false;
  }
  return true;
}

void WarnListing(const ListingRequest& request, const std::string& text) {
  // The status Tell returns is ignored: a warning does not end the command.
  Tell(request, "warning: " + text, 0);
}

int RunListingPass(const ListingRequest& request, AnalysisRun& run, SessionSink& sink) {
  ProgressLine progress(STDERR_FILENO);
  AnalysisStatus silent;
  // Progress is drawn only when stderr is a terminal. Otherwise a status object that shows nothing
  // is used.
  AnalysisStatus& status = ::isatty(STDERR_FILENO) ? progress : silent;
  // The store is allocated before the table is reset over it. Session records go to the sink, and
  // no side logs are written.
  AllocateStore(run.store, RequiredKilobytes());
  ResetTable(run.table, run.store, run.parameters.layout.byUser);
  run.sessionSink = &sink;
  run.writeSideLogs = false;
  const PassReport pass = AnalyseSourceFiles(status, run, TimeOfDayText());
  // The progress line is finished before any warning is printed on the same stderr.
  progress.Finish();
  for (const std::string& warning : pass.warnings) WarnListing(request, warning);
  MoveStartToFirstData(run);
  const float dataDays = DataDays(run);
  // The adjustment uses the data days measured after the start has been moved to the first data.
  if (request.options.adjust) AdjustPeriodToData(run, dataDays);
  // Any warning, such as an unreadable source, ends with status 1.
  return pass.warnings.empty() ? kListingDone : kListingIoFailure;
}

}  // namespace orvane
