// The console on a real terminal, through ncursesw: the screen model drawn in colour as
// Unicode glyphs (or, outside a UTF-8 locale, with the terminal's line-drawing characters
// and ASCII), keys read in raw mode and decoded to DOS codes, the terminal bell.
// The terminal is restored on every way out: normal exit, termination and hang-up
// signals, and crashes.
#pragma once

#include <curses.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "ui/console_backend.h"
#include "ui/console_colors.h"
#include "ui/console_keys.h"

namespace orvane {

inline constexpr int kMinimumTerminalRows = 25;
inline constexpr int kMinimumTerminalColumns = 80;

class CursesBackend : public ConsoleBackend {
 public:
  // Takes over the terminal. Null, with the reason in *error, when standard input and
  // output are not an interactive terminal (TERM unset or "dumb", a pipe or a file) or
  // the terminal is smaller than 80 x 25; then nothing has been drawn. The caller prints
  // the reason and exits with status 1.
  static std::unique_ptr<CursesBackend> Open(std::string* error);
  ~CursesBackend() override;
  CursesBackend(const CursesBackend&) = delete;
  CursesBackend& operator=(const CursesBackend&) = delete;

  // Draws the cells that changed since the last call and places the cursor. While the
  // terminal is smaller than 80 x 25 it keeps the model and shows a notice instead.
  void Show(const ScreenModel& screen) override;
  // A non-waiting read looks at the terminal at most every few milliseconds and answers
  // -1 in between, so that the analysis may ask after every few records.
  int ReadKeyByte(bool wait) override;
  void Bell() override;
  void DropPendingKeys() override;
  bool ShowsColor() const override { return depth_ != ColorDepth::kMonochrome; }
  void ZoomPause() override;

 private:
  CursesBackend(SCREEN* screen, ColorDepth depth, bool unicode)
      : terminal_(screen), depth_(depth), unicode_(unicode) {
    decoder_.utf8 = unicode;
  }
  void PollTerminal(int timeoutMilliseconds);
  bool ReadTerminal(int timeoutMilliseconds);
  void HandleResize();
  void DrawCell(int row, int column, const Cell& cell);

  SCREEN* terminal_;
  ColorDepth depth_;
  bool unicode_;  // UTF-8 locale: Unicode glyphs; else line drawing and ASCII
  KeyDecoder decoder_;
  ScreenModel lastModel_;                                 // what the program last showed
  std::array<Cell, kScreenRows * kScreenColumns> shown_;  // what the terminal shows
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  int cursorShown_ = -1;
  std::string pendingBytes_;  // DOS key bytes decoded and not yet read
  std::chrono::steady_clock::time_point lastPoll_{};
};

inline std::unique_ptr<CursesBackend> OpenCursesBackend(std::string* error) {
  return CursesBackend::Open(error);
}

// Gives the terminal back in the state it was found: normal screen, cursor, cooked mode.
// Safe to call at any time and more than once; the program may call it before it ends.
void RestoreTerminal();

}  // namespace orvane
