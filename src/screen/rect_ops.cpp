// Text, frames, clearing, painting, copying out and back on the screen's cells.
#include "screen/rect_ops.h"

#include <algorithm>

#include "screen/screen_rect.h"

namespace fundlark {
namespace {

// The six frame characters of a box style.
struct FrameChars {
  std::uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case 1: return {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
    case 2: return {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
    case 3: return {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE};
    case 4: return {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD};
    default: {
      const auto ch = static_cast<std::uint8_t>(style);
      return {ch, ch, ch, ch, ch, ch};
    }
  }
}

// Writes a character at a 1-based cell, in the attribute or keeping it for kKeepAttr.
void Put(Screen& screen, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  ScreenCell* cell = screen.CellAt(row - 1, col - 1);
  if (cell == nullptr) return;
  cell->ch = ch;
  if (attr != kKeepAttr) cell->attr = attr;
}

}  // namespace

void WriteText(Screen& screen, int row, int col, std::string_view text, std::uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = col + static_cast<int>(i);
    if (at > kScreenCols) break;
    Put(screen, row, at, static_cast<std::uint8_t>(text[i]), attr);
  }
}

// Frames the rectangle with the style's characters; the interior is not touched. A box of
// one row or column draws its corners over its edges.
void DrawBox(Screen& screen, int top, int left, int bottom, int right, int style, std::uint8_t attr) {
  if (bottom < top || right < left) return;
  const FrameChars frame = FrameFor(style);
  for (int c = left + 1; c < right; ++c) {
    Put(screen, top, c, frame.horizontal, attr);
    Put(screen, bottom, c, frame.horizontal, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    Put(screen, r, left, frame.vertical, attr);
    Put(screen, r, right, frame.vertical, attr);
  }
  Put(screen, top, left, frame.top_left, attr);
  Put(screen, top, right, frame.top_right, attr);
  Put(screen, bottom, left, frame.bottom_left, attr);
  Put(screen, bottom, right, frame.bottom_right, attr);
}

void ClearRect(Screen& screen, int top, int left, int bottom, int right, std::uint8_t attr) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) Put(screen, r, c, kBlank, attr);
  }
}

void PaintRect(Screen& screen, int top, int left, int bottom, int right, std::uint8_t attr) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) screen.CellAt(r - 1, c - 1)->attr = attr;
  }
}

std::vector<ScreenCell> SavedRect(const Screen& screen, int top, int left, int bottom, int right) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  std::vector<ScreenCell> cells;
  cells.reserve(static_cast<std::size_t>(rect.Cells()));
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) cells.push_back(*screen.CellAt(r - 1, c - 1));
  }
  return cells;
}

void RestoreRect(Screen& screen, int top, int left, int bottom, int right, std::span<const ScreenCell> cells) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  std::size_t next = 0;
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right && next < cells.size(); ++c) {
      *screen.CellAt(r - 1, c - 1) = cells[next++];
    }
  }
}

}  // namespace fundlark
