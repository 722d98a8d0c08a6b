// Key scripts for the editor's command tests: the month columns by name, moves from the cell
// the window opens on (A5, top row 1), and the standard window's status word and address line.
#pragma once

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace fundlark::test {

constexpr int kJan = kJanuaryCol, kFeb = kJanuaryCol + 1, kMar = kJanuaryCol + 2,
              kApr = kJanuaryCol + 3, kDec = LastCol;

// Arrow keys from A5, where the window opens, to the cell (col, row).
inline std::vector<PcKey> MoveTo(int col, int row) {
  std::vector<PcKey> keys;
  for (int c = 1; c < col; ++c) keys.push_back(kRight);
  for (int r = 5; r < row; ++r) keys.push_back(kDown);
  for (int r = 5; r > row; --r) keys.push_back(kUp);
  return keys;
}

// The status word between the marks of the standard window's top edge.
inline std::string StatusText(const EditorFixture& f) { return f.RowText(1, 74, 78); }
// The address line inside the standard window.
inline std::string AddrLine(const EditorFixture& f) { return f.RowText(2, 2, 79); }

}  // namespace fundlark::test
