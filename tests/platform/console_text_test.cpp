// Clearing the screen.
#include "platform/console_text.h"

#include <gtest/gtest.h>

namespace fundlark {
namespace {

TEST(ConsoleTextTest, ClearFillsTheScreenAndHomesTheCursor) {
  Screen screen;
  // Start away from the corner, so a clear that leaves the cursor alone fails below.
  screen.SetCursor(10, 10);
  ConsoleClear(screen, 0x02);
  // The outer parentheses keep the macro from splitting the braced cell at its comma.
  for (const ScreenCell& cell : screen.Cells()) ASSERT_EQ(cell, (ScreenCell{' ', 0x02}));
  EXPECT_EQ(screen.cursor_row, 0);
  EXPECT_EQ(screen.cursor_col, 0);
}

}  // namespace
}  // namespace fundlark
