// Console text on the cell buffer: writing keeps the screen's attributes and never leaves
// the page; the line input edits, echoes on one row and scrolls sideways, not the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_text.h"
#include "platform/scripted_console.h"
#include "support/keys.h"
#include "support/screen_text.h"

namespace fundlark {
namespace {

using test::RowText;
using test::Keys;
using test::Typed;

// Gives every cell its own attribute from its position, so any changed attribute shows.
void PaintPattern(Screen& screen) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col)
      screen.CellAt(row, col)->attr = static_cast<std::uint8_t>(row * 7 + col);
}

bool AttributesArePattern(const Screen& screen) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col)
      if (screen.CellAt(row, col)->attr != static_cast<std::uint8_t>(row * 7 + col)) return false;
  return true;
}

TEST(ConsoleTextTest, ClearFillsTheScreenAndHomesTheCursor) {
  Screen screen;
  screen.SetCursor(10, 10);
  ConsoleClear(screen, 0x02);
  for (const ScreenCell& cell : screen.Cells()) ASSERT_EQ(cell, (ScreenCell{' ', 0x02}));
  EXPECT_EQ(screen.cursor_row, 0);
  EXPECT_EQ(screen.cursor_col, 0);
}

TEST(ConsoleTextTest, WriteKeepsAttributesWrapsAndStopsAtTheCorner) {
  Screen screen;
  PaintPattern(screen);
  screen.HideCursor();

  ConsoleGoto(screen, 25, 1);
  ConsoleWrite(screen, "Press the slash key (/) to quit ");
  EXPECT_EQ(RowText(screen, 25).substr(0, 33), "Press the slash key (/) to quit  ");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 32);
  EXPECT_TRUE(screen.CursorHidden()) << "positioning must not show the cursor";

  ConsoleGoto(screen, 3, 78);
  ConsoleWrite(screen, "abcde");
  EXPECT_EQ(RowText(screen, 3, 78), "abc");
  EXPECT_EQ(RowText(screen, 4).substr(0, 3), "de ");
  EXPECT_EQ(screen.cursor_row, 3);
  EXPECT_EQ(screen.cursor_col, 2);

  // Past the last cell the text stops on the corner: nothing scrolls, nothing spills.
  ConsoleGoto(screen, 25, 79);
  ConsoleWrite(screen, "xyz");
  EXPECT_EQ(RowText(screen, 25, 79), "xz");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 79);
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
  EXPECT_TRUE(AttributesArePattern(screen));

  ConsoleGoto(screen, 99, -5);
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 0);
}

// The line typed at row 25, column 66, as the exit prompt reads it.
struct LineCase {
  const char* what;
  std::vector<PcKey> keys;
  std::size_t max_length;
  std::string line;
};

TEST(ConsoleReadLineTest, EditingKeys) {
  const std::vector<PcKey> enter = {AsciiKey(kAsciiEnter)};
  const std::vector<PcKey> bs = {AsciiKey(kAsciiBackspace)};
  const std::vector<PcKey> esc = {AsciiKey(kAsciiEsc)};
  const LineCase cases[] = {
      {"plain", Keys({Typed("Home"), enter}), 254, "Home"},
      {"enter alone", enter, 254, ""},
      {"blanks kept", Keys({Typed("  $My Home, "), enter}), 254, "  $My Home, "},
      {"backspace", Keys({Typed("Hox"), bs, Typed("me"), enter}), 254, "Home"},
      {"backspace on empty", Keys({bs, bs, Typed("a"), enter}), 254, "a"},
      {"esc empties", Keys({Typed("wrong"), esc, Typed("right"), enter}), 254, "right"},
      {"extended keys ignored",
       Keys({Typed("a"), {ExtendedKey(kScanLeft), ExtendedKey(kScanF1)}, Typed("b"), enter}),
       254, "ab"},
      {"control keys ignored", Keys({Typed("a"), {AsciiKey(0x01), AsciiKey(0x09)}, enter}), 254,
       "a"},
      {"code page 437 kept", Keys({{AsciiKey(0x82), AsciiKey(0xFF)}, enter}), 254,
       "\x82\xff"},
      {"limit", Keys({Typed("abcdef"), bs, Typed("xy"), enter}), 4, "abcx"},
  };
  for (const LineCase& c : cases) {
    Screen screen;
    ScriptedConsole console(screen);
    console.AddKeys(c.keys);
    ConsoleGoto(screen, 25, 66);
    EXPECT_EQ(ConsoleReadLine(console, c.max_length), c.line) << c.what;
    EXPECT_EQ(console.KeysLeft(), 0u) << c.what;
  }
}

TEST(ConsoleReadLineTest, LimitOf254Characters) {
  Screen screen;
  ScriptedConsole console(screen);
  console.AddText(std::string(300, 'n') + "\r");
  EXPECT_EQ(ConsoleReadLine(console), std::string(254, 'n'));
}

TEST(ConsoleReadLineTest, EchoStaysOnTheRowAndScrollsSideways) {
  Screen screen;
  PaintPattern(screen);
  ScriptedConsole console(screen);
  ConsoleGoto(screen, 25, 66);  // 15 columns to the row's end

  console.AddText("Home");
  EXPECT_THROW(ConsoleReadLine(console), SessionEnded);  // the script ran out before Enter
  EXPECT_EQ(RowText(screen, 25, 66), "Home           ");
  EXPECT_EQ(screen.cursor_col, 69);

  // Longer than the space: the tail shows, the cursor in the last column.
  ConsoleGoto(screen, 25, 66);
  console.AddText("abcdefghijklmnopqrst");
  EXPECT_THROW(ConsoleReadLine(console), SessionEnded);
  EXPECT_EQ(RowText(screen, 25, 66), "ghijklmnopqrst ");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 79);

  // Shortened again it fits from the starting column.
  ConsoleGoto(screen, 25, 66);
  console.AddText(std::string(15, 'x'));
  console.AddKey(AsciiKey(kAsciiBackspace));
  console.AddKey(AsciiKey(kAsciiBackspace));
  console.AddKey(AsciiKey(kAsciiEnter));
  EXPECT_EQ(ConsoleReadLine(console), std::string(13, 'x'));
  EXPECT_EQ(RowText(screen, 25, 66), std::string(13, 'x') + "  ");
  EXPECT_EQ(screen.cursor_col, 78);

  EXPECT_EQ(RowText(screen, 24), std::string(80, ' ')) << "the screen scrolled";
  EXPECT_EQ(RowText(screen, 25, 1).substr(0, 65), std::string(65, ' '));
  EXPECT_TRUE(AttributesArePattern(screen));
}

}  // namespace
}  // namespace fundlark
