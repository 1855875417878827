// Options of `orvane generate`: reading them from the command line (ParseGeneratorArguments
// and GeneratorUsage, declared in accounting_generator.h) and the checks every caller's
// options must pass before a file is written.
#pragma once

#include <cstdint>
#include <string>

#include "generator/accounting_generator.h"

namespace orvane {

// The most sessions begun per day, over all stations.
inline constexpr uint64_t kMaxSessionsPerDay = 1000000;

// Users of the file: as given, else one per station.
uint32_t UsersOf(const GeneratorOptions& options);
// Sessions begun per weekday: as given, else two per station.
uint32_t SessionsPerDayOf(const GeneratorOptions& options);

// The checks that concern several options, or options filled in by a caller rather than
// read from arguments. False with a one-line message.
bool CheckGeneratorOptions(const GeneratorOptions& options, std::string* error);

}  // namespace orvane
