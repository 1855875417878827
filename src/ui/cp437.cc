/*
 * Holds code page 437 as two constant tables, byte to Unicode glyph and byte to nearest ASCII, and
 * derives from them the conversions the console needs: bytes to UTF-8 for drawing, a line-drawing
 * letter for terminals that are not UTF-8, and a reverse lookup from a typed code point to its
 * byte. The reverse table is built once, on first use, by sorting (glyph, byte) pairs, and is then
 * searched by binary search.
 */
#include "ui/cp437.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace orvane {

// clang-format off
const std::array<char16_t, 256> kCp437ToUnicode = {
    // 0x00-0x1f: the glyphs the PC shows for control codes.
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
    // 0x20-0x7f: ASCII, then the house glyph.
    u' ', u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    u'@', u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
    u'`', u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'{', u'|', u'}', u'~', u'⌂',
    // 0x80-0xaf: accented letters, currency, punctuation.
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥', u'₧', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    // 0xb0-0xdf: shades, box drawing and blocks.
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    // 0xe0-0xff: Greek letters and mathematical signs.
    u'α', u'ß', u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ', u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩',
    u'≡', u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈', u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00a0',
};

// Row by row as the glyphs above.
const std::array<char, 256> kCp437ToAscii = {
    ' ', '@', '@', 'v', '*', '*', '*', '*', '#', 'o', '#', 'o', '+', 'd', 'd', '*',
    '>', '<', '|', '!', 'P', 'S', '-', '|', '^', 'v', '>', '<', 'L', '-', '^', 'v',
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', '^',
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', 'L', 'Y', 'P', 'f',
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '-', '-', '/', '/', '!', '<', '>',
    '.', ':', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '=', '+', '+',
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '#', '#', '#', '#',
    'a', 'B', 'G', 'p', 'S', 's', 'u', 't', 'F', 'O', 'O', 'd', '8', 'f', 'e', 'n',
    '=', '+', '>', '<', '|', '|', '/', '~', 'o', '.', '.', 'v', 'n', '2', '#', ' ',
};
// clang-format on

namespace {

// The line-drawing letters of bytes 0xb3 (a vertical line) to 0xda (the top left corner).
constexpr std::string_view kLineDrawingLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
// Byte 0xb3 is index 0 of the letters above; the 40 letters cover 0xb3 to 0xda.
constexpr uint8_t kFirstLineDrawing = 0xb3;

// Writes one to three bytes, which covers every code point below 0x10000, the whole range a
// char16_t table entry can hold.
void AppendUtf8(char32_t codePoint, std::string* out) {
  if (codePoint < 0x80) {
    out->push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    // For example é, U+00E9, gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 = 0xa9.
    out->push_back(static_cast<char>(0xc0 | (codePoint >> 6)));
    out->push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
  } else {
    out->push_back(static_cast<char>(0xe0 | (codePoint >> 12)));
    out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
  }
}

// Code point -> byte, sorted by code point, built once from the table.
using ReverseTable = std::array<std::pair<char16_t, uint8_t>, 256>;

const ReverseTable& Reverse() {
  // A function-local static is built on the first call only, and the language makes that first
  // build safe when several threads call at once.
  static const ReverseTable table = [] {
    ReverseTable built{};
    for (int code = 0; code < 256; ++code) {
      built[code] = {kCp437ToUnicode[code], static_cast<uint8_t>(code)};
    }
    // The pairs sort by code point first, then by byte, so that lower_bound can search them; the
    // two bytes that show as a space stay next to each other, byte 0 first.
    std::sort(built.begin(), built.end());
    return built;
  }();
  return table;
}

}  // namespace

char Cp437LineDrawingLetter(uint8_t code) {
  // The int difference is negative below 0xb3 and becomes a huge size_t, so the one bounds check
  // rejects both ends: 0x10 and 0xdb both give 0.
  const size_t index = code - kFirstLineDrawing;  // wraps round below the first
  return index < kLineDrawingLetters.size() ? kLineDrawingLetters[index] : 0;
}

std::string Cp437ToUtf8(uint8_t code) {
  std::string out;
  AppendUtf8(kCp437ToUnicode[code], &out);
  return out;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  // The byte is cast to uint8_t so that characters above 127 index 128 to 255 and not negative
  // positions.
  for (char c : text) AppendUtf8(kCp437ToUnicode[static_cast<uint8_t>(c)], &out);
  return out;
}

int UnicodeToCp437(char32_t codePoint) {
  // The table holds only 16-bit glyphs, and the cast below would otherwise fold 0x1F600 onto
  // 0xF600.
  if (codePoint > 0xffff) return -1;
  // Both 0 and 32 show as a space; a typed space is 32.
  if (codePoint == U' ') return ' ';
  // Space is answered above because searching for (0x20, 0) lands on the pair of byte 0, which
  // also shows as a space.
  const ReverseTable& table = Reverse();
  const auto it =
      std::lower_bound(table.begin(), table.end(),
                       std::pair<char16_t, uint8_t>{static_cast<char16_t>(codePoint), 0});
  // A code point with no glyph in the table, such as the euro sign, ends past the table or on a
  // different code point.
  if (it == table.end() || it->first != codePoint) return -1;
  return it->second;
}

}  // namespace orvane
