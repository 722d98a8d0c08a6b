// Reading the cell buffer back in tests: a screen row's characters, 1-based as the toolkit
// addresses the screen.
#pragma once

#include <array>
#include <string>

#include "platform/video_memory.h"

namespace fundlark::test {

using ScreenCells = std::array<ScreenCell, kScreenRows * kScreenCols>;

// The characters of columns first..last of a row.
inline std::string RowText(const ScreenCells& cells, int row, int first = 1, int last = kScreenCols) {
  std::string text;
  for (int c = first; c <= last; ++c) {
    text.push_back(static_cast<char>(cells[(row - 1) * kScreenCols + c - 1].ch));
  }
  return text;
}
inline std::string RowText(const VideoMemory& video, int row, int first = 1, int last = kScreenCols) {
  return RowText(video.Cells(), row, first, last);
}

}  // namespace fundlark::test
