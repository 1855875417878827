#include "ui/console_keys.h"

#include <curses.h>

#include "ui/cp437.h"

namespace orvane {

namespace {

struct ExtendedKey {
  int cursesKey;
  uint8_t scanCode;
};

// Function and cursor keys of the terminal and the scan codes of the PC keys they stand
// for (the keypad's corner keys count as Home, PgUp, End and PgDn).
constexpr ExtendedKey kExtendedKeys[] = {
    {KEY_F(1), 59},   {KEY_F(2), 60},   {KEY_F(3), 61},   {KEY_F(4), 62}, {KEY_F(5), 63},
    {KEY_F(6), 64},   {KEY_F(7), 65},   {KEY_F(8), 66},   {KEY_F(9), 67}, {KEY_F(10), 68},
    {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_HOME, 71},   {KEY_A1, 71},   {KEY_UP, 72},
    {KEY_PPAGE, 73},  {KEY_A3, 73},     {KEY_LEFT, 75},   {KEY_B2, 76},   {KEY_RIGHT, 77},
    {KEY_END, 79},    {KEY_C1, 79},     {KEY_SELECT, 79}, {KEY_DOWN, 80}, {KEY_NPAGE, 81},
    {KEY_C3, 81},     {KEY_IC, 82},     {KEY_DC, 83},     {KEY_BTAB, 15},
};

// Function keys that deliver an ordinary character code.
struct PlainKey {
  int cursesKey;
  uint8_t code;
};

constexpr PlainKey kPlainFunctionKeys[] = {{KEY_ENTER, 13}, {KEY_BACKSPACE, 8}};

DosKey Plain(uint8_t code) { return DosKey{1, {code, 0}}; }

DosKey Character(int codePoint) {
  if (codePoint == '\n' || codePoint == '\r') return Plain(13);
  if (codePoint == 127) return Plain(8);
  if (codePoint >= 0 && codePoint < 128) return Plain(static_cast<uint8_t>(codePoint));
  const int code = UnicodeToCp437(static_cast<char32_t>(codePoint));
  return Plain(code < 128 ? 255 : static_cast<uint8_t>(code));
}

}  // namespace

DosKey TranslateCursesKey(bool isFunctionKey, int code) {
  if (!isFunctionKey) return Character(code);
  for (const ExtendedKey& key : kExtendedKeys) {
    if (key.cursesKey == code) return DosKey{2, {0, key.scanCode}};
  }
  for (const PlainKey& key : kPlainFunctionKeys) {
    if (key.cursesKey == code) return Plain(key.code);
  }
  return DosKey{};
}

}  // namespace orvane
