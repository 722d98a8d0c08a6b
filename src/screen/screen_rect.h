// A rectangle of screen cells cut to the screen, for the drawing verbs. 1-based, inclusive.
#pragma once

#include <algorithm>

#include "platform/screen.h"

namespace fundlark {

struct CellRect {
  int top = 1, left = 1, bottom = 0, right = 0;  // empty when bottom < top or right < left
  bool Empty() const { return bottom < top || right < left; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Cells() const { return Height() * Width(); }
};

// The part of the rectangle that lies on the screen.
inline CellRect OnScreen(int top, int left, int bottom, int right) {
  return CellRect{std::max(top, 1), std::max(left, 1), std::min(bottom, kScreenRows),
                  std::min(right, kScreenCols)};
}

}  // namespace fundlark
