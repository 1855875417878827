/*
 * Reads the run's Settings from the clock, the mount table and the STAVRIK_* variables.
 * ReadSettings starts from defaults and fills in the clock and the mount finding. It then lets
 * each variable that is set override them, and the first malformed one ends it with a message that
 * begins with the variable's name.
 */
#include "platform/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace orvane {

namespace {

// Accepts only a whole decimal number in [low, high]: "16k" stops strtol at 'k', an empty text is
// refused before parsing, and an overflow sets errno.
bool ParseWhole(const char* text, long low, long high, long* value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text, &end, 10);
  if (*end != '\0' || errno != 0 || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

// The digits of text[first..first+count), or -1 when any of them is not a digit.
int Digits(const char* text, int first, int count) {
  int value = 0;
  for (int i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Exactly mm/dd/yyyy. (std::regex is avoided: gcc's sanitizer builds warn inside it.)
bool ParseToday(const char* text, CalendarDate* today) {
  // Ten characters with slashes at 2 and 5: "3/31/1996" (nine) and "03/31/96" (eight) fail here,
  // and a non-digit anywhere else makes Digits give -1.
  if (std::strlen(text) != 10 || text[2] != '/' || text[5] != '/') return false;
  const int month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
  if (month < 0 || day < 0 || year < 0) return false;
  // The year is taken as written: 0099 is no year of 1980-2099, though 99 alone would be.
  if (year < 1980 || LongDateText(day, month, year).empty()) return false;
  *today = CalendarDate{month, day, year};
  return true;
}

CalendarDate SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts months from 0 and tm_year counts years from 1900, so tm_mon 2 with tm_year 96 is
  // March 1996.
  return CalendarDate{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

bool NcpfsMounted() {
  std::ifstream mounts("/proc/mounts");
  std::string device, mountPoint, type, rest;
  // Each /proc/mounts line gives device, mount point and type, and getline drops the rest; an
  // unreadable file gives false.
  while (mounts >> device >> mountPoint >> type && std::getline(mounts, rest)) {
    if (type == "ncpfs" || type == "ncp") return true;
  }
  return false;
}

}  // namespace

bool ReadSettings(Settings* settings, std::string* error) {
  *settings = Settings{};
  settings->today = SystemToday();
  if (const char* today = std::getenv("STAVRIK_TODAY")) {
    settings->todayGiven = true;
    if (!ParseToday(today, &settings->today)) {
      *error = std::string("STAVRIK_TODAY must be a date mm/dd/yyyy from 1980 to 2099, not \"") +
               today + "\"";
      return false;
    }
  }
  if (const char* xms = std::getenv("STAVRIK_XMS_KB")) {
    long kilobytes = 0;
    if (std::string(xms) == "none") {
      settings->storePresent = false;
    } else if (ParseWhole(xms, 0, 4194303, &kilobytes)) {
      settings->freeKilobytes = static_cast<int32_t>(kilobytes);
    } else {
      *error = std::string("STAVRIK_XMS_KB must be a number of kilobytes or none, not \"") + xms +
               "\"";
      return false;
    }
  }
  if (const char* cpu = std::getenv("STAVRIK_CPU")) {
    long processor = 0;
    if (!ParseWhole(cpu, -32768, 32767, &processor)) {
      *error = std::string("STAVRIK_CPU must be a processor class number such as 386 or 486, "
                           "not \"") + cpu + "\"";
      return false;
    }
    settings->processorClass = static_cast<int>(processor);
  }
  // The mount table sets the default first, so STAVRIK_NETWARE, read after it, overrides it either
  // way.
  settings->netWareAttached = NcpfsMounted();
  if (const char* netware = std::getenv("STAVRIK_NETWARE")) {
    const std::string value = netware;
    if (value != "0" && value != "1") {
      *error = "STAVRIK_NETWARE must be 1 or 0, not \"" + value + "\"";
      return false;
    }
    settings->netWareAttached = value == "1";
  }
  return true;
}

std::string ShortDateText(const CalendarDate& date) {
  char text[16];
  // Each field keeps its last two digits: 3/7/1997 gives "03/07/97", and a year of 2000 gives
  // "00".
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

CalendarDate Today(const Settings& settings) {
  // Without STAVRIK_TODAY the clock is read again at each call, not taken from settings.today.
  return settings.todayGiven ? settings.today : SystemToday();
}

std::string TimeOfDayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace orvane
