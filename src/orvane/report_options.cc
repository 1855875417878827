/*
 * Splits the arguments of `orvane report` into ReportOptions. Plain words, a lone "-" and
 * everything after "--" are sources. --help, -h and --adjust are flags. Any other argument must be
 * a valued name from the table, whose value follows "=" or is the next argument. Parsing stops
 * with a message at the first unknown name, a flag given a value, or a missing value.
 */
#include "orvane/report_options.h"

#include <map>

namespace orvane {

bool ParseReportOptions(const std::vector<std::string>& args, ReportOptions* o,
                        std::string* error) {
  const std::map<std::string, OptionValue*> valued = {
      {"--by", &o->by},
      {"--format", &o->format},
      {"--output", &o->output},
      {"-o", &o->output},
      {"--merge", &o->merge},
      {"--start", &o->start},
      {"--end", &o->end},
      {"--working-days", &o->workingDays},
      {"--prime-start", &o->primeStart},
      {"--prime-end", &o->primeEnd},
      {"--log-dir", &o->logDir},
      {"--alias-dir", &o->aliasDir},
      {"--trace", &o->trace},
      {"--notify", &o->notify},
      {"--threads", &o->threads},
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument is kept as a source, so the source check can refuse it by name.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      o->sources.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o->help = true;
      continue;
    }
    if (arg == "--adjust") {
      o->adjust = true;
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // Reached by forms such as "--adjust=yes", which failed the exact flag match above.
    if (name == "--adjust" || name == "--help") {
      *error = "option " + name + " takes no value";
      return false;
    }
    const auto option = valued.find(name);
    if (option == valued.end()) {
      *error = "unknown option " + name;
      return false;
    }
    OptionValue& value = *option->second;
    if (equals != std::string::npos) {
      // "--by=user" gives "user", and "--start=" gives an empty value that still counts as given.
      value.value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so "-o -" means standard output.
      value.value = args[++i];
    } else {
      *error = "option " + name + " needs a value";
      return false;
    }
    value.given = true;
    // A repeated option overwrites the earlier value. The spelling is kept so refusals name the
    // option as it was typed.
    value.spelling = name;
  }
  return true;
}

}  // namespace orvane
