// Text at a row and column.
#include <string>

#include "screen/rect_ops.h"
#include "screen_fixture.h"

namespace fundlark::test {
namespace {

// WriteText puts a string into one row of a screen filled with a position-dependent pattern, and
// the tests then compare the written cells, their neighbours or the whole buffer with what was
// there before. Text positions are 1-based, the cursor 0-based, so the cursor here starts on the
// very cell where the text begins.
TEST_F(ScreenTest, WriteTextAtRowAndColumnLeavesTheCursor) {
  FillPattern();
  screen.SetCursor(4, 10);
  WriteText(screen, 5, 11, "Hello", 0x1F);
  EXPECT_EQ(RowText(5, 11, 15), "Hello");
  EXPECT_EQ(At(5, 11).attr, 0x1F);
  EXPECT_EQ(At(5, 15).attr, 0x1F);
  EXPECT_EQ(At(5, 16), PatternCell(5, 16));
  EXPECT_EQ(At(5, 10), PatternCell(5, 10));
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_col, 10);
}

TEST_F(ScreenTest, WriteTextKeepAttributeAndEmptyText) {
  FillPattern();
  // Both become 255 in the cast to an unsigned byte, the value that leaves attributes alone.
  for (int attr : {255, -1}) {
    WriteText(screen, 1, 1, "ab", static_cast<std::uint8_t>(attr));
    EXPECT_EQ(RowText(1, 1, 2), "ab");
    EXPECT_EQ(At(1, 1).attr, PatternCell(1, 1).attr) << attr;
    EXPECT_EQ(At(1, 2).attr, PatternCell(1, 2).attr) << attr;
  }
  WriteText(screen, 2, 1, "cd");  // keeping the attributes unless told otherwise
  EXPECT_EQ(At(2, 2), (ScreenCell{'d', PatternCell(2, 2).attr}));
  const auto before = screen.Cells();
  WriteText(screen, 3, 3, "", 0x70);
  EXPECT_EQ(screen.Cells(), before);
}

TEST_F(ScreenTest, WriteTextStopsAtTheRowsEnd) {
  FillPattern();
  WriteText(screen, 4, 79, "wxyz", 0x07);
  EXPECT_EQ(RowText(4, 79, 80), "wx");
  EXPECT_EQ(At(5, 1), PatternCell(5, 1));

  // Rows and columns off the screen take nothing; a start left of it loses the text's head.
  FillPattern();
  const auto before = screen.Cells();
  WriteText(screen, 0, 1, "#", 0x07);
  WriteText(screen, 26, 1, "#", 0x07);
  WriteText(screen, 25, 81, "#", 0x07);
  EXPECT_EQ(screen.Cells(), before);
  // The letters a and b fall on columns -1 and 0 and are lost; c lands on column 1.
  WriteText(screen, 25, -1, "abcd", 0x07);
  EXPECT_EQ(RowText(25, 1, 2), "cd");
  EXPECT_EQ(At(25, 3), PatternCell(25, 3));
}

}  // namespace
}  // namespace fundlark::test
