// Tests of the import command and window on an editor with in-memory files: the name and its
// completion, categories by rule, by learning and by hand, the commit to the month cells as
// one undo step with its journal lines, the journal written with the sheet, statements
// imported again or overlapping, and the files that stop an import with nothing changed.
#include <gtest/gtest.h>

#include <string>

#include "editor/import_command.h"
#include "editor/last_row_question.h"
#include "editor_fixture.h"
#include "statements/journal.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark::test {
namespace {

constexpr int kFood = 5, kRent = 6, kSalary = 7, kFun = 8;
constexpr int kMarch = kJanuaryCol + 2;

const std::string kMarchCsv =
    "Date,Description,Amount\r\n"
    "2026-03-02,CORNER GROCER 0042,-12.50\r\n"
    "2026-03-02,TRAM TICKET,-2.80\r\n"
    "2026-03-02,TRAM TICKET,-2.80\r\n"
    "2026-03-05,LANDLORD MARCH,-800.00\r\n"
    "2026-03-31,ACME PAYROLL,2500.00\r\n"
    "2025-12-30,OLD SHOP,-1.00\r\n";

struct ImportFixture : EditorFixture {
  ImportFixture() : EditorFixture(8) {
    sheet.PutLeft(kLabelCol, kFood, "Food");
    sheet.PutLeft(kLabelCol, kRent, "Rent");
    sheet.PutLeft(kLabelCol, kSalary, "Salary+");
    sheet.PutLeft(kLabelCol, kFun, "Fun");
    files.Put("2026.txt", WorksheetFileText(sheet));
    ed.sheet_file = "2026.txt";
    files.Put("budget.rules", "landlord,Rent\r\npayroll,Salary+\r\n");
    files.Put("2026.jnl", "2026-02-03,-9.00,CORNER GROCER 0017,Food,feb.csv,\r\n");
    files.Put("march.csv", kMarchCsv);
  }
  std::string Cell(int col, int row) const { return std::string(sheet.Cell(col, row)); }
};

// F3, the name, Enter: the window opens on the statement.
std::vector<PcKey> OpenImport(std::string_view name) { return Keys({{kF3}, Typed(name), {kEnter}}); }

// The window's keys for march.csv: the grocer row is learned (Food), the two trams have no
// category ("fu" picks Fun for each, Tab going to them), landlord and payroll go by rule,
// last year's December is listed only.
std::vector<PcKey> ChooseMarch() { return Keys({OpenImport("march.csv"), {kTab}, Typed("fu"), {kTab}, Typed("fu")}); }

TEST(ImportTest, WindowShowsEachRowsCategoryAndWhereItCameFrom) {
  ImportFixture f;
  f.Run(ChooseMarch());
  const std::string screen = f.ScreenDump();
  EXPECT_NE(screen.find("Import march.csv for 2026: 6 rows, 1 of another year"), std::string::npos) << screen;
  EXPECT_NE(screen.find("CORNER GROCER 0042"), std::string::npos);
  EXPECT_NE(screen.find("-12.50 ~Food"), std::string::npos) << screen;
  EXPECT_NE(screen.find("-800.00 =Rent"), std::string::npos) << screen;
  EXPECT_NE(screen.find("-2.80  Fun"), std::string::npos) << screen;
  EXPECT_NE(screen.find("other year"), std::string::npos);
  EXPECT_NE(f.RowText(22).find("Enter adds 5 rows to 4 categories"), std::string::npos) << f.RowText(22);
  EXPECT_EQ(f.Cell(kMarch, kFood), BlankCell);  // nothing changes before Enter
}

TEST(ImportTest, EnterFillsTheMonthsAsOneUndoStepAndTheJournalFollowsTheSheet) {
  ImportFixture f;
  f.Run(Keys({ChooseMarch(), {kEnter}}));
  EXPECT_EQ(f.Cell(kMarch, kFood), MoneyCell(1250));
  EXPECT_EQ(f.Cell(kMarch, kFun), MoneyCell(560));  // two identical rows both count
  EXPECT_EQ(f.Cell(kMarch, kRent), MoneyCell(80000));
  EXPECT_EQ(f.Cell(kMarch, kSalary), MoneyCell(250000));
  EXPECT_EQ(f.Cell(kJanuaryCol + 11, kFood), BlankCell);  // last year's December not added
  EXPECT_EQ(f.Cell(kYtdCol, kTotalsRow), MoneyCell(250000 - 1250 - 560 - 80000));
  EXPECT_NE(f.RowText(25).find("5 rows added to 4 categories"), std::string::npos) << f.RowText(25);
  // The grid the window covered shows the new figures.
  EXPECT_NE(f.ScreenDump().find("Ren Rent         800.00"), std::string::npos) << f.ScreenDump();
  ASSERT_EQ(f.ed.journal.lines.size(), 6u);
  EXPECT_EQ(f.ed.journal.lines.back().category, "Salary+");
  EXPECT_EQ(f.ed.journal.lines.back().statement_file, "march.csv");
  // Nothing is written before the sheet is.
  EXPECT_EQ(f.files.Get("2026.jnl").value_or(""), "2026-02-03,-9.00,CORNER GROCER 0017,Food,feb.csv,\r\n");

  f.Run({kCtrlZ});
  for (int row : {kFood, kRent, kSalary, kFun}) EXPECT_EQ(f.Cell(kMarch, row), BlankCell) << row;
  EXPECT_EQ(f.ed.journal.lines.size(), 1u);
  f.Run({kCtrlY});
  EXPECT_EQ(f.Cell(kMarch, kRent), MoneyCell(80000));
  EXPECT_EQ(f.ed.journal.lines.size(), 6u);

  // F10 writes the sheet, then the journal beside it.
  f.Run({kF10});
  const JournalRead written = ReadJournal(f.files.Get("2026.jnl").value_or(""));
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.lines, f.ed.journal.lines);
  EXPECT_NE(f.files.Get("2026.txt").value_or("").find("Rent,800.00,,,800.00"), std::string::npos);
}

