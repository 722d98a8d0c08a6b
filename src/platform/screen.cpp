// The screen's cells, cursor and the moves noted since the last frame.
#include "platform/screen.h"

#include <algorithm>
#include <utility>

namespace fundlark {

namespace {

// Moves kept for one frame: a frame follows every few keys, and the frame writer only uses
// the moves that pay; beyond this the oldest are forgotten (the cells are right either way).
constexpr std::size_t kMaxScrolls = 16;

bool SameRectangle(const ScrollIntent& a, const ScrollIntent& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace

ScreenCell* Screen::CellAt(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return nullptr;
  return &cells_[static_cast<std::size_t>(row * kScreenCols + col)];
}

const ScreenCell* Screen::CellAt(int row, int col) const {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return nullptr;
  return &cells_[static_cast<std::size_t>(row * kScreenCols + col)];
}

void Screen::SetCursor(int row, int col) {
  cursor_row = std::clamp(row, 0, kScreenRows - 1);
  cursor_col = std::clamp(col, 0, kScreenCols - 1);
}

void Screen::NoteScroll(const ScrollIntent& scroll) {
  if (scroll.rows == 0 && scroll.cols == 0) return;
  if (!scrolls_.empty()) {
    ScrollIntent& last = scrolls_.back();
    if (SameRectangle(last, scroll) && (last.rows != 0) == (scroll.rows != 0)) {
      last.rows += scroll.rows;
      last.cols += scroll.cols;
      if (last.rows == 0 && last.cols == 0) scrolls_.pop_back();
      return;
    }
  }
  if (scrolls_.size() == kMaxScrolls) scrolls_.erase(scrolls_.begin());
  scrolls_.push_back(scroll);
}

std::vector<ScrollIntent> Screen::TakeScrolls() { return std::exchange(scrolls_, {}); }

}  // namespace fundlark
