/*
 * Turns the arguments of `orvane generate` into GeneratorOptions and checks them.
 * ParseGeneratorArguments splits each argument into a name and a value. ApplyOption dispatches on
 * the name to ApplyWhole or ApplyShare, which parse with std::from_chars and bound the value, and
 * CheckGeneratorOptions then applies the rules that span several options. Everything goes into a
 * local copy first, so the caller's options change only on success.
 */
#include "generator/generator_options.h"

#include <charconv>
#include <limits>

#include "generator/generator_dates.h"

namespace orvane {
namespace {

bool ParseWhole(const std::string& value, uint64_t low, uint64_t high, uint64_t* result) {
  uint64_t number = 0;
  const char* end = value.data() + value.size();
  // from_chars for an unsigned type takes no sign, '+' or leading space, so "-3" fails. A number
  // past uint64_t gives result_out_of_range, and ptr != end rejects trailing text such as "3x".
  auto [ptr, ec] = std::from_chars(value.data(), end, number);
  if (value.empty() || ec != std::errc() || ptr != end || number < low || number > high) {
    return false;
  }
  *result = number;
  return true;
}

bool ParseShare(const std::string& value, double* result) {
  double number = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, number);
  // Written as a negation, the test also rejects NaN, which from_chars reads from "nan" and which
  // fails both comparisons. "inf" fails the upper bound.
  if (value.empty() || ec != std::errc() || ptr != end || !(number >= 0 && number <= 1)) {
    return false;
  }
  *result = number;
  return true;
}

constexpr uint64_t kMaxDays = 1000000;
constexpr uint64_t kMaxBoots = 1000000;
// This bound allows the full range of uint64_t.
constexpr uint64_t kAny = std::numeric_limits<uint64_t>::max();

// Whole-number options: name, range, and where the value goes.
template <typename T>
bool ApplyWhole(const std::string& name, const std::string& value, uint64_t low, uint64_t high,
                T* field, std::string* error) {
  uint64_t number = 0;
  if (!ParseWhole(value, low, high, &number)) {
    *error = name + ": '" + value + "' is not a whole number from " + std::to_string(low) + " to " +
             std::to_string(high);
    return false;
  }
  *field = static_cast<T>(number);
  return true;
}

bool ApplyShare(const std::string& name, const std::string& value, double* field,
                std::string* error) {
  // ParseShare writes the field only on success, so a bad value leaves it unchanged.
  if (!ParseShare(value, field)) {
    *error = name + ": '" + value + "' is not a fraction from 0 to 1";
    return false;
  }
  return true;
}

bool ApplyOption(const std::string& name, const std::string& value, GeneratorOptions* options,
                 std::string* error) {
  // If an option is repeated, the later value overwrites the earlier one.
  if (name == "--seed") return ApplyWhole(name, value, 0, kAny, &options->seed, error);
  if (name == "--stations") return ApplyWhole(name, value, 1, 65535, &options->stations, error);
  if (name == "--users") {
    // The two optional counts are parsed into a plain uint32_t first and only then engaged.
    uint32_t users = 0;
    if (!ApplyWhole(name, value, 1, 65535, &users, error)) return false;
    options->users = users;
    return true;
  }
  if (name == "--days") return ApplyWhole(name, value, 0, kMaxDays, &options->days, error);
  if (name == "--sessions-per-day") {
    uint32_t sessions = 0;
    if (!ApplyWhole(name, value, 0, kMaxSessionsPerDay, &sessions, error)) return false;
    options->sessionsPerDay = sessions;
    return true;
  }
  if (name == "--boots") return ApplyWhole(name, value, 0, kMaxBoots, &options->serverBoots, error);
  if (name == "--records") return ApplyWhole(name, value, 0, kAny, &options->records, error);
  if (name == "--truncate") return ApplyWhole(name, value, 0, kAny, &options->truncateBytes, error);
  if (name == "--other-share") return ApplyShare(name, value, &options->otherShare, error);
  if (name == "--corrupt-share") return ApplyShare(name, value, &options->corruptShare, error);
  if (name == "--start") {
    GeneratorDate date;
    if (!ParseGeneratorDate(value, &date)) {
      *error = "--start: '" + value + "' is not a date mm/dd/yy from 01/01/93 to 12/31/99";
      return false;
    }
    // The text is stored, not the parsed date; CheckGeneratorOptions parses it again.
    options->startDate = value;
    return true;
  }
  if (name == "-o" || name == "--output") {
    if (value.empty()) {
      *error = name + ": the output file name is empty";
      return false;
    }
    options->output = value;
    return true;
  }
  *error = "unknown option '" + name + "' (see orvane generate --help)";
  return false;
}

}  // namespace

