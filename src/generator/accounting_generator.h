// Synthetic accounting data files for demos, test fixtures and benchmarks
// (`orvane generate`). The same options give the same bytes on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct GeneratorOptions {
  uint64_t seed = 1;
  uint32_t stations = 20;  // 1..65535 workstations, each with its own node address
  // Users (client IDs); unset: one per station. Each station has a usual user.
  std::optional<uint32_t> users;
  uint32_t days = 30;                  // calendar days from startDate
  std::string startDate = "03/04/96";  // mm/dd/yy, years 93..99
  // Sessions begun per weekday over all stations; unset: two per station. Saturdays
  // get a fifth of that, Sundays a tenth.
  std::optional<uint32_t> sessionsPerDay;
  uint32_t serverBoots = 1;    // server down + boot pairs, spread over the file
  double otherShare = 0.02;    // share of records of comment types other than 3, 4, 8, 9
  double corruptShare = 0.01;  // share of records whose time stamp fails the range test
  uint64_t records = 0;        // exactly this many records, more days if needed; 0: no limit
  uint64_t truncateBytes = 0;  // bytes cut from the end, so the file ends mid-record
  std::string output;          // the file to write; required
  bool showHelp = false;       // --help was given: show GeneratorUsage() and write nothing
};

// Reads the arguments that follow `generate`: --seed N, --stations N, --users N, --days N,
// --start mm/dd/yy, --sessions-per-day N, --boots N, --other-share F, --corrupt-share F,
// --records N, --truncate N, -o/--output FILE, --help; each also as --option=value. False
// with a one-line message for an unknown option, a missing or bad value, or no output file.
bool ParseGeneratorArguments(const std::vector<std::string>& args, GeneratorOptions* options,
                             std::string* error);

// Help text of `orvane generate --help`, ending in a newline.
std::string GeneratorUsage();

// Writes the file: into a temporary file beside the target, renamed over it when complete.
// False with a message when the options are out of range or the file cannot be written;
// the target is then left as it was.
//
// Each day's sessions are a login and a logout of one station by one user, mostly in
// working hours, from minutes to days long, written in time order. Mixed in: sessions left
// open (a later login follows with no logout), repeated logouts, logouts of sessions begun
// before the file, server down and boot records, records of other comment types and
// records with corrupt time stamps. Past 12/31/99 the dates wrap to 01/01/93.
bool GenerateAccountingFile(const GeneratorOptions& options, std::string* error);

}  // namespace orvane
