// Rectangle primitives: cell counts, frame styles, clearing and painting with and without
// the keep-attribute value, the save/restore round trip, and rectangles that reach past
// the screen.
#include "screen/rect_ops.h"

#include <vector>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

TEST(RectCellCount, CountsFromLowBytes) {
  EXPECT_EQ(RectCellCount(5, 9, 5, 9), 1);
  EXPECT_EQ(RectCellCount(2, 3, 4, 7), 15);
  EXPECT_EQ(RectCellCount(1, 1, 24, 80), 24 * 80);
  // Each factor is taken modulo 256: 256 rows count as none.
  EXPECT_EQ(RectCellCount(1, 1, 256, 2), 0);
  EXPECT_EQ(RectCellCount(1, 1, 257, 2), 2);
}

struct BoxCase {
  int style;
  std::uint8_t h, v, tl, tr, bl, br;
};

const BoxCase kBoxCases[] = {
    {1, 0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9}, {2, 0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},
    {3, 0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE}, {4, 0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD},
    {0, 0, 0, 0, 0, 0, 0},                   {219, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0x102, 0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},  // only the low byte chooses
};

class DrawBoxTest : public ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DrawBoxTest, DrawsFrameAndLeavesInterior) {
  const BoxCase& b = GetParam();
  FillPattern();
  DrawBox(tk, 3, 10, 6, 15, b.style, 0x1E);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const bool top = r == 3, bottom = r == 6, left = c == 10, right = c == 15;
      const bool inside = r >= 3 && r <= 6 && c >= 10 && c <= 15;
      if (!inside || !(top || bottom || left || right)) {
        EXPECT_EQ(At(r, c), PatternCell(r, c)) << r << "," << c;
        continue;
      }
      std::uint8_t want = (top || bottom) ? b.h : b.v;
      if (top && left) want = b.tl;
      if (top && right) want = b.tr;
      if (bottom && left) want = b.bl;
      if (bottom && right) want = b.br;
      EXPECT_EQ(At(r, c).ch, want) << r << "," << c;
      EXPECT_EQ(At(r, c).attr, 0x1E) << r << "," << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, DrawBoxTest, ::testing::ValuesIn(kBoxCases));

TEST_F(ScreenTest, DrawBoxKeepAttributeChangesOnlyCharacters) {
  FillPattern();
  DrawBox(tk, 2, 2, 4, 5, 2, kKeepAttr);
  EXPECT_EQ(At(2, 2).ch, 0xC9);
  EXPECT_EQ(At(4, 5).ch, 0xBC);
  EXPECT_EQ(At(3, 2).ch, 0xBA);
  for (int r = 2; r <= 4; ++r) {
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(At(r, c).attr, PatternCell(r, c).attr);
  }
  EXPECT_EQ(At(3, 3), PatternCell(3, 3));  // interior untouched
}

TEST_F(ScreenTest, ClearRectBlanksWithOrWithoutAttribute) {
  FillPattern();
  ClearRect(tk, 2, 3, 3, 5, 0x47);
  ClearRect(tk, 5, 3, 6, 5, kKeepAttr);
  for (int c = 3; c <= 5; ++c) {
    EXPECT_EQ(At(2, c), (ScreenCell{' ', 0x47}));
    EXPECT_EQ(At(3, c), (ScreenCell{' ', 0x47}));
    EXPECT_EQ(At(5, c), (ScreenCell{' ', PatternCell(5, c).attr}));
    EXPECT_EQ(At(6, c), (ScreenCell{' ', PatternCell(6, c).attr}));
  }
  EXPECT_EQ(At(4, 3), PatternCell(4, 3));
  EXPECT_EQ(At(2, 6), PatternCell(2, 6));
  EXPECT_EQ(At(2, 2), PatternCell(2, 2));
}