uint32_t UsersOf(const GeneratorOptions& options) {
  return options.users.value_or(options.stations);
}

uint32_t SessionsPerDayOf(const GeneratorOptions& options) {
  // The default of twice the stations is at most 131070, below kMaxSessionsPerDay, so only a count
  // given explicitly can fail that check or be 0.
  return options.sessionsPerDay.value_or(2 * options.stations);
}

// Stations, users and the date are checked again because a caller may fill the fields directly.
// The share sum must be strictly below 1: 0.6 and 0.4 add up to 1.0 and are refused. A negative
// share or NaN fails the >= 0 tests.
bool CheckGeneratorOptions(const GeneratorOptions& options, std::string* error) {
  GeneratorDate date;
  // The checks form one chain, and the first failing check sets the message.
  if (options.output.empty()) {
    *error = "no output file given (use -o FILE)";
  } else if (options.stations < 1 || options.stations > 65535) {
    *error = "the number of stations must be from 1 to 65535";
  } else if (UsersOf(options) < 1 || UsersOf(options) > 65535) {
    *error = "the number of users must be from 1 to 65535";
  } else if (!ParseGeneratorDate(options.startDate, &date)) {
    *error = "the start date must be a date mm/dd/yy from 01/01/93 to 12/31/99";
  } else if (!(options.otherShare >= 0 && options.corruptShare >= 0 &&
               options.otherShare + options.corruptShare < 1)) {
    *error =
        "--other-share and --corrupt-share must not be negative and must add up to less than 1";
  } else if (SessionsPerDayOf(options) > kMaxSessionsPerDay) {
    *error = "at most " + std::to_string(kMaxSessionsPerDay) + " sessions per day";
  } else if (options.records > 0 && SessionsPerDayOf(options) == 0) {
    *error = "--records needs sessions: --sessions-per-day must be above 0";
  } else {
    return true;
  }
  return false;
}

bool ParseGeneratorArguments(const std::vector<std::string>& args, GeneratorOptions* options,
                             std::string* error) {
  // Options that are not given keep the GeneratorOptions defaults, not the caller's earlier
  // values.
  GeneratorOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    // Parsing goes on after --help, so a bad option later in the list still fails.
    if (name == "--help" || name == "-h") {
      parsed.showHelp = true;
      continue;
    }
    std::string value;
    const size_t equals = name.find('=');
    // A name is long when it starts with "--" and is split at its first '=', so the value may
    // itself contain '='. "-o=x" is neither long nor "-o", so it is an unexpected argument.
    const bool isLong = name.rfind("--", 0) == 0;
    if (isLong && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (!isLong && name != "-o") {
      *error = "unexpected argument '" + name + "' (see orvane generate --help)";
      return false;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      *error = "missing value for " + name;
      return false;
    }
    if (!ApplyOption(name, value, &parsed, error)) return false;
  }
  // With --help, CheckGeneratorOptions is skipped, so "--help" alone succeeds even without an
  // output file.
  if (!parsed.showHelp && !CheckGeneratorOptions(parsed, error)) return false;
  *options = parsed;
  return true;
}

std::string GeneratorUsage() {
  // The defaults in parentheses are literal text that must match GeneratorOptions, UsersOf and
  // SessionsPerDayOf.
  return "Usage: orvane generate [OPTIONS] -o FILE\n"
         "Writes a synthetic accounting data file: logins and logouts of workstations,\n"
         "server down and boot records, other comment types and corrupt records.\n"
         "The same options always give the same bytes.\n"
         "\n"
         "  -o, --output FILE        file to write (required)\n"
         "  --seed N                 random seed (1)\n"
         "  --stations N             workstations, 1 to 65535 (20)\n"
         "  --users N                users, 1 to 65535 (as many as stations)\n"
         "  --days N                 days to cover (30)\n"
         "  --start mm/dd/yy         first day, 01/01/93 to 12/31/99 (03/04/96)\n"
         "  --sessions-per-day N     sessions begun on a weekday over all stations\n"
         "                           (twice the stations; a fifth on Saturdays, a tenth\n"
         "                           on Sundays)\n"
         "  --boots N                server down and boot pairs in the file (1)\n"
         "  --other-share F          share of records of other comment types (0.02)\n"
         "  --corrupt-share F        share of records with a corrupt time stamp (0.01)\n"
         "  --records N              stop after exactly N records, adding days if\n"
         "                           needed (0: no limit)\n"
         "  --truncate N             cut N bytes from the end of the file (0)\n"
         "  -h, --help               show this text\n"
         "\n"
         "Options also take the form --option=value. Dates past 12/31/99 wrap to 01/01/93.\n";
}

}  // namespace orvane
