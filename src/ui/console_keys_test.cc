#include "ui/console_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

std::vector<int> Bytes(bool isFunctionKey, int code) {
  const DosKey key = TranslateCursesKey(isFunctionKey, code);
  return std::vector<int>(key.bytes.begin(), key.bytes.begin() + key.count);
}

TEST(ConsoleKeysTest, TerminalKeysBecomeDosCodes) {
  struct Case {
    bool isFunctionKey;
    int code;
    std::vector<int> bytes;
  } cases[] = {
      {true, KEY_F(1), {0, 59}},  {true, KEY_F(2), {0, 60}}, {true, KEY_END, {0, 79}},
      {true, KEY_UP, {0, 72}},    {true, KEY_DOWN, {0, 80}}, {true, KEY_LEFT, {0, 75}},
      {true, KEY_RIGHT, {0, 77}}, {true, KEY_ENTER, {13}},   {true, KEY_BACKSPACE, {8}},
      {true, KEY_MOUSE, {}},      {false, '\r', {13}},       {false, '\n', {13}},
      {false, 127, {8}},          {false, 8, {8}},           {false, 27, {27}},
      {false, '\t', {9}},         {false, 3, {3}},           {false, 'y', {'y'}},
      {false, 0x00e9, {130}},     {false, 0x253c, {197}},    {false, 0x20ac, {255}},
      {false, 0x263a, {255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(c.isFunctionKey, c.code), c.bytes) << c.isFunctionKey << " " << c.code;
  }
}

}  // namespace
}  // namespace orvane
