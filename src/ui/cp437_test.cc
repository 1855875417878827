#include "ui/cp437.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Cp437Test, BoxDrawingAndBlocksHaveTheirGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(197), "┼");
  EXPECT_EQ(Cp437ToUtf8(219), "█");
  EXPECT_EQ(Cp437TextToUtf8("\xc9\xcd\xbb\xb3\xc4"), "╔═╗│─");
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(0), " ");
  EXPECT_EQ(Cp437ToUtf8(1), "☺");
  EXPECT_EQ(Cp437ToUtf8(127), "⌂");
}

TEST(Cp437Test, EveryByteComesBackFromItsGlyph) {
  // The loop starts at 1 because byte 0 shares the space glyph with 32, and the lookup answers 32
  // for a space.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[code]), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // A code point beyond 16 bits finds no byte rather than matching a 16-bit glyph.
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}

TEST(Cp437Test, WithoutUnicodeLinesUseLineDrawingAndTheRestAscii) {
  for (int code = 0; code < 256; ++code) {
    const char ascii = kCp437ToAscii[code];
    EXPECT_TRUE(ascii >= ' ' && ascii <= '~') << code;
    if (code >= ' ' && code <= '~') {
      EXPECT_EQ(ascii, code);
    }
    // Every line or corner has a line-drawing character, and its ASCII stand-in agrees.
    const char letter = Cp437LineDrawingLetter(static_cast<uint8_t>(code));
    const bool isLine = ascii == '-' || ascii == '=' || ascii == '|' || ascii == '+';
    EXPECT_EQ(letter != 0, isLine && code >= 0xb3 && code <= 0xda) << code;
  }
  struct Case {
    uint8_t code;
    char letter;
    char ascii;
  } cases[] = {
      {0xc4, 'q', '-'}, {0xcd, 'q', '='}, {0xb3, 'x', '|'}, {0xba, 'x', '|'}, {0xda, 'l', '+'},
      {0xc9, 'l', '+'}, {0xbf, 'k', '+'}, {0xbb, 'k', '+'}, {0xc0, 'm', '+'}, {0xc8, 'm', '+'},
      {0xd9, 'j', '+'}, {0xbc, 'j', '+'}, {0xc3, 't', '+'}, {0xb4, 'u', '+'}, {0xc1, 'v', '+'},
      {0xc2, 'w', '+'}, {0xc5, 'n', '+'}, {0xce, 'n', '+'}, {0xdb, 0, '#'},   {0xb1, 0, ':'},
      {0x82, 0, 'e'},   {0x80, 0, 'C'},   {0xaf, 0, '>'},   {0x10, 0, '>'},   {0xff, 0, ' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437LineDrawingLetter(c.code), c.letter) << int{c.code};
    EXPECT_EQ(kCp437ToAscii[c.code], c.ascii) << int{c.code};
  }
}

}  // namespace
}  // namespace orvane
