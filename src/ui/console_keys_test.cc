#include "ui/console_keys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Feeds the pieces in turn; after each the terminal stays silent past the escape delay.
std::string Decode(const std::vector<std::string>& pieces, bool utf8 = true) {
  KeyDecoder decoder;
  decoder.utf8 = utf8;
  std::string keys;
  for (const std::string& piece : pieces) {
    for (char byte : piece) FeedTerminalByte(&decoder, static_cast<uint8_t>(byte), &keys);
    EndTerminalInput(&decoder, &keys);
  }
  return keys;
}

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(ConsoleKeysTest, EveryFormOfTheProgramsKeysIsUnderstood) {
  struct Case {
    std::string sent;
    std::string key;
  };
  // clang-format off
  const Case cases[] = {
      {"\x1b[4~", Extended(79)},  {"\x1b[F", Extended(79)},    {"\x1bOF", Extended(79)},
      {"\x1b[8~", Extended(79)},  {"\x1bOP", Extended(59)},    {"\x1b[11~", Extended(59)},
      {"\x1b[[A", Extended(59)},  {"\x1bOQ", Extended(60)},    {"\x1b[12~", Extended(60)},
      {"\x1b[[B", Extended(60)},  {"\x1b[A", Extended(72)},    {"\x1bOA", Extended(72)},
      {"\x1b[B", Extended(80)},   {"\x1bOB", Extended(80)},    {"\x1b[C", Extended(77)},
      {"\x1bOC", Extended(77)},   {"\x1b[D", Extended(75)},    {"\x1bOD", Extended(75)},
      {"\x1b[1~", Extended(71)},  {"\x1b[24~", Extended(134)}, {"\x1b[Z", Extended(15)},
      {"\x1bOM", "\r"},           {"\x1bOq", "1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Decode({c.sent}), c.key) << c.sent.substr(1);
    EXPECT_EQ(Decode({c.sent}, false), c.key) << c.sent.substr(1);
  }
}

TEST(ConsoleKeysTest, CharactersBecomeTheirDosCodes) {
  EXPECT_EQ(Decode({"\r\n\x7f\x08\t\x03y"}), "\r\r\b\b\t\x03y");
  // Code page 437 where it has the character, 255 where it has none; a NUL is no key.
  EXPECT_EQ(Decode({"é┼€😀"}), "\x82\xc5\xff\xff");
  EXPECT_EQ(Decode({std::string(1, '\0') + "a"}), "a");
}

TEST(ConsoleKeysTest, MalformedUtf8IsDroppedAndWhatFollowsKept) {
  // A lead byte broken off or cut short, stray continuations, a longer form of "/" and
  // of a NUL, a byte that begins nothing.
  EXPECT_EQ(Decode({"\xe9"
                    "B"}),
            "B");
  EXPECT_EQ(Decode({"\xe2\x94", "x"}), "x");
  EXPECT_EQ(Decode({"\x80\xbf"
                    "a"}),
            "a");
  EXPECT_EQ(Decode({"\xc0\xaf\xe0\x80\x80"
                    "a"}),
            "a");
  EXPECT_EQ(Decode({"\xff\xe2\x94\x1b[A"}), Extended(72));
}

TEST(ConsoleKeysTest, WithoutUtf8EachByteIsACharacterOfTheLocale) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  // The C locale has no characters above 127: each such byte is one unknown character.
  EXPECT_EQ(Decode({"\xe9"
                    "B\xc3\xa9"},
                   false),
            "\xff"
            "B\xff\xff");
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(ConsoleKeysTest, EscAloneIsTheEscKey) {
  EXPECT_EQ(Decode({"\x1b"}), "\x1b");
  EXPECT_EQ(Decode({"\x1b", "\x1b", "x"}), "\x1b\x1bx");
  // Esc and a key typed within the delay: both, as an ESC that opens no sequence.
  EXPECT_EQ(Decode({"\x1bx"}), "\x1bx");
  EXPECT_EQ(Decode({"\x1b\r"}), "\x1b\r");
  EXPECT_EQ(Decode({"\x1b\x1b[A"}), "\x1b" + Extended(72));
}

TEST(ConsoleKeysTest, UnknownSequencesAreDroppedWhole) {
  const std::vector<std::string> unknowns = {
      "\x1b[99~",  "\x1b[1;5A", "\x1b[?1;2c", "\x1bOz",
      "\x1bO1;2P", "\x1b[[Z",   "\x1b[I",     "\x1b[" + std::string(40, '1') + "~"};
  for (const std::string& unknown : unknowns) {
    EXPECT_EQ(Decode({unknown + "a"}), "a") << unknown.substr(1);
    EXPECT_EQ(Decode({unknown + "\x1b[4~"}), Extended(79)) << unknown.substr(1);
  }
}

TEST(ConsoleKeysTest, SequencesCutShortAreDropped) {
  // Cut off by the delay: neither the sequence nor Esc.
  EXPECT_EQ(Decode({"\x1b[", "A"}), "A");
  EXPECT_EQ(Decode({"\x1b[1", "1~"}), "1~");
  EXPECT_EQ(Decode({"\x1bO", "x"}), "x");
  EXPECT_EQ(Decode({"\x1b[[", "q"}), "q");
  // Broken off by a control or non-ASCII byte, which is then taken on its own.
  EXPECT_EQ(Decode({"\x1b[1\r"}), "\r");
  EXPECT_EQ(Decode({"\x1b[1\x1b[B"}), Extended(80));
  EXPECT_EQ(Decode({"\x1bOé"}), "\x82");
}

}  // namespace
}  // namespace orvane
