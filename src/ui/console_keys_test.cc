#include "ui/console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// Feeds the pieces in turn; after each the terminal stays silent past the escape delay.
std::string Decode(const std::vector<std::u32string>& pieces) {
  KeyDecoder decoder;
  std::string keys;
  for (const std::u32string& piece : pieces) {
    for (char32_t character : piece) FeedTerminalInput(&decoder, character, &keys);
    EndTerminalInput(&decoder, &keys);
  }
  return keys;
}

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(ConsoleKeysTest, EveryFormOfTheProgramsKeysIsUnderstood) {
  struct Case {
    std::u32string sent;
    std::string key;
  };
  // clang-format off
  const Case cases[] = {
      {U"\x1b[4~", Extended(79)},  {U"\x1b[F", Extended(79)},   {U"\x1bOF", Extended(79)},
      {U"\x1b[8~", Extended(79)},  {U"\x1bOP", Extended(59)},   {U"\x1b[11~", Extended(59)},
      {U"\x1b[[A", Extended(59)},  {U"\x1bOQ", Extended(60)},   {U"\x1b[12~", Extended(60)},
      {U"\x1b[[B", Extended(60)},  {U"\x1b[A", Extended(72)},   {U"\x1bOA", Extended(72)},
      {U"\x1b[B", Extended(80)},   {U"\x1bOB", Extended(80)},   {U"\x1b[C", Extended(77)},
      {U"\x1bOC", Extended(77)},   {U"\x1b[D", Extended(75)},   {U"\x1bOD", Extended(75)},
      {U"\x1b[1~", Extended(71)},  {U"\x1b[24~", Extended(134)}, {U"\x1b[Z", Extended(15)},
      {U"\x1bOM", "\r"},           {U"\x1bOq", "1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Decode({c.sent}), c.key) << std::string(c.sent.begin() + 1, c.sent.end());
  }
}

TEST(ConsoleKeysTest, CharactersBecomeTheirDosCodes) {
  EXPECT_EQ(Decode({U"\r\n\x7f\x08\t\x03y"}), "\r\r\b\b\t\x03y");
  // Code page 437 where it has the character, 255 where it has none; a NUL is no key.
  EXPECT_EQ(Decode({U"é┼€"}), "\x82\xc5\xff");
  EXPECT_EQ(Decode({std::u32string(1, U'\0') + U"a"}), "a");
}

TEST(ConsoleKeysTest, EscAloneIsTheEscKey) {
  EXPECT_EQ(Decode({U"\x1b"}), "\x1b");
  EXPECT_EQ(Decode({U"\x1b", U"\x1b", U"x"}), "\x1b\x1bx");
  // Esc and a key typed within the delay: both, as an ESC that opens no sequence.
  EXPECT_EQ(Decode({U"\x1bx"}), "\x1bx");
  EXPECT_EQ(Decode({U"\x1b\r"}), "\x1b\r");
  EXPECT_EQ(Decode({U"\x1b\x1b[A"}), "\x1b" + Extended(72));
}

TEST(ConsoleKeysTest, UnknownSequencesAreDroppedWhole) {
  const std::vector<std::u32string> unknowns = {
      U"\x1b[99~",  U"\x1b[1;5A", U"\x1b[?1;2c", U"\x1bOz",
      U"\x1bO1;2P", U"\x1b[[Z",   U"\x1b[I",     U"\x1b[" + std::u32string(40, U'1') + U"~"};
  for (const std::u32string& unknown : unknowns) {
    EXPECT_EQ(Decode({unknown + U"a"}), "a") << unknown.size();
    EXPECT_EQ(Decode({unknown + U"\x1b[4~"}), Extended(79)) << unknown.size();
  }
}

TEST(ConsoleKeysTest, SequencesCutShortAreDropped) {
  // Cut off by the delay: neither the sequence nor Esc.
  EXPECT_EQ(Decode({U"\x1b[", U"A"}), "A");
  EXPECT_EQ(Decode({U"\x1b[1", U"1~"}), "1~");
  EXPECT_EQ(Decode({U"\x1bO", U"x"}), "x");
  EXPECT_EQ(Decode({U"\x1b[[", U"q"}), "q");
  // Broken off by a control or non-ASCII character, which is then taken on its own.
  EXPECT_EQ(Decode({U"\x1b[1\r"}), "\r");
  EXPECT_EQ(Decode({U"\x1b[1\x1b[B"}), Extended(80));
  EXPECT_EQ(Decode({U"\x1bOé"}), "\x82");
}

}  // namespace
}  // namespace orvane
