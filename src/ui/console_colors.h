// Attribute bytes of the screen model as terminal colours. The PC palette numbers its
// colours blue-green-red, terminals red-green-blue: swapping the red and blue bits maps
// one onto the other. Terminals with fewer colours show the bright half as bold; a
// terminal without colours shows the background as reverse video.
#pragma once

#include <cstdint>

namespace orvane {

enum class ColorDepth { kMonochrome, kEight, kSixteen };

struct TerminalStyle {
  int foreground = 7;  // terminal colour index (0-15 with kSixteen, 0-7 otherwise)
  int background = 0;  // terminal colour index 0-7
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

// The PC colour number (0-15) as the terminal's colour index.
int TerminalColorIndex(int pcColor);

// How a cell of the attribute is shown on a terminal of the depth. Monochrome: bold for a
// bright foreground, reverse where the background is not black, so that every highlight
// of the program still stands out.
TerminalStyle StyleForAttribute(uint8_t attribute, ColorDepth depth);

// The colour pair number for a style: the pair of white on black is 0, the terminal's
// default pair; at most 63 with kEight, 127 with kSixteen; 0 for kMonochrome.
int ColorPairNumber(const TerminalStyle& style, ColorDepth depth);

}  // namespace orvane
