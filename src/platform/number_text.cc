/*
 * Formats floats and 64-bit counts as the number texts of the reports, right-aligning them in
 * columns and marking with "%" a text too wide for its column.
 */
#include "platform/number_text.h"

#include <cmath>
#include <cstdio>

#include "calendar/number_reading.h"

namespace orvane {

std::string DecimalDigits(int64_t count) { return std::to_string(count); }

std::string DecimalDigits(float value) {
  // Whole floats below 10^7 print as integer digits. 12345678 is past that bound, so it goes to
  // %.7g and prints as 1.234568e+07.
  if (value == std::floor(value) && std::fabs(value) < 1e7f) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

std::string NumberText(float value) {
  if (value < 0) return "-" + DecimalDigits(-value);
  return " " + DecimalDigits(value);
}

std::string NumberText(int64_t count) {
  if (count < 0) return "-" + DecimalDigits(-count);
  return " " + DecimalDigits(count);
}

std::string PlainNumber(float value) { return NumberText(value) + " "; }
std::string PlainNumber(int64_t count) { return NumberText(count) + " "; }

static std::string InColumns(const std::string& text, int width) {
  // A text that is too wide is not cut: 1234567 in 6 columns gives "%1234567".
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

std::string WholeInColumns(int64_t value, int width) {
  return InColumns(std::to_string(value), width);
}

std::string RoundedInColumns(double value, int width) {
  return WholeInColumns(RoundHalfEven(value), width);
}

std::string PercentInColumns(float value) {
  char text[64];
  // Formats the float's exact value: -0.01f gives "-0.0", which keeps its sign.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return InColumns(text, 5);
}

}  // namespace orvane
