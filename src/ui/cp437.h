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

// The glyph of a byte as UTF-8 ("┼" for 197, "█" for 219).
std::string Cp437ToUtf8(uint8_t code);

// A code page 437 text (one byte a cell) as UTF-8.
std::string Cp437TextToUtf8(std::string_view text);

// The byte whose glyph is the code point; -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t codePoint);

}  // namespace orvane
