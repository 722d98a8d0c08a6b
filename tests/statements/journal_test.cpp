// Tests of the journal file, both ways, and of the already-imported rule: ids, counts of
// identical rows, overlapping statements.
#include "statements/journal.h"

#include <gtest/gtest.h>

#include "statements/import_year.h"

namespace fundlark {
namespace {

// Without an id the row can only be recognised by date, amount and description; with one, the id
// decides.
StatementRow Row(CivilDate date, std::int64_t cents, std::string description, std::string id = "") {
  StatementRow row;
  row.date = date;
  row.cents = cents;
  row.description = std::move(description);
  row.id = std::move(id);
  return row;
}

JournalLine Line(const StatementRow& row, std::string category = "Food") {
  return {row.date, row.cents, row.description, std::move(category), "march.csv", row.id};
}

TEST(JournalTest, LinesReadBackAsWritten) {
  // Between them the lines hold commas, double quotes, a plus sign, UTF-8 and an id. The literal
  // is split after \xA4 because a hex escape would otherwise take the c that follows as another
  // digit.
  const std::vector<JournalLine> lines = {
      {{2026, 3, 15}, -4210, "GROCER, MAIN \"ST\"", "Food", "march.csv", ""},
      {{2026, 3, 31}, 250000, "ACME PAYROLL", "Salary+", "stmt.ofx", "A2"},
      {{2026, 1, 2}, -5, "B\xC3\xA4" "ckerei", "Food", "dir/jan, 1.qif", ""},
  };
  const std::string text = JournalText(lines);
  // The + 1 keeps the line feed, so the CRLF is checked as well. The field with a comma is quoted
  // with its inner quotes doubled, and the empty id still leaves a comma at the end.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "2026-03-15,-42.10,\"GROCER, MAIN \"\"ST\"\"\",Food,march.csv,\r\n");
  const JournalRead read = ReadJournal(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.lines, lines);
  // In integers -5 / 100 is 0, which has no sign, so this amount shows that the minus survives
  // when there are no whole units.
  EXPECT_EQ(JournalAmountText(-5), "-0.05");
  EXPECT_EQ(JournalAmountText(100), "1.00");
}

TEST(JournalTest, UnreadableLineNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-03-15,-1.00,Shop,Food,a.csv,\r\n15.03.2026,-1.00,Shop,Food,a.csv,\r\n", "line 2 cannot be read"},
      {"2026-03-15,lots,Shop,Food,a.csv,\r\n", "line 1 cannot be read"},
      {"2026-03-15,-1.00,Shop,Food\r\n", "line 1 cannot be read"},
      {"2026-03-15,-1.00,Shop,,a.csv,\r\n", "line 1 cannot be read"},
  };
  for (const auto& [bytes, error] : cases) {
    const JournalRead read = ReadJournal(bytes);
    EXPECT_FALSE(read.ok) << bytes;
    EXPECT_EQ(read.error, error);
  }
  EXPECT_TRUE(ReadJournal("").ok);
}

TEST(JournalTest, FileNameAndYearFollowTheSheet) {
  EXPECT_EQ(JournalFileName("2026.txt"), "2026.jnl");
  EXPECT_EQ(JournalFileName("Home"), "Home.jnl");
  EXPECT_EQ(JournalFileName("dir.d/Home"), "dir.d/Home.jnl");
  EXPECT_EQ(JournalFileName("my.budget.txt"), "my.budget.jnl");
  // A year is taken only when the name without folder and extension is exactly four digits; 20260
  // and 2026budget fall back to the second argument.
  EXPECT_EQ(ImportYear("2026.txt", 2027), 2026);
  EXPECT_EQ(ImportYear("books/2025.TXT", 2027), 2025);
  EXPECT_EQ(ImportYear("SprdSH.txt", 2027), 2027);
  EXPECT_EQ(ImportYear("20260.txt", 2027), 2027);
  EXPECT_EQ(ImportYear("2026budget.txt", 2027), 2027);
}

TEST(AlreadyImportedTest, IdsAndCountsOfIdenticalRows) {
  const StatementRow tram = Row({2026, 3, 2}, -280, "TRAM");
  const StatementRow lunch = Row({2026, 3, 2}, -950, "LUNCH");
  const StatementRow with_id = Row({2026, 3, 3}, -100, "SHOP", "X1");
  struct Case {
    const char* name;
    std::vector<JournalLine> journal;
    std::vector<StatementRow> rows;
    std::vector<bool> imported;
  };
  // Identical rows are matched by count, not by mere presence: two journal lines for the tram
  // cover two of three equal rides, and the third is new. An id that the journal lacks makes the
  // row new even when everything else matches.
  const Case cases[] = {
      {"empty journal: two identical rows both new", {}, {tram, tram}, {false, false}},
      {"same statement again: nothing new", {Line(tram), Line(tram), Line(lunch)},
       {tram, tram, lunch}, {true, true, true}},
      {"a third identical ride the next statement adds", {Line(tram), Line(tram)},
       {tram, tram, tram}, {true, true, false}},
      {"id held", {Line(with_id)}, {with_id}, {true}},
      {"id not held though date, amount and text match", {Line(with_id)},
       {Row(with_id.date, with_id.cents, "SHOP", "X2")}, {false}},
      {"a different description is a different row", {Line(tram)}, {Row(tram.date, tram.cents, "TRAM 2")}, {false}},
  };
  for (const Case& c : cases) EXPECT_EQ(AlreadyImported(c.journal, c.rows), c.imported) << c.name;
}

}  // namespace
}  // namespace fundlark
