// The chart window: the by-category and by-month views as text dumps, scrolling a long
// view, the glyphs and colours of the bars, the figures out of range, and the screen put
// back exactly when it closes, with the closing key used up.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "command_keys.h"
#include "editor_fixture.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark::test {
namespace {

constexpr int kChartTop = 3, kChartBottom = 23, kChartLeft = 3, kChartRight = 78;

// The window's rows as UTF-8, frame included.
std::vector<std::string> ChartRows(const EditorFixture& f) {
  std::vector<std::string> rows;
  for (int row = kChartTop; row <= kChartBottom; ++row) {
    rows.push_back(f.RowGlyphs(row, kChartLeft, kChartRight));
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += row + "|\n";
  return text;
}

// n copies of a glyph.
std::string Repeat(std::string_view glyph, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += glyph;
  return text;
}

// A worksheet of the given categories, each with its month cells from January on: a
// number goes in as the amount cell the editor stores, anything else as a label.
void PutCategories(EditorFixture& f, const std::vector<std::vector<std::string>>& rows) {
  f.SetLastRow(kFirstCategoryRow + static_cast<int>(rows.size()) - 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = kFirstCategoryRow + static_cast<int>(r);
    f.sheet.PutLeft(kLabelCol, row, rows[r][0]);
    for (std::size_t m = 1; m < rows[r].size(); ++m) {
      const std::string& text = rows[r][m];
      const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '-');
      f.sheet.PutLeft(kJanuaryCol + static_cast<int>(m) - 1, row,
                      number ? MoneyCell(EntryCents(text).cents) : text);
    }
  }
}

const std::string kBar = "█";
const std::string kHalf = "▌";

TEST(ChartWindowTest, ByCategory) {
  EditorFixture f;
  PutCategories(f, {{"Car", "49.50"},
                    {"Tip", "0.50"},
                    {"Rent", "612.50", "612.50"},
                    {"Salary+", "2000", "2000"},
                    {"Food", "250", "200.50", "lunch"}});
  EXPECT_FALSE(f.Run({kF4}));
  // Bars against the largest figure of their section over 44 cells: spending against
  // 1225.00, so 450.50 takes 32.36 halves, 49.50 3.56, and 0.50 0.04, shown as one half as
  // any figure above zero; income against 4000.00.
  const std::vector<std::string> expected = {
      "┌────────────────────────────── By category ───────────────────────────────┐",
      "│ Spending                                                      YTD  Share │",
      "│ Rent       " + Repeat(kBar, 44) + "   1225.00  71.0% │",
      "│ Food       " + Repeat(kBar, 16) + Repeat(" ", 28) + "    450.50  26.1% │",
      "│ Car        " + Repeat(kBar, 2) + Repeat(" ", 42) + "     49.50   2.9% │",
      "│ Tip        " + kHalf + Repeat(" ", 43) + "      0.50   0.0% │",
      "│" + Repeat(" ", 74) + "│",
      "│ Income                                                        YTD  Share │",
      "│ Salary+    " + Repeat(kBar, 44) + "   4000.00 100.0% │",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│ 1 cell holds text, not an amount                                         │",
      "│ Spending   1725.50   Income   4000.00   Net   2274.50                    │",
      "└──────── Tab: other view   Up Down PgUp PgDn: scroll   Esc: close ────────┘",
  };
  EXPECT_EQ(Joined(ChartRows(f)), Joined(expected));
  EXPECT_EQ(StatusText(f), "CHART");
}

// A sheet named for this year counts January to the current month (March: today is
// 03-15-2026); the later months are listed without bar or figure. February is negative:
// the zero line divides the 57 bar cells as 100.00 to 300.00, 14 cells to its left.
TEST(ChartWindowTest, ByMonthWithANegativeMonth) {
  EditorFixture f;
  f.ed.command_tail = "2026";
  PutCategories(f, {{"Rent", "500"}, {"Food", "300", "-100", "150", "99", "lunch"}});
  EXPECT_FALSE(f.Run(Keys({MoveTo(1, 6), {kF4, kTab}})));
  const std::vector<std::string> rows = ChartRows(f);
  EXPECT_EQ(rows[0], "┌" + Repeat("─", 34) + " Food " + Repeat("─", 34) + "┐");
  const std::string zero = "│";
  EXPECT_EQ(rows[1], "│ Jan " + Repeat(" ", 14) + zero + Repeat(kBar, 42) + "    300.00  │");
  EXPECT_EQ(rows[2], "│ Feb " + Repeat(kBar, 14) + zero + Repeat(" ", 42) + "   -100.00  │");
  EXPECT_EQ(rows[3], "│ Mar " + Repeat(" ", 14) + zero + Repeat(kBar, 21) + Repeat(" ", 21) + "    150.00  │");
  const char* later[] = {"Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (std::size_t k = 0; k < std::size(later); ++k) {
    EXPECT_EQ(rows[4 + k], "│ " + std::string(later[k]) + " " + Repeat(" ", 14) + zero + Repeat(" ", 42 + 12) + "│");
  }
  EXPECT_EQ(rows[13], "│" + Repeat(" ", 74) + "│");
  // The label in May is not counted yet.
  EXPECT_EQ(rows[18], "│" + Repeat(" ", 74) + "│");
  EXPECT_EQ(rows[19], "│ Year to date    350.00 " + Repeat(" ", 50) + "│");
}

// By month, a row that is no category (the title rows, the sentinel row) shows the TOTALS
// row, as does TOTALS itself; a category shows its own label.
TEST(ChartWindowTest, ByMonthRowShown) {
  const std::pair<std::vector<PcKey>, const char*> cases[] = {
      {{}, " Cat 5 "}, {{kDown}, " Cat 6 "}, {{kDown, kDown}, " TOTALS "},
      {{kUp}, " TOTALS "}, {{kUp, kUp, kUp, kUp}, " TOTALS "}};
  for (const auto& [moves, title] : cases) {
    SCOPED_TRACE(title);
    EditorFixture f(6);
    EXPECT_FALSE(f.Run(Keys({moves, {kF4, kTab}})));
    EXPECT_NE(f.RowText(3).find(title), std::string::npos) << f.RowText(3);
  }
}

// Sixty spending categories, "Cat 5" to "Cat 64" holding as many units as their row, are
// listed largest first under the heading: list line k shows "Cat <65 - k>". The window
// shows 17 list lines; the marks on the right edge say that the list goes on.
TEST(ChartWindowTest, ScrollingALongView) {
  struct Step {
    std::vector<PcKey> keys;  // after the keys of the steps before
    const char* first_label;  // on the window's first list line
    bool more_above, more_below;
  };
  // 63 list lines (the heading, 60 categories, a blank line, the income heading): the
  // last top line is 46.
  const Step steps[] = {
      {{kF4}, "Spending", false, true},
      {{kDown}, "Cat 64", true, true},
      {{kPgDn}, "Cat 47", true, true},
      {{kPgDn, kPgDn, kPgDn}, "Cat 19", true, false},
      {{kDown}, "Cat 19", true, false},
      {{kUp}, "Cat 20", true, true},
      {{kPgUp, kPgUp}, "Cat 54", true, true},
      {{kPgUp, kPgUp}, "Spending", false, true},
      {{kUp}, "Spending", false, true},
  };
  std::vector<PcKey> keys;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.first_label);
    keys.insert(keys.end(), step.keys.begin(), step.keys.end());
    EditorFixture f(64);
    for (int row = 5; row <= 64; ++row) f.sheet.PutLeft(kJanuaryCol, row, MoneyCell(row * 100));
    EXPECT_FALSE(f.Run(keys));
    EXPECT_EQ(TrimmedCell(f.RowText(4, 5, 14)), step.first_label);
    EXPECT_EQ(f.At(4, 78).ch, step.more_above ? 0x1E : 0xB3);
    EXPECT_EQ(f.At(20, 78).ch, step.more_below ? 0x1F : 0xB3);
  }
  // The last page ends with the income heading; the summary stays in place.
  EditorFixture f(64);
  for (int row = 5; row <= 64; ++row) f.sheet.PutLeft(kJanuaryCol, row, MoneyCell(row * 100));
  EXPECT_FALSE(f.Run({kF4, kPgDn, kPgDn, kPgDn}));
  EXPECT_EQ(TrimmedCell(f.RowText(20, 5, 14)), "Income");
  EXPECT_EQ(TrimmedCell(f.RowText(19, 5, 14)), "");
  EXPECT_EQ(TrimmedCell(f.RowText(18, 5, 14)), "Cat 5");
  EXPECT_EQ(f.RowText(22, 5, 22), "Spending   2070.00");
}

