// The editor window as first opened and the drawing steps: frame, status marks, bars,
// heading line, grid lines with their blanking rules, address line, highlight, messages.
#include <gtest/gtest.h>

#include "editor/display.h"
#include "screen/rect_ops.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

// Attribute bytes expected on a colour display: the background is in the high four bits, the text
// colour in the low four. kHi equals the bar attribute of the monochrome display, so a test there
// needs another value for the highlight.
constexpr std::uint8_t kWin = 31, kBar = 48, kHi = 112;

// Puts in the date cell and the computed cells what the entry's date step and
// recalculation write for this worksheet, so the first screen is the same either way.
void FillAsEntered(EditorFixture& f) {
  // Needs the sheet's LastRow already set, since the second loop fills the YTD cell of category
  // rows up to it and leaves the sentinel row empty. The blank that ends "0.00 " keeps the figure
  // one column off the cell's right edge.
  f.sheet.PutLeft(kLabelCol, kHeadingRow, f.console.TodayText());
  for (int col = kYtdCol; col <= LastCol; ++col) f.sheet.PutRight(col, kTotalsRow, "0.00 ");
  for (int row = kFirstCategoryRow; row <= f.sheet.LastRow; ++row) {
    f.sheet.PutRight(kYtdCol, row, "0.00 ");
  }
}

// Compared with ScreenDump, which closes each of the 25 rows with "|" and a new line. Sheet row n
// stands on screen row n + 3, so TOTALS (row 4) is on screen row 7 and A5 on row 8.
constexpr char kFirstScreen[] =
    "╔═╡new worksheet╞═══════════════════════════════════════════════════════╡READY╞╗|\n"
    "║A5 Cat 5                                                                      ║|\n"
    "║        A       YTD       Jan       Feb       Mar       Apr       May         ║|\n"
    "║1              Fundlark Budget Spreadsheet v4.3 02/22/13 by QXZembla          ║|\n"
    "║2                                                                             ║|\n"
    "║3   03-15-2026      YTD   January  February     March     April       May     ║|\n"
    "║TOT TOTALS         0.00      0.00      0.00      0.00      0.00      0.00     ║|\n"
    "║Cat Cat 5          0.00                                                       ║|\n"
    "║Cat Cat 6          0.00                                                       ║|\n"
    "║Cat Cat 7          0.00                                                       ║|\n"
    "║Cat Cat 8          0.00                                                       ║|\n"
    "║Cat Cat 9          0.00                                                       ║|\n"
    "║Cat Cat 10         0.00                                                       ║|\n"
    "║Cat Cat 11         0.00                                                       ║|\n"
    "║Cat Cat 12         0.00                                                       ║|\n"
    "║End EndRow                                                                    ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "║                                                                              ║|\n"
    "╚══════════════════════════════════════════════════════════════════════════════╝|\n"
    "                                                                                |\n";

// The colour each cell of the standard window has while the editor waits on A5.
std::uint8_t FirstScreenAttr(int row, int col) {
  // The marks on columns 73 and 79 are left out here: they belong to the border and keep the
  // window colour.
  if (row == 1 && col >= 74 && col <= 78) return kBar;       // status field
  if (row == 3 && col >= 2 && col <= 79) return kBar;        // heading line
  if (row >= 4 && row <= 23 && col >= 2 && col <= 5) return kBar;  // row labels
  // A cell is ten columns wide and the first one starts after the four label columns, hence 6 to
  // 15.
  if (row == 8 && col >= 6 && col <= 15) return kHi;         // A5
  return kWin;
}

