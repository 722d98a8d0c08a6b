// The commands that move the current cell and the view: single moves with their one-line
// or one-column scrolls, paging, the last-page fit and Home. Screen rows and columns are
// 1-based; the cursor stays within rows 1 to LastRow + 1 and columns 1 to LastCol.
#include "editor/navigation.h"

#include <algorithm>

#include "editor/display.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {


// Grid lines in the window: the page size of PgUp and PgDn.
int PageRows(const EditorSession& ed) { return ed.layout.grid_rows; }

// The last row the grid shows.
int BottomRow(const EditorSession& ed) { return ed.view.TopRow + ed.layout.grid_rows - 1; }

// The TopRow that shows the last category row on the last grid line.
int TopRowEndingOnLastRow(const EditorSession& ed) { return ed.sheet.LastRow - ed.layout.grid_rows + 1; }

// PgUp goes to row 1 once the top row lies within the window's height and two rows of it.
bool PageUpReachesTop(const EditorSession& ed) { return ed.view.TopRow - ed.layout.height - 2 < 1; }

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

// Writes a worksheet row's grid line on a screen row, keeping the attributes.
void WriteGridLine(EditorSession& ed, int screen_row, int row) {
  WriteText(ed.tk.screen(), screen_row, ed.layout.inner_left, RowLine(ed, row));
}

// Whether the current cell would end beyond the cell area with the view from LeftCol.
bool CurrentEndsPastArea(const EditorSession& ed) {
  return ColStart(ed.view.CurCol) - ColStart(ed.view.LeftCol) + CellWidth > ed.layout.cell_area_width;
}

// Keeps the view on the worksheet: TopRow from 1, the cursor within 1..LastRow + 1.
void ClampRows(EditorSession& ed) {
  ed.view.TopRow = std::max<std::int16_t>(ed.view.TopRow, 1);
  ed.view.CurRow = std::clamp<std::int16_t>(ed.view.CurRow, 1, static_cast<std::int16_t>(ed.sheet.LastRow + 1));
}

// Redraws after a page up or down; the highlight is moved only when the cell left its line.
void FinishPage(EditorSession& ed, int old_line) {
  if (ed.view.CurRow - ed.view.TopRow != old_line) Unhighlight(ed);
  ShowAddrLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
}

// The new first column takes the current cell with it, and the view is redrawn.
void FinishColumnPage(EditorSession& ed) {
  Unhighlight(ed);
  ed.view.CurCol = ed.view.LeftCol;
  ShowAddrLine(ed);
  DrawHeadingLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
}

}  // namespace

// One row down; from the last grid line the grid scrolls up one line.
void MoveDown(EditorSession& ed) {
  if (ed.view.CurRow > ed.sheet.LastRow) return;
  Unhighlight(ed);
  ++ed.view.CurRow;
  ShowAddrLine(ed);
  if (ed.view.CurRow - ed.view.TopRow == PageRows(ed)) {
    ++ed.view.TopRow;
    ScrollGridUp(ed);
    WriteGridLine(ed, ed.layout.last_grid_row, BottomRow(ed));
  }
  DrawHighlight(ed);
}

// One row up; from the first grid line the grid scrolls down one line.
void MoveUp(EditorSession& ed) {
  if (ed.view.CurRow <= 1) return;
  Unhighlight(ed);
  --ed.view.CurRow;
  ShowAddrLine(ed);
  if (ed.view.CurRow < ed.view.TopRow) {
    --ed.view.TopRow;
    ScrollGridDown(ed);
    WriteGridLine(ed, ed.layout.first_grid_row, ed.view.TopRow);
  }
  DrawHighlight(ed);
}

// One column left; before the first shown column the cells scroll right by one cell.
void MoveLeft(EditorSession& ed) {
  if (ed.view.CurCol <= 1) return;
  Unhighlight(ed);
  --ed.view.CurCol;
  ShowAddrLine(ed);
  if (ed.view.CurCol < ed.view.LeftCol) {
    ScrollCellsRight(ed);
    --ed.view.LeftCol;
    DrawHeadingLine(ed);
    RedrawGrid(ed);
  }
  DrawHighlight(ed);
}

// One column right; a cell that would end past the cell area scrolls the cells left.
void MoveRight(EditorSession& ed) {
  if (ed.view.CurCol >= LastCol) return;
  Unhighlight(ed);
  ++ed.view.CurCol;
  ShowAddrLine(ed);
  if (CurrentEndsPastArea(ed)) {
    ScrollCellsLeft(ed);
    while (CurrentEndsPastArea(ed)) ++ed.view.LeftCol;
    DrawHeadingLine(ed);
    RedrawGrid(ed);
  }
  DrawHighlight(ed);
}

