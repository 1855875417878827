/*
 * Runs `orvane sessions`. It reads the shared listing request, then chooses csv, jsonl or sqlite
 * from --format and refuses sqlite without a real output file. It prepares the analysis run and
 * loads the entity names. The listing pass then runs into either an SQLite database or a text
 * listing. A warning from loading the names is printed and turns an otherwise successful exit into
 * status 1.
 */
#include "orvane/sessions_command.h"

#include "export/entity_names.h"
#include "export/session_database.h"
#include "export/session_listing.h"
#include "frontend/parameter_rules.h"
#include "orvane/listing_run.h"
#include "platform/terminal_text.h"

namespace orvane {

namespace {

enum class SessionsFormat { kCsv, kJsonLines, kSqlite };

constexpr Choice<SessionsFormat> kSessionsFormats[] = {
    {0, "csv", SessionsFormat::kCsv},
    {0, "jsonl", SessionsFormat::kJsonLines},
    {0, "sqlite", SessionsFormat::kSqlite}};
// Only the three listed words are accepted by the strict reading. Without --format the format
// stays csv.
constexpr ChoiceRule<SessionsFormat> kSessionsFormatRule{kSessionsFormats, ""};

// The database is opened at the -o path before the pass, so an open failure prevents any analysis.
// Finish runs even after a failing pass, and a Finish failure replaces the pass's status with 1.
int WriteDatabase(const ListingRequest& request, AnalysisRun& run, EntityNames& names) {
  SessionDatabase database;
  std::string error;
  if (!database.Open(request.options.output.value, run.parameters, &error)) {
    WarnListing(request, error);
    return kListingIoFailure;
  }
  const int status = RunListingPass(request, run, database);
  if (!database.Finish(run, names, &error)) {
    PrintMessage(stderr, "orvane sessions: the database was not written: " + error);
    return kListingIoFailure;
  }
  return status;
}

// If the output cannot be opened, OpenListingOutput sets the status and no pass runs. The listing
// is told whether the run uses two threads. It is finished before the output is closed, and a
// close failure returns 1 whatever the pass returned.
int WriteListing(const ListingRequest& request, ListingFormat format, AnalysisRun& run,
                 EntityNames& names) {
  OutputFile out;
  int status = kListingDone;
  if (!OpenListingOutput(request, out, &status)) return status;
  SessionListing listing(out, format, names, run.parameters, run.threads >= 2);
  status = RunListingPass(request, run, listing);
  listing.Finish();
  if (!CloseOutput(out)) {
    PrintMessage(stderr, "orvane sessions: the listing was not written: " + out.error);
    return kListingIoFailure;
  }
  return status;
}

}  // namespace

std::string SessionsUsage() {
  return "usage: orvane sessions [OPTIONS] SOURCE...\n"
         "\n"
         "Lists every session the analysis pairs, in the order the sessions close: the\n"
         "station or user as the report shows it, its alias, the station address and user\n"
         "ID of the login, login and logout as local times, the minutes and prime minutes\n"
         "added to the report's totals, what closed it (logout or login) and the source\n"
         "file. Sessions still open at the end of the data come last, without a logout.\n"
         "\n"
         "  --format csv|jsonl|sqlite  CSV with a header line, one JSON object a line, or an\n"
         "                           SQLite database (csv)\n"
         "  -o, --output FILE        where to write (standard output; a file for sqlite)\n"
         "\n"
         "The options of orvane report choose what is analysed, with the same defaults:\n"
         "--by pc|user, --merge, --start, --end, --working-days, --prime-start,\n"
         "--prime-end, --adjust, --threads (orvane report --help). Alias files are read\n"
         "from the current directory. No boot.log or trace.log is written.\n"
         "Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.\n";
}

int RunSessionsCommand(const std::vector<std::string>& args) {
  ListingRequest request;
  request.command = "sessions";
  int status = kListingDone;
  if (!ReadListingRequest(args, SessionsUsage(), &request, &status)) return status;
  // Stays csv unless a given --format is read successfully below.
  SessionsFormat format = SessionsFormat::kCsv;
  std::string why;
  const OptionValue& formatOption = request.options.format;
  if (formatOption.given &&
      !ReadChoice(Reading::kStrict, kSessionsFormatRule, formatOption.value, &format, &why)) {
    return RefuseOption(request, formatOption, why);
  }
  const OptionValue& output = request.options.output;
  // SQLite needs a real file path: no -o, or "-", is refused under the --format option's name.
  if (format == SessionsFormat::kSqlite && (!output.given || output.value == "-")) {
    return RefuseOption(request, formatOption, "needs -o FILE for the database");
  }
  AnalysisRun run;
  if (!PrepareListingRun(request, run, &status)) return status;
  EntityNames names;
  std::string warning;
  // Names are loaded before writing. A warning does not stop the run.
  LoadEntityNames(names, run.parameters, &warning);
  if (!warning.empty()) WarnListing(request, warning);
  const int written =
      format == SessionsFormat::kSqlite
          ? WriteDatabase(request, run, names)
          : WriteListing(request,
                         format == SessionsFormat::kCsv ? ListingFormat::kCsv
                                                        : ListingFormat::kJsonLines,
                         run, names);
  // For example, a successful write with a names warning exits 1, and a failing write keeps its
  // own status.
  return written != kListingDone || warning.empty() ? written : kListingIoFailure;
}

}  // namespace orvane
