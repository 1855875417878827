// The one seam between the program and a terminal: show the screen model, deliver keys,
// sound the bell. The curses backend talks to a real terminal; the headless one serves
// the tests and the batch command.
#pragma once

#include "ui/screen_model.h"

namespace orvane {

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Brings the display up to date with the model (changed cells only where possible).
  virtual void Show(const ScreenModel& screen) = 0;
  // Next key byte in DOS codes (an extended key is 0 followed by its scan code), or -1
  // when none is waiting. With wait set, blocks until a byte arrives.
  virtual int ReadKeyByte(bool wait) = 0;
  virtual void Bell() = 0;

  // Drops every key typed so far and not yet read.
  virtual void DropPendingKeys() {
    while (ReadKeyByte(false) >= 0) {
    }
  }
  // False on a display without colours: boxes then use their monochrome attributes.
  virtual bool ShowsColor() const { return true; }
  // The short pause between the growing steps of a zooming window; none by default.
  virtual void ZoomPause() {}
};

}  // namespace orvane
