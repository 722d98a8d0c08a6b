// Inserting (F7) and deleting (Ctrl-F6) category rows: where they act, the sentinel kept
// below the last category, the confirmation on the bottom line and its answers.
#include <gtest/gtest.h>

#include <string>

#include "command_keys.h"
#include "editor_fixture.h"
#include "platform/key_decoder.h"
#include "screen/rect_ops.h"

namespace fundlark::test {
namespace {

std::string Label(const EditorFixture& f, int row) { return std::string(TrimmedCell(f.sheet.Cell(kLabelCol, row))); }

// The sheet's rows from 5 to the first blank label, by label.
std::vector<std::string> Labels(const EditorFixture& f) {
  std::vector<std::string> labels;
  for (int row = kFirstCategoryRow; row <= MaxRow && !Label(f, row).empty(); ++row) {
    labels.push_back(Label(f, row));
  }
  return labels;
}

TEST(RowCommandsTest, InsertOpensARowBelowTheCurrentOne) {
  struct Case {
    int row;  // current row when F7 is pressed
    std::vector<std::string> labels;
  };
  const std::vector<Case> table = {
      {4, {"NuCategory", "Cat 5", "Cat 6", "Cat 7", "EndRow"}},
      {5, {"Cat 5", "NuCategory", "Cat 6", "Cat 7", "EndRow"}},
      {7, {"Cat 5", "Cat 6", "Cat 7", "NuCategory", "EndRow"}},
      // On the sentinel row the new row is the last category, above it.
      {8, {"Cat 5", "Cat 6", "Cat 7", "NuCategory", "EndRow"}},
  };
  for (const Case& c : table) {
    EditorFixture f(7);
    EXPECT_FALSE(f.Run(Keys({MoveTo(kLabelCol, c.row), {kF7}})));
    EXPECT_EQ(Labels(f), c.labels) << "row " << c.row;
    EXPECT_EQ(f.sheet.LastRow, 8);
    EXPECT_EQ(f.ed.view.CurRow, c.row);
    EXPECT_EQ(f.console.beeps(), 0);
  }
}

TEST(RowCommandsTest, InsertIgnoredOutsideTheCategoriesAndBeepsOnAFullGrid) {
  for (int row : {1, 3}) {  // title, headings
    EditorFixture f(7);
    EXPECT_FALSE(f.Run(Keys({MoveTo(kLabelCol, row), {kF7}})));
    EXPECT_EQ(f.sheet.LastRow, 7) << "row " << row;
    EXPECT_EQ(Label(f, 8), "EndRow");
    EXPECT_EQ(f.console.beeps(), 0);
    EXPECT_EQ(StatusText(f), "READY");
  }
  EditorFixture full(MaxRow - 1);
  EXPECT_FALSE(full.Run({kF7}));
  EXPECT_EQ(full.sheet.LastRow, MaxRow - 1);
  EXPECT_EQ(Label(full, 6), "Cat 6");
  EXPECT_EQ(Label(full, MaxRow), "EndRow");
  EXPECT_EQ(full.console.beeps(), 1);
}

// A new worksheet opens on its sentinel row: F7 there makes the first category, with the
// highlight on it, ready to be named and filled; undo takes it back.
TEST(RowCommandsTest, F7OnANewWorksheetAddsTheFirstCategory) {
  EditorFixture f(4);
  EXPECT_FALSE(f.Run(Keys({{kF7}, Typed("Rent"), {kEnter}, MoveTo(kJan, 5), Typed("700"), {kEnter}})));
  EXPECT_EQ(f.sheet.LastRow, 5);
  EXPECT_EQ(Labels(f), (std::vector<std::string>{"Rent", "EndRow"}));
  EXPECT_EQ(std::string(f.sheet.Cell(kJan, 5)), "   700.00 ");
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, 5)), "   700.00 ");
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, kTotalsRow)), "  -700.00 ");
  EXPECT_EQ(f.console.beeps(), 0);
  EXPECT_FALSE(f.Run({kCtrlZ, kCtrlZ, kCtrlZ}));
  EXPECT_EQ(f.sheet.LastRow, 4);
  EXPECT_EQ(Label(f, 5), "EndRow");
}

TEST(RowCommandsTest, NewRowShowsZeroYtdAndLeavesTheTotals) {
  EditorFixture f(6);
  f.sheet.PutLeft(kJan, 5, "    40.00 ");
  f.sheet.PutLeft(kJan, 6, "     2.00 ");
  EXPECT_FALSE(f.Run({kF7}));
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, 6)), "     0.00 ");
  for (int col = kJan; col <= LastCol; ++col) EXPECT_EQ(f.sheet.Cell(col, 6), BlankCell);
  EXPECT_EQ(std::string(f.sheet.Cell(kJan, kTotalsRow)), "   -42.00 ");
  EXPECT_EQ(f.RowText(9, 2, 25), "NuC NuCategory     0.00 ");
}

// The prompt line as shown, and the text on the bottom line after the answer.
const std::string kHint = "Press the slash key (/) to quit ";

