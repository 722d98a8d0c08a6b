// A toolkit on an in-memory cell buffer, recorded frames and in-memory files,
// with helpers to fill the screen with a recognisable pattern and read rows back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "screen/toolkit.h"
#include "support/frame_console.h"
#include "support/keys.h"
#include "support/memory_files.h"

namespace fundlark::test {

class ScreenTest : public ::testing::Test {
 protected:
  Screen screen;
  FrameConsole console{screen};
  MemoryFiles files;
  Toolkit tk{Platform{screen, console, files}};

  // 1-based access, as the toolkit addresses the screen.
  ScreenCell& At(int row, int col) { return *screen.CellAt(row - 1, col - 1); }

  // Every cell gets a character and an attribute that depend on its position.
  void FillPattern() {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) At(r, c) = PatternCell(r, c);
    }
  }
  static ScreenCell PatternCell(int row, int col) {
    return ScreenCell{static_cast<std::uint8_t>('!' + (row * 7 + col) % 90),
                      static_cast<std::uint8_t>((row * 80 + col) & 0xFF)};
  }

  // The characters of columns first..last of a row.
  std::string RowText(int row, int first = 1, int last = kScreenCols) {
    return test::RowText(screen, row, first, last);
  }
};

}  // namespace fundlark::test
