// Row block operations: blank, open and close rows of the worksheet as single block moves.
#pragma once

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
// Gathers the free space of the text storage. Texts here are standard strings that free
// their storage as they go, so there is nothing to gather.
void CompactTextStore();

}  // namespace fundlark
