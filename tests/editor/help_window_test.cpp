// The help window: its text and colour at its place, below the title row and two columns
// wide, the exact restore of what it covered, and the closing key handed to the quit test.
#include <gtest/gtest.h>

#include <string>

#include "command_keys.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

// The text rows between the image's blank first and last rows: two columns of keys.
const std::vector<std::pair<std::string, std::string>> kHelpRows = {
    {"Arrows move the cell", "Backspace or Del clears a cell"},
    {"PgUp PgDn move a page", "F3 imports a bank statement"},
    {"Tab, Ctrl-Right: page right", "F4 shows where the money goes:"},
    {"Sh-Tab, Ctrl-Left: page left", "  Tab other view, Esc closes,"},
    {"Home goes to cell A5", "  Up Down PgUp PgDn scroll"},
    {"F1 this help: any key returns", "F5 goes to a cell or a category"},
    {"F2 edits the current cell", "F7 adds a category row below"},
    {"Enter ADDS a typed amount", "Ctrl F6 deletes the row below"},
    {"Alt = replaces the amount", "F10 saves the worksheet (SprdSh.txt when new)"},
    {"F8 copies the left cell", "Ctrl-Z undoes, Ctrl-Y redoes, Ctrl-S saves"},
    {"F9 recalculates TOTALS, YTD", "Esc, Ctrl-C or / leaves the program"},
    {"Save as $Name for printouts", ""},
};

// The image's bottom stays on screen row 23 and its top below the title row (screen row 4);
// it spans the editor window's inside, columns 2 to 79, the second column from column 34.
constexpr int kHelpBottom = 23;
const int kHelpTop = kHelpBottom - static_cast<int>(kHelpRows.size()) - 1;
constexpr int kHelpLeft = 2, kHelpRight = 79, kSecondColumn = 34;

// A help row as shown: a blank, the first column's text, then the second's from its column.
std::string HelpRow(const std::string& left, const std::string& right) {
  std::string row = " " + left;
  row.resize(static_cast<std::size_t>(kSecondColumn - kHelpLeft), ' ');
  row += right;
  row.resize(static_cast<std::size_t>(kHelpRight - kHelpLeft + 1), ' ');
  return row;
}

// Every cell of the screen, characters and colours.
std::vector<ScreenCell> Cells(const EditorFixture& f) {
  return {f.screen.Cells().begin(), f.screen.Cells().end()};
}

TEST(HelpWindowTest, ShowsTheKeysInTwoColumnsBelowTheTitleRow) {
  EditorFixture f;
  EXPECT_FALSE(f.Run({kF1}));
  EditorFixture plain;
  EXPECT_FALSE(plain.Run());
  EXPECT_EQ(kHelpTop, 10);
  const std::string blank(kHelpRight - kHelpLeft + 1, ' ');
  EXPECT_EQ(f.RowText(kHelpTop, kHelpLeft, kHelpRight), blank);
  EXPECT_EQ(f.RowText(kHelpBottom, kHelpLeft, kHelpRight), blank);
  for (std::size_t r = 0; r < kHelpRows.size(); ++r) {
    const int row = kHelpTop + 1 + static_cast<int>(r);
    EXPECT_EQ(f.RowText(row, kHelpLeft, kHelpRight), HelpRow(kHelpRows[r].first, kHelpRows[r].second))
        << "screen row " << row;
  }
  for (int row = kHelpTop; row <= kHelpBottom; ++row) {
    for (int col = kHelpLeft; col <= kHelpRight; ++col) EXPECT_EQ(f.At(row, col).attr, 7);
    // Beside it only the window's frame shows: no character of a covered row.
    EXPECT_EQ(f.At(row, 1), plain.At(row, 1));
    EXPECT_EQ(f.At(row, 80), plain.At(row, 80));
    EXPECT_EQ(f.At(row, 1).ch, 0xBA);  // ║
  }
  // Above it, the title row and every other row are as the editor drew them.
  for (int row = 1; row < kHelpTop; ++row) EXPECT_EQ(f.RowText(row), plain.RowText(row)) << "row " << row;
  EXPECT_EQ(f.At(kHelpBottom + 1, 40).ch, 0xCD);  // the window's bottom edge
}

TEST(HelpWindowTest, PutsBackExactlyWhatItCovered) {
  EditorFixture before;
  before.sheet.PutLeft(3, 8, "    12.00 ");
  EXPECT_FALSE(before.Run(Keys({MoveTo(3, 8)})));
  // Shown twice over the highlighted cell and closed by an ordinary and an extended key.
  EditorFixture after;
  after.sheet.PutLeft(3, 8, "    12.00 ");
  EXPECT_FALSE(after.Run(Keys({MoveTo(3, 8), {kF1, AsciiKey('x'), kF1, kF2}})));
  EXPECT_EQ(Cells(after), Cells(before));
  EXPECT_EQ(after.ed.view.CurRow, 8);
  EXPECT_EQ(after.ed.view.CurCol, 3);
  EXPECT_EQ(std::string(after.sheet.Cell(3, 8)), "    12.00 ");  // neither key edited the cell
  EXPECT_EQ(after.console.beeps(), 0);
}

TEST(HelpWindowTest, ClosingKeyGoesToTheQuitTest) {
  for (const PcKey& key : {kSlash, kEsc}) {
    EditorFixture f;
    EXPECT_TRUE(f.Run({kF1, key}));
    EXPECT_EQ(f.RowText(8, 16, 25), "     0.00 ");  // the grid is back under the window
  }
  EditorFixture f;
  EXPECT_FALSE(f.Run({kF1, kDown}));
  EXPECT_EQ(f.ed.view.CurRow, 5);  // the key only closed the window
}

TEST(HelpWindowTest, SameWhereverTheEditorWindowLies) {
  EditorFixture f;
  f.screen.SetCursor(1, 0);  // the window opens on screen row 2
  f.win_height = 21;
  EXPECT_FALSE(f.Run({kF1}));
  EXPECT_EQ(f.RowText(kHelpTop + 1, kHelpLeft, kHelpRight), HelpRow(kHelpRows[0].first, kHelpRows[0].second));
  EXPECT_EQ(f.RowText(kHelpBottom - 1, kHelpLeft, kHelpRight),
            HelpRow(kHelpRows.back().first, kHelpRows.back().second));
}

}  // namespace
}  // namespace fundlark::test
