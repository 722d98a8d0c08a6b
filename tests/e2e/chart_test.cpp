// The chart window on a real terminal: F4 over a budget, a page down the categories, the
// month view, and Esc giving back the very screen shown before F4; Alt-4 opens it too.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

// A worksheet file of 30 spending categories and one income, January to March filled in.
std::string Budget() {
  std::string text =
      ",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla,,,,,,,\r\n,,,,,,,,,,,,,\r\n"
      "mm-dd-yyyy,YTD,January,February,March,April,May,June,July,August,September,October,"
      "November,December\r\nTOTALS,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\r\n";
  text += "Salary+,,3000.00,3000.00,3000.00,,,,,,,,,\r\n";
  for (int i = 1; i <= 30; ++i) {
    const std::string amount = std::to_string(10 * i) + ".00";
    text += "Spend " + std::to_string(i) + ",," + amount + "," + amount + ",-" + amount + ",,,,,,,,,\r\n";
  }
  return text;
}

class ChartE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteFileBytes(dir_.File("SprdSH.txt"), Budget()));
    E2eOptions options;
    options.cwd = dir_.path();
    program_ = std::make_unique<PtyProgram>(options);
    AwaitEditor(*program_);
  }
  // Sends a key and waits until the text is on screen.
  bool KeyShows(const std::string& key, const std::string& text) {
    program_->SendKey(key);
    return program_->WaitForText(text);
  }

  // The screen row inside the chart window's list holding the text, or 0.
  int ListRow(const std::string& text) const {
    for (int row = 4; row <= 20; ++row) {
      if (program_->Row(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }

  TempDir dir_;
  std::unique_ptr<PtyProgram> program_;
};

TEST_F(ChartE2eTest, OpenPageSwitchAndCloseGivesBackTheScreen) {
  PtyProgram& p = *program_;
  p.SendKey("Down");  // Spend 1, the current row for the month view
  ASSERT_TRUE(WaitForCell(p, "A6 Spend 1")) << p.ScreenText();
  const std::string before = p.ScreenText();
  const int cursor_row = p.CursorRow(), cursor_col = p.CursorCol();

  ASSERT_TRUE(KeyShows("F4", "By category")) << p.ScreenText();
  EXPECT_FALSE(p.CursorVisible());
  // Largest first: Spend 30 heads the spending list with its share, 30 of 465 units.
  const int top = ListRow("Spend 30");
  ASSERT_GT(top, 0) << p.ScreenText();
  EXPECT_NE(p.Row(top).find("6.5%"), std::string::npos) << p.Row(top);
  EXPECT_NE(p.Row(top).find("█"), std::string::npos) << p.Row(top);
  const int bar_col = 16;
  EXPECT_EQ(p.CellAt(top, bar_col).chars, U"█");
  EXPECT_EQ(p.CellAt(top, bar_col).fg, 9);   // light red on the window's blue
  EXPECT_EQ(p.CellAt(top, bar_col).bg, 4);
  EXPECT_EQ(ListRow("Spend 1 "), 0);  // further down the list

  // The income rows show only on the page after the spending ("Income" is in the sums line).
  ASSERT_TRUE(KeyShows("PgDn", "Salary+")) << p.ScreenText();
  EXPECT_EQ(ListRow("Spend 30"), 0) << p.ScreenText();
  EXPECT_GT(ListRow("Spend 1 "), 0) << p.ScreenText();
  const int income = ListRow("Salary+");
  ASSERT_GT(income, 0) << p.ScreenText();
  EXPECT_EQ(p.CellAt(income, bar_col).fg, 10);  // light green

  ASSERT_TRUE(KeyShows("Tab", "Year to date")) << p.ScreenText();
  EXPECT_NE(p.Row(3).find(" Spend 1 "), std::string::npos) << p.ScreenText();  // the title
  ASSERT_GT(ListRow("Mar "), 0) << p.ScreenText();
  EXPECT_NE(p.Row(ListRow("Mar ")).find("-10.00"), std::string::npos) << p.ScreenText();

  p.SendKey("Esc");
  // Closed once the screen under the window is back, the cursor with it.
  ASSERT_TRUE(p.WaitUntil([&] {
    return p.CursorVisible() && p.FindRow("Year to date") == 0 && p.ScreenText() == before &&
           p.CursorRow() == cursor_row && p.CursorCol() == cursor_col;
  })) << p.ScreenText();
  EXPECT_EQ(p.ScreenText(), before);
  EXPECT_EQ(p.CursorRow(), cursor_row);
  EXPECT_EQ(p.CursorCol(), cursor_col);
  EXPECT_TRUE(p.Running());  // Esc only closed the window
}

TEST_F(ChartE2eTest, AltFourOpensItToo) {
  PtyProgram& p = *program_;
  const std::string before = p.ScreenText();
  ASSERT_TRUE(KeyShows("Alt-4", "By category")) << p.ScreenText();
  p.SendKey("x");
  ASSERT_TRUE(p.WaitUntil([&] {
    return p.FindRow("By category") == 0 && p.CursorVisible() && p.ScreenText() == before;
  })) << p.ScreenText();
  EXPECT_EQ(p.ScreenText(), before);
}

}  // namespace
}  // namespace fundlark::e2e
