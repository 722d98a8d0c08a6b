// The worksheet: one contiguous grid of 107 rows by 15 columns of ten-character cells,
// addressed as (column, row), 0-based. Row 1 title, 3 headings, 4 TOTALS, 5..LastRow the
// categories, LastRow + 1 the "EndRow" sentinel. Access outside the grid is refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fundlark {

constexpr int MaxRow = 106;
constexpr int LastCol = 14;
constexpr int CellWidth = 10;
constexpr int kGridRows = MaxRow + 1;
constexpr int kGridCols = LastCol + 1;
constexpr std::size_t kRowBytes = kGridCols * CellWidth;  // 150
constexpr std::size_t kGridBytes = kGridRows * kRowBytes;  // 16050

constexpr int kTitleRow = 1;
constexpr int kHeadingRow = 3;
constexpr int kTotalsRow = 4;
constexpr int kFirstCategoryRow = 5;
constexpr int kLabelCol = 1;
constexpr int kYtdCol = 2;
constexpr int kJanuaryCol = 3;

extern const std::string_view TitleText;
extern const std::array<std::string_view, 13> HeadingTexts;
extern const std::string_view TotalsLabel;
extern const std::string_view EndRowLabel;  // "EndRow"
extern const std::string_view BlankCell;    // ten blanks

// A blank of cell text: the space, and the NUL, which can be neither typed nor shown.
constexpr bool IsCellBlank(char c) { return c == ' ' || c == '\0'; }
// The text without its leading and trailing blanks: a cell without its padding, what a
// worksheet file field keeps of a cell, and what a typed entry is judged and stored by.
std::string_view TrimmedCell(std::string_view text);

class Worksheet {
 public:
  Worksheet();  // every cell blank, LastRow 4

  static bool InGrid(int col, int row) {
    return col >= 0 && col <= LastCol && row >= 0 && row <= MaxRow;
  }
  // The cell's ten characters; ten blanks outside the grid.
  std::string_view Cell(int col, int row) const;
  // Left-justified: padded with blanks, cut after ten characters. Ignored outside the grid.
  void PutLeft(int col, int row, std::string_view text);
  // Right-justified: padded with blanks on the left; a longer text keeps its first ten.
  void PutRight(int col, int row, std::string_view text);
  // Copies all ten characters unchanged.
  void CopyCell(int from_col, int from_row, int to_col, int to_row);
  static std::size_t RowOffset(int row) { return static_cast<std::size_t>(row) * kRowBytes; }

  // The whole block, for the row block moves.
  char* Bytes() { return bytes_.data(); }
  const char* Bytes() const { return bytes_.data(); }

  int LastRow = 4;

 private:
  std::array<char, kGridBytes> bytes_;
};

// Whether a category counts as income, added to the TOTALS row rather than taken from it
// and grown by money coming in: its label holds "+" anywhere.
bool IsIncomeLabel(std::string_view label);

// Puts the title pieces into row 1, the headings into row 3 and "TOTALS" into row 4.
void BuildFixedRows(Worksheet& sheet);
// Puts "EndRow" into the label cell of the sentinel row, LastRow + 1.
void PlaceEndRow(Worksheet& sheet);

}  // namespace fundlark
