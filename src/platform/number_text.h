// How numbers are written in the reports, logs and on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// Shortest decimal form: an exact count with all its digits; a real that is whole and
// below 10^7 in size as its digits; any other real as "%.7g".
std::string DecimalDigits(int64_t count);
std::string DecimalDigits(float value);

// One space (or "-" when negative) followed by the shortest decimal form: " 21", "-5".
std::string NumberText(float value);
std::string NumberText(int64_t count);

// A plain number of the report: the number text followed by one space: " 28 ".
std::string PlainNumber(float value);
std::string PlainNumber(int64_t count);

// A whole number right-aligned in width columns; too wide gives "%" and the digits.
std::string WholeInColumns(int64_t value, int width);
// A real rounded to a whole number (half to even), then as WholeInColumns.
std::string RoundedInColumns(double value, int width);
// A percentage as "%.1f" of the float's exact value, right-aligned in 5 columns; too wide
// gives "%" and the text.
std::string PercentInColumns(float value);

}  // namespace orvane