// F10 replaces a journal another program changed since this one read it (or made where there
// was none) only after y to the question the sheet gets; any other key leaves the sheet and the
// journal as they are. A change that lands as the journal is swapped in is asked about the same
// way, after the sheet is written.
TEST(ImportTest, AJournalChangedOnDiskIsReplacedOnlyWhenAsked) {
  const std::string theirs = "2026-01-09,-4.00,KIOSK,Food,jan.csv,\r\n";
  struct Case {
    const char* what;
    std::string sheet;  // the sheet's file; "old/2026.txt" has no journal beside it
    bool while_saving;
    std::vector<PcKey> import;
  };
  // Without the journal nothing is learned: the rows without a category are left out.
  const std::vector<PcKey> by_rule_only = Keys({OpenImport("march.csv"), {kEnter}, Typed("y")});
  const Case cases[] = {
      {"changed before the save", "2026.txt", false, Keys({ChooseMarch(), {kEnter}})},
      {"changed while saving", "2026.txt", true, Keys({ChooseMarch(), {kEnter}})},
      {"made where there was none", "old/2026.txt", false, by_rule_only},
  };
  for (const Case& c : cases) {
    for (const bool replace : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (replace ? ", y" : ", n"));
      ImportFixture f;
      f.files.Put(c.sheet, WorksheetFileText(f.sheet));
      f.ed.sheet_file = c.sheet;
      const std::string journal = JournalFileName(c.sheet);
      f.Run(c.import);
      ASSERT_FALSE(f.ed.journal.lines.empty());
      const std::string sheet_before = f.files.Get(c.sheet).value_or("");
      if (c.while_saving) {
        f.files.before_swap = [&f, &theirs, &journal](const std::string& name) {
          if (name != journal) return;
          f.files.Put(name, theirs);
          f.files.before_swap = nullptr;
        };
      } else {
        f.files.Put(journal, theirs);
      }
      f.Run({kF10, AsciiKey(replace ? 'y' : 'n')});
      EXPECT_EQ(f.console.KeysLeft(), 0u);
      EXPECT_TRUE(f.console.Showed(ReplaceQuestion(journal))) << ::testing::PrintToString(f.console.PromptRows());
      if (replace) {
        EXPECT_EQ(ReadJournal(f.files.Get(journal).value_or("")).lines, f.ed.journal.lines);
      } else {
        EXPECT_EQ(f.files.Get(journal), theirs);
      }
      // Asked before anything is written, n keeps the sheet's file too.
      EXPECT_EQ(f.files.Get(c.sheet) != sheet_before, replace || c.while_saving);
    }
  }
}

