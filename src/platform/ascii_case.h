// Upper-casing as the program has always done it: ASCII letters only, every other byte kept
// (names and answers may hold code-page bytes that have no case here).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

}  // namespace orvane
