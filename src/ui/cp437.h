// Code page 437, the PC character set of the screen model, as Unicode: the constant
// table from byte to glyph, and the reverse lookup for keys typed on a Unicode terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

// The Unicode code point shown for each byte. Control codes 1-31 and 127 are the PC's
// graphic glyphs ("☺", "♥", "⌂", ...); 0 shows as a space, 255 as a no-break space.
extern const std::array<char16_t, 256> kCp437ToUnicode;

// The nearest ASCII character of each byte, for a terminal that is not UTF-8: letters
// without their accents, arrows and triangles as < > ^ v, lines and corners as - = | +,
// shades and blocks as . : #, control codes' glyphs likewise; 0 and 255 are spaces.
extern const std::array<char, 256> kCp437ToAscii;

// For a byte that draws lines or corners, the letter of the terminal's line-drawing
// character that stands for it, as the VT100 alternate character set names them ('q' a
// horizontal line, 'x' a vertical one, 'l' 'k' 'm' 'j' the corners from the top left, 't'
// 'u' 'v' 'w' the tees pointing right, left, up and down, 'n' the cross); double lines
// become single ones. 0 for every other byte.
char Cp437LineDrawingLetter(uint8_t code);

// The glyph of a byte as UTF-8 ("┼" for 197, "█" for 219).
std::string Cp437ToUtf8(uint8_t code);

// A code page 437 text (one byte a cell) as UTF-8.
std::string Cp437TextToUtf8(std::string_view text);

// The byte whose glyph is the code point; -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t codePoint);

}  // namespace orvane
