// Clearing the cell buffer.
#include "platform/console_text.h"

#include <gtest/gtest.h>

namespace fundlark {
namespace {

TEST(ConsoleTextTest, ClearFillsTheScreenAndHomesTheCursor) {
  VideoMemory video;
  video.SetCursor(10, 10);
  ConsoleClear(video, 0x02);
  for (const ScreenCell& cell : video.Cells()) ASSERT_EQ(cell, (ScreenCell{' ', 0x02}));
  EXPECT_EQ(video.cursor_row, 0);
  EXPECT_EQ(video.cursor_col, 0);
}

}  // namespace
}  // namespace fundlark
