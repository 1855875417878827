// The STAVRIK_* settings on arbitrary values: the input, cut at line feeds, gives the
// values of STAVRIK_TODAY, STAVRIK_XMS_KB, STAVRIK_CPU and STAVRIK_NETWARE (a missing
// part leaves its variable unset). Each value is either taken or refused with a message
// that names its variable.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"STAVRIK_TODAY", "STAVRIK_XMS_KB", "STAVRIK_CPU",
                                       "STAVRIK_NETWARE"};
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : kNames) {
    if (bytes.empty()) {
      ::unsetenv(name);
      continue;
    }
    const size_t end = bytes.find('\n');
    const std::string value(bytes.substr(0, end));  // a NUL byte ends the value, as in exec
    ::setenv(name, value.c_str(), 1);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  orvane::Settings settings;
  std::string error;
  if (orvane::ReadSettings(&settings, &error)) {
    const orvane::CalendarDate& today = settings.today;
    if (today.year < 1980 || today.year > 2099 || today.month < 1 || today.month > 12 ||
        today.day < 1 || today.day > 31 || settings.freeKilobytes < 0) {
      __builtin_trap();
    }
  } else if (error.find("STAVRIK_") != 0) {
    __builtin_trap();
  }
  return 0;
}
