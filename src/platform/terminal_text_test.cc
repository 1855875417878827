#include "platform/terminal_text.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(TerminalTextTest, ControlBytesAndBrokenUtf8AreShownAsHex) {
  struct Case {
    std::string_view text, shown;
  };
  const Case cases[] = {
      {"PC.CSV", "PC.CSV"},
      {"a\\b ~", "a\\b ~"},                           // printable ASCII, backslash too
      {std::string_view("\x1b]0;T\x07", 6), "\\x1B]0;T\\x07"},  // a window title
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"line\nnext\r\t", "line\\x0Anext\\x0D\\x09"},
      {"\x7f", "\\x7F"},
      {"\x9b" "31m", "\\x9B31m"},                     // a lone C1 byte
      {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},            // CSI in its UTF-8 form
      {"caf\xc3\xa9 \xe2\x94\xbc \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x94\xbc \xf0\x9f\x99\x82"},
      {"\xc2\xa0", "\xc2\xa0"},                       // U+00A0 is printable
      {"\xc3", "\\xC3"},                              // cut short at the end
      {"\xc3(", "\\xC3("},
      {"\xc0\xaf", "\\xC0\\xAF"},                     // overlong "/"
      {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},            // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},   // past U+10FFFF
      {"\xff\xfe", "\\xFF\\xFE"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace orvane