// IMPORTED is longer than the status field: the field widens over the top edge while it shows
// and the edge, file title and all, comes back with the next key.
TEST(ImportTest, ImportedShowsOnTheTopEdgeUntilTheNextKey) {
  ImportFixture f;
  f.ed.file_title = "2026.txt";
  f.Run({kRight, kLeft});
  const std::string ready_edge = f.RowText(1);
  ASSERT_NE(ready_edge.find("\xB5" "READY\xC6"), std::string::npos) << ready_edge;
  f.Run(Keys({ChooseMarch(), {kEnter}}));
  const std::string imported_edge = f.RowText(1);
  EXPECT_NE(imported_edge.find("\xCD\xB5" "IMPORTED\xC6\xBB"), std::string::npos) << imported_edge;
  EXPECT_NE(imported_edge.find("\xB5" "2026.txt\xC6"), std::string::npos) << imported_edge;
  f.Run({kRight});
  EXPECT_EQ(f.RowText(1), ready_edge);
  for (int col = 2; col < kScreenCols; ++col) {
    const ScreenCell* edge = f.screen.CellAt(0, col - 1);
    const bool status = col >= 74 && col <= 78;
    EXPECT_EQ(edge->attr, status ? f.ed.BarAttr : f.ed.WinAttr) << "column " << col;
  }
}

TEST(ImportTest, SameStatementAgainAddsNothingAndAnOverlappingOneOnlyItsNewRows) {
  ImportFixture f;
  f.Run(Keys({ChooseMarch(), {kEnter}}));
  const std::string food = f.Cell(kMarch, kFood);
  // Again: every row already imported (or of another year).
  f.Run(OpenImport("march.csv"));
  EXPECT_NE(f.RowText(22).find("Enter adds 0 rows"), std::string::npos) << f.RowText(22);
  EXPECT_NE(f.RowText(22).find("5 already imported"), std::string::npos) << f.RowText(22);
  ImportFixture g;
  g.Run(Keys({ChooseMarch(), {kEnter}, OpenImport("march.csv"), {kEnter}}));
  EXPECT_EQ(g.Cell(kMarch, kFood), food);
  EXPECT_EQ(g.ed.undo.UndoCount(), 1u);
  // Overlapping: the two trams again and a third one, and a new grocer row.
  g.files.Put("april.csv",
              "Date,Description,Amount\n2026-03-02,TRAM TICKET,-2.80\n2026-03-02,TRAM TICKET,-2.80\n"
              "2026-03-02,TRAM TICKET,-2.80\n2026-04-01,CORNER GROCER 0099,-3.00\n");
  g.Run(Keys({OpenImport("april.csv"), {kTab}, Typed("fu"), {kEnter}}));
  EXPECT_EQ(g.Cell(kMarch, kFun), MoneyCell(560 + 280));
  EXPECT_EQ(g.Cell(kMarch + 1, kFood), MoneyCell(300));  // learned from the grocer rows
}

TEST(ImportTest, DatesThatCouldBeEitherWayAreAskedAboutOnce) {
  const std::string statement = "Date,Payee,Amount\n03/04/2026,LANDLORD,-1.00\n05/04/2026,LANDLORD,-2.00\n";
  ImportFixture ask;
  ask.files.Put("us.csv", statement);
  ask.Run(Keys({{kF3}, Typed("us.csv"), {kEnter}}));
  EXPECT_NE(ask.RowText(25).find("Dates are day/month? (Y/n)"), std::string::npos) << ask.RowText(25);
  // Enter (yes): the 3rd and 5th of April; n: the 4th of March and of May.
  const std::pair<PcKey, std::pair<int, int>> answers[] = {{kEnter, {4, 4}}, {AsciiKey('n'), {3, 5}}};
  for (const auto& [answer, months] : answers) {
    ImportFixture f;
    f.files.Put("us.csv", statement);
    f.Run(Keys({{kF3}, Typed("us.csv"), {kEnter, answer, kEnter}}));
    if (months.first == months.second) {
      EXPECT_EQ(f.Cell(kJanuaryCol + months.first - 1, kRent), MoneyCell(300));
    } else {
      EXPECT_EQ(f.Cell(kJanuaryCol + months.first - 1, kRent), MoneyCell(100));
      EXPECT_EQ(f.Cell(kJanuaryCol + months.second - 1, kRent), MoneyCell(200));
    }
  }
}

