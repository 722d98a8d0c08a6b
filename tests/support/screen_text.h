// Reading the cell buffer back in tests: a screen row's characters, 1-based as the toolkit
// addresses the screen.
#pragma once

#include <array>
#include <string>

#include "platform/screen.h"

namespace fundlark::test {


// The characters of columns first..last of a row.
inline std::string RowText(const ScreenCells& cells, int row, int first = 1, int last = kScreenCols) {
  std::string text;
  for (int c = first; c <= last; ++c) {
    text.push_back(static_cast<char>(cells[(row - 1) * kScreenCols + c - 1].ch));
  }
  return text;
}
inline std::string RowText(const Screen& screen, int row, int first = 1, int last = kScreenCols) {
  return RowText(screen.Cells(), row, first, last);
}

}  // namespace fundlark::test
