// The report file name: shortened by the old 8.3 rules and tested by opening it.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr const char* kCannotOpenOutput = "File cannot be opened";

// With no "." the first 12 characters; with the first "." after 9 characters, 8 characters,
// "." and the 3 characters after that first "."; otherwise up to 3 characters after the
// first ".". Letter case stays as typed.
std::string ShortenOutputName(std::string_view answer);

// Opens the file for writing without emptying it (creating it empty when absent) and closes
// it again; false when it cannot be opened.
bool TestOutputFile(const std::string& name);

}  // namespace orvane
