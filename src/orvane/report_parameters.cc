#include "orvane/report_parameters.h"

#include "analysis/source_file_check.h"
#include "calendar/date_keeping.h"
#include "frontend/command_line.h"
#include "frontend/output_name.h"
#include "frontend/parameter_rules.h"
#include "platform/file_services.h"
#include "platform/settings.h"
#include "records/event_format.h"

namespace orvane {

namespace {

// A value as the refusal shows it: an empty one as "".
std::string Shown(std::string_view value) { return value.empty() ? "\"\"" : std::string(value); }

bool Refuse(std::string_view what, std::string_view why, std::string* refusal) {
  *refusal = std::string(what) + ": " + std::string(why);
  return false;
}

bool RefuseValue(const OptionValue& option, std::string_view why, std::string* refusal) {
  return Refuse(option.spelling + " " + Shown(option.value), why, refusal);
}

// The option's value read strictly, or the default when it was not named.
template <typename Value>
bool GatherChoice(const OptionValue& option, const ChoiceRule<Value>& rule, Value* value,
                  std::string* refusal) {
  std::string why;
  if (!option.given) return *value = DefaultChoice(rule), true;
  if (ReadChoice(Reading::kStrict, rule, option.value, value, &why)) return true;
  return RefuseValue(option, why, refusal);
}

Reading ReadingOf(const OptionValue& option) {
  return option.given ? Reading::kStrict : Reading::kDialogue;
}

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

bool GatherFormats(const ReportOptions& o, bool report, AnalysisParameters& p,
                   std::string* refusal) {
  // With one source there is no merge to choose: the option is not read.
  if (o.sources.size() >= 2 && !GatherChoice(o.merge, kMergeRule, &p.mergeMethod, refusal)) {
    return false;
  }
  return GatherChoice(o.by, kLayoutRule, &p.layout.byUser, refusal) &&
         (!report || GatherChoice(o.format, kFormatRule, &p.layout.plainText, refusal));
}

bool GatherOutputFile(const ReportOptions& o, AnalysisParameters& p, std::string* refusal) {
  p.outputFile = o.output.given ? ShortenOutputName(o.output.value) : DefaultOutputFile(p.layout);
  const OutputFileCheck check = CheckOutputFile(p.outputFile);
  if (check == OutputFileCheck::kWritable) return true;
  const char* why =
      check == OutputFileCheck::kSymbolicLink ? "is a symbolic link" : kCannotOpenOutput;
  return o.output.given ? RefuseValue(o.output, why, refusal) : Refuse(p.outputFile, why, refusal);
}

bool GatherPeriod(const ReportOptions& o, const CalendarDate& today, const std::string& earliest,
                  AnalysisRun& run, std::string* refusal) {
  AnalysisParameters& p = run.parameters;
  std::string why;
  const std::string start = o.start.given ? o.start.value : earliest;
  if (!ReadStartDate(ReadingOf(o.start), start, today, &p.startDate, &why)) {
    return o.start.given ? RefuseValue(o.start, why, refusal)
                         : Refuse("start date " + Shown(start), why, refusal);
  }
  run.latestEventDate = DayFirst(p.startDate);
  p.runDate = ShortDateText(today);
  const std::string end = o.end.given ? o.end.value : p.runDate;
  if (!ReadEndDate(ReadingOf(o.end), p.startDate, end, &p.endDate, &why)) {
    return o.end.given ? RefuseValue(o.end, why, refusal)
                       : Refuse("end date " + Shown(end), why, refusal);
  }
  p.totalDays = PeriodDays(p.startDate, p.endDate);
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

bool GatherParameters(const ReportOptions& o, const CalendarDate& today, bool report,
                      AnalysisRun& run, std::string* refusal) {
  AnalysisParameters& p = run.parameters;
  std::string earliest;
  if (!GatherTrace(o, p, refusal) || !GatherSources(o, today, p, &earliest, refusal) ||
      !GatherFormats(o, report, p, refusal) || (report && !GatherOutputFile(o, p, refusal)) ||
      !GatherPeriod(o, today, earliest, run, refusal) ||
      !GatherTime(o.primeStart, kDefaultPrimeStart, &p.primeStart, refusal) ||
      !GatherTime(o.primeEnd, kDefaultPrimeEnd, &p.primeEnd, refusal)) {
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

void NoteAliasFiles(AnalysisParameters& p) {
  p.pcAliasFile = TotalFileSize("PCALIAS.VLT") > 0;
  p.userAliasFile = TotalFileSize("USRALIAS.VLT") > 0;
}

}  // namespace orvane
