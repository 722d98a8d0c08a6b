// Tests of the row block moves: opening and closing rows, and refused blocks.
#include "worksheet/row_blocks.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

// Rows 5 = A, 6 = B (the sentinel), 7 blank, with a mark in the last column of each so a
// move that is off by a cell shows.
Worksheet TwoRowSheet() {
  Worksheet sheet;
  sheet.PutLeft(1, 5, "A");
  sheet.PutRight(LastCol, 5, "1.00 ");
  sheet.PutLeft(1, 6, "B");
  sheet.PutRight(LastCol, 6, "2.00 ");
  sheet.PutLeft(1, 8, "below");
  return sheet;
}

std::string Row(const Worksheet& sheet, int row) {
  return std::string(sheet.Bytes() + Worksheet::RowOffset(row), kRowBytes);
}

std::string RowOf(std::string_view label, std::string_view last) {
  Worksheet sheet;
  sheet.PutLeft(1, 0, label);
  sheet.PutRight(LastCol, 0, last);
  return Row(sheet, 0);
}

TEST(RowBlocksTest, BlankRowsBlanksOnlyRowsUpToN) {
  Worksheet sheet;
  for (int row = 0; row <= MaxRow; ++row) sheet.PutLeft(1, row, "x");
  BlankRows(sheet, 3);
  for (int row = 0; row <= 3; ++row) EXPECT_EQ(Row(sheet, row), std::string(kRowBytes, ' '));
  EXPECT_EQ(sheet.Cell(1, 4), "x         ");
  BlankRows(sheet, MaxRow);
  EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), std::string(kGridBytes, ' '));
}

TEST(RowBlocksTest, InsertOpensABlankRow) {
  Worksheet sheet = TwoRowSheet();
  InsertRowBlock(sheet, 7, 2);
  EXPECT_EQ(Row(sheet, 5), std::string(kRowBytes, ' '));
  EXPECT_EQ(Row(sheet, 6), RowOf("A", "1.00 "));
  EXPECT_EQ(Row(sheet, 7), RowOf("B", "2.00 "));
  EXPECT_EQ(sheet.Cell(1, 8), "below     ");
}

TEST(RowBlocksTest, DeleteClosesARow) {
  Worksheet sheet = TwoRowSheet();
  DeleteRowBlock(sheet, 5, 2);
  EXPECT_EQ(Row(sheet, 5), RowOf("B", "2.00 "));
  EXPECT_EQ(Row(sheet, 6), std::string(kRowBytes, ' '));
  EXPECT_EQ(Row(sheet, 7), std::string(kRowBytes, ' '));
  EXPECT_EQ(sheet.Cell(1, 8), "below     ");
}

TEST(RowBlocksTest, BlocksReachingTheGridEdge) {
  Worksheet sheet;
  sheet.PutLeft(1, 105, "last");
  sheet.PutLeft(1, 106, "EndRow");
  // Delete as the editor does at LastRow 105: the block ends at row 106 exactly.
  DeleteRowBlock(sheet, 105, 1);
  EXPECT_EQ(sheet.Cell(1, 105), "EndRow    ");
  EXPECT_EQ(sheet.Cell(1, 106), "EndRow    ");
  InsertRowBlock(sheet, 106, 1);
  EXPECT_EQ(sheet.Cell(1, 105), BlankCell);
  EXPECT_EQ(sheet.Cell(1, 106), "EndRow    ");
}

TEST(RowBlocksTest, RefusesBlocksOutsideTheGrid) {
  Worksheet sheet = TwoRowSheet();
  const std::string before(sheet.Bytes(), kGridBytes);
  BlankRows(sheet, 107);
  BlankRows(sheet, -1);
  InsertRowBlock(sheet, 107, 2);  // would overwrite past the last row
  InsertRowBlock(sheet, 3, 4);    // would start above row 0
  InsertRowBlock(sheet, 7, -1);
  DeleteRowBlock(sheet, 105, 2);  // would read past the last row
  DeleteRowBlock(sheet, -1, 3);
  DeleteRowBlock(sheet, 5, -2);
  DeleteRowBlock(sheet, 5, 2147483647);
  InsertRowBlock(sheet, -2147483647, 2147483647);
  EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), before);
}

}  // namespace
}  // namespace fundlark
