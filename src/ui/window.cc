/*
 * Draws framed windows straight into the console's screen model and undoes them in stack order.
 * OpenWindow normalises its arguments and refuses windows that fall outside the allowed area or
 * exceed the save-area budget. It pushes the cells under the window and its shadow onto
 * console.windows, then zooms (optionally), fills, frames and shadows the rectangle. CloseWindow
 * copies the top entry's cells back and returns its bytes to saveAreaUsed.
 */
#include "ui/window.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr int kLowestWindowRow = 23;
constexpr int kRightmostWindowColumn = 78;
// Each saved window costs these bytes plus two per covered cell, counted against
// kWindowSaveAreaBytes.
constexpr int kWindowBookkeepingBytes = 6;
constexpr uint8_t kShadowAttribute = 7;

struct Border {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// Code page 437 box-drawing characters of styles 1 to 8.
constexpr Border kBorders[] = {
    {218, 191, 192, 217, 179, 196}, {201, 187, 200, 188, 186, 205}, {213, 184, 212, 190, 179, 205},
    {214, 183, 211, 189, 186, 196}, {209, 209, 212, 190, 179, 205}, {203, 203, 200, 188, 186, 205},
    {194, 194, 192, 217, 179, 196}, {210, 210, 211, 189, 186, 196},
};

struct Rect {
  int top, left, bottom, right;
};

void Fill(Console& console, const Rect& area, uint8_t character, uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      console.screen.At(row, column) = Cell{character, attribute};
    }
  }
}

void Put(Console& console, int row, int column, uint8_t character, uint8_t attribute) {
  console.screen.At(row, column) = Cell{character, attribute};
}

void ZoomPause(Console& console) {
  if (console.backend == nullptr) return;
  FlushScreen(console, true);
  console.backend->ZoomPause();
}

// Grows a blank rectangle from the window's centre, a row at the top and bottom and three
// columns at each side per step, until the next step would reach the frame.
void Zoom(Console& console, const Rect& window, uint8_t attribute) {
  const int height = window.bottom - window.top + 1;
  const int width = window.right - window.left + 1;
  // For a 5-row, 20-column window the insets start at 1 and 8, then the columns grow to 5 and 2
  // while the rows stay, since 1 - 1 is not above 0.
  int rowInset = height / 2 - 1;
  int columnInset = width / 2 - 2;
  auto fillInset = [&] {
    Fill(console,
         {window.top + rowInset, window.left + columnInset, window.bottom - rowInset,
          window.right - columnInset},
         ' ', attribute);
    ZoomPause(console);
  };
  fillInset();
  bool rowsGrow = true;
  bool columnsGrow = true;
  while (true) {
    // Each direction stops for good once its next step would leave an inset of 0 or less, while
    // the other may keep growing.
    rowsGrow = rowsGrow && rowInset - 1 > 0;
    columnsGrow = columnsGrow && columnInset - 3 > 0;
    if (!rowsGrow && !columnsGrow) break;
    if (rowsGrow) rowInset -= 1;
    if (columnsGrow) columnInset -= 3;
    fillInset();
  }
}

void DrawBorder(Console& console, const Rect& window, const Border& border, uint8_t attribute) {
  for (int column = window.left + 1; column < window.right; ++column) {
    Put(console, window.top, column, border.horizontal, attribute);
    Put(console, window.bottom, column, border.horizontal, attribute);
  }
  for (int row = window.top + 1; row < window.bottom; ++row) {
    Put(console, row, window.left, border.vertical, attribute);
    Put(console, row, window.right, border.vertical, attribute);
  }
  Put(console, window.top, window.left, border.topLeft, attribute);
  Put(console, window.top, window.right, border.topRight, attribute);
  Put(console, window.bottom, window.left, border.bottomLeft, attribute);
  Put(console, window.bottom, window.right, border.bottomRight, attribute);
}

void DrawShadow(Console& console, const Rect& window, int side) {
  // The shadow takes one column beside the window, from its second row to one row below its
  // bottom, plus the row under the window shifted one column towards that side.
  const int column = side == kShadowRight ? window.right + 1 : window.left - 1;
  Fill(console, {window.top + 1, column, window.bottom + 1, column}, ' ', kShadowAttribute);
  if (side == kShadowRight) {
    Fill(console, {window.bottom + 1, window.left + 1, window.bottom + 1, window.right + 1}, ' ',
         kShadowAttribute);
  } else {
    Fill(console, {window.bottom + 1, window.left - 1, window.bottom + 1, window.right - 1}, ' ',
         kShadowAttribute);
  }
}

int SaveBytes(const SavedWindow& saved) {
  return kWindowBookkeepingBytes + 2 * saved.rows * saved.columns;
}

}  // namespace

int OpenWindow(Console& console, int row, int column, int height, int width, uint8_t attribute,
               int borderStyle, int shadowSide, int zoom) {
  // With column at least 2, a left shadow at left - 1 still lands on column 1 or beyond.
  const int top = std::max(row, 1);
  const int left = std::max(column, 2);
  height = std::max(height, 3);
  width = std::max(width, 3);
  if (borderStyle < 0 || borderStyle > 8) borderStyle = kBorderSingle;
  if (shadowSide < 0 || shadowSide > 2) shadowSide = kShadowNone;
  const Rect window{top, left, top + height - 1, left + width - 1};
  // These limits keep a shadow on the screen: one row below row 23 is 24, one column past 78 is
  // 79.
  if (window.bottom > kLowestWindowRow || window.right > kRightmostWindowColumn) return 1;

  const int shadow = shadowSide == kShadowNone ? 0 : 1;
  SavedWindow saved;
  saved.top = top;
  // A left shadow lies one column left of the window, so the saved rectangle starts there; either
  // shadow adds one row and one column to it.
  saved.left = shadowSide == kShadowLeft ? left - 1 : left;
  saved.rows = height + shadow;
  saved.columns = width + shadow;
  // A 3 by 38 window with a shadow saves 4 by 39 cells, costing 6 + 2 * 156 = 318 bytes.
  if (console.saveAreaUsed + SaveBytes(saved) > kWindowSaveAreaBytes) return 1;
  for (int r = 0; r < saved.rows; ++r) {
    for (int c = 0; c < saved.columns; ++c) {
      saved.cells.push_back(console.screen.At(saved.top + r, saved.left + c));
    }
  }
  console.saveAreaUsed += SaveBytes(saved);
  console.windows.push_back(std::move(saved));

  // Zoom only draws growing blanks; the Fill after it covers the whole window in any case.
  if (zoom == 1 && width >= 6 && height >= 4) Zoom(console, window, attribute);
  Fill(console, window, ' ', attribute);
  if (borderStyle != kBorderNone) {
    // Styles 1 to 8 index kBorders from 0.
    DrawBorder(console, window, kBorders[borderStyle - 1], attribute);
  }
  if (shadow != 0) DrawShadow(console, window, shadowSide);
  return 0;
}

int CloseWindow(Console& console) {
  if (console.windows.empty()) return 1;
  const SavedWindow& saved = console.windows.back();
  for (int r = 0; r < saved.rows; ++r) {
    for (int c = 0; c < saved.columns; ++c) {
      console.screen.At(saved.top + r, saved.left + c) = saved.cells[r * saved.columns + c];
    }
  }
  // The same SaveBytes formula as at opening returns exactly the bytes this window took.
  console.saveAreaUsed -= SaveBytes(saved);
  console.windows.pop_back();
  return 0;
}

}  // namespace orvane
