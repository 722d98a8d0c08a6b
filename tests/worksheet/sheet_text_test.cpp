// Tests of the worksheet and category file texts, read back by the file readers.
#include "worksheet/sheet_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fundlark {
namespace {

// Loads rows 4 on from a worksheet file text.
Worksheet Load(std::string_view text) {
  Worksheet sheet;
  ReadWorksheetBytes(sheet, text);
  return sheet;
}

// A small worksheet with the labels the plain comma format cannot carry.
Worksheet SmallSheet() {
  Worksheet sheet;
  BuildFixedRows(sheet);
  sheet.PutLeft(1, 3, "01-15-2024");
  sheet.PutRight(2, 4, "56.25 ");
  sheet.PutRight(3, 4, "40.00 ");
  sheet.PutRight(4, 4, "16.25 ");
  sheet.PutLeft(1, 5, "Groceries");
  sheet.PutRight(2, 5, "48.25 ");
  sheet.PutRight(3, 5, "40.00 ");
  sheet.PutRight(4, 5, "8.25 ");
  sheet.PutLeft(1, 6, "Food,Fuel");
  sheet.PutRight(2, 6, "8.00 ");
  sheet.PutRight(4, 6, "8.00 ");
  sheet.PutRight(2, 7, "1.00 ");  // row 7 has amounts but a blank label
  sheet.PutRight(3, 7, "1.00 ");
  sheet.PutLeft(1, 8, "\"Hi\"");
  sheet.PutLeft(1, 9, "a\"b,c");
  sheet.PutRight(3, 9, "1,000 ");
  sheet.PutLeft(1, 10, "Joe's \"X\"");
  sheet.PutLeft(1, 11, "two\r\nline");
  sheet.LastRow = 11;
  PlaceEndRow(sheet);
  return sheet;
}

std::string Commas(int n) { return std::string(static_cast<std::size_t>(n), ','); }

TEST(SheetTextTest, WorksheetFileLines) {
  const std::string expected =
      ",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla" + Commas(7) + "\r\n" +
      Commas(13) + "\r\n" +
      "01-15-2024,YTD,January,February,March,April,May,June,July,August,September,"
      "October,November,December\r\n" +
      "TOTALS,56.25,40.00,16.25" + Commas(10) + "\r\n" +
      "Groceries,48.25,40.00,8.25" + Commas(10) + "\r\n" +
      "\"Food,Fuel\",8.00,,8.00" + Commas(10) + "\r\n" +
      "\" \",1.00,1.00" + Commas(11) + "\r\n" +
      "\"\"\"Hi\"\"\"" + Commas(13) + "\r\n" +
      "\"a\"\"b,c\",,\"1,000\"" + Commas(11) + "\r\n" +
      "\"Joe's \"\"X\"\"\"" + Commas(13) + "\r\n" +
      "\"two\r\nline\"" + Commas(13) + "\r\n";
  EXPECT_EQ(WorksheetFileText(SmallSheet()), expected);
}

TEST(SheetTextTest, EveryRowReadsBackInItsPlace) {
  const Worksheet sheet = SmallSheet();
  const Worksheet loaded = Load(WorksheetFileText(sheet));
  ASSERT_EQ(loaded.LastRow, sheet.LastRow);
  const Worksheet& expected = sheet;
  for (int row = 4; row <= sheet.LastRow; ++row) {
    for (int col = 1; col <= LastCol; ++col) {
      EXPECT_EQ(loaded.Cell(col, row), expected.Cell(col, row)) << col << ", " << row;
    }
  }
}

TEST(SheetTextTest, TrimsBlanksAndNulBytes) {
  Worksheet sheet;
  sheet.LastRow = 5;
  sheet.PutLeft(1, 5, std::string("\0 Rent \0", 8));
  sheet.PutLeft(2, 5, std::string("\0\0\0\0\0\0\0\0\0\0", 10));
  sheet.PutRight(3, 5, std::string("12.00\0", 6));
  std::string expected;
  for (int row = 1; row <= 4; ++row) expected += Commas(13) + "\r\n";
  expected += "Rent,,12.00" + Commas(11) + "\r\n";
  EXPECT_EQ(WorksheetFileText(sheet), expected);
}

TEST(SheetTextTest, CategoryFileLines) {
  const std::string expected =
      "Groceries \r\n"
      "\"Food,Fuel \"\r\n"
      "\"          \"\r\n"
      "\"\"\"Hi\"\"      \"\r\n"
      "\"a\"\"b,c     \"\r\n"
      "\"Joe's \"\"X\"\" \"\r\n"
      "\"two\r\nline \"\r\n";
  EXPECT_EQ(CategoryFileText(SmallSheet()), expected);
  Worksheet empty;
  EXPECT_EQ(CategoryFileText(empty), "");
}

TEST(SheetTextTest, ContentIsLabelsMonthsAndLastRow) {
  const Worksheet base = SmallSheet();
  Worksheet same = base;
  same.PutRight(2, 5, "99.00 ");  // YTD and totals are recalculated, not the user's work
  same.PutRight(3, 4, "1.00 ");
  same.PutLeft(1, 3, "02-01-2024");
  same.PutLeft(1, 20, "beyond");  // past the sentinel
  EXPECT_EQ(SheetContent(same), SheetContent(base));

  Worksheet month = base;
  month.PutRight(14, 6, "1.00 ");
  Worksheet label = base;
  label.PutLeft(1, 11, "two lines");
  Worksheet rows = base;
  rows.LastRow = 12;
  for (const Worksheet* changed : {&month, &label, &rows}) {
    EXPECT_NE(SheetContent(*changed), SheetContent(base));
  }
}

}  // namespace
}  // namespace fundlark