// Labels outside ASCII: the sheet holds code page 437, the rules file and the journal UTF-8.
TEST(ImportTest, LabelsOutsideAsciiMatchTheRulesAndGoToTheJournalInUtf8) {
  ImportFixture f;
  f.sheet.PutLeft(kLabelCol, kFun, "Caf\x82");  // Café
  f.files.Put("budget.rules", "bistro,Caf\xC3\xA9\r\n");
  f.files.Put("cafe.csv", "Date,Description,Amount\n2026-03-07,BISTRO 12,-4.20\n");
  f.Run(Keys({{kF3}, Typed("cafe.csv"), {kEnter, kEnter, kF10}}));
  EXPECT_EQ(f.Cell(kMarch, kFun), MoneyCell(420));
  EXPECT_NE(f.files.Get("2026.jnl").value_or("").find("BISTRO 12,Caf\xC3\xA9,cafe.csv,"), std::string::npos)
      << f.files.Get("2026.jnl").value_or("");
  // Read back at the next session's first import, the label is the sheet's again: the row
  // is already imported and the learned category found.
  ImportFixture next;
  next.sheet.PutLeft(kLabelCol, kFun, "Caf\x82");
  next.files.Put("2026.jnl", f.files.Get("2026.jnl").value_or(""));
  next.files.Put("cafe.csv", "Date,Description,Amount\n2026-03-07,BISTRO 12,-4.20\n2026-03-09,BISTRO 40,-1.00\n");
  next.files.Put("budget.rules", "");
  next.Run(Keys({{kF3}, Typed("cafe.csv"), {kEnter}}));
  EXPECT_NE(next.ScreenDump().find("-1.00 ~Caf\xC3\xA9"), std::string::npos) << next.ScreenDump();
  EXPECT_NE(next.RowText(22).find("1 already imported"), std::string::npos) << next.RowText(22);
}

// A new sheet started as "fundlark 2026" (no 2026.txt yet) takes 2026's rows.
TEST(ImportTest, ANewSheetStartedByAYearTakesThatYear) {
  ImportFixture f;
  f.ed.sheet_file.clear();
  f.ed.command_tail = "2026";
  f.console.set_today("01-02-2027");
  // Without 2026.jnl beside it nothing is learned: the grocer row is left out when asked.
  f.Run(Keys({ChooseMarch(), {kEnter}, Typed("y")}));
  EXPECT_EQ(f.Cell(kMarch, kRent), MoneyCell(80000));
}

// Esc or Ctrl-C at the prompt leaves it: nothing is imported, row 25 is as it was and the
// next key is a command again.
TEST(ImportTest, EscOrCtrlCLeavesThePrompt) {
  for (const PcKey leave : {kEsc, kCtrlC}) {
    ImportFixture f;
    f.Run({kRight, kLeft});
    const std::string prompt_row = f.RowText(25);
    EXPECT_FALSE(f.Run(Keys({{kF3}, Typed("march.csv"), {leave, kDown}})));
    EXPECT_EQ(f.RowText(25), prompt_row);
    EXPECT_EQ(f.ed.view.CurRow, kFood + 1);
    EXPECT_EQ(f.Cell(kMarch, kRent), BlankCell);
    EXPECT_EQ(f.ScreenDump().find("Import march.csv"), std::string::npos);
  }
}

TEST(ImportTest, TabCompletesTheNameFromTheDirectory) {
  ImportFixture f;
  f.Run(Keys({{kF3}, Typed("MAR"), {kTab}}));
  EXPECT_NE(f.RowText(25).find("Import statement: march.csv"), std::string::npos) << f.RowText(25);
  ImportFixture g;
  g.Run(Keys({{kF3}, Typed("MAR"), {kTab, kEnter}}));
  EXPECT_NE(g.ScreenDump().find("Import march.csv for 2026"), std::string::npos);
  EXPECT_EQ(CompletedName("m", {"march.csv", "mars.qif", "april.csv"}), "mar");
  EXPECT_EQ(CompletedName("x", {"march.csv"}), "x");
}

TEST(ImportTest, LeftOutRowsAndRowsWithoutACategoryAreNotAdded) {
  ImportFixture f;
  // Del leaves the grocer row out; the two trams stay without a category, and Enter asks.
  f.Run(Keys({OpenImport("march.csv"), {kDel, kEnter}}));
  EXPECT_NE(f.RowText(25).find("2 rows have no category. Leave them out? (y/N)"), std::string::npos)
      << f.RowText(25);
  ImportFixture one;
  one.Run(Keys({OpenImport("march.csv"), {kTab}, Typed("fu"), {kEnter}}));
  EXPECT_NE(one.RowText(25).find("1 row has no category. Leave it out? (y/N)"), std::string::npos)
      << one.RowText(25);
  ImportFixture no;
  no.Run(Keys({OpenImport("march.csv"), {kDel, kEnter}, Typed("n")}));  // back in the window
  EXPECT_EQ(no.Cell(kMarch, kRent), BlankCell);
  EXPECT_NE(no.RowText(22).find("1 left out"), std::string::npos) << no.RowText(22);
  ImportFixture yes;
  yes.Run(Keys({OpenImport("march.csv"), {kDel, kEnter}, Typed("y")}));
  EXPECT_EQ(yes.Cell(kMarch, kFood), BlankCell);
  EXPECT_EQ(yes.Cell(kMarch, kFun), BlankCell);
  EXPECT_EQ(yes.Cell(kMarch, kRent), MoneyCell(80000));
}