TEST(RowCommandsTest, DeleteAsksOnTheBottomLine) {
  EditorFixture f(7);
  f.sheet.PutLeft(kLabelCol, 6, "  Rent");
  EXPECT_FALSE(f.Run({kCtrlF6}));
  const std::string prompt = " Do you want to delete category Rent ? (y/N) ";
  ASSERT_EQ(prompt.size(), 45u);
  EXPECT_EQ(f.RowText(25, 1, 46), prompt + " ");
  for (int col = 1; col <= 45; ++col) EXPECT_EQ(f.At(25, col).attr, 7);
  EXPECT_EQ(f.screen.cursor_row, 24);
  EXPECT_EQ(f.screen.cursor_col, 45);
  EXPECT_FALSE(f.screen.CursorHidden());

  // On the TOTALS row the first category is offered; on the last one nothing is asked.
  EditorFixture totals(7);
  EXPECT_FALSE(totals.Run({kUp, kCtrlF6}));
  EXPECT_EQ(totals.RowText(25, 1, 46), " Do you want to delete category Cat 5 ? (y/N) ");
  EditorFixture last(7);
  EXPECT_FALSE(last.Run(Keys({MoveTo(kLabelCol, 7), {kCtrlF6}})));
  EXPECT_EQ(last.RowText(25), std::string(80, ' '));
  EXPECT_EQ(Labels(last).size(), 4u);
}

TEST(RowCommandsTest, DeleteAnswers) {
  struct Case {
    PcKey answer;
    bool deleted;
    bool quits;
  };
  const std::vector<Case> table = {
      {AsciiKey('n'), false, false}, {kEnter, false, false}, {kDown, false, false},
      {kEsc, false, true},           {kSlash, false, true},  {AsciiKey('y'), true, false},
      {AsciiKey('Y'), true, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(PcKeyName(c.answer));
    EditorFixture f(7);
    const bool quit = f.Run({kCtrlF6, c.answer});
    EXPECT_EQ(quit, c.quits);
    EXPECT_EQ(f.RowText(25), kHint + std::string(80 - kHint.size(), ' '));
    const std::vector<std::string> kept = {"Cat 5", "Cat 6", "Cat 7", "EndRow"};
    const std::vector<std::string> gone = {"Cat 5", "Cat 7", "EndRow"};
    EXPECT_EQ(Labels(f), c.deleted ? gone : kept);
    EXPECT_EQ(f.sheet.LastRow, c.deleted ? 6 : 7);
    EXPECT_EQ(f.sheet.Cell(kLabelCol, 8), c.deleted ? BlankCell : std::string_view("EndRow    "));
    // The answer is not dispatched as a move, and the current cell stays.
    EXPECT_EQ(f.ed.view.CurRow, 5);
    EXPECT_EQ(f.HighlightColumn(8), 6);
  }
}

TEST(RowCommandsTest, DeletingANegativeCategoryRaisesTheTotal) {
  EditorFixture f(7);
  f.sheet.PutLeft(kLabelCol, 5, "+Salary");
  f.sheet.PutLeft(kJan, 5, "   100.00 ");
  f.sheet.PutLeft(kJan, 6, "    30.00 ");
  EXPECT_FALSE(f.Run({kCtrlF6}));
  EXPECT_EQ(std::string(f.sheet.Cell(kJan, kTotalsRow)), "    70.00 ");
  EditorFixture g(7);
  g.sheet.PutLeft(kLabelCol, 5, "+Salary");
  g.sheet.PutLeft(kJan, 5, "   100.00 ");
  g.sheet.PutLeft(kJan, 6, "    30.00 ");
  EXPECT_FALSE(g.Run({kCtrlF6, AsciiKey('y')}));
  EXPECT_EQ(std::string(g.sheet.Cell(kJan, kTotalsRow)), "   100.00 ");
  EXPECT_EQ(std::string(g.sheet.Cell(kJan, 6)), BlankCell);  // Cat 7's empty January moved up
}

TEST(RowCommandsTest, DeleteOnAFullGridBlanksTheLastRow) {
  EditorFixture f(MaxRow - 1);  // the sentinel is on the grid's last row
  // Go to row 104 with the go-to prompt, then delete the last category, row 105.
  EXPECT_FALSE(f.Run(Keys({{kF5, kAltC}, Typed("A104"), {kEnter, kCtrlF6}, Typed("y")})));
  EXPECT_EQ(f.ed.view.CurRow, 104);
  EXPECT_EQ(f.sheet.LastRow, 104);
  EXPECT_EQ(Label(f, 104), "Cat 104");
  EXPECT_EQ(Label(f, 105), "EndRow");
  for (int col = 0; col <= LastCol; ++col) EXPECT_EQ(f.sheet.Cell(col, MaxRow), BlankCell);
  // Deleting every category leaves the sentinel on row 5; F7 on TOTALS brings row 5 back.
  EditorFixture g(6);
  EXPECT_FALSE(g.Run({kUp, kCtrlF6, AsciiKey('y'), kCtrlF6, AsciiKey('y'), kCtrlF6}));
  EXPECT_EQ(g.sheet.LastRow, 4);
  EXPECT_EQ(Label(g, 5), "EndRow");
  EXPECT_EQ(Label(g, 6), "");
  EXPECT_FALSE(g.Run({kF7}));
  EXPECT_EQ(Labels(g), (std::vector<std::string>{"NuCategory", "EndRow"}));
}

}  // namespace
}  // namespace fundlark::test
