// Tests of the commit arithmetic and of choosing each row's category: spending and income
// categories, refunds, a cell's range, rules before learning, the marks and counts.
#include "statements/commit_plan.h"

#include <gtest/gtest.h>

#include "statements/import_rows.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

// TOTALS, then Food (row 5), Salary+ (row 6) and Rent (row 7).
Worksheet Sheet() {
  Worksheet sheet;
  BuildFixedRows(sheet);
  sheet.PutLeft(kLabelCol, 5, "Food");
  sheet.PutLeft(kLabelCol, 6, "Salary+");
  sheet.PutLeft(kLabelCol, 7, "Rent");
  sheet.LastRow = 7;
  PlaceEndRow(sheet);
  sheet.PutRight(kJanuaryCol + 2, 5, MoneyCell(1000));  // Food, March: 10.00
  return sheet;
}

TEST(CommitPlanTest, MoneyOutGrowsSpendingMoneyInGrowsIncome) {
  Worksheet sheet = Sheet();
  const CommitPlan plan = PlanCommit(sheet, {
      {5, 3, -4210},   // groceries bought in March
      {5, 3, 500},     // a refund lowers it
      {6, 3, 250000},  // salary in
      {6, 4, -1000},   // money out of an income category lowers it
      {7, 1, -80000},
  });
  ASSERT_TRUE(plan.ok) << plan.error;
  EXPECT_EQ(plan.rows, 5);
  EXPECT_EQ(plan.categories, 3);
  ApplyCommit(sheet, plan);
  EXPECT_EQ(sheet.Cell(kJanuaryCol + 2, 5), MoneyCell(1000 + 4210 - 500));
  EXPECT_EQ(sheet.Cell(kJanuaryCol + 2, 6), MoneyCell(250000));
  EXPECT_EQ(sheet.Cell(kJanuaryCol + 3, 6), MoneyCell(-1000));
  EXPECT_EQ(sheet.Cell(kJanuaryCol, 7), MoneyCell(80000));
  EXPECT_EQ(sheet.Cell(kJanuaryCol + 1, 7), BlankCell);  // untouched cells stay blank
  ASSERT_EQ(plan.changes.size(), 4u);
  EXPECT_EQ(plan.changes[0].before, std::string(MoneyCell(1000)));
}

TEST(CommitPlanTest, BeyondTheCellsRangeRefusesNamingTheCell) {
  Worksheet sheet = Sheet();
  sheet.PutRight(kJanuaryCol + 3, 7, MoneyCell(kHighestCellCents - 100));
  // Two rows that fit alone take Rent's April past 999999.99 together.
  const CommitPlan over = PlanCommit(sheet, {{5, 1, -100}, {7, 4, -50}, {7, 4, -51}});
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.error, "Rent, April (F7) would go beyond a cell's range");
  EXPECT_TRUE(over.changes.empty());
  // Exactly up to the range is fine; below the lowest is not.
  EXPECT_TRUE(PlanCommit(sheet, {{7, 4, -100}}).ok);
  EXPECT_FALSE(PlanCommit(sheet, {{6, 2, -kHighestCellCents - 5}}).ok);
  EXPECT_FALSE(PlanCommit(sheet, {{6, 2, kLowestCellCents - 1}}).ok);
  sheet.PutLeft(kJanuaryCol, 5, "n/a");
  const CommitPlan text = PlanCommit(sheet, {{5, 1, -100}});
  EXPECT_EQ(text.error, "Food, January (C5) holds text, not an amount");
}

TEST(ImportRowsTest, YearJournalRuleLearningInThatOrder) {
  const Worksheet sheet = Sheet();
  Statement statement;
  const auto add = [&](CivilDate date, std::int64_t cents, const char* description) {
    StatementRow row;
    row.date = date, row.cents = cents, row.description = description;
    statement.rows.push_back(row);
  };
  add({2025, 12, 31}, -100, "GROCER 1");        // another year
  add({2026, 3, 1}, -200, "GROCER 2");          // in the journal
  add({2026, 3, 2}, -300, "GROCER 3 rent");     // rule beats learning
  add({2026, 3, 3}, -400, "GROCER 4");          // learned
  add({2026, 3, 4}, -500, "ATM WITHDRAWAL");    // rule "-"
  add({2026, 3, 5}, -600, "MYSTERY");           // none
  add({2026, 3, 6}, -700, "OLDCAT thing");      // rule to a category not in the sheet
  statement.unreadable.push_back({9, "the date cannot be read", "xx,yy"});

  const std::vector<Rule> rules = {{"rent", "RENT"}, {"atm", "-"}, {"oldcat", "Gone"}};
  CategoryLearner learner;
  learner.Learn("GROCER 77", "Food");
  const std::vector<JournalLine> journal = {{{2026, 3, 1}, -200, "GROCER 2", "Food", "a.csv", ""}};
  const std::vector<ImportRow> rows = CategoriseRows(sheet, statement, {2026, &rules, &learner, &journal});

  const std::pair<RowMark, int> expected[] = {
      {RowMark::kOtherYear, 0}, {RowMark::kAlreadyImported, 0}, {RowMark::kRule, 7},
      {RowMark::kLearned, 5},   {RowMark::kLeftOut, 0},         {RowMark::kNone, 0},
      {RowMark::kNone, 0},      {RowMark::kUnreadable, 0},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].mark, expected[i].first) << i;
    EXPECT_EQ(rows[i].sheet_row, expected[i].second) << i;
  }
  const ImportCounts counts = CountRows(rows);
  EXPECT_EQ(counts.adds, 2);
  EXPECT_EQ(counts.categories, 2);
  EXPECT_EQ(counts.left_out, 1);
  EXPECT_EQ(counts.already, 1);
  EXPECT_EQ(counts.without, 2);
  EXPECT_EQ(counts.other_year, 1);
  EXPECT_EQ(counts.unreadable, 1);

  const std::vector<JournalLine> lines = JournalLinesFor(sheet, rows, "march.csv");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].category, "Rent");  // the sheet's own spelling of the label
  EXPECT_EQ(lines[1].description, "GROCER 4");
  EXPECT_EQ(lines[1].statement_file, "march.csv");
}

}  // namespace
}  // namespace fundlark
