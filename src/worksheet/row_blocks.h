// Row block operations: blank, open and close rows of the worksheet as single block moves;
// a category row opened or closed with the sentinel and the rows past it; a row's bytes.
#pragma once

#include <string>

#include "worksheet/worksheet.h"

namespace fundlark {

// Rows 0 to n become blank.
void BlankRows(Worksheet& sheet, int n);
// Rows e - n to e - 1 move one row down; row e - n becomes blank. Refused (no change)
// when any row touched lies outside the grid.
void InsertRowBlock(Worksheet& sheet, int e, int n);
// Rows s + 1 to s + n move one row up; row s + n keeps its content. Refused (no change)
// when any row touched lies outside the grid.
void DeleteRowBlock(Worksheet& sheet, int s, int n);

// Opens a blank category row at `row` (5 to LastRow + 1), the rows from there to the
// sentinel moving down one; false, with no change, when the grid has no room.
bool OpenCategoryRow(Worksheet& sheet, int row);
// Closes the category row `row` (5 to LastRow), the rows below it moving up one; false,
// with no change, for any other row.
bool CloseCategoryRow(Worksheet& sheet, int row);

// The whole row's bytes; blanks outside the grid.
std::string RowBytes(const Worksheet& sheet, int row);
// Writes a whole row's bytes back, as RowBytes gave them; nothing outside the grid or for
// bytes of another length.
void PutRowBytes(Worksheet& sheet, int row, const std::string& bytes);

}  // namespace fundlark
