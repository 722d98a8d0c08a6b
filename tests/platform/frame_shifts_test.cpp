// The frame writer's choice of lines to scroll and stretches to shift for a noted move:
// taken where the grid moved by those rows or columns and the move costs less than the
// cells it saves, and left alone where cell writes are cheaper or the cells did not move so.
#include "platform/frame_shifts.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

constexpr Face kBlue{15, 1, false, false, false};
constexpr Face kCyan{0, 6, false, false, false};

// What xterm's strings cost: a region and its reset with a move about 20 bytes, a delete
// and an insert of ten with two moves down 14, a move along 4, an erase 5.
constexpr ShiftCosts kXterm{20, 1, 14, 4, 5, true};

// A blue screen with a border and rows of text, as the editor draws a sheet.
class Screen {
 public:
  Screen() {
    for (Look& look : looks_) look = Look{' ', kBlue};
    for (int r = 0; r < kScreenRows; ++r) {
      Put(r, 0, "|");
      Put(r, kScreenCols - 1, "|");
    }
  }
  void Put(int row, int col, const std::string& text, Face face = kBlue) {
    for (std::size_t k = 0; k < text.size(); ++k)
      looks_[static_cast<std::size_t>(row * kScreenCols + col) + k] = Look{static_cast<std::uint8_t>(text[k]), face};
  }
  const Looks& looks() const { return looks_; }

 private:
  Looks looks_;
};

// A grid row of the sheet: a row label, then columns of ten cells from the first one shown.
std::string GridRow(int row, int first_column) {
  std::string text = "Cat";
  for (int column = first_column; column < first_column + 7; ++column) {
    std::string figure = std::to_string(row * 13 + column * 7) + "." + std::to_string(10 + column);
    text += std::string(10 - figure.size(), ' ') + figure;
  }
  return text;
}

// A sheet whose grid shows columns from first_column on, rows 5 to 22, the cell highlighted
// at (highlight_row, 10).
Screen Sheet(int first_column, int first_row, int highlight_row = 6) {
  Screen screen;
  screen.Put(1, 1, "A5 [Jan] Category 1");
  for (int r = 5; r <= 22; ++r) screen.Put(r, 1, GridRow(first_row + r, first_column));
  screen.Put(highlight_row, 10, "          ", kCyan);
  return screen;
}

// The grid's rows and columns as the editor notes its moves: rows 5 to 22, the cells
// right of the row labels inside the border.
ScrollIntent GridMoved(int rows, int cols) { return ScrollIntent{5, 4, 22, kScreenCols - 2, rows, cols}; }

struct ShiftCase {
  const char* name;
  int shown_first_column, wanted_first_column;
  int noted;  // the columns the move was noted with
  int shift;  // expected for the grid rows
};

class RowShiftTest : public ::testing::TestWithParam<ShiftCase> {};

// The grid moved by a column: every grid row is shifted by the column's width, inside the
// border, towards where the columns went.
TEST_P(RowShiftTest, GridRowsShiftByTheColumn) {
  const ShiftCase& c = GetParam();
  const Screen shown = Sheet(c.shown_first_column, 0);
  const Screen want = Sheet(c.wanted_first_column, 0);
  const RowShifts shifts = ChooseRowShifts(shown.looks(), want.looks(), GridMoved(0, c.noted), kXterm);
  for (int r = 7; r <= 22; ++r) {
    const RowShift& s = shifts[static_cast<std::size_t>(r)];
    EXPECT_EQ(s.shift, c.shift) << "row " << r;
    if (s.shift == 0) continue;
    EXPECT_GE(s.left, 4) << "the row label stays: row " << r;
    EXPECT_LT(s.right, kScreenCols - 1) << "the border stays: row " << r;
  }
  for (int r : {0, 23, 24}) EXPECT_EQ(shifts[static_cast<std::size_t>(r)].shift, 0) << "unchanged row " << r;
}

