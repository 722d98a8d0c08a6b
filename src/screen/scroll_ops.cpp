// The four rectangle scrolls: the contents move by n rows or columns inside the rectangle,
// the cells left behind show blanks in the attributes they already had, and the move is
// noted on the screen so that the frame writer can have the terminal make it.
#include <algorithm>

#include "screen/rect_ops.h"
#include "screen/screen_rect.h"

namespace fundlark {
namespace {

// The cell at a 1-based row and column, which the caller has cut to the screen.
ScreenCell& At(Screen& screen, int row, int col) { return *screen.CellAt(row - 1, col - 1); }

void BlankChar(Screen& screen, int row, int col) { At(screen, row, col).ch = kBlank; }

// The move as the frame writer takes it: 0-based, up and left positive.
void Note(Screen& screen, const CellRect& rect, int rows, int cols) {
  screen.NoteScroll(ScrollIntent{rect.top - 1, rect.left - 1, rect.bottom - 1, rect.right - 1, rows, cols});
}

}  // namespace

void ScrollRectUp(Screen& screen, int top, int left, int bottom, int right, int rows) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  if (rows <= 0 || rect.Empty()) return;
  const int n = std::min(rows, rect.Height());
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      if (r + n <= rect.bottom) {
        At(screen, r, c) = At(screen, r + n, c);
      } else {
        BlankChar(screen, r, c);
      }
    }
  }
  Note(screen, rect, n, 0);
}

void ScrollRectDown(Screen& screen, int top, int left, int bottom, int right, int rows) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  if (rows <= 0 || rect.Empty()) return;
  const int n = std::min(rows, rect.Height());
  for (int r = rect.bottom; r >= rect.top; --r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      if (r - n >= rect.top) {
        At(screen, r, c) = At(screen, r - n, c);
      } else {
        BlankChar(screen, r, c);
      }
    }
  }
  Note(screen, rect, -n, 0);
}

void ScrollRectLeft(Screen& screen, int top, int left, int bottom, int right, int cols) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  if (cols <= 0 || rect.Empty()) return;
  const int n = std::min(cols, rect.Width());
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      if (c + n <= rect.right) {
        At(screen, r, c) = At(screen, r, c + n);
      } else {
        BlankChar(screen, r, c);
      }
    }
  }
  Note(screen, rect, 0, n);
}

void ScrollRectRight(Screen& screen, int top, int left, int bottom, int right, int cols) {
  const CellRect rect = OnScreen(top, left, bottom, right);
  if (cols <= 0 || rect.Empty()) return;
  const int n = std::min(cols, rect.Width());
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.right; c >= rect.left; --c) {
      if (c - n >= rect.left) {
        At(screen, r, c) = At(screen, r, c - n);
      } else {
        BlankChar(screen, r, c);
      }
    }
  }
  Note(screen, rect, 0, -n);
}

}  // namespace fundlark
