#include "input/accounting_generator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "input/record_encoding.h"

namespace orvane {
namespace {

// ---------------------------------------------------------------------------------------
// Random numbers: splitmix64 and integer arithmetic only, so every machine draws alike.

struct Random {
  uint64_t state;
};

uint64_t NextRandom(Random* random) {
  uint64_t z = (random->state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A whole number in [0, n), n > 0.
uint64_t RandomBelow(Random* random, uint64_t n) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(NextRandom(random)) * n) >> 64);
}

// A whole number in [low, high].
uint64_t RandomBetween(Random* random, uint64_t low, uint64_t high) {
  return low + RandomBelow(random, high - low + 1);
}

// A fraction in [0, 1) with 53 random bits: exact, so comparisons agree everywhere.
double RandomUnit(Random* random) {
  return static_cast<double>(NextRandom(random) >> 11) * 0x1.0p-53;
}

// ---------------------------------------------------------------------------------------
// Calendar of the two-digit years 93..99, the years an accounting file can carry. Serial
// day 0 is 01/01/93, a Friday.

constexpr int kFirstYear = 93;
constexpr int kLastYear = 99;
constexpr int kSpanDays = 7 * 365 + 1;  // 1996 is the one leap year
constexpr uint64_t kDaySeconds = 86400;

struct Date {
  int year;
  int month;
  int day;
};

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year == 96 ? 29 : kDays[month - 1];
}

int DaysInYear(int year) { return year == 96 ? 366 : 365; }

int SerialOf(const Date& date) {
  int serial = date.day - 1;
  for (int y = kFirstYear; y < date.year; ++y) serial += DaysInYear(y);
  for (int m = 1; m < date.month; ++m) serial += DaysInMonth(m, date.year);
  return serial;
}

Date DateOfSerial(int serial) {
  Date date{kFirstYear, 1, 1};
  while (serial >= DaysInYear(date.year)) serial -= DaysInYear(date.year++);
  while (serial >= DaysInMonth(date.month, date.year)) {
    serial -= DaysInMonth(date.month++, date.year);
  }
  date.day = serial + 1;
  return date;
}

// 0 Monday .. 5 Saturday, 6 Sunday.
int WeekdayOfSerial(int serial) { return (serial + 4) % 7; }

bool ParseDate(const std::string& text, Date* date) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto two = [&](int i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
  Date d{two(6), two(0), two(3)};
  if (d.year < kFirstYear || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.month, d.year)) {
    return false;
  }
  *date = d;
  return true;
}

// ---------------------------------------------------------------------------------------
// Options.

bool ParseWhole(const std::string& value, uint64_t low, uint64_t high, uint64_t* result) {
  uint64_t number = 0;
  const char* end = value.data() + value.size();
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
  if (value.empty() || ec != std::errc() || ptr != end || !(number >= 0 && number <= 1)) {
    return false;
  }
  *result = number;
  return true;
}

constexpr uint64_t kMaxDays = 1000000;
constexpr uint64_t kMaxSessionsPerDay = 1000000;
constexpr uint64_t kMaxBoots = 1000000;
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
  if (!ParseShare(value, field)) {
    *error = name + ": '" + value + "' is not a fraction from 0 to 1";
    return false;
  }
  return true;
}

