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
  // These keys are typed while the program waits: clearing the keyboard keeps them.
  void TypeBytes(std::string_view bytes);
  void TypeKey(int code) { keys_.push_back({code, false}); }
  void TypeExtendedKey(int scan) {
    TypeKey(0);
    TypeKey(scan);
  }
  // Queues keys typed ahead, already waiting in the buffer: clearing the keyboard drops
  // them.
  void TypeAheadBytes(std::string_view bytes);

  void Show(const ScreenModel&) override { ++showCount; }
  // Without a scripted key, a waiting read answers Esc so that no test can hang.
  int ReadKeyByte(bool wait) override;
  void Bell() override { ++bellCount; }
  void DropPendingKeys() override;
  bool ShowsColor() const override { return showsColor; }

  int showCount = 0;
  int bellCount = 0;
  int keysRead = 0;
  int starvedReads = 0;
  bool showsColor = true;

 private:
  struct Key {
    int code;
    bool typedAhead;
  };
  std::deque<Key> keys_;
};

}  // namespace orvane
