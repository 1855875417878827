// Keys of a terminal as the DOS key codes of the PC keyboard: an ordinary key is its
// character code, an extended key is 0 followed by its scan code.
//
// The terminal's input is decoded here from what it sends, not from what its terminfo
// entry claims: every form that common terminals send for a key is understood whatever
// TERM says, and an escape sequence that names no key is dropped whole.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr int kScanF1 = 59;
inline constexpr int kScanF2 = 60;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;

// An escape sequence is never longer than this; a longer one is read to its end and
// dropped.
inline constexpr size_t kLongestKeySequence = 16;

// What has been read of a key that is not yet complete.
struct KeyDecoder {
  // The terminal sends UTF-8; otherwise one byte a character, in the locale's set.
  bool utf8 = true;
  // An escape sequence (from its ESC) or a UTF-8 character begun; empty between keys.
  std::string sequence;
  bool overlong = false;
};

// Feeds one byte the terminal sent. Appends to *keys the DOS key bytes it completes: none
// while an escape sequence or a UTF-8 character is still open, or when it completes an
// escape sequence that names no key or malformed UTF-8. Enter (CR or LF) is 13, Backspace
// (DEL or Ctrl+H) is 8, a NUL is dropped; characters outside ASCII become their code page
// 437 byte, or 255 when code page 437 lacks them.
void FeedTerminalByte(KeyDecoder* decoder, uint8_t byte, std::string* keys);

// True while a key is open: its next byte should follow at once.
inline bool InSequence(const KeyDecoder& decoder) { return !decoder.sequence.empty(); }

// The terminal sent nothing more within the escape delay: a lone ESC is the Esc key, a
// sequence or a character cut short is dropped.
void EndTerminalInput(KeyDecoder* decoder, std::string* keys);

// Forgets a key begun and not complete, as when the keyboard is cleared.
void DropOpenKey(KeyDecoder* decoder);

}  // namespace orvane
