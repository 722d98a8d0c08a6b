// Row block operations: whole rows moved as one copy over the contiguous grid block.
#include "worksheet/row_blocks.h"

#include <cstring>

namespace fundlark {

// Blanks rows 0 to n in one fill; refused when n lies outside the grid.
void BlankRows(Worksheet& sheet, int n) {
  if (n < 0 || n > MaxRow) return;
  std::memset(sheet.Bytes(), ' ', Worksheet::RowOffset(n + 1));
}

// Opens a blank row at e - n by moving rows e - n to e - 1 down one row (row e is
// overwritten); refused when the rows e - n to e are not all in the grid.
void InsertRowBlock(Worksheet& sheet, int e, int n) {
  if (n < 0 || e > MaxRow || static_cast<long long>(e) - n < 0) return;
  char* base = sheet.Bytes();
  const int first = e - n;
  std::memmove(base + Worksheet::RowOffset(first + 1), base + Worksheet::RowOffset(first),
               static_cast<std::size_t>(n) * kRowBytes);
  std::memset(base + Worksheet::RowOffset(first), ' ', kRowBytes);
}

// Closes row s by moving rows s + 1 to s + n up one row; row s + n keeps its content.
// Refused when the rows s to s + n are not all in the grid.
void DeleteRowBlock(Worksheet& sheet, int s, int n) {
  if (n < 0 || s < 0 || static_cast<long long>(s) + n > MaxRow) return;
  char* base = sheet.Bytes();
  std::memmove(base + Worksheet::RowOffset(s), base + Worksheet::RowOffset(s + 1),
               static_cast<std::size_t>(n) * kRowBytes);
}

// Texts are standard strings that free their storage as they go: nothing to gather.
void CompactTextStore() {}

}  // namespace fundlark