// Tab, Shift-Tab, Left and Right switch views and each view keeps its place; any other key
// closes the window and is used up: Esc and "/" do not end the editor, "x" types nothing,
// Home does not move, F1 shows no help. The screen is then exactly as before F4, colours and cursor included.
TEST(ChartWindowTest, ClosingPutsBackTheScreenAndUsesUpTheKey) {
  const std::vector<PcKey> closing[] = {{kEsc}, {kF4}, {AsciiKey('x')}, {kHome}, {kSlash},
                                        {kEnter}, {kF1}};
  for (const auto& close : closing) {
    SCOPED_TRACE(testing::Message() << "key " << int(close[0].ascii) << "/" << int(close[0].scan));
    EditorFixture f(40);
    f.sheet.PutLeft(kJanuaryCol, 5, MoneyCell(80000));
    f.sheet.PutLeft(kJanuaryCol, 6, "lunch");
    f.sheet.PutLeft(kLabelCol, 7, "Pay+");
    f.sheet.PutLeft(kJanuaryCol, 7, MoneyCell(300000));
    EXPECT_FALSE(f.Run(MoveTo(3, 8)));
    const FrameConsole::Frame before = f.console.seen.back();
    const std::string sheet_before = SheetContent(f.sheet);
    EXPECT_FALSE(f.Run(Keys({{kF4, kPgDn, kTab, kDown, kShiftTab, kLeft, kRight, kTab}, close})));
    EXPECT_TRUE(f.console.seen.back() == before);
    EXPECT_EQ(SheetContent(f.sheet), sheet_before);
    EXPECT_EQ(f.ed.view.CurRow, 8);
    EXPECT_EQ(f.ed.view.CurCol, 3);
    EXPECT_EQ(StatusText(f), "READY");
    EXPECT_EQ(f.console.beeps(), 0);
  }
}

