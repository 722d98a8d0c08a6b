// The figures the chart window shows, read from the worksheet as the last recalculation
// left it: each category's YTD, the totals of spending and income, a row's months, and the
// month cells that hold text instead of an amount. Cells are (column, row).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/money_sum.h"
#include "worksheet/worksheet.h"

namespace fundlark {

// A figure's amount gives the cents its bar is drawn from; one whose sum fell out of the
// cell's range shows asterisks in its cell and a bar of the whole width.
struct CategoryFigure {
  int row = 0;
  std::string label;  // the label cell's ten characters
  std::string ytd;    // the YTD cell as the grid shows it
  MoneySum amount;
};

struct CategoryFigures {
  std::vector<CategoryFigure> spending;  // labels without "+", largest first
  std::vector<CategoryFigure> income;    // labels with "+", largest first
  MoneySum total_spending, total_income;
  std::string net;   // the TOTALS row's YTD cell
  int text_cells = 0;
};

struct MonthFigure {
  std::string name;     // three letters of the month's heading
  bool counted = false; // false for the months after the sheet's current month
  std::string cell;     // the cell as the grid shows it
  MoneySum amount;
};

struct MonthFigures {
  std::string title;     // the row's label, blanks trimmed
  bool income = false;   // a category whose label holds "+"
  bool totals = false;   // the TOTALS row: the net of every month
  std::vector<MonthFigure> months;  // January to December
  std::string ytd;       // the row's YTD cell
  int text_cells = 0;
};

// Whether a month cell holds something other than blanks or an amount in its cell form.
bool HoldsText(std::string_view cell);
// The amount a cell counts for, as the recalculation counts it.
MoneySum CellAmount(std::string_view cell);
CategoryFigures GatherCategories(const Worksheet& sheet, int month_col);
// The figures of one row; a row that is not a category (above TOTALS, or past LastRow)
// shows the TOTALS row.
MonthFigures GatherMonths(const Worksheet& sheet, int row, int month_col);

}  // namespace fundlark
