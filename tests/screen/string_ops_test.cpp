// String output at the cursor, blank trimming, the BIOS data-area bytes and SmallerInt.
#include <string>

#include "screen/rect_ops.h"
#include "screen_fixture.h"

namespace fundlark::test {
namespace {

TEST_F(ScreenTest, WriteStringAtCursorKeepsCursor) {
  FillPattern();
  // SetCursor counts rows and columns from 0, while At and RowText count from 1.
  video.SetCursor(4, 10);  // row 5, column 11
  WriteString(tk, "Hello", 0x1F);
  EXPECT_EQ(RowText(5, 11, 15), "Hello");
  EXPECT_EQ(At(5, 11).attr, 0x1F);
  EXPECT_EQ(At(5, 15).attr, 0x1F);
  EXPECT_EQ(At(5, 16), PatternCell(5, 16));
  EXPECT_EQ(At(5, 10), PatternCell(5, 10));
  EXPECT_EQ(video.cursor_row, 4);
  EXPECT_EQ(video.cursor_col, 10);
}

TEST_F(ScreenTest, WriteStringKeepAttributeAndEmptyText) {
  FillPattern();
  video.SetCursor(0, 0);
  // Both values must leave attributes alone. The second pass writes over the first one's text, and
  // the pattern's attributes still have to be there.
  for (int attr : {255, -1}) {
    WriteString(tk, "ab", attr);
    EXPECT_EQ(RowText(1, 1, 2), "ab");
    EXPECT_EQ(At(1, 1).attr, PatternCell(1, 1).attr) << attr;
    EXPECT_EQ(At(1, 2).attr, PatternCell(1, 2).attr) << attr;
  }
  const auto before = video.Cells();
  WriteString(tk, "", 0x70);
  EXPECT_EQ(video.Cells(), before);
}

TEST_F(ScreenTest, WriteStringRunsOnAndStopsAtPageEnd) {
  FillPattern();
  // Zero-based (3, 78) is row 4, column 79, so two of the four characters fit before the text runs
  // on into row 5.
  video.SetCursor(3, 78);
  WriteString(tk, "wxyz", 0x07);
  EXPECT_EQ(RowText(4, 79, 80), "wx");
  EXPECT_EQ(RowText(5, 1, 2), "yz");

  FillPattern();
  // This is row 25, column 78: three cells are left on the page, and the other 497 characters must
  // land nowhere.
  video.SetCursor(24, 77);
  WriteString(tk, std::string(500, '#'), 0x07);
  EXPECT_EQ(RowText(25, 78, 80), "###");
  EXPECT_EQ(At(25, 77), PatternCell(25, 77));
  EXPECT_EQ(At(1, 1), PatternCell(1, 1));  // nothing wraps to the top
}

TEST(TrimBlanks, BlanksAndNulsAtBothEnds) {
  using namespace std::string_literals;
  // The inputs need the s suffix because they hold NULs: built from a plain literal, a string
  // would end at its first NUL and the case would test less than it shows.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\0  \0two words \0\0 "s, "two words"},
      {"x"s, "x"},
      {"  a\0b  "s, "a\0b"s},  // inner NUL stays
      {""s, ""s},
      {"   "s, ""s},
      {"\0 \0"s, ""s},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.in), c.out);
}

TEST_F(ScreenTest, PeekPokeReachTheBiosDataArea) {
  // Segment 0x40 starts at 0x40 * 16 = 0x400, so 0:0x0487 and 0x40:0x87 name the same byte, index
  // 0x87 of bios_data.
  video.bios_data[0x87] = 0x60;
  EXPECT_EQ(PeekByte(tk, 0, 0x0487), 0x60);
  EXPECT_EQ(PeekByte(tk, 0x40, 0x87), 0x60);
  PokeByte(tk, 0, 0x0487, 0x1F9);  // low byte only
  EXPECT_EQ(video.bios_data[0x87], 0xF9);
  PokeByte(tk, 0x40, 0x63, 0xB4);
  EXPECT_EQ(PeekByte(tk, 0, 0x0463), 0xB4);

  // Other memory reads as 0 and ignores writes.
  const auto bios = video.bios_data;
  // The first two addresses lie just outside the area's 256 bytes, 0x400 to 0x4FF; 0x40:0x100 is
  // 0x500 again, reached through the other segment.
  PokeByte(tk, 0, 0x03FF, 1);
  PokeByte(tk, 0, 0x0500, 1);
  PokeByte(tk, 0x40, 0x100, 1);
  PokeByte(tk, 0xB800, 0, 1);
  PokeByte(tk, 0x1234, 0x0487, 1);
  EXPECT_EQ(video.bios_data, bios);
  EXPECT_EQ(PeekByte(tk, 0xB800, 0), 0);
  // An offset that is valid with segment 0 is not valid here: 0x400 + 0x487 = 0x887, past the
  // area.
  EXPECT_EQ(PeekByte(tk, 0x40, 0x0487), 0);
  EXPECT_EQ(PeekByte(tk, 0x40, 0x100), 0);
}

TEST(SmallerInt, SignedComparison) {
  // An unsigned comparison would rank -1 above 5 and return 5; trying both argument orders shows
  // that position does not decide.
  EXPECT_EQ(SmallerInt(-1, 5), -1);
  EXPECT_EQ(SmallerInt(5, -1), -1);
  EXPECT_EQ(SmallerInt(7, 7), 7);
}

}  // namespace
}  // namespace fundlark::test
