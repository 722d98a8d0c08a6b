// The commands that move the current cell and the view: single moves with their one-line
// or one-column scrolls, paging, the last-page fit and Home. Screen rows and columns are
// 1-based; the cursor stays within rows 1 to LastRow + 1 and columns 1 to LastCol.
#include "editor/navigation.h"

#include <algorithm>

#include "editor/display.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

// The 1-based start of a column within the full row of cells.
int ColStartOf(const EditorSession& ed, int col) { return ed.ColStart[static_cast<std::size_t>(col)]; }

// Grid lines in the window: the page size of PgUp and PgDn.
int PageRows(const EditorSession& ed) { return ed.layout.grid_rows; }

// The last row the grid shows.
int BottomRow(const EditorSession& ed) { return ed.TopRow + ed.layout.grid_rows - 1; }

// The TopRow that shows the last category row on the last grid line.
int TopRowEndingOnLastRow(const EditorSession& ed) { return ed.sheet.LastRow - ed.layout.grid_rows + 1; }

// PgUp goes to row 1 once the top row lies within the window's height and two rows of it.
bool PageUpReachesTop(const EditorSession& ed) { return ed.TopRow - ed.layout.height - 2 < 1; }

// The grid lines, label column included; and the cell area beside the row labels.
void ScrollGridUp(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  ScrollRectUp(ed.tk.screen(), l.first_grid_row, l.inner_left, l.last_grid_row, l.inner_right, 1);
}
void ScrollGridDown(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  ScrollRectDown(ed.tk.screen(), l.first_grid_row, l.inner_left, l.last_grid_row, l.inner_right, 1);
}
void ScrollCellsLeft(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  ScrollRectLeft(ed.tk.screen(), l.first_grid_row, l.cell_left, l.last_grid_row, l.inner_right, CellWidth);
}
void ScrollCellsRight(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  ScrollRectRight(ed.tk.screen(), l.first_grid_row, l.cell_left, l.last_grid_row, l.inner_right, CellWidth);
}

// Writes LineBuf as the grid line on a screen row, keeping the attributes.
void WriteGridLine(EditorSession& ed, int screen_row) {
  WriteText(ed.tk.screen(), screen_row, ed.layout.inner_left, ed.LineBuf);
}

// Whether the current cell would end beyond the cell area with the view from LeftCol.
bool CurrentEndsPastArea(const EditorSession& ed) {
  return ColStartOf(ed, ed.CurCol) - ColStartOf(ed, ed.LeftCol) + CellWidth > ed.layout.cell_area_width;
}

// Keeps the view on the worksheet: TopRow from 1, the cursor within 1..LastRow + 1.
void ClampRows(EditorSession& ed) {
  ed.TopRow = std::max<std::int16_t>(ed.TopRow, 1);
  ed.CurRow = std::clamp<std::int16_t>(ed.CurRow, 1, static_cast<std::int16_t>(ed.sheet.LastRow + 1));
}

// Redraws after a page up or down; the highlight is moved only when the cell left its line.
void FinishPage(EditorSession& ed, int old_line) {
  if (ed.CurRow - ed.TopRow != old_line) Unhighlight(ed);
  ShowAddrLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
}

// The new first column takes the current cell with it, and the view is redrawn.
void FinishColumnPage(EditorSession& ed) {
  Unhighlight(ed);
  ed.CurCol = ed.LeftCol;
  ShowAddrLine(ed);
  DrawHeadingLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
}

}  // namespace

// One row down; from the last grid line the grid scrolls up one line.
void MoveDown(EditorSession& ed) {
  if (ed.CurRow > ed.sheet.LastRow) return;
  Unhighlight(ed);
  ++ed.CurRow;
  ShowAddrLine(ed);
  if (ed.CurRow - ed.TopRow == PageRows(ed)) {
    ++ed.TopRow;
    ScrollGridUp(ed);
    BuildRowLine(ed, BottomRow(ed));
    WriteGridLine(ed, ed.layout.last_grid_row);
  }
  DrawHighlight(ed);
}

// One row up; from the first grid line the grid scrolls down one line.
void MoveUp(EditorSession& ed) {
  if (ed.CurRow <= 1) return;
  Unhighlight(ed);
  --ed.CurRow;
  ShowAddrLine(ed);
  if (ed.CurRow < ed.TopRow) {
    --ed.TopRow;
    ScrollGridDown(ed);
    BuildRowLine(ed, ed.TopRow);
    WriteGridLine(ed, ed.layout.first_grid_row);
  }
  DrawHighlight(ed);
}

// One column left; before the first shown column the cells scroll right by one cell.
void MoveLeft(EditorSession& ed) {
  if (ed.CurCol <= 1) return;
  Unhighlight(ed);
  --ed.CurCol;
  ShowAddrLine(ed);
  if (ed.CurCol < ed.LeftCol) {
    ScrollCellsRight(ed);
    --ed.LeftCol;
    DrawHeadingLine(ed);
    RedrawGrid(ed);
  }
  DrawHighlight(ed);
}

