/*
 * Turns attribute bytes into terminal colour indexes and curses pair numbers. StyleForAttribute
 * splits the byte and adapts it to the terminal's depth, and ColorPairNumber folds the resulting
 * style into a pair number.
 */
#include "ui/console_colors.h"

namespace orvane {

int TerminalColorIndex(int pcColor) {
  // Bits 0 (blue) and 2 (red) trade places while bits 1 and 3 stay: PC 12 gives 8 | 0 | 1 = 9.
  const int red = (pcColor >> 2) & 1;
  const int blue = pcColor & 1;
  return (pcColor & ~5) | (blue << 2) | red;
}

TerminalStyle StyleForAttribute(uint8_t attribute, ColorDepth depth) {
  const int foreground = attribute & 0x0f;
  // Only three bits are background; bit 7 is blink and never tints the background.
  const int background = (attribute >> 4) & 0x07;
  TerminalStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColorDepth::kSixteen:
      style.foreground = TerminalColorIndex(foreground);
      style.background = TerminalColorIndex(background);
      break;
    case ColorDepth::kEight:
      // On eight colours the low three bits pick the colour, and a bright foreground (8-15) turns
      // into bold.
      style.foreground = TerminalColorIndex(foreground & 7);
      style.background = TerminalColorIndex(background);
      style.bold = foreground >= 8;
      break;
    case ColorDepth::kMonochrome:
      style.bold = foreground >= 8;
      // Monochrome leaves the colours at their defaults, so the pair is always 0.
      style.reverse = background != 0;
      break;
  }
  return style;
}

int ColorPairNumber(const TerminalStyle& style, ColorDepth depth) {
  // Exclusive-or with white makes white on black pair 0.
  switch (depth) {
    case ColorDepth::kSixteen:
      // XOR with 7 keeps bit 3, so foregrounds stay distinct. White on black gives 0 * 16 + (7 ^
      // 7) = 0, and the largest value is 7 * 16 + 15 = 127; on eight colours it is 7 * 8 + 7 = 63.
      return style.background * 16 + (style.foreground ^ 7);
    case ColorDepth::kEight:
      return style.background * 8 + (style.foreground ^ 7);
    case ColorDepth::kMonochrome:
      break;
  }
  return 0;
}

}  // namespace orvane