// A page up; near the top the view goes to row 1 and the highlight to the first category
// row, so that PgUp always reaches it (a highlight above the categories stays where it is).
void PageUp(EditorSession& ed) {
  const int line = ed.view.CurRow - ed.view.TopRow;
  if (PageUpReachesTop(ed)) {
    ed.view.CurRow = static_cast<std::int16_t>(ed.view.CurRow - ed.view.TopRow + 1);
    ed.view.TopRow = 1;
    if (ed.sheet.LastRow >= kFirstCategoryRow && ed.view.CurRow > kFirstCategoryRow) {
      ed.view.CurRow = kFirstCategoryRow;
    }
  } else {
    ed.view.TopRow = static_cast<std::int16_t>(ed.view.TopRow - PageRows(ed));
    ed.view.CurRow = static_cast<std::int16_t>(ed.view.CurRow - PageRows(ed));
  }
  ClampRows(ed);
  FinishPage(ed, line);
}

// A page down; when the next page would reach the last category row, LastRow goes on the
// last grid line instead (a sheet shorter than a page keeps row 1 at the top), and when less
// than a page of rows is left below the view the highlight goes to the last category row,
// so that PgDn always reaches it.
void PageDown(EditorSession& ed) {
  const int line = ed.view.CurRow - ed.view.TopRow;
  if (ed.view.TopRow + 2 * PageRows(ed) > ed.sheet.LastRow) {
    const int rows_below_view = ed.sheet.LastRow - BottomRow(ed);
    ed.view.TopRow = static_cast<std::int16_t>(std::max(TopRowEndingOnLastRow(ed), 1));
    ed.view.CurRow = static_cast<std::int16_t>(ed.view.TopRow + line);
    if (rows_below_view < PageRows(ed) && ed.sheet.LastRow >= kFirstCategoryRow) {
      ed.view.CurRow = static_cast<std::int16_t>(ed.sheet.LastRow);
    }
  } else {
    ed.view.TopRow = static_cast<std::int16_t>(ed.view.TopRow + PageRows(ed));
    ed.view.CurRow = static_cast<std::int16_t>(ed.view.CurRow + PageRows(ed));
  }
  ClampRows(ed);
  FinishPage(ed, line);
}

// Tab and Ctrl-Right: the first column not shown whole becomes the first one shown.
void PageRight(EditorSession& ed) {
  ed.view.LeftCol = ed.view.RightCol;
  FitLastPage(ed);
  FinishColumnPage(ed);
}

// Shift-Tab and Ctrl-Left: the view that ends just before the old first column.
void PageLeft(EditorSession& ed) {
  int sum = 0;
  int new_left = 1;
  for (int col = ed.view.LeftCol - 1; col >= 1; --col) {
    sum += CellWidth;
    if (sum > ed.layout.cell_area_width) {
      new_left = col + 1;
      break;
    }
  }
  ed.view.LeftCol = static_cast<std::int16_t>(new_left);
  FinishColumnPage(ed);
}

// When the columns from LeftCol on leave room, the view is made to end with the last
// column and be as full as possible; LeftCol never moves right.
void FitLastPage(EditorSession& ed) {
  const int remaining = (LastCol - ed.view.LeftCol + 1) * CellWidth;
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
  ed.view.LeftCol = static_cast<std::int16_t>(new_left);
}

// Home: cell A5 with the view at the top left.
void GoHome(EditorSession& ed) {
  Unhighlight(ed);
  ed.view.TopRow = 1;
  ed.view.LeftCol = 1;
  ed.view.CurRow = kFirstCategoryRow;
  ed.view.CurCol = 1;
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
  if (ed.view.CurRow < ed.view.TopRow || ed.view.CurRow > BottomRow(ed)) {
    ed.view.TopRow = static_cast<std::int16_t>(std::min<int>(ed.view.CurRow, TopRowEndingOnLastRow(ed)));
    ed.view.TopRow = std::max<std::int16_t>(ed.view.TopRow, 1);
    view_changed = true;
  }
  if (ed.view.CurCol < ed.view.LeftCol || ed.view.CurCol >= ed.view.RightCol) {
    ed.view.LeftCol = ed.view.CurCol;
    FitLastPage(ed);
    DrawHeadingLine(ed);
    view_changed = true;
  }
  if (view_changed) RedrawGrid(ed);
  DrawHighlight(ed);
}

}  // namespace fundlark