// One column right; a cell that would end past the cell area scrolls the cells left.
void MoveRight(EditorSession& ed) {
  if (ed.CurCol >= LastCol) return;
  Unhighlight(ed);
  ++ed.CurCol;
  ShowAddrLine(ed);
  if (CurrentEndsPastArea(ed)) {
    ScrollCellsLeft(ed);
    while (CurrentEndsPastArea(ed)) ++ed.LeftCol;
    DrawHeadingLine(ed);
    RedrawGrid(ed);
  }
  DrawHighlight(ed);
}

// A page up; near the top the view goes to row 1 with the cell on the same screen line.
void PageUp(EditorSession& ed) {
  const int line = ed.CurRow - ed.TopRow;
  if (PageUpReachesTop(ed)) {
    ed.CurRow = static_cast<std::int16_t>(ed.CurRow - ed.TopRow + 1);
    ed.TopRow = 1;
  } else {
    ed.TopRow = static_cast<std::int16_t>(ed.TopRow - PageRows(ed));
    ed.CurRow = static_cast<std::int16_t>(ed.CurRow - PageRows(ed));
  }
  ClampRows(ed);
  FinishPage(ed, line);
}

// A page down; when the next page would reach the last category row, LastRow goes on the
// last grid line instead (a sheet shorter than a page keeps row 1 at the top).
void PageDown(EditorSession& ed) {
  const int line = ed.CurRow - ed.TopRow;
  if (ed.TopRow + 2 * PageRows(ed) > ed.sheet.LastRow) {
    ed.TopRow = static_cast<std::int16_t>(std::max(TopRowEndingOnLastRow(ed), 1));
    ed.CurRow = static_cast<std::int16_t>(ed.TopRow + line);
  } else {
    ed.TopRow = static_cast<std::int16_t>(ed.TopRow + PageRows(ed));
    ed.CurRow = static_cast<std::int16_t>(ed.CurRow + PageRows(ed));
  }
  ClampRows(ed);
  FinishPage(ed, line);
}

// Tab and Ctrl-Right: the first column not shown whole becomes the first one shown.
void PageRight(EditorSession& ed) {
  ed.LeftCol = ed.RightCol;
  FitLastPage(ed);
  FinishColumnPage(ed);
}

// Shift-Tab and Ctrl-Left: the view that ends just before the old first column.
void PageLeft(EditorSession& ed) {
  int sum = 0;
  int new_left = 1;
  for (int col = ed.LeftCol - 1; col >= 1; --col) {
    sum += CellWidth;
    if (sum > ed.layout.cell_area_width) {
      new_left = col + 1;
      break;
    }
  }
  ed.LeftCol = static_cast<std::int16_t>(new_left);
  FinishColumnPage(ed);
}

// When the columns from LeftCol on leave room, the view is made to end with the last
// column and be as full as possible; LeftCol never moves right.
void FitLastPage(EditorSession& ed) {
  const int remaining = (LastCol - ed.LeftCol + 1) * CellWidth;
  if (remaining >= ed.layout.cell_area_width) return;
  int sum = 0;
  int new_left = 1;
  for (int col = LastCol; col >= 1; --col) {
    sum += CellWidth;
    if (sum >= ed.layout.cell_area_width) {
      new_left = col + 1;
      break;
    }
  }
  ed.LeftCol = static_cast<std::int16_t>(new_left);
}

// Home: cell A5 with the view at the top left.
void GoHome(EditorSession& ed) {
  Unhighlight(ed);
  ed.TopRow = 1;
  ed.LeftCol = 1;
  ed.CurRow = kFirstCategoryRow;
  ed.CurCol = 1;
  DrawHeadingLine(ed);
  ShowAddrLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
}

// The row goes on the top line unless that would show lines after LastRow; the column
// becomes the first one shown.
void BringIntoView(EditorSession& ed) {
  Unhighlight(ed);
  ShowAddrLine(ed);
  bool view_changed = false;
  if (ed.CurRow < ed.TopRow || ed.CurRow > BottomRow(ed)) {
    ed.TopRow = static_cast<std::int16_t>(std::min<int>(ed.CurRow, TopRowEndingOnLastRow(ed)));
    ed.TopRow = std::max<std::int16_t>(ed.TopRow, 1);
    view_changed = true;
  }
  if (ed.CurCol < ed.LeftCol || ed.CurCol >= ed.RightCol) {
    ed.LeftCol = ed.CurCol;
    FitLastPage(ed);
    DrawHeadingLine(ed);
    view_changed = true;
  }
  if (view_changed) RedrawGrid(ed);
  DrawHighlight(ed);
}

}  // namespace fundlark
