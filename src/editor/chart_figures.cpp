// The chart window's figures, read from the YTD column, the TOTALS row and the month cells
// that the recalculation counts (January to the sheet's current month).
#include "editor/chart_figures.h"

#include <algorithm>

#include "editor/recalculate.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

constexpr std::size_t kMonthNameChars = 3;

// Largest first; a figure out of range is larger than any other. Equal ones keep the
// worksheet's order.
void SortLargestFirst(std::vector<CategoryFigure>& figures) {
  std::stable_sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) {
    if (a.amount.out != b.amount.out) return a.amount.out;
    return !a.amount.out && a.amount.cents > b.amount.cents;
  });
}

// The month cells of a row that hold text, January to month_col.
int TextCellsOf(const Worksheet& sheet, int row, int month_col) {
  int count = 0;
  for (int col = kJanuaryCol; col <= month_col; ++col) count += HoldsText(sheet.Cell(col, row)) ? 1 : 0;
  return count;
}

int LastCategoryRow(const Worksheet& sheet) { return std::min(sheet.LastRow, MaxRow); }

// The month cells of every category that hold text, January to month_col.
int CategoryTextCells(const Worksheet& sheet, int month_col) {
  int count = 0;
  for (int row = kFirstCategoryRow; row <= LastCategoryRow(sheet); ++row) {
    count += TextCellsOf(sheet, row, month_col);
  }
  return count;
}

}  // namespace

// An amount cell is exactly what the cell form of its cents gives; the asterisks of an
// out-of-range sum are not an amount either.
bool HoldsText(std::string_view cell) {
  if (TrimmedCell(cell).empty()) return false;
  const CentsResult amount = CellCents(cell);
  return !amount.ok || cell != MoneyCell(amount.cents);
}

// The asterisks the grid shows for a sum out of range, and a number too large for the
// recalculation, are out of range; any other cell counts for its cents.
MoneySum CellAmount(std::string_view cell) {
  if (cell == kOutOfRangeCell) return {0, true};
  const CentsResult amount = CellCents(cell);
  if (!amount.ok) return {0, true};
  return {amount.cents, false};
}

// Every category with its YTD cell, spending and income apart, largest first, with the
// totals of each and the net the TOTALS row shows.
CategoryFigures GatherCategories(const Worksheet& sheet, int month_col) {
  CategoryFigures figures;
  for (int row = kFirstCategoryRow; row <= LastCategoryRow(sheet); ++row) {
    CategoryFigure figure;
    figure.row = row;
    figure.label = std::string(sheet.Cell(kLabelCol, row));
    figure.ytd = std::string(sheet.Cell(kYtdCol, row));
    figure.amount = CellAmount(figure.ytd);
    if (IsIncomeLabel(figure.label)) {
      figures.total_income.Add(figure.amount);
      figures.income.push_back(std::move(figure));
    } else {
      figures.total_spending.Add(figure.amount);
      figures.spending.push_back(std::move(figure));
    }
  }
  figures.text_cells = CategoryTextCells(sheet, month_col);
  SortLargestFirst(figures.spending);
  SortLargestFirst(figures.income);
  figures.net = std::string(sheet.Cell(kYtdCol, kTotalsRow));
  return figures;
}

// The twelve months of one row; the months after month_col have no figure, as the TOTALS
// row leaves them blank.
MonthFigures GatherMonths(const Worksheet& sheet, int row, int month_col) {
  if (row < kFirstCategoryRow || row > LastCategoryRow(sheet)) row = kTotalsRow;
  MonthFigures figures;
  const std::string_view label = sheet.Cell(kLabelCol, row);
  figures.title = TrimmedCell(label);
  figures.totals = row == kTotalsRow;
  figures.income = !figures.totals && IsIncomeLabel(label);
  figures.ytd = std::string(sheet.Cell(kYtdCol, row));
  for (int col = kJanuaryCol; col <= LastCol; ++col) {
    MonthFigure month;
    month.name = TrimmedCell(sheet.Cell(col, kHeadingRow)).substr(0, kMonthNameChars);
    month.counted = col <= month_col;
    if (month.counted) {
      month.cell = std::string(sheet.Cell(col, row));
      month.amount = CellAmount(month.cell);
    }
    figures.months.push_back(std::move(month));
  }
  figures.text_cells =
      figures.totals ? CategoryTextCells(sheet, month_col) : TextCellsOf(sheet, row, month_col);
  return figures;
}

}  // namespace fundlark
