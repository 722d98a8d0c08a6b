// The help window: its text and colour at its place, growing upward from a fixed bottom, the exact restore of what it
// covered, and the closing key handed to the quit test.
#include <gtest/gtest.h>

#include <string>

#include "command_keys.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

const std::vector<std::string> kHelpText = {
    "",
    "Arrow keys moves cell -- the following moves page",
    "PgUp,PgDn,Tab,Sh-Tab,Ctrl-rtArrow,Ctrl-ltArrow",
    "Home homes to A5 cell",
    "F1 this screen    --    any key to return",
    "F2 edits a cell, Backspace or Del clears a cell",
    "F5 goes to cell specified",
    "Ctrl F6 deletes row below highlighted cell",
    "F7 adds a new category row below highlighted cell",
    "F8 copies cell content on left",
    "F9 recalculates spreadsheet TOTALS and YTD values",
    "F10 saves the worksheet (SprdSh.txt when new)",
    "Enter ADDS edited numeric cell to previous value",
    "Alt = replaces numeric cell with edited value",
    "Esc, Ctrl-C or / leaves the program",
    "leading $ in saved filename makes printable files",
    "Ctrl-Z undoes, Ctrl-Y redoes, Ctrl-S saves",
    "F4 shows where the money goes",
    "F3 imports a bank statement",
    "F5 also finds a category by name",
    "",
};

// The image's bottom stays on screen row 23; each line of text takes one more row above.
constexpr int kHelpBottom = 23;
const int kHelpTop = kHelpBottom - static_cast<int>(kHelpText.size()) + 1;

// Every cell of the screen, characters and colours.
std::vector<ScreenCell> Cells(const EditorFixture& f) {
  return {f.screen.Cells().begin(), f.screen.Cells().end()};
}

TEST(HelpWindowTest, ShowsTheKeysAtTheFixedPlace) {
  EditorFixture f;
  EXPECT_FALSE(f.Run({kF1}));
  EditorFixture plain;
  EXPECT_FALSE(plain.Run());
  for (int r = 0; r < static_cast<int>(kHelpText.size()); ++r) {
    const std::string& text = kHelpText[static_cast<std::size_t>(r)];
    const std::string expected = " " + text + std::string(50 - text.size(), ' ');
    EXPECT_EQ(f.RowText(kHelpTop + r, 17, 67), expected) << "screen row " << kHelpTop + r;
    for (int col = 17; col <= 67; ++col) EXPECT_EQ(f.At(kHelpTop + r, col).attr, 7);
    // Just outside, the editor's window is untouched (its heading bar where the image reaches
    // row 3).
    EXPECT_EQ(f.At(kHelpTop + r, 16).attr, plain.At(kHelpTop + r, 16).attr);
    EXPECT_EQ(f.At(kHelpTop + r, 68).attr, plain.At(kHelpTop + r, 68).attr);
  }
  // The row above is as the editor drew it (the address line once the image reaches row 3).
  for (int col = 17; col <= 67; ++col) {
    EXPECT_EQ(f.At(kHelpTop - 1, col).ch, plain.At(kHelpTop - 1, col).ch);
    EXPECT_EQ(f.At(kHelpTop - 1, col).attr, plain.At(kHelpTop - 1, col).attr);
  }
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
  const std::string& last = kHelpText[kHelpText.size() - 2];
  EXPECT_EQ(f.RowText(kHelpTop + 1, 17, 67), " " + kHelpText[1] + " ");
  EXPECT_EQ(f.RowText(kHelpBottom - 1, 17, 67), " " + last + std::string(50 - last.size(), ' '));
}

}  // namespace
}  // namespace fundlark::test
