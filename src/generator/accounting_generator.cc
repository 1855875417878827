#include "generator/accounting_generator.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "calendar/calendar.h"
#include "generator/generator_dates.h"
#include "generator/generator_options.h"
#include "generator/generator_random.h"
#include "generator/generator_records.h"
#include "platform/output_file.h"
#include "records/record_encoding.h"

namespace orvane {
namespace {

constexpr uint64_t kDaySeconds = 86400;

// Output: the records go into a temporary file beside the target, which replaces it only
// once the file is complete.

// The finished file is renamed over the target: a device, pipe or directory of that name
// would be replaced by it, so only a regular file (or none) may be there.
bool OpenGeneratedFile(const std::string& target, OutputFile* out, std::string* error) {
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    *error = target + " is not a regular file";
    return false;
  }
  if (OpenOutput(*out, target, OutputMode::kAtomic)) return true;
  *error = out->error;
  return false;
}

// Cuts truncateBytes of the bytesWritten from the end, then publishes the file.
bool FinishGeneratedFile(OutputFile* out, uint64_t bytesWritten, uint64_t truncateBytes,
                         std::string* error) {
  if (truncateBytes > bytesWritten) {
    *error = "--truncate " + std::to_string(truncateBytes) + " is more than the " +
             std::to_string(bytesWritten) + " bytes generated";
    return false;
  }
  if ((truncateBytes == 0 || ShortenOutput(*out, bytesWritten - truncateBytes)) &&
      CloseOutput(*out)) {
    return true;
  }
  *error = out->error;
  return false;
}

bool EventBefore(const GeneratorEvent& a, const GeneratorEvent& b) {
  return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
}

// Sessions last at most 60 hours, so every event falls within the next kBucketDays days.
constexpr uint64_t kLongestSession = 60 * 3600;
constexpr uint64_t kBucketDays = 8;

// Rates of the oddities real files show.
constexpr double kLeftOpenShare = 0.01;         // no logout: the next login closes it
constexpr double kRepeatedLogoutShare = 0.005;  // a second logout seconds after the first
constexpr double kOpenAtStartShare = 0.05;      // stations logged in before the file began
constexpr double kOtherUserShare = 0.15;        // a station used by someone else

struct Generator {
  const GeneratorOptions* options;
  Random random;
  uint32_t users;
  uint32_t sessionsPerDay;
  int startSerial;
  std::vector<uint64_t> busyUntil;  // per station: no new login before this time
  std::array<std::vector<GeneratorEvent>, kBucketDays> buckets;
  std::vector<uint32_t> loginSeconds;  // the day's login times, reused
  std::vector<uint64_t> bootDays;      // day of each down + boot pair, ascending
  size_t nextBoot = 0;
  uint64_t sequence = 0;
  OutputFile out;
  uint64_t bytesWritten = 0;
  uint64_t recordsWritten = 0;
  std::array<uint8_t, kMaxRecordBytes> record;  // the encoded bytes, reused
  RecordFields fields;                          // reused for every record
};

void AddEvent(Generator* g, uint64_t time, uint32_t station, uint32_t user, uint8_t type) {
  g->buckets[(time / kDaySeconds) % kBucketDays].push_back(
      GeneratorEvent{time, g->sequence++, station, user, type});
}

void FillRecord(Generator* g, const GeneratorEvent& e) {
  FillGeneratedRecord(e, g->startSerial, &g->random, &g->fields);
}

bool LimitReached(const Generator& g) {
  return g.options->records > 0 && g.recordsWritten >= g.options->records;
}

bool WriteFields(Generator* g, std::string* error) {
  const size_t length = EncodeAccountingRecordInto(g->fields, g->record.data());
  WriteOut(g->out, std::string_view(reinterpret_cast<const char*>(g->record.data()), length));
  g->bytesWritten += length;
  ++g->recordsWritten;
  if (g->out.ok) return true;
  *error = g->out.error;
  return false;
}

// A record of another comment type, or a corrupt one, at the time of the event it precedes.
bool WriteExtraRecord(Generator* g, uint64_t time, bool corrupt, std::string* error) {
  Random* r = &g->random;
  uint8_t type = OtherCommentType(r);
  if (corrupt && RandomBelow(r, 10) < 9) type = RandomBelow(r, 2) ? kLoginComment : kLogoutComment;
  const GeneratorEvent e{time, 0, uint32_t(RandomBelow(r, g->options->stations)),
                         uint32_t(RandomBelow(r, g->users)), type};
  FillRecord(g, e);
  if (corrupt) CorruptTimeStamp(r, &g->fields.timeStamp);
  return WriteFields(g, error);
}

// Writes the event, preceded by the other and corrupt records that fall before it.
bool WriteEvent(Generator* g, const GeneratorEvent& e, std::string* error) {
  const double other = g->options->otherShare;
  const double corrupt = other + g->options->corruptShare;
  while (!LimitReached(*g)) {
    const double u = RandomUnit(&g->random);
    if (u >= corrupt) break;
    if (!WriteExtraRecord(g, e.time, u >= other, error)) return false;
  }
  if (LimitReached(*g)) return true;
  FillRecord(g, e);
  return WriteFields(g, error);
}

bool WriteDay(Generator* g, uint64_t day, std::string* error) {
  std::vector<GeneratorEvent>& bucket = g->buckets[day % kBucketDays];
  std::sort(bucket.begin(), bucket.end(), EventBefore);
  for (const GeneratorEvent& e : bucket) {
    if (LimitReached(*g)) break;
    if (!WriteEvent(g, e, error)) return false;
  }
  bucket.clear();
  return true;
}

// Sessions on a weekday; Saturdays a fifth, Sundays a tenth, the fraction drawn at random.
uint32_t SessionsOnDay(Generator* g, uint64_t day) {
  const int weekday = WeekdayOfSerial(g->startSerial + day);
  const uint64_t tenths = weekday == kSaturday ? 2 : weekday == kSunday ? 1 : 10;
  const uint64_t scaled = uint64_t(g->sessionsPerDay) * tenths;
  return uint32_t(scaled / 10 + (RandomBelow(&g->random, 10) < scaled % 10 ? 1 : 0));
}

// Second of the day of a login: most people arrive in the morning.
uint32_t LoginSecond(Random* r) {
  const double u = RandomUnit(r);
  if (u < 0.65) return uint32_t(RandomBetween(r, 7 * 3600 + 1800, 10 * 3600 - 1));
  if (u < 0.90) return uint32_t(RandomBetween(r, 10 * 3600, 17 * 3600 - 1));
  if (u < 0.97) return uint32_t(RandomBetween(r, 17 * 3600, 22 * 3600 - 1));
  return uint32_t(RandomBelow(r, kDaySeconds));
}

// Session length in seconds: quick look-ups, half days, working days, and a few left
// running overnight or over a weekend.
uint64_t SessionSeconds(Random* r) {
  const double u = RandomUnit(r);
  if (u < 0.30) return RandomBetween(r, 2 * 60, 60 * 60);
  if (u < 0.55) return RandomBetween(r, 3600, 4 * 3600);
  if (u < 0.90) return RandomBetween(r, 4 * 3600, 10 * 3600);
  if (u < 0.97) return RandomBetween(r, 10 * 3600, 16 * 3600);
  return RandomBetween(r, 16 * 3600, kLongestSession);
}

// A station free at the time, if a few tries find one; else a busy one, whose open
// session the new login then closes.
uint32_t PickStation(Generator* g, uint64_t time) {
  uint32_t station = 0;
  for (int tries = 0; tries < 64; ++tries) {
    station = uint32_t(RandomBelow(&g->random, g->options->stations));
    if (g->busyUntil[station] <= time) break;
  }
  return station;
}

uint32_t PickUser(Generator* g, uint32_t station) {
  if (RandomUnit(&g->random) < kOtherUserShare) return uint32_t(RandomBelow(&g->random, g->users));
  return station % g->users;
}

void AddSession(Generator* g, uint64_t login) {
  Random* r = &g->random;
  const uint32_t station = PickStation(g, login);
  const uint32_t user = PickUser(g, station);
  const uint64_t logout = login + SessionSeconds(r);
  AddEvent(g, login, station, user, kLoginComment);
  g->busyUntil[station] = logout + 60;
  if (RandomUnit(r) < kLeftOpenShare) return;
  AddEvent(g, logout, station, user, kLogoutComment);
  if (RandomUnit(r) < kRepeatedLogoutShare) {
    AddEvent(g, logout + RandomBetween(r, 1, 30), station, user, kLogoutComment);
  }
}

// Logouts early on the first day of sessions that began before the file did.
void AddSessionsOpenAtStart(Generator* g) {
  for (uint32_t station = 0; station < g->options->stations; ++station) {
    if (RandomUnit(&g->random) >= kOpenAtStartShare) continue;
    const uint64_t logout = RandomBelow(&g->random, 10 * 3600);
    AddEvent(g, logout, station, station % g->users, kLogoutComment);
    g->busyUntil[station] = logout + 60;
  }
}

void AddServerRestarts(Generator* g, uint64_t day) {
  while (g->nextBoot < g->bootDays.size() && g->bootDays[g->nextBoot] == day) {
    const uint64_t down = day * kDaySeconds + RandomBetween(&g->random, 19 * 3600, 23 * 3600);
    AddEvent(g, down, 0, 0, kServerDownComment);
    AddEvent(g, down + RandomBetween(&g->random, 120, 1800), 0, 0, kServerBootComment);
    ++g->nextBoot;
  }
}

void PlanDay(Generator* g, uint64_t day) {
  if (day == 0) AddSessionsOpenAtStart(g);
  g->loginSeconds.resize(SessionsOnDay(g, day));
  for (uint32_t& second : g->loginSeconds) second = LoginSecond(&g->random);
  std::sort(g->loginSeconds.begin(), g->loginSeconds.end());
  for (uint32_t second : g->loginSeconds) AddSession(g, day * kDaySeconds + second);
  AddServerRestarts(g, day);
}

// The days over which the server restarts are spread: the given days, or with a record
// limit the days that many records are expected to take.
uint64_t ExpectedDays(const GeneratorOptions& options, uint32_t sessionsPerDay) {
  if (options.records == 0) return options.days;
  const double perWeek =
      sessionsPerDay * 5.3 * 2.0 / (1 - options.otherShare - options.corruptShare);
  return uint64_t(double(options.records) * 7 / perWeek) + 1;
}

void PlanServerRestarts(Generator* g) {
  const uint64_t days = ExpectedDays(*g->options, g->sessionsPerDay);
  const uint64_t pairs = g->options->serverBoots;
  for (uint64_t k = 0; k < pairs && days > 0; ++k) {
    g->bootDays.push_back((2 * k + 1) * days / (2 * pairs));
  }
}

bool GenerateRecords(Generator* g, std::string* error) {
  const bool limited = g->options->records > 0;
  for (uint64_t day = 0; limited ? !LimitReached(*g) : day < g->options->days; ++day) {
    PlanDay(g, day);
    if (!WriteDay(g, day, error)) return false;
  }
  return true;
}

}  // namespace

bool GenerateAccountingFile(const GeneratorOptions& options, std::string* error) {
  if (!CheckGeneratorOptions(options, error)) return false;
  GeneratorDate start;
  ParseGeneratorDate(options.startDate, &start);
  Generator g;
  g.options = &options;
  g.random = Random{options.seed};
  g.users = UsersOf(options);
  g.sessionsPerDay = SessionsPerDayOf(options);
  g.startSerial = SerialOfDate(start);
  g.busyUntil.assign(options.stations, 0);
  PlanServerRestarts(&g);
  if (!OpenGeneratedFile(options.output, &g.out, error)) return false;
  if (GenerateRecords(&g, error) &&
      FinishGeneratedFile(&g.out, g.bytesWritten, options.truncateBytes, error)) {
    return true;
  }
  AbandonOutput(g.out);
  return false;
}

}  // namespace orvane
