// Summing the rows per cell and checking each sum against the cell's range.
#include "statements/commit_plan.h"

#include <map>
#include <set>
#include <utility>

#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

constexpr std::string_view kMonthNames[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};

// "Groceries, April (F7)": the category, the month and the cell's address.
std::string CellName(const Worksheet& sheet, int col, int row) {
  const std::string label(TrimmedCell(sheet.Cell(kLabelCol, row)));
  const char letter = static_cast<char>('A' + col - 1);
  return label + ", " + std::string(kMonthNames[col - kJanuaryCol]) + " (" + letter + std::to_string(row) + ")";
}

}  // namespace

CommitPlan PlanCommit(const Worksheet& sheet, const std::vector<CommitRow>& rows) {
  std::map<std::pair<int, int>, std::int64_t> sums;  // (row, col) -> change in cents
  std::set<int> categories;
  for (const CommitRow& r : rows) {
    if (r.sheet_row < kFirstCategoryRow || r.sheet_row > sheet.LastRow || r.month < 1 || r.month > 12) {
      return CommitPlan{false, "a row has no category row or month", {}, 0, 0};
    }
    const bool income = IsIncomeLabel(sheet.Cell(kLabelCol, r.sheet_row));
    // Amounts beyond a cell's range already are refused below; this keeps the sum exact.
    if (r.cents > kHighestCellCents || r.cents < -kHighestCellCents) {
      const int col = kJanuaryCol + r.month - 1;
      return CommitPlan{false, CellName(sheet, col, r.sheet_row) + " cannot take " + MoneyCell(r.cents), {}, 0, 0};
    }
    sums[{r.sheet_row, kJanuaryCol + r.month - 1}] += income ? r.cents : -r.cents;
    categories.insert(r.sheet_row);
  }
  CommitPlan plan;
  for (const auto& [place, change] : sums) {
    const auto [row, col] = place;
    const std::string_view cell = sheet.Cell(col, row);
    const std::string_view trimmed = TrimmedCell(cell);
    if (!trimmed.empty() && !LeadingNumber(trimmed).has_digits) {
      return CommitPlan{false, CellName(sheet, col, row) + " holds text, not an amount", {}, 0, 0};
    }
    const CentsResult old = CellCents(cell);
    const std::int64_t total = (old.ok ? old.cents : 0) + change;
    if (!old.ok || !FitsCell(total)) {
      return CommitPlan{false, CellName(sheet, col, row) + " would go beyond a cell's range", {}, 0, 0};
    }
    plan.changes.push_back({col, row, std::string(cell), MoneyCell(total)});
  }
  plan.ok = true;
  plan.rows = static_cast<int>(rows.size());
  plan.categories = static_cast<int>(categories.size());
  return plan;
}

void ApplyCommit(Worksheet& sheet, const CommitPlan& plan) {
  for (const CellChange& change : plan.changes) sheet.PutLeft(change.col, change.row, change.after);
}

}  // namespace fundlark
