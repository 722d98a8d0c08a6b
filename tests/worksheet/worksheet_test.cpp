// Tests of the worksheet grid: the put rules, the fixed rows and refused addresses.
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

// Checks the worksheet grid as one block of ten-character cells, addressed by column and then row.
// Single cells are read back through Cell, and the whole block is compared through Bytes, which
// also exposes writes that landed in the wrong place. Puts and copies outside the grid must change
// nothing, and reading there gives a blank cell. PlaceEndRow takes its position from LastRow, so
// that has to be right before the call.
TEST(WorksheetTest, StartsBlankAsOneBlock) {
  Worksheet sheet;
  // 107 rows of 15 columns of 10 characters.
  EXPECT_EQ(kGridBytes, 16050u);
  EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), std::string(kGridBytes, ' '));
  EXPECT_EQ(sheet.LastRow, 4);
  EXPECT_EQ(Worksheet::RowOffset(7), 1050u);
  // Cell (c, r) lies at byte (r * 15 + c) * 10 of the block.
  for (int row : {0, 7, MaxRow}) {
    for (int col : {0, 3, LastCol}) {
      // Compares addresses, not text: Cell must return a view into the block itself. Column 3 of
      // row 7 starts at byte 1080.
      EXPECT_EQ(sheet.Cell(col, row).data(), sheet.Bytes() + (row * 15 + col) * 10);
    }
  }
}

TEST(WorksheetTest, PutLeftAndPutRight) {
  struct Case {
    bool right;
    std::string text;
    std::string cell;
  };
  const Case cases[] = {
      {false, "Groceries and", "Groceries "},  // 14 characters keep their first 10
      {false, "Rent", "Rent      "},
      {false, "", "          "},
      {true, "123.45 ", "   123.45 "},
      {true, "1234567.89 ", "1234567.89"},  // 11 characters lose the last, not the first
      {true, "", "          "},
      {true, "September ", "September "},
      {true, "abcdefghijklmn", "abcdefghij"},
  };
  for (const Case& c : cases) {
    Worksheet sheet;
    // Filling the cell first shows whether a short or empty text blanks the characters it does not
    // cover.
    sheet.PutLeft(5, 9, "xxxxxxxxxx");
    if (c.right) {
      sheet.PutRight(5, 9, c.text);
    } else {
      sheet.PutLeft(5, 9, c.text);
    }
    EXPECT_EQ(sheet.Cell(5, 9), c.cell) << (c.right ? "right: " : "left: ") << c.text;
    // The neighbours on both sides must stay blank, so a text that is too long may not spill over.
    EXPECT_EQ(sheet.Cell(4, 9), BlankCell);
    EXPECT_EQ(sheet.Cell(6, 9), BlankCell);
  }
}

TEST(WorksheetTest, CopyCellKeepsAllCharacters) {
  Worksheet sheet;
  sheet.PutRight(3, 6, "  12.50 ");
  // The source column and row come first, then the target's. The copy keeps the padding and the
  // trailing blank.
  sheet.CopyCell(3, 6, 4, 6);
  EXPECT_EQ(sheet.Cell(4, 6), "    12.50 ");
  EXPECT_EQ(sheet.Cell(4, 6), sheet.Cell(3, 6));
}

TEST(WorksheetTest, RefusesAddressesOutsideTheGrid) {
  Worksheet sheet;
  const std::string before(sheet.Bytes(), kGridBytes);
  // Column and row must each be checked, not just the resulting offset: column 15 of row 5 works
  // out to byte 900, which is inside the block but belongs to column 0 of row 6.
  const int bad[][2] = {{-1, 5}, {15, 5}, {0, -1}, {0, 107}, {1000, 1000}, {-5, -5}};
  for (const auto& a : bad) {
    sheet.PutLeft(a[0], a[1], "Overflow!!");
    sheet.PutRight(a[0], a[1], "Overflow!!");
    sheet.CopyCell(a[0], a[1], 1, 5);
    EXPECT_EQ(sheet.Cell(a[0], a[1]), BlankCell);
  }
  sheet.PutLeft(1, 5, "Rent");
  sheet.CopyCell(1, 5, 15, 5);
  sheet.CopyCell(1, 5, 1, 107);
  sheet.CopyCell(1, 5, 1, 5);
  // Blanks the one valid cell written above, which would otherwise differ from the snapshot.
  sheet.PutLeft(1, 5, "");
  EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), before);
  // The corners of the grid are still reachable.
  sheet.PutLeft(0, 0, "A");
  sheet.PutRight(LastCol, MaxRow, "Z");
  EXPECT_EQ(sheet.Cell(0, 0), "A         ");
  EXPECT_EQ(sheet.Cell(LastCol, MaxRow), "         Z");
}

TEST(WorksheetTest, FixedRows) {
  Worksheet sheet;
  BuildFixedRows(sheet);
  PlaceEndRow(sheet);
  const char* title[] = {" Fundlark ", "Budget Spr", "eadsheet v",
                         "4.3 02/22/", "13 by QXZe", "mbla      "};
  // The title is one text cut into ten-character pieces, running from column 2 to column 7.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(sheet.Cell(k + 2, 1), title[k]) << k;
  for (int col : {0, 1, 8, 9, 14}) EXPECT_EQ(sheet.Cell(col, 1), BlankCell) << col;
  const char* headings[] = {"      YTD ", "  January ", " February ", "    March ",
                            "    April ", "      May ", "     June ", "     July ",
                            "   August ", "September ", "  October ", " November ",
                            " December "};
  // The 13 headings, YTD and twelve months, fill columns 2 to 14; column 1 of this row is left
  // blank by the builder.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(sheet.Cell(k + 2, 3), headings[k]) << k;
  EXPECT_EQ(sheet.Cell(1, 3), BlankCell);
  for (int col = 0; col <= LastCol; ++col) {
    EXPECT_EQ(sheet.Cell(col, 0), BlankCell);
    EXPECT_EQ(sheet.Cell(col, 2), BlankCell);
  }
  // With no categories, row 4 is TOTALS and row 5 the sentinel.
  EXPECT_EQ(sheet.Cell(1, 4), "TOTALS    ");
  // A new sheet has LastRow 4, and the sentinel goes in the row after it.
  EXPECT_EQ(sheet.Cell(1, 5), "EndRow    ");
  EXPECT_EQ(sheet.Cell(1, 6), BlankCell);
}

TEST(WorksheetTest, PlaceEndRowFollowsLastRowAndStaysInTheGrid) {
  Worksheet sheet;
  sheet.LastRow = 105;
  PlaceEndRow(sheet);
  EXPECT_EQ(sheet.Cell(1, 106), "EndRow    ");
  // Taken with the sentinel already in row 106, so the refused calls must also leave that one
  // alone. LastRow 106 would need row 107, and -2 would need row -1.
  const std::string before(sheet.Bytes(), kGridBytes);
  sheet.LastRow = 106;
  PlaceEndRow(sheet);
  sheet.LastRow = -2;
  PlaceEndRow(sheet);
  EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), before);
}

TEST(WorksheetTest, TrimmedCellDropsBlanksAndNulsAtBothEnds) {
  using namespace std::string_literals;
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\0  \0two words \0\0 "s, "two words"},
      {"x"s, "x"},
      {"  a\0b  "s, "a\0b"s},  // inner NUL stays
      {""s, ""s},
      {"   "s, ""s},
      {"\0 \0"s, ""s},
      {"\tx\t"s, "\tx\t"s},  // only blanks and NULs are padding
  };
  for (const Case& c : cases) EXPECT_EQ(TrimmedCell(c.in), c.out);
}

}  // namespace
}  // namespace fundlark
