#include "ui/console_keys.h"

#include <cstdint>
#include <string_view>

#include "ui/cp437.h"

namespace orvane {

namespace {

constexpr char32_t kEscape = 0x1b;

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
bool Complete(const std::string& sequence, char32_t last) {
  if (sequence.size() <= 2) return false;
  if (sequence.compare(0, 3, "\x1b[[") == 0) return sequence.size() == 4;
  return last >= 0x40;
}

void Reset(KeyDecoder* decoder) {
  decoder->sequence.clear();
  decoder->overlong = false;
}

}  // namespace

void FeedTerminalInput(KeyDecoder* decoder, char32_t character, std::string* keys) {
  if (InEscapeSequence(*decoder)) {
    const bool printable = character >= 0x20 && character < 0x7f;
    const bool opens = character == '[' || character == 'O';
    if (decoder->sequence.size() == 1 && (!printable || !opens)) {
      // ESC followed by anything but a sequence's opening: the Esc key, then the character.
      Reset(decoder);
      keys->push_back(27);
    } else if (!printable) {
      // A sequence broken off by a control or non-ASCII character: dropped, the
      // character taken on its own.
      Reset(decoder);
    } else {
      if (decoder->sequence.size() < kLongestKeySequence) {
        decoder->sequence.push_back(static_cast<char>(character));
      } else {
        decoder->overlong = true;
      }
      if (Complete(decoder->sequence, character)) {
        AppendSequenceKey(*decoder, keys);
        Reset(decoder);
      }
      return;
    }
  }
  if (character == kEscape) {
    decoder->sequence.assign(1, '\x1b');
    return;
  }
  AppendCharacter(character, keys);
}

void EndTerminalInput(KeyDecoder* decoder, std::string* keys) {
  if (decoder->sequence == "\x1b") keys->push_back(27);
  Reset(decoder);
}

}  // namespace orvane