TEST_F(ScreenTest, PaintRectSetsAttributesAndStores255) {
  FillPattern();
  PaintRect(tk, 1, 1, 1, 2, 0x70);
  PaintRect(tk, 2, 1, 2, 2, 255);
  EXPECT_EQ(At(1, 1), (ScreenCell{PatternCell(1, 1).ch, 0x70}));
  EXPECT_EQ(At(1, 2), (ScreenCell{PatternCell(1, 2).ch, 0x70}));
  EXPECT_EQ(At(2, 2), (ScreenCell{PatternCell(2, 2).ch, 0xFF}));
  EXPECT_EQ(At(1, 3), PatternCell(1, 3));
}

TEST_F(ScreenTest, SaveDrawRestoreBringsBackCells) {
  FillPattern();
  const auto before = video.Cells();
  std::vector<std::uint16_t> save(RectCellCount(4, 6, 9, 30));
  SaveRect(tk, 4, 6, 9, 30, save);
  // One word per cell, character low and attribute high, row after row.
  EXPECT_EQ(save[0], PatternCell(4, 6).ch | (PatternCell(4, 6).attr << 8));
  EXPECT_EQ(save[25], PatternCell(5, 6).ch | (PatternCell(5, 6).attr << 8));
  ClearRect(tk, 4, 6, 9, 30, 0x1F);
  DrawBox(tk, 4, 6, 9, 30, 2, 0x1E);
  PaintRect(tk, 5, 7, 8, 29, 0x30);
  RestoreRect(tk, 4, 6, 9, 30, save);
  EXPECT_EQ(video.Cells(), before);
}

TEST_F(ScreenTest, RestoreRectFromStoredImageAndShortBuffers) {
  FillPattern();
  // An image laid out as a save buffer: 2 rows of 3 cells.
  const std::vector<std::uint16_t> image = {0x1F41, 0x1F42, 0x1F43, 0x2E44, 0x2E45, 0x2E46};
  RestoreRect(tk, 10, 20, 11, 22, image);
  EXPECT_EQ(RowText(10, 20, 22), "ABC");
  EXPECT_EQ(RowText(11, 20, 22), "DEF");
  EXPECT_EQ(At(11, 22).attr, 0x2E);

  // A buffer shorter than the rectangle is neither read nor written past its end.
  std::vector<std::uint16_t> words(6, 0xAAAA);
  SaveRect(tk, 1, 1, 3, 3, std::span<std::uint16_t>(words).first(4));
  EXPECT_EQ(words[3], PatternCell(2, 1).ch | (PatternCell(2, 1).attr << 8));
  EXPECT_EQ(words[4], 0xAAAA);
  const auto before = video.Cells();
  RestoreRect(tk, 20, 1, 22, 3, std::span<const std::uint16_t>(image).first(2));
  EXPECT_EQ(At(20, 1).ch, 'A');
  EXPECT_EQ(At(20, 2).ch, 'B');
  EXPECT_EQ(At(20, 3), before[19 * 80 + 2]);
}

TEST_F(ScreenTest, RectanglesPastTheScreenTouchOnlyScreenCells) {
  FillPattern();
  // 122 columns from (24, 79) run on into row 25 and past the page's end, 17 rows down.
  ClearRect(tk, 24, 79, 40, 200, 0x07);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const bool blanked = r == 25 || (r == 24 && c >= 79);
      EXPECT_EQ(At(r, c), blanked ? (ScreenCell{' ', 0x07}) : PatternCell(r, c)) << r << "," << c;
    }
  }

  // Row 0 is row 256 in 8 bits, past the page: nothing changes, and nothing wraps to row 1.
  FillPattern();
  const auto before = video.Cells();
  ClearRect(tk, 0, 1, 0, 80, 0x07);
  DrawBox(tk, 0, 1, 3, 80, 1, 0x07);
  PaintRect(tk, 26, 1, 255, 256, 0x07);
  std::vector<std::uint16_t> image(256 * 256, 0x0741);
  RestoreRect(tk, 30, 1, 29, 0, image);  // 256 by 256 cells from row 30
  EXPECT_EQ(video.Cells(), before);
}

}  // namespace
}  // namespace fundlark::test