TEST(DisplayTest, FirstWindowCharactersColoursAndCursor) {
  // With 12 as the last category row, EndRow falls on row 13 and the seven grid lines below it
  // must come out blank.
  EditorFixture f(12);
  FillAsEntered(f);
  // False means that the keys ran out while the editor waited for the next one; true would mean
  // that it had quit.
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(f.ScreenDump(), kFirstScreen);
  EXPECT_EQ(f.At(1, 73).ch, 0xB5);
  EXPECT_EQ(f.At(1, 79).ch, 0xC6);
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(f.At(row, col).attr, FirstScreenAttr(row, col)) << row << "," << col;
    }
  }
  EXPECT_EQ(f.At(25, 1).attr, 0x07) << "row 25 is not the window's";
  // The cursor stands on the cell text of the address line, visible.
  EXPECT_FALSE(f.screen.CursorHidden());
  // Cursor positions are 0-based, unlike At and RowText: (1, 4) is screen row 2, column 5, the "C"
  // of "Cat 5" after "A5 ".
  EXPECT_EQ(f.screen.cursor_row, 1);
  EXPECT_EQ(f.screen.cursor_col, 4);
  EXPECT_EQ(f.ed.layout.bottom, 24);
  EXPECT_EQ(f.ed.layout.right, 80);
  // The action starts as kOpen and the first run changes it, so a further Run goes on in the same
  // window instead of opening another.
  EXPECT_EQ(f.action, EditorAction::kResume);
}

// The file title stands between the marks from the border's third column, at most 67
// characters; a longer one loses its middle and never reaches the status field.
TEST(DisplayTest, TopBorderNamesTheFile) {
  // One title of exactly 67 characters (30 + 33 + 4), which must stay whole, and one of 70 (5 + 61
  // + 4), which must be cut. The cut one keeps 32 characters at each end around the three dots,
  // again 67.
  const std::string name67 = std::string(30, 'a') + std::string(33, 'b') + ".txt";
  const std::string name70 = "2026-" + std::string(61, 'c') + ".txt";
  struct Case {
    std::string title;
    std::string shown;
  };
  const Case cases[] = {
      {"Home.txt", "Home.txt"},
      {"new worksheet", "new worksheet"},
      {name67, name67},
      {name70, "2026-" + std::string(27, 'c') + "..." + std::string(28, 'c') + ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EditorFixture f;
    f.ed.file_title = c.title;
    EXPECT_FALSE(f.Run());
    std::string line;
    // The fixed parts take 12 columns: three before the title, one mark after it and eight from
    // the status mark to the corner. A title of 67 therefore leaves a single line glyph. The
    // titles are ASCII, so their size is also their width.
    for (std::size_t i = 0; i < 80 - 12 - c.shown.size(); ++i) line += "═";
    EXPECT_EQ(f.RowGlyphs(1), "╔═╡" + c.shown + "╞" + line + "╡READY╞╗");
    for (int col = 1; col <= 73; ++col) EXPECT_EQ(f.At(1, col).attr, kWin) << col;
  }
}

TEST(DisplayTest, ShortenedInMiddle) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string out;
  };
  // The dots take three places and the front gets the odd character: width 8 leaves five, "abc"
  // and "ij"; width 7 leaves four, "Ho" and "xt". At width 3 there is no room for text beside
  // dots, so the text is simply cut.
  const Case cases[] = {
      {"Home.txt", 8, "Home.txt"},   {"Home.txt", 20, "Home.txt"}, {"Home.txt", 7, "Ho...xt"},
      {"abcdefghij", 8, "abc...ij"}, {"abcdefghij", 3, "abc"},     {"abcdefghij", 0, ""},
      {"", 5, ""},
  };
  for (const Case& c : cases) {
    const std::string out = ShortenedInMiddle(c.text, c.width);
    EXPECT_EQ(out, c.out) << c.text << " in " << c.width;
    EXPECT_LE(out.size(), c.width);
  }
}

TEST(DisplayTest, MonochromeDisplayUsesGreyBarsOnBlack) {
  EditorFixture f;
  f.screen.UseMonochrome();
  f.Run();
  EXPECT_EQ(f.ed.BarAttr, 112);
  EXPECT_EQ(f.ed.WinAttr, 7);
  EXPECT_EQ(f.At(1, 1).attr, 7);
  EXPECT_EQ(f.At(3, 10).attr, 112);
  // The highlight is reverse and bold, so it stands apart from the reversed bar beside it.
  EXPECT_EQ(f.At(8, 5).attr, 112);
  EXPECT_EQ(f.At(8, 6).attr, 0x78);
  EXPECT_EQ(f.At(9, 6).attr, 7);
}

