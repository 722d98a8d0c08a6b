// Tests of the worksheet and category file texts, read back by the file readers.
#include "worksheet/sheet_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "worksheet/money_text.h"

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
  for (int row = 4; row <= sheet.LastRow; ++row) {
    for (int col = 1; col <= LastCol; ++col) {
      EXPECT_EQ(loaded.Cell(col, row), sheet.Cell(col, row)) << col << ", " << row;
    }
  }
}

// The line of a worksheet file holding one label and one amount.
std::string LabelLine(const std::string& field) { return field + ",1.00" + Commas(12) + "\r\n"; }

// A worksheet file: four lines before the first category, then the lines given.
std::string FileWith(const std::string& lines) {
  std::string text;
  for (int row = 1; row <= 3; ++row) text += Commas(13) + "\r\n";
  return text + "TOTALS" + Commas(13) + "\r\n" + lines;
}

// Labels with double quotes: the field each is written as, in both files, and the label
// it reads back as, which is the label as typed.
TEST(SheetTextTest, QuotesInLabels) {
  struct Case {
    std::string label;
    std::string field;
  };
  const Case cases[] = {
      {"\"", "\"\"\"\""},
      {"\"\"", "\"\"\"\"\"\""},
      {"\"Hi, there", "\"\"\"Hi, there\""},
      {"\"Q\" x,y", "\"\"\"Q\"\" x,y\""},
      {"Joe's \"X\"", "\"Joe's \"\"X\"\"\""},
      {"a\x1a" "b", "\"a\x1a" "b\""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Worksheet sheet;
    BuildFixedRows(sheet);
    sheet.LastRow = 5;
    sheet.PutLeft(kLabelCol, 5, c.label);
    sheet.PutRight(kYtdCol, 5, "1.00 ");
    const std::string text = WorksheetFileText(sheet);
    EXPECT_EQ(text.substr(text.rfind("\r\n", text.size() - 3) + 2), LabelLine(c.field));
    EXPECT_EQ(Load(text).Cell(kLabelCol, 5), sheet.Cell(kLabelCol, 5));

    Worksheet categories;
    ReadCategoryBytes(categories, CategoryFileText(sheet));
    EXPECT_EQ(categories.LastRow, 5);
    EXPECT_EQ(categories.Cell(kLabelCol, 5), sheet.Cell(kLabelCol, 5));
  }
}

// Files written before quotes were doubled read as they always did: text after a closing
// quote begins the next field, and a quote inside an unquoted field is text.
TEST(SheetTextTest, OldFilesReadAsBefore) {
  const Worksheet sheet = Load(FileWith("\"a\"b,1.00" + Commas(11) + "\r\n" + LabelLine("x\"y\"") +
                                        LabelLine("\"'Hi'\"")));
  EXPECT_EQ(sheet.LastRow, 7);
  EXPECT_EQ(sheet.Cell(kLabelCol, 5), "a         ");
  EXPECT_EQ(sheet.Cell(kYtdCol, 5), "        b ") << "b is the YTD field";
  EXPECT_EQ(sheet.Cell(kJanuaryCol, 5), "     1.00 ");
  EXPECT_EQ(sheet.Cell(kLabelCol, 6), "x\"y\"      ");
  EXPECT_EQ(sheet.Cell(kLabelCol, 7), "'Hi'      ");
}

// A 1Ah byte in a label is kept, and the rows after it are read; a 1Ah between fields
// still ends the file.
TEST(SheetTextTest, EndOfTextByteInALabelKeepsTheRowsAfterIt) {
  Worksheet sheet;
  BuildFixedRows(sheet);
  sheet.LastRow = 7;
  sheet.PutLeft(kLabelCol, 5, "Tax\x1a" "2026");
  sheet.PutLeft(kLabelCol, 6, "Rent");
  sheet.PutLeft(kLabelCol, 7, "Food");
  for (int row = 5; row <= 7; ++row) sheet.PutRight(kJanuaryCol, row, "2.00 ");
  const Worksheet loaded = Load(WorksheetFileText(sheet) + "\x1a" + LabelLine("Lost"));
  EXPECT_EQ(loaded.LastRow, 7);
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(loaded.Cell(kLabelCol, row), sheet.Cell(kLabelCol, row));
    EXPECT_EQ(loaded.Cell(kJanuaryCol, row), "     2.00 ");
  }
  Worksheet categories;
  ReadCategoryBytes(categories, CategoryFileText(sheet));
  EXPECT_EQ(categories.LastRow, 7);
  EXPECT_EQ(categories.Cell(kLabelCol, 5), sheet.Cell(kLabelCol, 5));
  EXPECT_EQ(categories.Cell(kLabelCol, 7), "Food      ");
}

// A value field led by a NUL counts the same when loaded, once saved and loaded again, and
// after a second round: the NUL reads as a blank.
TEST(SheetTextTest, NulLedValueCountsTheSameAfterEverySave) {
  for (const std::string& field : {std::string("\0" "7x", 3), std::string("\0" "5", 2),
                                   std::string("\"\0" "0.07\"", 7)}) {
    SCOPED_TRACE(testing::PrintToString(field));
    const Worksheet loaded = Load(FileWith("Rent," + field + Commas(12) + "\r\n"));
    const Worksheet once = Load(WorksheetFileText(loaded));
    const Worksheet twice = Load(WorksheetFileText(once));
    const CentsResult counted = CellCents(loaded.Cell(kYtdCol, 5));
    EXPECT_NE(counted.cents, 0);
    for (const Worksheet* sheet : {&once, &twice}) {
      EXPECT_EQ(CellCents(sheet->Cell(kYtdCol, 5)).cents, counted.cents);
      EXPECT_EQ(sheet->Cell(kYtdCol, 5), loaded.Cell(kYtdCol, 5));
    }
    EXPECT_EQ(loaded.Cell(kYtdCol, 5).find('\0'), std::string_view::npos);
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
