// Rectangle primitives: frame styles, clearing and painting with and without the
// keep-attribute value, the copy out and back, and rectangles that reach past the screen.
#include "screen/rect_ops.h"

#include <vector>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

struct BoxCase {
  int style;
  std::uint8_t h, v, tl, tr, bl, br;
};

const BoxCase kBoxCases[] = {
    {1, 0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9}, {2, 0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},
    {3, 0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE}, {4, 0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD},
    {0, 0, 0, 0, 0, 0, 0},                   {219, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
};

class DrawBoxTest : public ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DrawBoxTest, DrawsFrameAndLeavesInterior) {
  const BoxCase& b = GetParam();
  FillPattern();
  DrawBox(screen, 3, 10, 6, 15, b.style, 0x1E);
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
  DrawBox(screen, 2, 2, 4, 5, 2, kKeepAttr);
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
  ClearRect(screen, 2, 3, 3, 5, 0x47);
  ClearRect(screen, 5, 3, 6, 5, kKeepAttr);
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
  PaintRect(screen, 1, 1, 1, 2, 0x70);
  PaintRect(screen, 2, 1, 2, 2, 255);
  EXPECT_EQ(At(1, 1), (ScreenCell{PatternCell(1, 1).ch, 0x70}));
  EXPECT_EQ(At(1, 2), (ScreenCell{PatternCell(1, 2).ch, 0x70}));
  EXPECT_EQ(At(2, 2), (ScreenCell{PatternCell(2, 2).ch, 0xFF}));
  EXPECT_EQ(At(1, 3), PatternCell(1, 3));
}

TEST_F(ScreenTest, SaveDrawRestoreBringsBackCells) {
  FillPattern();
  const auto before = screen.Cells();
  const std::vector<ScreenCell> save = SavedRect(screen, 4, 6, 9, 30);
  // The cells row after row.
  ASSERT_EQ(save.size(), 6u * 25u);
  EXPECT_EQ(save[0], PatternCell(4, 6));
  EXPECT_EQ(save[25], PatternCell(5, 6));
  ClearRect(screen, 4, 6, 9, 30, 0x1F);
  DrawBox(screen, 4, 6, 9, 30, 2, 0x1E);
  PaintRect(screen, 5, 7, 8, 29, 0x30);
  RestoreRect(screen, 4, 6, 9, 30, save);
  EXPECT_EQ(screen.Cells(), before);
}

TEST_F(ScreenTest, RestoreRectFromStoredImageAndShortBuffers) {
  FillPattern();
  // An image laid out as a saved rectangle: 2 rows of 3 cells.
  const std::vector<ScreenCell> image = {{'A', 0x1F}, {'B', 0x1F}, {'C', 0x1F},
                                         {'D', 0x2E}, {'E', 0x2E}, {'F', 0x2E}};
  RestoreRect(screen, 10, 20, 11, 22, image);
  EXPECT_EQ(RowText(10, 20, 22), "ABC");
  EXPECT_EQ(RowText(11, 20, 22), "DEF");
  EXPECT_EQ(At(11, 22).attr, 0x2E);

  // A buffer shorter than the rectangle is not read past its end.
  const auto before = screen.Cells();
  RestoreRect(screen, 20, 1, 22, 3, std::span<const ScreenCell>(image).first(2));
  EXPECT_EQ(At(20, 1).ch, 'A');
  EXPECT_EQ(At(20, 2).ch, 'B');
  EXPECT_EQ(At(20, 3), before[19 * 80 + 2]);
}

TEST_F(ScreenTest, RectanglesPastTheScreenTouchOnlyScreenCells) {
  FillPattern();
  // Rows 24 to 40 and columns 79 to 200: only the four cells on the screen change.
  ClearRect(screen, 24, 79, 40, 200, 0x07);
  // A frame from row 0: its top edge lies off the screen, its sides and bottom do not.
  DrawBox(screen, 0, 1, 3, 80, 1, 0x1E);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      ScreenCell want = PatternCell(r, c);
      if (r >= 24 && c >= 79) want = ScreenCell{' ', 0x07};
      if (r <= 2 && (c == 1 || c == 80)) want = ScreenCell{0xB3, 0x1E};
      if (r == 3) want = ScreenCell{c == 1 ? std::uint8_t{0xC0} : c == 80 ? std::uint8_t{0xD9} : std::uint8_t{0xC4}, 0x1E};
      EXPECT_EQ(At(r, c), want) << r << "," << c;
    }
  }

  // Rectangles wholly off the screen, or with no rows or columns, change nothing.
  FillPattern();
  const auto before = screen.Cells();
  ClearRect(screen, 0, 1, 0, 80, 0x07);
  ClearRect(screen, 1, 81, 25, 90, 0x07);
  PaintRect(screen, 26, 1, 255, 256, 0x07);
  DrawBox(screen, 5, 5, 4, 10, 2, 0x07);
  const std::vector<ScreenCell> image(256 * 256, ScreenCell{'A', 0x07});
  RestoreRect(screen, 30, 1, 29, 0, image);
  RestoreRect(screen, 3, 3, 2, 9, image);
  EXPECT_TRUE(SavedRect(screen, 26, 1, 30, 80).empty());
  EXPECT_EQ(screen.Cells(), before);
}

}  // namespace
}  // namespace fundlark::test