TEST(ImportTest, CtrlRSavesARuleForTheRowsCategory) {
  ImportFixture f;
  // On the first tram: "f" picks Food by hand; Ctrl-R offers the description, shortened to
  // "TRAM" (End, then Backspace over " TICKET"), Enter saves the rule.
  std::vector<PcKey> shorten(7, kBackspace);
  f.Run(Keys({OpenImport("march.csv"), {kTab}, Typed("fu"), {kCtrlR, kEnd}, shorten, {kEnter}}));
  EXPECT_EQ(f.files.Get("budget.rules").value_or(""), "landlord,Rent\r\npayroll,Salary+\r\nTRAM,Fun\r\n");
  // The second tram took the new rule: no row is left without a category.
  EXPECT_EQ(f.RowText(22).find("without a category"), std::string::npos) << f.RowText(22);
  ImportFixture g;
  g.Run(Keys({OpenImport("march.csv"), {kTab}, Typed("fu"), {kCtrlR, kEnd}, shorten, {kEnter, kEnter}}));
  EXPECT_EQ(g.Cell(kMarch, kFun), MoneyCell(560));
}

TEST(ImportTest, FilesThatStopTheImportSayWhyAndChangeNothing) {
  const struct {
    const char* file;          // put in place with the bytes; none for a missing statement
    std::string bytes;
    const char* statement;     // the name typed at the prompt
    const char* message;
  } cases[] = {
      {nullptr, "", "nothing.csv", "nothing.csv not found"},
      {"empty.csv", "", "empty.csv", "empty.csv is empty"},
      {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), "photo.jpg", "photo.jpg is not a text file"},
      {"notes.txt", "Shopping list\r\nmilk, eggs\r\n", "notes.txt", "notes.txt has no date column"},
      {"budget.rules", "shop\r\n", "march.csv", "budget.rules: line 1 is not text,Category"},
      {"2026.jnl", "garbage\r\n", "march.csv", "2026.jnl: line 1 cannot be read"},
  };
  for (const auto& c : cases) {
    // One session stops at the message; another goes on past it with Enter.
    ImportFixture f, g;
    if (c.file != nullptr) f.files.Put(c.file, c.bytes), g.files.Put(c.file, c.bytes);
    const auto before = g.files.All();
    f.Run(OpenImport(c.statement));
    EXPECT_NE(f.RowText(25).find(c.message), std::string::npos) << c.message << ": " << f.RowText(25);
    g.Run(Keys({OpenImport(c.statement), {kEnter}}));
    EXPECT_EQ(g.files.All(), before) << c.message;
    EXPECT_EQ(g.RowText(25).find(c.message), std::string::npos) << c.message << ": the message stays";
    EXPECT_EQ(g.ed.undo.UndoCount(), 0u) << c.message;
    EXPECT_EQ(g.Cell(kMarch, kRent), BlankCell) << c.message;
  }
}

TEST(ImportTest, ACellBeyondItsRangeRefusesTheCommitNamingIt) {
  ImportFixture f;
  f.sheet.PutLeft(kMarch, kRent, MoneyCell(kHighestCellCents - 100));
  f.Run(Keys({OpenImport("march.csv"), {kEnter}, Typed("y")}));
  EXPECT_NE(f.RowText(25).find("Rent, March (E6) would go beyond a cell's range"), std::string::npos)
      << f.RowText(25);
  ImportFixture g;
  g.sheet.PutLeft(kMarch, kRent, MoneyCell(kHighestCellCents - 100));
  g.Run(Keys({OpenImport("march.csv"), {kEnter}, Typed("y"), {kEnter, kEsc}}));
  EXPECT_EQ(g.Cell(kMarch, kFood), BlankCell);
  EXPECT_EQ(g.ed.journal.lines.size(), 1u);
  EXPECT_EQ(g.ed.undo.UndoCount(), 0u);
}

}  // namespace
}  // namespace fundlark::test