INSTANTIATE_TEST_SUITE_P(Directions, RowShiftTest,
                         ::testing::Values(ShiftCase{"Right", 0, 1, 10, 10}, ShiftCase{"Left", 1, 0, -10, -10},
                                           ShiftCase{"TwoRight", 0, 2, 20, 20},
                                           ShiftCase{"TwoRightNotedAsOne", 0, 2, 10, 0},
                                           ShiftCase{"RightNotedTheWrongWay", 0, 1, -10, 0}),
                         test::CaseName());

// Changes that no shift makes cheaper are left to cell writes, whatever move was noted: a
// moving highlight, a figure changed in place, a terminal without character deletes; and
// rows outside the noted rectangle are never shifted.
TEST(CellWritesTest, NoShiftWhereWritingIsCheaper) {
  const Screen shown = Sheet(0, 0, 6);
  const RowShifts highlight = ChooseRowShifts(shown.looks(), Sheet(0, 0, 7).looks(), GridMoved(0, 10), kXterm);
  for (const RowShift& s : highlight) EXPECT_EQ(s.shift, 0);

  Screen edited = shown;
  edited.Put(9, 15, "   98.76");
  EXPECT_EQ(ChooseRowShifts(shown.looks(), edited.looks(), GridMoved(0, 10), kXterm)[9].shift, 0);

  ShiftCosts no_delete = kXterm;
  no_delete.chars = -1;
  for (const RowShift& s : ChooseRowShifts(shown.looks(), Sheet(1, 0).looks(), GridMoved(0, 10), no_delete))
    EXPECT_EQ(s.shift, 0);

  const ScrollIntent lower_rows{12, 4, 22, kScreenCols - 2, 0, 10};
  const RowShifts part = ChooseRowShifts(shown.looks(), Sheet(1, 0).looks(), lower_rows, kXterm);
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(part[static_cast<std::size_t>(r)].shift, r >= 12 && r <= 22 ? 10 : 0) << r;
  // A move by rows is no move by columns.
  for (const RowShift& s : ChooseRowShifts(shown.looks(), Sheet(1, 0).looks(), GridMoved(1, 0), kXterm))
    EXPECT_EQ(s.shift, 0);
}

// The grid moved by rows: the block of grid lines is scrolled by the rows it moved, within
// the noted rows; nothing is scrolled when only the highlight moved, when the move was
// noted by other rows or the other way, or when the terminal has no region.
TEST(LineScrollTest, GridLinesScrollByTheRowsMoved) {
  const Screen shown = Sheet(0, 0);
  for (int moved : {1, 2, 3, -1}) {
    const LineScroll scroll = ChooseLineScroll(shown.looks(), Sheet(0, moved).looks(), GridMoved(moved, 0), kXterm);
    EXPECT_EQ(scroll.shift, moved);
    EXPECT_GE(scroll.top, 5) << moved;
    EXPECT_LE(scroll.bottom, 22) << moved;
    EXPECT_GE(scroll.bottom - scroll.top, 12) << moved;
  }
  const Screen down_one_sheet = Sheet(0, 1);
  const Looks& down_one = down_one_sheet.looks();
  EXPECT_EQ(ChooseLineScroll(shown.looks(), Sheet(0, 0, 7).looks(), GridMoved(1, 0), kXterm).shift, 0);
  EXPECT_EQ(ChooseLineScroll(shown.looks(), down_one, GridMoved(2, 0), kXterm).shift, 0);
  EXPECT_EQ(ChooseLineScroll(shown.looks(), down_one, GridMoved(-1, 0), kXterm).shift, 0);
  EXPECT_EQ(ChooseLineScroll(shown.looks(), down_one, GridMoved(0, 10), kXterm).shift, 0);
  ShiftCosts no_region = kXterm;
  no_region.region = -1;
  EXPECT_EQ(ChooseLineScroll(shown.looks(), down_one, GridMoved(1, 0), no_region).shift, 0);
}

}  // namespace
}  // namespace fundlark