bool ApplyOption(const std::string& name, const std::string& value, GeneratorOptions* options,
                 std::string* error) {
  if (name == "--seed") return ApplyWhole(name, value, 0, kAny, &options->seed, error);
  if (name == "--stations") return ApplyWhole(name, value, 1, 65535, &options->stations, error);
  if (name == "--users") {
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
    Date date;
    if (!ParseDate(value, &date)) {
      *error = "--start: '" + value + "' is not a date mm/dd/yy from 01/01/93 to 12/31/99";
      return false;
    }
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

uint32_t UsersOf(const GeneratorOptions& options) {
  return options.users.value_or(options.stations);
}

uint32_t SessionsPerDayOf(const GeneratorOptions& options) {
  return options.sessionsPerDay.value_or(2 * options.stations);
}

// The checks that concern several options, or options filled in by a caller.
bool CheckOptions(const GeneratorOptions& options, std::string* error) {
  Date date;
  if (options.output.empty()) {
    *error = "no output file given (use -o FILE)";
  } else if (options.stations < 1 || options.stations > 65535) {
    *error = "the number of stations must be from 1 to 65535";
  } else if (UsersOf(options) < 1 || UsersOf(options) > 65535) {
    *error = "the number of users must be from 1 to 65535";
  } else if (!ParseDate(options.startDate, &date)) {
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

// ---------------------------------------------------------------------------------------
// Output: large buffered writes into a temporary file that replaces the target only once
// it is complete.

struct OutputFile {
  int fd = -1;
  std::string target;
  std::string tempPath;
  std::vector<uint8_t> buffer;
  size_t used = 0;
  uint64_t bytesWritten = 0;
};

constexpr size_t kBufferBytes = 1 << 20;

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool OpenOutput(const std::string& target, OutputFile* out, std::string* error) {
  out->target = target;
  // The finished file is renamed over the target: a device, pipe or directory of that name
  // would be replaced by it, so only a regular file (or none) may be there.
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    *error = target + " is not a regular file";
    return false;
  }
  out->tempPath = target + ".XXXXXX";
  out->fd = mkstemp(out->tempPath.data());
  if (out->fd < 0) {
    *error = SystemError("cannot create a temporary file beside", target);
    return false;
  }
  fchmod(out->fd, 0644);
  out->buffer.resize(kBufferBytes);
  return true;
}

bool FlushOutput(OutputFile* out, std::string* error) {
  size_t done = 0;
  while (done < out->used) {
    ssize_t n = write(out->fd, out->buffer.data() + done, out->used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      *error = SystemError("cannot write", out->tempPath);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  out->bytesWritten += out->used;
  out->used = 0;
  return true;
}

// Room for one more record, flushing when the buffer is nearly full.
bool ReserveRecord(OutputFile* out, std::string* error) {
  return out->used + kMaxRecordBytes <= out->buffer.size() || FlushOutput(out, error);
}

void AbandonOutput(OutputFile* out) {
  if (out->fd >= 0) close(out->fd);
  out->fd = -1;
  unlink(out->tempPath.c_str());
}

bool FinishOutput(OutputFile* out, uint64_t truncateBytes, std::string* error) {
  if (!FlushOutput(out, error)) return false;
  if (truncateBytes > out->bytesWritten) {
    *error = "--truncate " + std::to_string(truncateBytes) + " is more than the " +
             std::to_string(out->bytesWritten) + " bytes generated";
    return false;
  }
  if (truncateBytes > 0 &&
      ftruncate(out->fd, static_cast<off_t>(out->bytesWritten - truncateBytes)) != 0) {
    *error = SystemError("cannot shorten", out->tempPath);
    return false;
  }
  const int fd = out->fd;
  out->fd = -1;
  if (close(fd) != 0) {
    *error = SystemError("cannot write", out->tempPath);
    return false;
  }
  if (rename(out->tempPath.c_str(), out->target.c_str()) != 0) {
    *error = SystemError("cannot rename the finished file to", out->target);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// The simulated network.

// An event waiting to be written; time is in seconds from midnight of the first day.
struct Event {
  uint64_t time;
  uint64_t sequence;  // order of creation, so equal times sort the same everywhere
  uint32_t station;
  uint32_t user;
  uint8_t commentType;
};

bool EventBefore(const Event& a, const Event& b) {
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
  std::array<std::vector<Event>, kBucketDays> buckets;
  std::vector<uint32_t> loginSeconds;  // the day's login times, reused
  std::vector<uint64_t> bootDays;      // day of each down + boot pair, ascending
  size_t nextBoot = 0;
  uint64_t sequence = 0;
  OutputFile out;
  uint64_t recordsWritten = 0;
  RecordFields fields;  // reused for every record
};

void AddEvent(Generator* g, uint64_t time, uint32_t station, uint32_t user, uint8_t type) {
  g->buckets[(time / kDaySeconds) % kBucketDays].push_back(
      Event{time, g->sequence++, station, user, type});
}

std::array<uint8_t, 6> NodeAddressOf(uint32_t station) {
  // An odd multiplier spreads the numbers over the low three bytes without collisions.
  const uint32_t x = ((station + 1) * 0x9E3779u) & 0xFFFFFFu;
  return {0x00, 0x00, 0xC0, uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)};
}

std::array<uint8_t, 4> ClientIdOf(uint32_t user) {
  const uint32_t id = user + 1;
  return {0x0B, 0x00, uint8_t(id >> 8), uint8_t(id)};
}

void SetTime(Generator* g, uint64_t time, std::array<uint8_t, 6>* stamp) {
  const uint64_t day = time / kDaySeconds;
  const uint64_t second = time % kDaySeconds;
  const Date date = DateOfSerial(static_cast<int>((g->startSerial + day) % kSpanDays));
  *stamp = {uint8_t(date.year),     uint8_t(date.month),       uint8_t(date.day),
            uint8_t(second / 3600), uint8_t(second / 60 % 60), uint8_t(second % 60)};
}

// Fills the reused record for an event; the station's addresses only where the type has them.
void FillRecord(Generator* g, const Event& e) {
  RecordFields& f = g->fields;
  f.commentType = e.commentType;
  const size_t length = AccountingRecordLength(e.commentType);
  // Filler the reader ignores: the record's length and a server number.
  f.leadingBytes = {0x00, uint8_t(length), 0x00, 0x00, 0x00, 0x01};
  SetTime(g, e.time, &f.timeStamp);
  f.clientId = ClientIdOf(e.user);
  f.networkNumber = {0x00, 0x00, 0x01, uint8_t(1 + e.station % 3)};
  f.nodeAddress = NodeAddressOf(e.station);
  f.commentStamp = f.timeStamp;
  if (e.commentType == kServerBootComment || e.commentType == kServerDownComment) {
    f.clientId = {'F', 'S', '0', '1'};  // the file server's own name
  } else if (e.commentType == 6) {
    for (uint8_t& b : f.commentStamp) b = uint8_t(NextRandom(&g->random));
  }
}

// Breaks one field of the time stamp so that it fails the reader's range test.
void CorruptTimeStamp(Generator* g, std::array<uint8_t, 6>* stamp) {
  Random* r = &g->random;
  const bool zero = RandomBelow(r, 2) == 0;
  switch (RandomBelow(r, 6)) {
    case 0:
      (*stamp)[0] = uint8_t(RandomBelow(r, kFirstYear));
      break;
    case 1:
      (*stamp)[1] = zero ? 0 : uint8_t(RandomBetween(r, 13, 255));
      break;
    case 2:
      (*stamp)[2] = zero ? 0 : uint8_t(RandomBetween(r, 32, 255));
      break;
    case 3:
      (*stamp)[3] = uint8_t(RandomBetween(r, 25, 255));
      break;
    case 4:
      (*stamp)[4] = uint8_t(RandomBetween(r, 61, 255));
      break;
    default:
      (*stamp)[5] = uint8_t(RandomBetween(r, 61, 255));
      break;
  }
}

bool LimitReached(const Generator& g) {
  return g.options->records > 0 && g.recordsWritten >= g.options->records;
}

bool WriteFields(Generator* g, std::string* error) {
  if (!ReserveRecord(&g->out, error)) return false;
  g->out.used += EncodeAccountingRecordInto(g->fields, g->out.buffer.data() + g->out.used);
  ++g->recordsWritten;
  return true;
}

uint8_t OtherCommentType(Random* random) {
  static constexpr uint8_t kTypes[] = {0, 1, 2, 5, 6, 7};
  const uint64_t pick = RandomBelow(random, 7);
  return pick < 6 ? kTypes[pick] : uint8_t(RandomBetween(random, 10, 255));
}

// A record of another comment type, or a corrupt one, at the time of the event it precedes.
bool WriteExtraRecord(Generator* g, uint64_t time, bool corrupt, std::string* error) {
  Random* r = &g->random;
  uint8_t type = OtherCommentType(r);
  if (corrupt && RandomBelow(r, 10) < 9) type = RandomBelow(r, 2) ? kLoginComment : kLogoutComment;
  const Event e{time, 0, uint32_t(RandomBelow(r, g->options->stations)),
                uint32_t(RandomBelow(r, g->users)), type};
  FillRecord(g, e);
  if (corrupt) CorruptTimeStamp(g, &g->fields.timeStamp);
  return WriteFields(g, error);
}

// Writes the event, preceded by the other and corrupt records that fall before it.
bool WriteEvent(Generator* g, const Event& e, std::string* error) {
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
  std::vector<Event>& bucket = g->buckets[day % kBucketDays];
  std::sort(bucket.begin(), bucket.end(), EventBefore);
  for (const Event& e : bucket) {
    if (LimitReached(*g)) break;
    if (!WriteEvent(g, e, error)) return false;
  }
  bucket.clear();
  return true;
}

// Sessions on a weekday; Saturdays a fifth, Sundays a tenth, the fraction drawn at random.
uint32_t SessionsOnDay(Generator* g, uint64_t day) {
  const int weekday = WeekdayOfSerial(static_cast<int>((g->startSerial + day) % kSpanDays));
  const uint64_t tenths = weekday == 5 ? 2 : weekday == 6 ? 1 : 10;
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

bool ParseGeneratorArguments(const std::vector<std::string>& args, GeneratorOptions* options,
                             std::string* error) {
  GeneratorOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    if (name == "--help" || name == "-h") {
      parsed.showHelp = true;
      continue;
    }
    std::string value;
    const size_t equals = name.find('=');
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
  if (!parsed.showHelp && !CheckOptions(parsed, error)) return false;
  *options = parsed;
  return true;
}

std::string GeneratorUsage() {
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

bool GenerateAccountingFile(const GeneratorOptions& options, std::string* error) {
  if (!CheckOptions(options, error)) return false;
  Date start;
  ParseDate(options.startDate, &start);
  Generator g;
  g.options = &options;
  g.random = Random{options.seed};
  g.users = UsersOf(options);
  g.sessionsPerDay = SessionsPerDayOf(options);
  g.startSerial = SerialOf(start);
  g.busyUntil.assign(options.stations, 0);
  PlanServerRestarts(&g);
  if (!OpenOutput(options.output, &g.out, error)) return false;
  if (GenerateRecords(&g, error) && FinishOutput(&g.out, options.truncateBytes, error)) {
    return true;
  }
  AbandonOutput(&g.out);
  return false;
}

}  // namespace orvane
