// A console backend without a terminal: keys come from a script, the screen model is the
// only display. Used by the unit tests and by the batch command.
#pragma once

#include <deque>
#include <string_view>

#include "ui/console_backend.h"

namespace orvane {

class HeadlessBackend : public ConsoleBackend {
 public:
  // Queues key bytes as the keyboard would deliver them (extended keys as 0, scan code).
  void TypeBytes(std::string_view bytes);
  void TypeKey(int code) { keys_.push_back(code); }
  void TypeExtendedKey(int scan) { keys_.push_back(0); keys_.push_back(scan); }

  void Show(const ScreenModel&) override { ++showCount; }
  // Without a scripted key, a waiting read answers Esc so that no test can hang.
  int ReadKeyByte(bool wait) override;
  void Bell() override { ++bellCount; }

  int showCount = 0;
  int bellCount = 0;
  int keysRead = 0;
  int starvedReads = 0;

 private:
  std::deque<int> keys_;
};

}  // namespace orvane
