// The four rectangle scrolls with counts 0, 1 and the full size, the page argument, and
// the cases the editor relies on (one row up, ten columns right).
#include "screen/rect_ops.h"

#include "screen_fixture.h"
#include "support/case_name.h"

namespace fundlark::test {
namespace {

enum class Dir { kUp, kDown, kLeft, kRight };

struct ScrollCase {
  const char* name;
  Dir dir;
  int top, left, bottom, right, n, page;
};

const ScrollCase kScrollCases[] = {
    {"up_0", Dir::kUp, 2, 3, 6, 9, 0, 0},
    {"up_1_three_rows", Dir::kUp, 2, 3, 4, 7, 1, 0},
    {"up_full", Dir::kUp, 2, 3, 6, 9, 5, 0},
    {"down_0", Dir::kDown, 2, 3, 6, 9, 0, 0},
    {"down_1", Dir::kDown, 2, 3, 6, 9, 1, 0},
    {"down_2_active_page", Dir::kDown, 10, 1, 24, 80, 2, 255},
    {"down_full", Dir::kDown, 2, 3, 6, 9, 5, 0},
    {"left_0", Dir::kLeft, 3, 5, 8, 20, 0, 0},
    {"left_1", Dir::kLeft, 3, 5, 8, 20, 1, 0},
    {"left_10", Dir::kLeft, 3, 11, 24, 80, 10, 0},
    {"left_full", Dir::kLeft, 3, 5, 8, 20, 16, 0},
    {"right_0", Dir::kRight, 3, 5, 8, 20, 0, 0},
    {"right_1", Dir::kRight, 3, 5, 8, 20, 1, 0},
    {"right_10_seventy_cols", Dir::kRight, 4, 11, 23, 80, 10, 0},
    {"right_full", Dir::kRight, 3, 5, 8, 20, 16, 0},
};

class ScrollTest : public ScreenTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void Run(const ScrollCase& s) {
    switch (s.dir) {
      case Dir::kUp: ScrollRectUp(tk, s.top, s.left, s.bottom, s.right, s.n, s.page); break;
      case Dir::kDown: ScrollRectDown(tk, s.top, s.left, s.bottom, s.right, s.n, s.page); break;
      case Dir::kLeft: ScrollRectLeft(tk, s.top, s.left, s.bottom, s.right, s.n, s.page); break;
      case Dir::kRight: ScrollRectRight(tk, s.top, s.left, s.bottom, s.right, s.n, s.page); break;
    }
  }
};

// Each cell inside the rectangle shows the cell n away against the scroll, or a blank in
// its own old attribute where that cell lies outside the rectangle; cells outside stay.
TEST_P(ScrollTest, MovesContentsAndBlanksVacatedCells) {
  const ScrollCase& s = GetParam();
  FillPattern();
  Run(s);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      ScreenCell want = PatternCell(r, c);
      if (r >= s.top && r <= s.bottom && c >= s.left && c <= s.right && s.n != 0) {
        int sr = r, sc = c;
        if (s.dir == Dir::kUp) sr = r + s.n;
        if (s.dir == Dir::kDown) sr = r - s.n;
        if (s.dir == Dir::kLeft) sc = c + s.n;
        if (s.dir == Dir::kRight) sc = c - s.n;
        if (sr >= s.top && sr <= s.bottom && sc >= s.left && sc <= s.right) {
          want = PatternCell(sr, sc);
        } else {
          want.ch = ' ';
        }
      }
      ASSERT_EQ(At(r, c), want) << s.name << " at " << r << "," << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, ScrollTest, ::testing::ValuesIn(kScrollCases),
                         test::CaseName());

TEST_F(ScreenTest, ScrollOnPageWithoutCellsDoesNothing) {
  FillPattern();
  const auto before = video.Cells();
  ScrollRectUp(tk, 1, 1, 25, 80, 1, 1);
  ScrollRectDown(tk, 1, 1, 25, 80, 1, 7);
  ScrollRectLeft(tk, 1, 1, 25, 80, 10, 2);
  ScrollRectRight(tk, 1, 1, 25, 80, 10, 254);
  EXPECT_EQ(video.Cells(), before);
}

TEST_F(ScreenTest, HorizontalScrollTestsWholeCountAgainstZero) {
  // A count of 256 has low byte 0: it is not "no scroll", but it moves no column either,
  // since the column arithmetic runs in 8 bits; the row is copied from 256 cells on.
  FillPattern();
  ScrollRectLeft(tk, 1, 1, 1, 3, 256, 0);
  EXPECT_EQ(At(1, 1), PatternCell(4, 17));  // 256 cells on from row 1 column 1
  EXPECT_EQ(At(1, 4), PatternCell(1, 4));
}

TEST_F(ScreenTest, ScrollsPastTheScreenStayInsideTheBuffer) {
  FillPattern();
  ScrollRectDown(tk, 20, 1, 40, 80, 3, 0);
  // Rows 23 to 25 take rows 20 to 22 (rows 26 on are not on the page); 20 to 22 are blanked.
  for (int c = 1; c <= kScreenCols; ++c) {
    EXPECT_EQ(At(19, c), PatternCell(19, c));
    for (int r = 20; r <= 22; ++r) EXPECT_EQ(At(r, c), (ScreenCell{' ', PatternCell(r, c).attr}));
    for (int r = 23; r <= 25; ++r) EXPECT_EQ(At(r, c), PatternCell(r - 3, c));
  }
  FillPattern();
  const auto before = video.Cells();
  ScrollRectRight(tk, 26, 1, 30, 80, 10, 0);
  ScrollRectUp(tk, 0, 1, 0, 80, 1, 0);
  EXPECT_EQ(video.Cells(), before);
}

}  // namespace
}  // namespace fundlark::test