// Screen cells with their glyph and attribute.
struct CellWant {
  int row, col;
  std::uint8_t ch, attr;
};
void ExpectCells(const EditorFixture& f, const std::vector<CellWant>& cells) {
  for (const CellWant& want : cells) {
    EXPECT_EQ(f.At(want.row, want.col).ch, want.ch) << want.row << "," << want.col;
    EXPECT_EQ(f.At(want.row, want.col).attr, want.attr) << want.row << "," << want.col;
  }
}

// On a monochrome display the window takes the plain window colour and spending and income
// bars differ by the glyph's shade; in colour by the colour, on the window's background.
// The TOTALS row by month draws a gain as income and a loss as spending.
TEST(ChartWindowTest, BarGlyphsAndColours) {
  struct Case {
    bool monochrome;
    std::uint8_t win_attr;
    std::uint8_t spending_full, spending_half, income_full, income_half;
    std::uint8_t spending_attr, income_attr;
  };
  const Case cases[] = {
      {false, 31, 0xDB, 0xDD, 0xDB, 0xDD, 0x1C, 0x1A},
      {true, 7, 0xDB, 0xDD, 0xB1, 0xB0, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
    EditorFixture f;
    if (c.monochrome) f.screen.UseMonochrome();
    // Each section against its largest figure over 44 cells: spending's 1500.00 alone
    // takes all 88 halves; income's 3000.00 too, and its 1000.00 29.33 halves.
    PutCategories(f, {{"Rent", "1500"}, {"Pay+", "3000"}, {"Gift+", "3000", "-2000"}});
    EXPECT_FALSE(f.Run({kF4}));
    for (int row = kChartTop; row <= kChartBottom; ++row) {
      for (int col = kChartLeft; col <= kChartRight; ++col) {
        const std::uint8_t ch = f.At(row, col).ch;
        const bool bar = ch == 0xDB || ch == 0xDD || ch == 0xDE || ch == 0xB0 || ch == 0xB1;
        if (!bar) {
          ASSERT_EQ(f.At(row, col).attr, c.win_attr) << row << "," << col;
        }
      }
    }
    // Rent on list line 2 (row 5), Pay+ and Gift+ on lines 5 and 6 (rows 8 and 9).
    ExpectCells(f, {{5, 16, c.spending_full, c.spending_attr},
                    {5, 59, c.spending_full, c.spending_attr},
                    {5, 60, 0x20, c.win_attr},
                    {8, 59, c.income_full, c.income_attr},
                    {9, 29, c.income_full, c.income_attr},
                    {9, 30, c.income_half, c.income_attr}});
    // TOTALS: January 4500.00, February -2000.00; the zero line divides 56 cells as
    // 2000 to 4500, 17 to the left (screen columns 9 to 25), the line on column 26.
    EditorFixture totals;
    if (c.monochrome) totals.screen.UseMonochrome();
    PutCategories(totals, {{"Rent", "1500"}, {"Pay+", "3000"}, {"Gift+", "3000", "-2000"}});
    EXPECT_FALSE(totals.Run({kUp, kF4, kTab}));
    EXPECT_NE(totals.RowText(3).find(" TOTALS "), std::string::npos);
    ExpectCells(totals, {{4, 26, 0xB3, c.win_attr},
                         {4, 27, c.income_full, c.income_attr},
                         {4, 65, c.income_full, c.income_attr},
                         {4, 66, 0x20, c.win_attr},
                         {5, 25, c.spending_full, c.spending_attr},
                         {5, 9, c.spending_full, c.spending_attr},
                         {5, 8, 0x20, c.win_attr}});
  }
}

// A YTD sum out of a cell's range shows the grid's asterisks and a bar of the whole width;
// its share, and the shares of a total out of range, cannot be told and stay blank. Text
// cells are counted as the recalculation counts them.
TEST(ChartWindowTest, SumsOutOfRangeAndTextCells) {
  EditorFixture f;
  PutCategories(f, {{"Car", "100"}, {"Boat", "999999.99", "999999.99", "oops", "n/a"},
                    {"Pay+", "500", "x"}});
  EXPECT_FALSE(f.Run({kF4}));
  EXPECT_EQ(f.RowText(5, 5, 14), "Boat      ");
  EXPECT_EQ(f.RowText(5, 16, 59), std::string(44, static_cast<char>(0xDB)));
  EXPECT_EQ(f.RowText(5, 60, 77), " *********        ");
  EXPECT_EQ(f.RowText(6, 60, 77), "    100.00        ");
  EXPECT_EQ(f.RowText(9, 60, 77), "    500.00 100.0% ");
  EXPECT_EQ(f.RowText(21, 4, 36), " 3 cells hold text, not amounts  ");
  EXPECT_EQ(TrimmedCell(f.RowText(22, 4, 77)), "Spending *********   Income    500.00   Net *********");
  // By month the row's own text cells count.
  EditorFixture boat;
  PutCategories(boat, {{"Car", "100"}, {"Boat", "999999.99", "999999.99", "oops", "n/a"},
                       {"Pay+", "500", "x"}});
  EXPECT_FALSE(boat.Run({kDown, kF4, kTab}));
  EXPECT_EQ(boat.RowText(21, 4, 36), " 2 cells hold text, not amounts  ");
  EXPECT_EQ(boat.RowText(4, 9, 76), std::string(57, static_cast<char>(0xDB)) + " 999999.99 ");
  EXPECT_EQ(boat.RowText(6, 67, 76), "oops      ");  // as the cell shows it
}

// Opening the window recalculates, as F9 does: an amount put into the sheet since the last
// recalculation counts at once.
TEST(ChartWindowTest, OpeningRecalculates) {
  EditorFixture f;
  PutCategories(f, {{"Rent", "800"}});
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, 5)), MoneyCell(80000));
  f.sheet.PutLeft(4, 5, MoneyCell(10000));
  EXPECT_FALSE(f.Run({kF4}));
  EXPECT_EQ(f.RowText(5, 60, 77), "    900.00 100.0% ");
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, 5)), MoneyCell(90000));
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, kTotalsRow)), MoneyCell(-90000));
}

}  // namespace
}  // namespace fundlark::test