// A window opened elsewhere than the top left follows its edges.
TEST(DisplayTest, WindowAtTheCursorFollowsItsEdges) {
  EditorFixture f;
  // Width and height count the inside of the frame, which adds one line on each side: from row 3,
  // column 6 the far corner is row 3 + 10 + 1 = 14, column 6 + 40 + 1 = 47. They must be set
  // before the first Run, which opens the window.
  f.win_width = 40;
  f.win_height = 10;
  f.screen.SetCursor(2, 5);  // row 3, column 6
  f.Run();
  EXPECT_EQ(f.ed.layout.top, 3);
  EXPECT_EQ(f.ed.layout.left, 6);
  EXPECT_EQ(f.ed.layout.bottom, 14);
  EXPECT_EQ(f.ed.layout.right, 47);
  EXPECT_EQ(f.At(3, 6).ch, 0xC9);
  EXPECT_EQ(f.At(14, 47).ch, 0xBC);
  // The status field hangs on the right edge: its left mark is seven columns before it, 47 - 7 =
  // 40, as 80 - 7 = 73 in the standard window.
  EXPECT_EQ(f.At(3, 40).ch, 0xB5);
  EXPECT_EQ(f.RowText(3, 41, 45), "READY");
  EXPECT_EQ(f.RowText(4, 7, 14), "A5 Cat 5");
  // Three cells fit in the 36 columns after the labels; the heading slice is 34 long.
  EXPECT_EQ(f.ed.view.RightCol, 4);
  EXPECT_EQ(f.RowText(5, 7, 46), "        A       YTD       Jan       Fe  ");
  EXPECT_EQ(f.RowText(10, 7, 15), "Cat Cat 5");
  EXPECT_EQ(f.HighlightColumn(10), 11);
  EXPECT_EQ(f.At(15, 1).attr, 0x07);
}

TEST(DisplayTest, GridLinesAndRightCol) {
  EditorFixture f(12);
  f.Run();
  // Each TOTALS figure equals its column number, so a line that starts at the wrong column or runs
  // on too far shows in the text.
  for (int col = 2; col <= LastCol; ++col) {
    f.sheet.PutRight(col, kTotalsRow, std::to_string(col) + ".00 ");
    f.sheet.PutRight(col, 13, "9.99 ");  // typed into the sentinel row
  }
  f.sheet.PutRight(8, 6, "12.34 ");
  f.sheet.PutLeft(kLabelCol, 14, "below");
  // The TOTALS line shows its figures up to this column and blanks those after it. Other rows are
  // not cut: the 12.34 in column 8 still shows.
  f.ed.MonthCol = 5;

  struct Case {
    int left_col, row;
    const char* line;
    int right_col;
  };
  // Rows 1 to 3 are labelled by number, later ones by the first three characters of column A, even
  // when that column is scrolled out. The sentinel row shows its label but not the 9.99 put there.
  // Seven cells fit, so the first column past the view is the left column plus 7: 8, 15 or 10.
  const Case cases[] = {
      {1, 1, "1              Fundlark Budget Spreadsheet v4.3 02/22/13 by QXZembla", 8},
      {1, 4, "TOT TOTALS         2.00      3.00      4.00      5.00", 8},
      {8, 4, "TOT", 15},
      {8, 6, "Cat     12.34", 15},
      {8, 3, "3        June      July    August September   October  November  December", 15},
      {1, 13, "End EndRow", 8},
      {3, 14, "bel", 10},
  };
  for (const Case& c : cases) {
    f.ed.view.LeftCol = static_cast<std::int16_t>(c.left_col);
    const std::string line = RowLine(f.ed, c.row);
    EXPECT_EQ(line.size(), 78u);
    // Two checks are needed: the trimmed comparison shows that no further text follows, the prefix
    // comparison that the text stands in the right columns.
    EXPECT_EQ(TrimmedCell(line), TrimmedCell(c.line)) << "row " << c.row;
    EXPECT_EQ(line.substr(0, std::string(c.line).size()), c.line) << "row " << c.row;
    EXPECT_EQ(FirstColumnPastView(f.ed), c.right_col) << "row " << c.row;
  }
}

