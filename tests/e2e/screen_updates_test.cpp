// Screen updates in a real terminal emulator: after walks that move the highlight, scroll
// the grid both ways and page sideways, the screen built from the small updates is, cell for
// cell and colour for colour, the one a whole redraw gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

// Every cell of the screen: characters, colours and renditions.
std::vector<PtyProgram::Cell> Cells(const PtyProgram& program) {
  std::vector<PtyProgram::Cell> cells;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) cells.push_back(program.CellAt(row, col));
  return cells;
}

// Where two screens differ first, as "row r column c", or empty.
std::string FirstDifference(const std::vector<PtyProgram::Cell>& a, const std::vector<PtyProgram::Cell>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PtyProgram::Cell& x = a[i];
    const PtyProgram::Cell& y = b[i];
    if (x.chars != y.chars || x.fg != y.fg || x.bg != y.bg || x.bold != y.bold || x.reverse != y.reverse ||
        x.blink != y.blink)
      return "row " + std::to_string(i / 80 + 1) + " column " + std::to_string(i % 80 + 1);
  }
  return {};
}

// Reads output until the editor waits on a cell of column A: the address line begins with
// the address and the label, the text cursor on the label, READY in the status field.
bool WaitForCellA(PtyProgram& program, const std::string& addr) {
  const int label_col = 2 + static_cast<int>(addr.find(' ')) + 1;
  return program.WaitUntil([&] {
    return program.Row(2).find("║" + addr + " ") == 0 && EditorReady(program) &&
           program.CursorRow() == 2 && program.CursorCol() == label_col;
  });
}

class ScreenUpdatesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenUpdatesTest, UpdatesAddUpToAWholeRedraw) {
  TempDir dir;
  std::string sheet;
  for (int i = 1; i <= 60; ++i) sheet += "Item " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), sheet));
  PtyProgram program({.term = GetParam(), .cwd = dir.path()});
  ASSERT_TRUE(WaitForCellA(program, "A5 Item 1")) << program.ScreenText();

  // Each walk and the cell it ends on (a page is 20 rows).
  const std::vector<std::pair<std::vector<std::string>, std::string>> walks = {
      {std::vector<std::string>(30, "Down"), "A35 Item 31"},                  // past the window's bottom
      {{"PgDn", "Down", "Down", "Up", "Up", "Up"}, "A54 Item 50"},            // a page, then back over the top
      {std::vector<std::string>(26, "Up"), "A28 Item 24"},                    // scrolling back up
      {{"Tab", "Right", "Right", "Shift-Tab", "Left", "Home"}, "A5 Item 1"},  // sideways pages
  };
  for (std::size_t w = 0; w < walks.size(); ++w) {
    for (const std::string& key : walks[w].first) program.SendKey(key);
    ASSERT_TRUE(WaitForCellA(program, walks[w].second)) << "walk " << w << "\n" << program.ScreenText();
    const std::vector<PtyProgram::Cell> updated = Cells(program);
    const int cursor_row = program.CursorRow();
    const int cursor_col = program.CursorCol();
    // Too small a terminal, then the right size again: the program draws every cell anew.
    program.Resize(25, 79);
    ASSERT_TRUE(program.WaitForText("80x25")) << program.ScreenText();
    program.Resize(25, 80);
    // The whole redraw is done when it shows the screen the updates built, cursor and all.
    program.WaitUntil([&] {
      return FirstDifference(updated, Cells(program)).empty() && program.CursorRow() == cursor_row &&
             program.CursorCol() == cursor_col;
    });
    EXPECT_EQ(FirstDifference(updated, Cells(program)), "") << "after walk " << w << "\n" << program.ScreenText();
    EXPECT_EQ(program.CursorRow(), cursor_row) << "after walk " << w;
    EXPECT_EQ(program.CursorCol(), cursor_col) << "after walk " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenUpdatesTest, ::testing::Values("xterm-256color", "tmux-256color", "linux"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
}  // namespace fundlark::e2e
