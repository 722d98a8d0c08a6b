// The arithmetic of committing an import to the month cells: money out grows a spending
// category's cell and money in lowers it (a refund); money in grows an income ("+")
// category's cell and money out lowers it. A cell taken beyond its range refuses the whole
// commit, naming the cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "worksheet/worksheet.h"

namespace fundlark {

// One statement row bound for a category row's month.
struct CommitRow {
  int sheet_row = 0;  // a category row, 5 to LastRow
  int month = 0;      // 1 to 12
  std::int64_t cents = 0;  // as the statement has it: money in positive
};

struct CellChange {
  int col = 0;
  int row = 0;
  std::string before;  // the ten characters the cell held
  std::string after;
};

struct CommitPlan {
  bool ok = false;
  std::string error;  // "Groceries, April (F7) would go beyond 999999.99"
  std::vector<CellChange> changes;  // one per cell, in row and then column order
  int rows = 0;
  int categories = 0;
};

// What the rows do to the sheet's cells, without changing it.
CommitPlan PlanCommit(const Worksheet& sheet, const std::vector<CommitRow>& rows);
// Puts every change's after text into its cell.
void ApplyCommit(Worksheet& sheet, const CommitPlan& plan);

}  // namespace fundlark
