// The 25 x 80 text screen as cells of code-page-437 characters and attribute bytes.
// Every screen operation writes into this model; a console backend shows it.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 7;
  bool operator==(const Cell&) const = default;
};

struct ScreenModel {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursorRow = 1;  // 1-based
  int cursorColumn = 1;
  bool cursorVisible = true;
  uint8_t currentAttribute = 7;  // colour used by printing and clearing the screen

  // Cell at a 1-based row and column; both must lie on the screen.
  Cell& At(int row, int column) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int row, int column) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
};

}  // namespace orvane
