// The four rectangle scrolls with counts 0, 1 and the full size, the cases the editor
// relies on (one row up, ten columns right), and the moves they note for the next frame.
#include "screen/rect_ops.h"

#include "screen_fixture.h"
#include "support/case_name.h"

namespace fundlark::test {
namespace {

enum class Dir { kUp, kDown, kLeft, kRight };

struct ScrollCase {
  const char* name;
  Dir dir;
  int top, left, bottom, right, n;
};

const ScrollCase kScrollCases[] = {
    {"up_0", Dir::kUp, 2, 3, 6, 9, 0},
    {"up_1_three_rows", Dir::kUp, 2, 3, 4, 7, 1},
    {"up_full", Dir::kUp, 2, 3, 6, 9, 5},
    {"down_0", Dir::kDown, 2, 3, 6, 9, 0},
    {"down_1", Dir::kDown, 2, 3, 6, 9, 1},
    {"down_2_wide", Dir::kDown, 10, 1, 24, 80, 2},
    {"down_full", Dir::kDown, 2, 3, 6, 9, 5},
    {"left_0", Dir::kLeft, 3, 5, 8, 20, 0},
    {"left_1", Dir::kLeft, 3, 5, 8, 20, 1},
    {"left_10", Dir::kLeft, 3, 11, 24, 80, 10},
    {"left_full", Dir::kLeft, 3, 5, 8, 20, 16},
    {"right_0", Dir::kRight, 3, 5, 8, 20, 0},
    {"right_1", Dir::kRight, 3, 5, 8, 20, 1},
    {"right_10_seventy_cols", Dir::kRight, 4, 11, 23, 80, 10},
    {"right_full", Dir::kRight, 3, 5, 8, 20, 16},
};

class ScrollTest : public ScreenTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void Run(const ScrollCase& s) {
    switch (s.dir) {
      case Dir::kUp: ScrollRectUp(screen, s.top, s.left, s.bottom, s.right, s.n); break;
      case Dir::kDown: ScrollRectDown(screen, s.top, s.left, s.bottom, s.right, s.n); break;
      case Dir::kLeft: ScrollRectLeft(screen, s.top, s.left, s.bottom, s.right, s.n); break;
      case Dir::kRight: ScrollRectRight(screen, s.top, s.left, s.bottom, s.right, s.n); break;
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

TEST_F(ScreenTest, ScrollsPastTheScreenStayInsideTheBuffer) {
  FillPattern();
  ScrollRectDown(screen, 20, 1, 40, 80, 3);
  // Rows 23 to 25 take rows 20 to 22 (rows 26 on are not on the screen); 20 to 22 are blanked.
  for (int c = 1; c <= kScreenCols; ++c) {
    EXPECT_EQ(At(19, c), PatternCell(19, c));
    for (int r = 20; r <= 22; ++r) EXPECT_EQ(At(r, c), (ScreenCell{' ', PatternCell(r, c).attr}));
    for (int r = 23; r <= 25; ++r) EXPECT_EQ(At(r, c), PatternCell(r - 3, c));
  }
  FillPattern();
  const auto before = screen.Cells();
  screen.TakeScrolls();
  ScrollRectRight(screen, 26, 1, 30, 80, 10);
  ScrollRectUp(screen, 0, 1, 0, 80, 1);
  EXPECT_EQ(screen.Cells(), before);
  EXPECT_TRUE(screen.Scrolls().empty());
}

// Each scroll is noted 0-based on the part of the rectangle on the screen, up and left
// positive; scrolls of the same rectangle along the same axis add up until the next frame
// takes them, and a scroll by 0 notes nothing.
TEST_F(ScreenTest, ScrollsAreNotedForTheNextFrame) {
  ScrollRectUp(screen, 4, 2, 22, 79, 1);
  ScrollRectUp(screen, 4, 2, 22, 79, 1);
  ScrollRectLeft(screen, 4, 6, 22, 79, 10);
  ScrollRectRight(screen, 4, 6, 22, 79, 0);
  ScrollRectDown(screen, 20, 1, 40, 80, 3);
  ScrollRectRight(screen, 4, 6, 22, 79, 10);
  const std::vector<ScrollIntent> want = {
      {3, 1, 21, 78, 2, 0}, {3, 5, 21, 78, 0, 10}, {19, 0, 24, 79, -3, 0}, {3, 5, 21, 78, 0, -10}};
  EXPECT_EQ(screen.TakeScrolls(), want);
  EXPECT_TRUE(screen.Scrolls().empty());
  // A scroll undone by the next one leaves nothing to hand on.
  ScrollRectLeft(screen, 4, 6, 22, 79, 10);
  ScrollRectRight(screen, 4, 6, 22, 79, 10);
  EXPECT_TRUE(screen.Scrolls().empty());
}

}  // namespace
}  // namespace fundlark::test
