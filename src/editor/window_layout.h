// Where the editor's window and each of its parts lie on the screen, worked out once when the
// window opens from its top-left corner and the size of its inside. Rows and columns are
// 1-based screen positions, as the drawing verbs take them:
//
//   top             ╔═╡Home.txt╞═══════════════╡READY╞╗   file title, status field
//   address_row     ║C5 [Jan] Food      12.00           ║   address line, entries, prompts
//   heading_row     ║    Jan       Feb       Mar  ...   ║   headings over the cell area
//   first_grid_row  ║5   ...                            ║   grid lines, row labels first,
//   last_grid_row   ║27  ...                            ║   then the cell area
//   bottom          ╚═══════════════════════════════════╝
#pragma once

namespace fundlark {

struct WindowLayout {
  // The frame, and the size of its inside.
  int top = 0, left = 0, bottom = 0, right = 0;
  int width = 0, height = 0;
  // The columns inside the frame.
  int inner_left = 0, inner_right = 0;
  // The file title's room on the top edge, between its marks: from the left mark on
  // title_mark_col, title_width columns, then the right mark.
  int title_mark_col = 0;
  int title_first = 0, title_last = 0, title_width = 0;
  // The status word's five columns on the top edge, its marks just before and after.
  int status_mark_col = 0;
  int status_col = 0;
  int address_row = 0;
  int heading_row = 0;
  int first_grid_row = 0, last_grid_row = 0;
  int grid_rows = 0;  // grid lines shown: the page of PgUp and PgDn
  // The short row labels from inner_left to label_right; the cells from cell_left to
  // inner_right.
  int label_width = 0;
  int label_right = 0;
  int cell_left = 0;
  int cell_area_width = 0;
  int heading_width = 0;  // the cells of the heading line, from cell_left
};

constexpr int kStatusWidth = 5;
constexpr int kLabelWidth = 4;  // the row number, or three letters of a row's label, and a blank

// The layout of a window whose frame's top-left corner is at (top, left) and whose inside is
// width columns by height rows: the address line and the heading line, then height - 2 grid
// lines; four columns of row labels, then the cells.
constexpr WindowLayout LayoutWindow(int top, int left, int width, int height) {
  WindowLayout l;
  l.top = top;
  l.left = left;
  l.width = width;
  l.height = height;
  l.bottom = top + height + 1;
  l.right = left + width + 1;
  l.inner_left = left + 1;
  l.inner_right = l.right - 1;
  // Two line characters before the name's mark; after the name its mark, one line
  // character and the status field's mark.
  l.title_mark_col = left + 2;
  l.title_first = l.title_mark_col + 1;
  l.title_last = l.right - 10;
  l.title_width = l.title_last - l.title_first + 1;
  l.status_col = l.right - 1 - kStatusWidth;
  l.status_mark_col = l.status_col - 1;
  l.address_row = top + 1;
  l.heading_row = top + 2;
  l.first_grid_row = top + 3;
  l.last_grid_row = l.bottom - 1;
  l.grid_rows = height - 2;
  l.label_width = kLabelWidth;
  l.label_right = l.inner_left + kLabelWidth - 1;
  l.cell_left = l.label_right + 1;
  l.cell_area_width = l.inner_right - l.cell_left + 1;
  l.heading_width = width - 6;
  return l;
}

// A field on the address line from offset columns into the window's inside to its end.
struct AddressField {
  int row = 0, col = 0, width = 0;
};

constexpr AddressField FieldOnAddressLine(const WindowLayout& l, int offset) {
  return AddressField{l.address_row, l.inner_left + offset, l.width - offset};
}

}  // namespace fundlark
