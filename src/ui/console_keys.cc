#include "ui/console_keys.h"

#include <cstdint>
#include <cwchar>
#include <string_view>

#include "ui/cp437.h"

namespace orvane {

namespace {

constexpr uint8_t kEscape = 0x1b;
constexpr char32_t kNoCharacter = 0xfffd;  // shown as 255: code page 437 lacks it

// An escape sequence (the characters after ESC) and the key it stands for: an extended
// key's scan code, or the character code of an ordinary key.
struct KeySequence {
  std::string_view sent;
  bool extended;
  uint8_t code;
};

// What xterm, rxvt, the Linux console, screen, tmux and PuTTY send, in their normal and
// application cursor and keypad modes. "[" starts the ANSI control sequences, "O" the
// single-shift forms of the application modes, "[[" the Linux console's F1 to F5.
// clang-format off
constexpr KeySequence kKeySequences[] = {
    // Arrows.
    {"[A", true, 72}, {"OA", true, 72}, {"[B", true, 80}, {"OB", true, 80},
    {"[C", true, 77}, {"OC", true, 77}, {"[D", true, 75}, {"OD", true, 75},
    // Home, End, Page Up, Page Down, Insert, Delete, the keypad's middle key.
    {"[1~", true, 71}, {"[7~", true, 71}, {"[H", true, 71}, {"OH", true, 71},
    {"[4~", true, 79}, {"[8~", true, 79}, {"[F", true, 79}, {"OF", true, 79},
    {"[5~", true, 73}, {"[6~", true, 81}, {"[2~", true, 82}, {"[3~", true, 83},
    {"[E", true, 76}, {"OE", true, 76}, {"[G", true, 76},
    // Function keys.
    {"OP", true, 59}, {"[11~", true, 59}, {"[[A", true, 59},
    {"OQ", true, 60}, {"[12~", true, 60}, {"[[B", true, 60},
    {"OR", true, 61}, {"[13~", true, 61}, {"[[C", true, 61},
    {"OS", true, 62}, {"[14~", true, 62}, {"[[D", true, 62},
    {"[15~", true, 63}, {"[[E", true, 63}, {"[17~", true, 64}, {"[18~", true, 65},
    {"[19~", true, 66}, {"[20~", true, 67}, {"[21~", true, 68}, {"[23~", true, 133},
    {"[24~", true, 134},
    // Shift+Tab.
    {"[Z", true, 15},
    // The numeric keypad in application mode.
    {"OM", false, 13}, {"Oj", false, '*'}, {"Ok", false, '+'}, {"Ol", false, ','},
    {"Om", false, '-'}, {"On", false, '.'}, {"Oo", false, '/'}, {"Op", false, '0'},
    {"Oq", false, '1'}, {"Or", false, '2'}, {"Os", false, '3'}, {"Ot", false, '4'},
    {"Ou", false, '5'}, {"Ov", false, '6'}, {"Ow", false, '7'}, {"Ox", false, '8'},
    {"Oy", false, '9'}, {"OX", false, '='},
};
// clang-format on

void AppendCharacter(char32_t character, std::string* keys) {
  if (character == 0) return;  // Ctrl+Space: no ordinary DOS key
  if (character == '\n' || character == '\r') {
    keys->push_back(13);
  } else if (character == 127) {
    keys->push_back(8);
  } else if (character < 128) {
    keys->push_back(static_cast<char>(character));
  } else {
    const int code = UnicodeToCp437(character);
    keys->push_back(static_cast<char>(code < 128 ? 255 : code));
  }
}

void AppendSequenceKey(const KeyDecoder& decoder, std::string* keys) {
  if (decoder.overlong) return;
  const std::string_view sent = std::string_view(decoder.sequence).substr(1);
  for (const KeySequence& known : kKeySequences) {
    if (known.sent != sent) continue;
    if (known.extended) keys->push_back('\0');
    keys->push_back(static_cast<char>(known.code));
    return;
  }
}

// Whether the sequence, with its last character just added, is complete. Control
// sequences ("[") run on through parameter and intermediate characters to a final one;
// the single shifts ("O") may carry parameters too, as some terminals add modifiers to
// them; the Linux console's "[[" takes exactly one more character.
bool Complete(const std::string& sequence, uint8_t last) {
  if (sequence.size() <= 2) return false;
  if (sequence.compare(0, 3, "\x1b[[") == 0) return sequence.size() == 4;
  return last >= 0x40;
}

// Feeds a byte to the open escape sequence; false when the sequence ended without it and
// the byte is still to be taken on its own.
bool FeedEscapeSequence(KeyDecoder* decoder, uint8_t byte, std::string* keys) {
  if (decoder->sequence.size() == 1 && byte != '[' && byte != 'O') {
    // ESC followed by anything but a sequence's opening: the Esc key, then the byte.
    DropOpenKey(decoder);
    keys->push_back(27);
    return false;
  }
  if (byte < 0x20 || byte >= 0x7f) {
    // Broken off by a control or non-ASCII byte: the sequence is dropped.
    DropOpenKey(decoder);
    return false;
  }
  if (decoder->sequence.size() < kLongestKeySequence) {
    decoder->sequence.push_back(static_cast<char>(byte));
  } else {
    decoder->overlong = true;
  }
  if (Complete(decoder->sequence, byte)) {
    AppendSequenceKey(*decoder, keys);
    DropOpenKey(decoder);
  }
  return true;
}

// The length of the UTF-8 character a lead byte opens; 0 for a byte that opens none.
size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// Feeds a byte to the open UTF-8 character; false when the byte does not continue it.
bool FeedUtf8(KeyDecoder* decoder, uint8_t byte, std::string* keys) {
  if ((byte & 0xc0) != 0x80) {
    DropOpenKey(decoder);  // a character broken off is no character
    return false;
  }
  decoder->sequence.push_back(static_cast<char>(byte));
  const size_t length = Utf8Length(static_cast<uint8_t>(decoder->sequence[0]));
  if (decoder->sequence.size() < length) return true;
  char32_t character = static_cast<uint8_t>(decoder->sequence[0]) & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) character = character << 6 | (decoder->sequence[i] & 0x3f);
  DropOpenKey(decoder);
  // Longer forms of shorter characters are not UTF-8; they could smuggle in control codes.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character >= kSmallest[length] && character <= 0x10ffff) AppendCharacter(character, keys);
  return true;
}

// A byte above 127 from a terminal that is not UTF-8: its character in the locale.
char32_t LocaleCharacter(uint8_t byte) {
  const wint_t wide = std::btowc(byte);
  return wide == WEOF ? kNoCharacter : static_cast<char32_t>(wide);
}

}  // namespace

void FeedTerminalByte(KeyDecoder* decoder, uint8_t byte, std::string* keys) {
  if (InSequence(*decoder)) {
    const bool taken = decoder->sequence[0] == '\x1b' ? FeedEscapeSequence(decoder, byte, keys)
                                                      : FeedUtf8(decoder, byte, keys);
    if (taken) return;
  }
  if (byte == kEscape || (decoder->utf8 && Utf8Length(byte) > 0)) {
    decoder->sequence.assign(1, static_cast<char>(byte));
  } else if (byte < 0x80) {
    AppendCharacter(byte, keys);
  } else if (!decoder->utf8) {
    AppendCharacter(LocaleCharacter(byte), keys);
  }
  // Otherwise a byte that begins no UTF-8 character: dropped.
}

void DropOpenKey(KeyDecoder* decoder) {
  decoder->sequence.clear();
  decoder->overlong = false;
}

void EndTerminalInput(KeyDecoder* decoder, std::string* keys) {
  if (decoder->sequence == "\x1b") keys->push_back(27);
  DropOpenKey(decoder);
}

}  // namespace orvane
