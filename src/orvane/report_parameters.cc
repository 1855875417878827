/*
 * Turns the parsed options into AnalysisParameters for the report and for the listings.
 * GatherParameters runs the Gather steps in a fixed order and stops at the first that fails. Each
 * step fills its part of the run or writes one refusal line, "what: why". Given values are read
 * strictly. Absent ones take the rule's default or a computed value read as the dialogue reads it.
 * Later steps use earlier results: the default output name needs the layout, and the default start
 * date needs the sources' earliest first date.
 */
#include "orvane/report_parameters.h"

#include <sys/stat.h>

#include "analysis/source_file_check.h"
#include "calendar/date_keeping.h"
#include "frontend/command_line.h"
#include "frontend/output_name.h"
#include "frontend/parameter_rules.h"
#include "frontend/run_files.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/processor_count.h"
#include "platform/settings.h"
#include "records/event_format.h"
#include "report/alias_file.h"

namespace orvane {

namespace {

// A value as the refusal shows it: an empty one as "".
std::string Shown(std::string_view value) { return value.empty() ? "\"\"" : std::string(value); }

// Builds "what: why" and returns false, so a failing step can return this call directly.
bool Refuse(std::string_view what, std::string_view why, std::string* refusal) {
  *refusal = std::string(what) + ": " + std::string(why);
  return false;
}

// Names the option as typed together with its value. An empty value is shown as "", as in "--start
// \"\": ...".
bool RefuseValue(const OptionValue& option, std::string_view why, std::string* refusal) {
  return Refuse(option.spelling + " " + Shown(option.value), why, refusal);
}

// The option's value read strictly, or the default when it was not named.
template <typename Value>
bool GatherChoice(const OptionValue& option, const ChoiceRule<Value>& rule, Value* value,
                  std::string* refusal) {
  std::string why;
  // The comma expression stores the rule's default and returns true; absent options are never
  // refused.
  if (!option.given) return *value = DefaultChoice(rule), true;
  if (ReadChoice(Reading::kStrict, rule, option.value, value, &why)) return true;
  return RefuseValue(option, why, refusal);
}

// Typed values are read strictly. Defaults computed by the program are read with the dialogue's
// reading.
Reading ReadingOf(const OptionValue& option) {
  return option.given ? Reading::kStrict : Reading::kDialogue;
}

// The address is validated first and then passed to the shared trace reader as a "/P:" command
// word.
bool GatherTrace(const ReportOptions& o, AnalysisParameters& p, std::string* refusal) {
  if (!o.trace.given) return true;
  std::string why;
  if (!ReadTraceAddress(o.trace.value, &why)) return RefuseValue(o.trace, why, refusal);
  ReadTraceOption(CommandWords{"/P:" + o.trace.value, ""}, p);
  return true;
}

bool GatherSources(const ReportOptions& o, const CalendarDate& today, AnalysisParameters& p,
                   std::string* earliest, std::string* refusal) {
  earliest->clear();
  // Each source is checked against the entries already accepted, under its 1-based number, and the
  // same file named twice is refused. The earliest first date across all sources becomes the
  // default start.
  for (size_t i = 0; i < o.sources.size(); ++i) {
    AcceptedSource accepted;
    std::string why;
    // The dialogue's prefix rule is not applied: A and A.DAT are two files.
    if (!CheckSourceFile(o.sources[i], p.sourceFiles, static_cast<int>(i) + 1, today,
                         DuplicateRule::kSameFile, &accepted, &why)) {
      return Refuse(Shown(o.sources[i]), why, refusal);
    }
    p.sourceFiles[i] = accepted.entry;
    KeepEarliestDate(accepted.entry.firstDate, *earliest);
  }
  return true;
}

// Merge is read only with two or more sources. The format is read only for the report, because
// listings read their own format.
bool GatherFormats(const ReportOptions& o, bool report, AnalysisParameters& p,
                   std::string* refusal) {
  // With one source there is no merge to choose: the option is not read.
  if (o.sources.size() >= 2 && !GatherChoice(o.merge, kMergeRule, &p.mergeMethod, refusal)) {
    return false;
  }
  return GatherChoice(o.by, kLayoutRule, &p.layout.byUser, refusal) &&
         (!report || GatherChoice(o.format, kFormatRule, &p.layout.format, refusal));
}

// "-" is standard output; any other -o value is the path exactly as given. The default
// name is found in the current directory as the dialogue finds it.
bool GatherOutputFile(const ReportOptions& o, AnalysisParameters& p, std::string* refusal) {
  // "-" means standard output and skips the own-file and writability checks.
  if (o.output.given && o.output.value == "-") {
    p.outputFile = o.output.value;
    p.outputToStandardOutput = true;
    return true;
  }
  if (o.output.given) {
    // A given path is used exactly as typed. The default name is resolved the way the dialogue
    // resolves it.
    p.outputFile = p.outputPath = o.output.value;
  } else {
    p.outputFile = DefaultOutputFile(p.layout);
    ResolveDosPath(p.outputFile, &p.outputPath);
  }
  const char* why = nullptr;
  // The own-file test comes first, so a report named like a source is refused for that reason even
  // if it is writable.
  if (IsRunOwnFile(p.outputPath, RunOwnFiles(p))) {
    why = "is one of the run's own files";
  } else if (const OutputFileCheck check = CheckOutputFile(p.outputPath);
             check != OutputFileCheck::kWritable) {
    why = check == OutputFileCheck::kSymbolicLink ? "is a symbolic link" : kCannotOpenOutput;
  }
  if (why == nullptr) return true;
  // A typed path is refused under its option's spelling; a default name is refused under the file
  // name.
  return o.output.given ? RefuseValue(o.output, why, refusal) : Refuse(p.outputFile, why, refusal);
}

// A directory the run's files are read from or written to.
bool GatherDirectory(const OptionValue& option, std::string* directory, std::string* refusal) {
  if (!option.given) return true;
  struct stat info;
  // An empty value is refused before stat is called. stat follows symbolic links, so a link to a
  // directory is accepted.
  if (option.value.empty() || ::stat(option.value.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return RefuseValue(option, "is not a directory", refusal);
  }
  *directory = option.value;
  return true;
}

bool GatherPeriod(const ReportOptions& o, const CalendarDate& today, const std::string& earliest,
                  AnalysisRun& run, std::string* refusal) {
  AnalysisParameters& p = run.parameters;
  std::string why;
  // Without --start, the default start is the earliest first-record date found among the sources.
  const std::string start = o.start.given ? o.start.value : earliest;
  if (!ReadStartDate(ReadingOf(o.start), start, today, &p.startDate, &why)) {
    return o.start.given ? RefuseValue(o.start, why, refusal)
                         : Refuse("start date " + Shown(start), why, refusal);
  }
  // The latest event date begins at the first moment of the start date.
  run.latestEventDate = DayFirst(p.startDate);
  p.runDate = ShortDateText(today);
  // Without --end, the period ends on today's date in its short text form.
  const std::string end = o.end.given ? o.end.value : p.runDate;
  if (!ReadEndDate(ReadingOf(o.end), p.startDate, end, &p.endDate, &why)) {
    return o.end.given ? RefuseValue(o.end, why, refusal)
                       : Refuse("end date " + Shown(end), why, refusal);
  }
  p.totalDays = PeriodDays(p.startDate, p.endDate);
  // The working days are first counted from the period. A given --working-days replaces them only
  // after being checked against the total days.
  WorkingDays(p.totalDays, p.startDate, &p.workingDays);
  if (o.workingDays.given &&
      !ReadWorkingDays(Reading::kStrict, o.workingDays.value, p.totalDays, &p.workingDays, &why)) {
    return RefuseValue(o.workingDays, why, refusal);
  }
  return true;
}

bool GatherTime(const OptionValue& option, const char* defaultTime, std::string* time,
                std::string* refusal) {
  std::string why;
  if (!option.given) return *time = defaultTime, true;
  if (ReadTimeOfDay(Reading::kStrict, option.value, time, &why)) return true;
  return RefuseValue(option, why, refusal);
}

// The pass runs its two stages on two threads when the process may use two processors,
// or when asked; more threads than stages would have nothing to do.
bool GatherThreads(const OptionValue& option, AnalysisRun& run, std::string* refusal) {
  // Without --threads, the number of usable processors decides.
  int threads = UsableProcessors();
  std::string why;
  if (option.given && !ReadThreadCount(option.value, &threads, &why)) {
    return RefuseValue(option, why, refusal);
  }
  // Any count of 2 or more becomes 2. For example, --threads 64 or eight processors give 2, and
  // one processor gives 1.
  run.threads = threads >= 2 ? 2 : 1;
  return true;
}

bool GatherParameters(const ReportOptions& o, const CalendarDate& today, bool report,
                      AnalysisRun& run, std::string* refusal) {
  AnalysisParameters& p = run.parameters;
  std::string earliest;
  // The steps follow the dialogue's order, and the || chain stops at the first refusal. The output
  // step runs only for the report.
  if (!GatherTrace(o, p, refusal) || !GatherDirectory(o.logDir, &p.logDirectory, refusal) ||
      !GatherDirectory(o.aliasDir, &p.aliasDirectory, refusal) ||
      !GatherSources(o, today, p, &earliest, refusal) || !GatherFormats(o, report, p, refusal) ||
      (report && !GatherOutputFile(o, p, refusal)) ||
      !GatherPeriod(o, today, earliest, run, refusal) ||
      !GatherTime(o.primeStart, kDefaultPrimeStart, &p.primeStart, refusal) ||
      !GatherTime(o.primeEnd, kDefaultPrimeEnd, &p.primeEnd, refusal) ||
      !GatherThreads(o.threads, run, refusal)) {
    return false;
  }
  return true;
}

}  // namespace

bool GatherReportParameters(const ReportOptions& o, const CalendarDate& today, AnalysisRun& run,
                            std::string* refusal) {
  return GatherParameters(o, today, true, run, refusal);
}

bool GatherListingParameters(const ReportOptions& o, const CalendarDate& today, AnalysisRun& run,
                             std::string* refusal) {
  return GatherParameters(o, today, false, run, refusal);
}

// Each flag is true when FindAliasFile returns a non-empty name for that file in the alias
// directory.
void NoteAliasFiles(AnalysisParameters& p) {
  p.pcAliasFile = !FindAliasFile(p.aliasDirectory, kPcAliasFileName).empty();
  p.userAliasFile = !FindAliasFile(p.aliasDirectory, kUserAliasFileName).empty();
}

}  // namespace orvane
