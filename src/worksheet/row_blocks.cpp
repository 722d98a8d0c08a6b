// Row block operations: whole rows moved as one copy over the contiguous grid block.
#include "worksheet/row_blocks.h"

#include <cstring>

namespace fundlark {
namespace {

// An insertion moves rows down to LastRow + 2, which must lie in the grid.
constexpr int kLastRowForInsert = MaxRow - 2;

}  // namespace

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

// Moves the rows from `row` to the sentinel down one over the contiguous grid; the row at
// LastRow + 2 is overwritten, and the new row is blank.
bool OpenCategoryRow(Worksheet& sheet, int row) {
  if (sheet.LastRow > kLastRowForInsert || row < kFirstCategoryRow || row > sheet.LastRow + 1) {
    return false;
  }
  InsertRowBlock(sheet, sheet.LastRow + 2, sheet.LastRow + 2 - row);
  ++sheet.LastRow;
  return true;
}

// Moves the rows below `row` up one, up to the blank row after the sentinel, which keeps
// its content.
bool CloseCategoryRow(Worksheet& sheet, int row) {
  if (row < kFirstCategoryRow || row > sheet.LastRow || sheet.LastRow > MaxRow - 1) return false;
  if (sheet.LastRow == MaxRow - 1) {
    // The block would end past the grid: move one row less and blank the last row, which
    // takes the place of the missing blank row below the sentinel.
    DeleteRowBlock(sheet, row, sheet.LastRow - row + 1);
    for (int col = 0; col <= LastCol; ++col) sheet.PutLeft(col, MaxRow, BlankCell);
  } else {
    DeleteRowBlock(sheet, row, sheet.LastRow - row + 2);
  }
  --sheet.LastRow;
  return true;
}

// The row's 150 bytes.
std::string RowBytes(const Worksheet& sheet, int row) {
  if (row < 0 || row > MaxRow) return std::string(kRowBytes, ' ');
  return std::string(sheet.Bytes() + Worksheet::RowOffset(row), kRowBytes);
}

// The bytes are copied whole over the row.
void PutRowBytes(Worksheet& sheet, int row, const std::string& bytes) {
  if (row < 0 || row > MaxRow || bytes.size() != kRowBytes) return;
  std::memcpy(sheet.Bytes() + Worksheet::RowOffset(row), bytes.data(), kRowBytes);
}

}  // namespace fundlark