TEST(DisplayTest, HeadingLineTakesShortHeadingsOverTheLetters) {
  EditorFixture f;
  f.Run();
  f.sheet.PutRight(5, kHeadingRow, "");     // no heading: the letter stays
  f.sheet.PutRight(6, kHeadingRow, "Q1");   // shorter: ends on the letter
  // The line covers all columns, whatever the view. A heading's last shown character falls on the
  // letter's place, index 4 + 10 * (column - 1): "E" of column 5 at 44, the "1" of "Q1" at 54, the
  // "c" of "Dec" at 134.
  const std::string line = HeadingLine(f.sheet);
  ASSERT_EQ(line.size(), 148u);
  EXPECT_EQ(line.substr(0, 60),
            "    A       YTD       Jan       Feb         E        Q1     ");
  EXPECT_EQ(line.substr(130), "  Dec             ");
  // The window shows a slice of that line, from index 70 when column 8 is leftmost.
  f.ed.view.LeftCol = 8;
  DrawHeadingLine(f.ed);
  EXPECT_EQ(f.RowText(3, 6, 79), "  Jun       Jul       Aug       Sep       Oct       Nov       Dec         ");
}

TEST(DisplayTest, AddressLineShowsMonthAndCategory) {
  EditorFixture f(20);
  f.Run();
  // The explicit length of 10 keeps the two NULs in the string; without it the literal would end
  // at the first one. The address text must show neither them nor a doubled leading blank.
  f.sheet.PutLeft(kLabelCol, 12, std::string(" Grocery\0\0", 10));
  f.sheet.PutRight(3, 12, "5.00 ");
  f.ed.view.CurCol = 3;
  f.ed.view.CurRow = 12;
  ShowAddrLine(f.ed);
  EXPECT_EQ(AddrText(f.ed), "C12 [Jan] Grocery ");
  EXPECT_EQ(f.RowText(2, 2, 33), "C12 [Jan] Grocery       5.00    ");
  ShowCellCursor(f.ed);
  // The 18 characters of address text start in 0-based column 1 and one blank follows, so the cell
  // text starts at 1 + 18 + 1 = 20.
  EXPECT_EQ(f.screen.cursor_col, 20);  // 0-based: the cell text's first character
  EXPECT_EQ(f.screen.cursor_row, 1);

  // Above the category rows the address has neither month nor label, and in column A no label
  // either, as that is the cell's own text.
  f.ed.view.CurRow = 3;
  ShowAddrLine(f.ed);
  EXPECT_EQ(AddrText(f.ed), "C3");
  f.ed.view.CurCol = 1;
  f.ed.view.CurRow = 12;
  EXPECT_EQ(AddrText(f.ed), "A12");
  EXPECT_EQ(ColumnLetters(1), "A");
  EXPECT_EQ(ColumnLetters(LastCol), "N");
}

TEST(DisplayTest, StatusAndMessagesKeepTheWindowColours) {
  EditorFixture f;
  f.Run();
  // Shown first, so that the check below proves that WriteStatus hides the cursor.
  f.screen.ShowCursor();
  WriteStatus(f.ed, "WAIT", kWaitAttr);
  EXPECT_TRUE(f.screen.CursorHidden());
  EXPECT_EQ(f.RowText(1, 73, 79), "\xB5WAIT \xC6");
  EXPECT_EQ(f.At(1, 74).attr, kWaitAttr);
  EXPECT_EQ(f.At(1, 78).attr, kWaitAttr);
  EXPECT_EQ(f.At(1, 79).attr, kWin);
  // Redrawing the grid also wipes the status word and gives its five columns the bar colour again.
  RedrawGrid(f.ed);
  EXPECT_EQ(f.RowText(1, 74, 78), "     ");
  EXPECT_EQ(f.At(1, 74).attr, kBar);

  const int beeps = f.console.beeps();
  // Queued before the call, because ShowAddrMessage waits for a key and returns it.
  f.console.AddKey(Key(kScanF3));
  EXPECT_EQ(ShowAddrMessage(f.ed, "Out of memory!  Press any key to continue."), Key(kScanF3));
  EXPECT_EQ(f.console.beeps(), beeps + 1);
  // The message has 42 characters and 36 blanks fill the 78 columns, so nothing of the earlier
  // address line stays behind it.
  EXPECT_EQ(f.RowText(2, 2, 79), "Out of memory!  Press any key to continue." + std::string(36, ' '));
  EXPECT_EQ(f.At(2, 2).attr, kWin);
}

}  // namespace
}  // namespace fundlark::test

