// For the unit tests: a headless backend that keeps every picture it was asked to show,
// so a test can look at a box while it waits for its key.
#pragma once

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/console_headless.h"

namespace orvane {

class RecordingBackend : public HeadlessBackend {
 public:
  void Show(const ScreenModel& screen) override {
    HeadlessBackend::Show(screen);
    shown.push_back(screen);
  }
  void ZoomPause() override { ++zoomPauses; }

  std::vector<ScreenModel> shown;
  int zoomPauses = 0;
};

// The characters of a row from a column on, as code page 437 bytes.
inline std::string RowText(const ScreenModel& screen, int row, int column = 1,
                           int length = kScreenColumns) {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text += static_cast<char>(screen.At(row, c).character);
  }
  return text;
}

// Fills the screen with a pattern of characters and attributes that no box draws, so a
// test can see whether a box put back every cell.
inline void FillWithPattern(Console& console) {
  for (size_t i = 0; i < console.screen.cells.size(); ++i) {
    console.screen.cells[i] =
        Cell{static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i % 251)};
  }
}

}  // namespace orvane
