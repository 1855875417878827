// Keys of a terminal as the DOS key codes of the PC keyboard: an ordinary key is its
// character code, an extended key is 0 followed by its scan code.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

inline constexpr int kScanF1 = 59;
inline constexpr int kScanF2 = 60;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;

struct DosKey {
  int count = 0;  // 0: the terminal key has no DOS counterpart and is dropped
  std::array<uint8_t, 2> bytes{};
};

// One key as the curses library reports it: isFunctionKey with a KEY_* value, else a
// character (a Unicode code point). Enter (also KEY_ENTER and line feed) is 13, Backspace
// (also KEY_BACKSPACE and 127) is 8; characters outside ASCII become their code page 437
// byte, or 255 when code page 437 lacks them.
DosKey TranslateCursesKey(bool isFunctionKey, int code);

}  // namespace orvane
