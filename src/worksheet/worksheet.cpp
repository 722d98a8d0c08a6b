// The worksheet grid: cell access by (column, row), the put rules and the fixed rows.
#include "worksheet/worksheet.h"

#include <algorithm>
#include <cstring>

namespace fundlark {

const std::string_view TitleText = " Fundlark Budget Spreadsheet v4.3 02/22/13 by QXZembla";
const std::array<std::string_view, 13> HeadingTexts{
    "YTD ",   "January ", "February ", "March ",    "April ",    "May ",     "June ",
    "July ",  "August ",  "September ", "October ", "November ", "December "};
const std::string_view TotalsLabel = "TOTALS";
const std::string_view EndRowLabel = "EndRow";
const std::string_view BlankCell = "          ";

// The view narrowed past the blanks at both ends.
std::string_view TrimmedCell(std::string_view text) {
  while (!text.empty() && IsCellBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCellBlank(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

// Byte offset of cell (col, row) in the block; the caller has checked InGrid.
std::size_t CellOffset(int col, int row) {
  return Worksheet::RowOffset(row) + static_cast<std::size_t>(col) * CellWidth;
}

}  // namespace

// Starts with every cell blank, as the start-up expects before it builds the fixed rows.
Worksheet::Worksheet() { bytes_.fill(' '); }

// The cell's ten characters; a blank cell for an address outside the grid.
std::string_view Worksheet::Cell(int col, int row) const {
  if (!InGrid(col, row)) return BlankCell;
  return std::string_view(bytes_.data() + CellOffset(col, row), CellWidth);
}

// Copies the text from the left, pads with blanks and cuts after ten characters.
void Worksheet::PutLeft(int col, int row, std::string_view text) {
  if (!InGrid(col, row)) return;
  char* cell = bytes_.data() + CellOffset(col, row);
  const std::size_t n = std::min<std::size_t>(text.size(), CellWidth);
  std::memset(cell, ' ', CellWidth);
  if (n > 0) std::memcpy(cell, text.data(), n);
}

// Pads with blanks on the left; a text of ten or more keeps its first ten characters, so
// an amount never loses its leading digits to the cut.
void Worksheet::PutRight(int col, int row, std::string_view text) {
  if (!InGrid(col, row)) return;
  if (text.size() >= static_cast<std::size_t>(CellWidth)) {
    PutLeft(col, row, text.substr(0, CellWidth));
    return;
  }
  char* cell = bytes_.data() + CellOffset(col, row);
  const std::size_t pad = CellWidth - text.size();
  std::memset(cell, ' ', pad);
  if (!text.empty()) std::memcpy(cell + pad, text.data(), text.size());
}

// Copies all ten characters; refused when either cell lies outside the grid.
void Worksheet::CopyCell(int from_col, int from_row, int to_col, int to_row) {
  if (!InGrid(from_col, from_row) || !InGrid(to_col, to_row)) return;
  std::memmove(bytes_.data() + CellOffset(to_col, to_row),
               bytes_.data() + CellOffset(from_col, from_row), CellWidth);
}

// Lays the title in ten-character pieces from column 2, the headings across row 3 and the
// totals label into row 4.
void BuildFixedRows(Worksheet& sheet) {
  std::string title(TitleText);
  title.append(CellWidth - title.size() % CellWidth, ' ');
  const int pieces = static_cast<int>(title.size() / CellWidth);
  for (int k = 0; k < pieces; ++k) {
    sheet.PutLeft(k + kYtdCol, kTitleRow,
                  std::string_view(title).substr(static_cast<std::size_t>(k) * CellWidth,
                                                 CellWidth));
  }
  for (std::size_t i = 0; i < HeadingTexts.size(); ++i) {
    sheet.PutRight(kYtdCol + static_cast<int>(i), kHeadingRow, HeadingTexts[i]);
  }
  sheet.PutLeft(kLabelCol, kTotalsRow, TotalsLabel);
}

// The sentinel keeps its label so the loaders and the editor know where the categories
// end; refused when LastRow + 1 lies outside the grid.
void PlaceEndRow(Worksheet& sheet) {
  sheet.PutLeft(kLabelCol, sheet.LastRow + 1, EndRowLabel);
}

bool IsIncomeLabel(std::string_view label) { return label.find('+') != std::string_view::npos; }

}  // namespace fundlark
