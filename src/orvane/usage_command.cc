/*
 * Runs `orvane usage`. After the shared listing request, --per is required and read strictly as a
 * period, and --format picks csv or jsonl. The analysis run is prepared and the output opened
 * before the pass. A UsageTable built from the period and the prime window is given the
 * UsageWriter and receives the pass's sessions. Finish is called after the pass and before the
 * output is closed.
 */
#include "orvane/usage_command.h"

#include "analysis/time_apportioning.h"
#include "export/usage_writer.h"
#include "frontend/parameter_rules.h"
#include "orvane/listing_run.h"
#include "platform/terminal_text.h"

namespace orvane {

namespace {

// The words accepted by --per, one for each UsagePeriod.
constexpr Choice<UsagePeriod> kPeriods[] = {{0, "day", UsagePeriod::kDay},
                                            {0, "hour", UsagePeriod::kHour},
                                            {0, "weekday", UsagePeriod::kWeekday},
                                            {0, "hour-of-week", UsagePeriod::kHourOfWeek}};
constexpr ChoiceRule<UsagePeriod> kPeriodRule{kPeriods, ""};

// The words accepted by --format: csv or jsonl.
constexpr Choice<UsageFormat> kUsageFormats[] = {{0, "csv", UsageFormat::kCsv},
                                            {0, "jsonl", UsageFormat::kJsonLines}};
constexpr ChoiceRule<UsageFormat> kUsageFormatRule{kUsageFormats, ""};

}  // namespace

std::string UsageUsage() {
  return "usage: orvane usage --per day|hour|weekday|hour-of-week [OPTIONS] SOURCE...\n"
         "\n"
         "Counts the analysed sessions per period, one row each: sessions started,\n"
         "connected and prime minutes (sessions split at the period's boundaries, so the\n"
         "rows add up to the report's totals), distinct stations and users with a session\n"
         "open, and the peak number of sessions open at once with the minute it was first\n"
         "reached. A session ending at the minute another starts does not overlap it;\n"
         "sessions still open at the end count up to the end of the data. Weekdays and\n"
         "hours of the week gather every week of the data.\n"
         "\n"
         "  --per PERIOD             day, hour, weekday or hour-of-week (required)\n"
         "  --format csv|jsonl       CSV with a header line or one JSON object a line (csv)\n"
         "  -o, --output FILE        where to write (standard output)\n"
         "\n"
         "The options of orvane report choose what is analysed, with the same defaults:\n"
         "--by pc|user, --merge, --start, --end, --working-days, --prime-start,\n"
         "--prime-end, --adjust, --threads (orvane report --help). No boot.log or\n"
         "trace.log is written.\n"
         "Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.\n";
}

int RunUsageCommand(const std::vector<std::string>& args) {
  ListingRequest request;
  request.command = "usage";
  int status = kListingDone;
  if (!ReadListingRequest(args, UsageUsage(), &request, &status)) return status;
  std::string why;
  UsagePeriod period = UsagePeriod::kDay;
  // The option was never typed, so its spelling is empty. It is set here so the refusal names
  // "--per".
  if (!request.per.given) {
    request.per.spelling = "--per";
    return RefuseOption(request, request.per, "expected day, hour, weekday or hour-of-week");
  }
  if (!ReadChoice(Reading::kStrict, kPeriodRule, request.per.value, &period, &why)) {
    return RefuseOption(request, request.per, why);
  }
  UsageFormat format = UsageFormat::kCsv;
  const OptionValue& formatOption = request.options.format;
  if (formatOption.given &&
      !ReadChoice(Reading::kStrict, kUsageFormatRule, formatOption.value, &format, &why)) {
    return RefuseOption(request, formatOption, why);
  }
  AnalysisRun run;
  // Parameters are refused before the output is opened.
  if (!PrepareListingRun(request, run, &status)) return status;
  OutputFile out;
  if (!OpenListingOutput(request, out, &status)) return status;
  const AnalysisParameters& p = run.parameters;
  UsageWriter writer(out, format, period);
  // The table writes its rows through the writer, using the same prime window the report uses.
  UsageTable table(period, MakeWholePrimeWindow(ReadPrimeWindow(p.primeStart, p.primeEnd)),
                   writer);
  status = RunListingPass(request, run, table);
  table.Finish();
  // A close failure returns 1 even when the pass succeeded. Otherwise the pass's status is
  // returned.
  if (!CloseOutput(out)) {
    PrintMessage(stderr, "orvane usage: the table was not written: " + out.error);
    return kListingIoFailure;
  }
  return status;
}

}  // namespace orvane
