// Dates of generated files: the two-digit years 93..99 that an accounting file can carry,
// counted as serial days from 01/01/93 (serial 0, a Friday). Serial days past 12/31/99
// wrap to 01/01/93, so a long file starts over rather than leave the years it may carry.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The first year a generated file can carry; years below it fail the reader's range test.
inline constexpr int kFirstGeneratedYear = 93;

struct GeneratorDate {
  int year;  // two digits, 93..99
  int month;
  int day;
};

// Reads exactly mm/dd/yy, two digits each, of a real date from 01/01/93 to 12/31/99.
bool ParseGeneratorDate(const std::string& text, GeneratorDate* date);
// Serial day of a date: 0 for 01/01/93.
int SerialOfDate(const GeneratorDate& date);
// The date of a serial day, after the wrap.
GeneratorDate DateOfSerial(uint64_t serial);
// Weekday code of a serial day after the wrap (kSaturday, kSunday, ... of calendar.h).
int WeekdayOfSerial(uint64_t serial);

}  // namespace orvane
