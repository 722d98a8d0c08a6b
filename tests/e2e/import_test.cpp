// Importing bank statements in a real terminal: F3 on a statement, categories by rule, by
// learning and by hand, Enter, the cells and TOTALS; the same statement again adds nothing,
// an overlapping one only its new rows, two identical rows both count; Ctrl-Z takes the
// import back; the journal is written with the sheet and not without it; --import at start;
// a file that is no statement says why; a sheet saved under another name, or rescued, takes
// its journal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

constexpr char kSheet[] =
    ",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla,,,,,,,\r\n"
    ",,,,,,,,,,,,,\r\n"
    "mm-dd-yyyy,YTD,January,February,March,April,May,June,July,August,September,October,November,"
    "December\r\n"
    "TOTALS,0.00,,,,,,,,,,,,\r\n"
    "Food,,,,,,,,,,,,,\r\n"
    "Rent,,,,,,,,,,,,,\r\n"
    "Fun,,,,,,,,,,,,,\r\n"
    "Salary+,,,,,,,,,,,,,\r\n";
constexpr char kJournal[] = "2026-02-03,-9.00,CORNER GROCER 0017,Food,feb.csv,\r\n";
constexpr char kMarch[] =
    "Date,Description,Amount\r\n"
    "2026-03-02,CORNER GROCER 0042,-12.50\r\n"
    "2026-03-02,TRAM TICKET,-2.80\r\n"
    "2026-03-02,TRAM TICKET,-2.80\r\n"
    "2026-03-05,LANDLORD MARCH,-800.00\r\n"
    "2026-03-31,ACME PAYROLL,2500.00\r\n";
constexpr char kApril[] =
    "Date,Description,Amount\n2026-03-02,TRAM TICKET,-2.80\n2026-03-02,TRAM TICKET,-2.80\n"
    "2026-03-02,TRAM TICKET,-2.80\n2026-04-01,CORNER GROCER 0099,-3.00\n";

// A directory with the sheet 2026.txt, its journal, a rules file and the two statements.
void Fill(const TempDir& dir) {
  ASSERT_TRUE(WriteFileBytes(dir.File("2026.txt"), kSheet));
  ASSERT_TRUE(WriteFileBytes(dir.File("2026.jnl"), kJournal));
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.rules"), "landlord,Rent\r\npayroll,Salary+\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir.File("march.csv"), kMarch));
  ASSERT_TRUE(WriteFileBytes(dir.File("april.csv"), kApril));
}

// The screen row of a category's line in the grid.
std::string GridRow(const PtyProgram& program, const std::string& start) {
  const int row = program.FindRow(start);
  return row > 0 ? program.Row(row) : std::string();
}

bool RowHolds(const PtyProgram& program, const std::string& start, const std::string& text) {
  return GridRow(program, start).find(text) != std::string::npos;
}

// F3, a name completed with Tab, Enter: the window for the statement.
void OpenImport(PtyProgram& program, const std::string& typed, const std::string& file) {
  program.SendKey("F3");
  AwaitPrompt(program, "Import statement: ");
  program.Send(typed);
  program.SendKey("Tab");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptShows(program, "Import statement: " + file); }))
      << program.ScreenText();
  program.SendKey("Enter");
  ASSERT_TRUE(program.WaitForText("Import " + file + " for 2026")) << program.ScreenText();
}

TEST(ImportEndToEnd, ImportUndoAgainOverlapAndQuitWithoutSavingLeavesNoJournalLines) {
  TempDir dir;
  Fill(dir);
  PtyProgram program({.args = {"2026"}, .cwd = dir.path()});
  AwaitEditor(program);

  OpenImport(program, "mar", "march.csv");
  EXPECT_TRUE(program.WaitForText("=Rent")) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("~Food")) << program.ScreenText();  // learned from February
  // The two trams have no category: "fu" picks Fun for each, Tab going to them.
  program.SendKey("Tab");
  program.Send("fu");
  program.SendKey("Tab");
  program.Send("fu");
  ASSERT_TRUE(program.WaitForText("Enter adds 5 rows to 4 categories")) << program.ScreenText();
  program.SendKey("Enter");
  ASSERT_TRUE(program.WaitForText("5 rows added to 4 categories")) << program.ScreenText();
  ASSERT_TRUE(program.WaitUntil([&] { return RowHolds(program, "║Ren Rent", "800.00"); })) << program.ScreenText();
  EXPECT_TRUE(RowHolds(program, "║Foo Food", "12.50")) << GridRow(program, "║Foo Food");
  EXPECT_TRUE(RowHolds(program, "║Fun Fun", "5.60")) << GridRow(program, "║Fun Fun");  // both trams
  EXPECT_TRUE(RowHolds(program, "║Sal Salary+", "2500.00")) << GridRow(program, "║Sal Salary+");
  EXPECT_TRUE(RowHolds(program, "║TOT TOTALS", "1681.90")) << GridRow(program, "║TOT TOTALS");

  // Ctrl-Z takes the whole import back; Ctrl-Y makes it again.
  program.SendKey("Ctrl-z");
  ASSERT_TRUE(program.WaitUntil([&] { return !RowHolds(program, "║Ren Rent", "800.00"); })) << program.ScreenText();
  EXPECT_FALSE(RowHolds(program, "║Fun Fun", "5.60"));
  program.SendKey("Ctrl-y");
  ASSERT_TRUE(program.WaitUntil([&] { return RowHolds(program, "║Ren Rent", "800.00"); })) << program.ScreenText();

  // The same statement again adds nothing.
  OpenImport(program, "march", "march.csv");
  ASSERT_TRUE(program.WaitForText("Enter adds 0 rows")) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("5 already imported")) << program.ScreenText();
  program.SendKey("Esc");
  AwaitEditor(program);

  // An overlapping statement adds only its third tram and the new grocer row.
  OpenImport(program, "ap", "april.csv");
  ASSERT_TRUE(program.WaitForText("2 already imported")) << program.ScreenText();
  program.SendKey("Tab");
  program.Send("fu");
  program.SendKey("Enter");
  ASSERT_TRUE(program.WaitForText("2 rows added to 2 categories")) << program.ScreenText();
  ASSERT_TRUE(program.WaitUntil([&] { return RowHolds(program, "║Fun Fun", "8.40"); })) << program.ScreenText();

  // Quitting without saving leaves the sheet and its journal as they were.
  program.Send("/");
  AwaitPrompt(program, kAgain);
  program.Send("n");
  AwaitPrompt(program, kSavePrompt);
  program.SendKey("Enter");
  AwaitPrompt(program, "Quit without saving your changes? (y/N)");
  program.Send("y");
  ASSERT_EQ(program.WaitExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("2026.jnl")).value_or(""), kJournal);
  EXPECT_EQ(ReadFileBytes(dir.File("2026.txt")).value_or(""), kSheet);
}

TEST(ImportEndToEnd, F10WritesTheJournalWithTheSheet) {
  TempDir dir;
  Fill(dir);
  PtyProgram program({.args = {"--import", "march.csv", "2026"}, .cwd = dir.path()});
  // --import opens the window at once.
  ASSERT_TRUE(program.WaitForText("Import march.csv for 2026")) << program.ScreenText();
  program.SendKey("Tab");
  program.Send("fu");
  program.SendKey("Tab");
  program.Send("fu");
  program.SendKey("Enter");
  ASSERT_TRUE(program.WaitForText("5 rows added to 4 categories")) << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(dir.File("2026.jnl")).value_or(""), kJournal);  // not ahead of the sheet
  program.SendKey("F10");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Row(1).find("SAVED") != std::string::npos; }))
      << program.ScreenText();
  const std::string journal = ReadFileBytes(dir.File("2026.jnl")).value_or("");
  EXPECT_EQ(journal.rfind(kJournal, 0), 0u) << journal;
  EXPECT_NE(journal.find("2026-03-02,-2.80,TRAM TICKET,Fun,march.csv,\r\n2026-03-02,-2.80,TRAM TICKET,Fun"),
            std::string::npos)
      << journal;
  EXPECT_NE(journal.find("2026-03-31,2500.00,ACME PAYROLL,Salary+,march.csv,"), std::string::npos) << journal;
  EXPECT_NE(ReadFileBytes(dir.File("2026.txt")).value_or("").find("Rent,800.00"), std::string::npos);
}

// The sheet saved under another name at the exit takes its journal along, though nothing was
// imported in that session: the same statement imported into the new file adds nothing again.
TEST(ImportEndToEnd, TheJournalGoesWithTheSheetSavedUnderAnotherName) {
  // Sheets not named by a year take this year's rows.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string year = std::to_string(local.tm_year + 1900);
  const std::string journal = year + "-03-05,-800.00,LANDLORD MARCH,Rent,march.csv,\r\n" + year +
                              "-03-06,-12.50,CORNER GROCER 0042,Food,march.csv,\r\n";
  TempDir dir;
  Fill(dir);
  ASSERT_TRUE(WriteFileBytes(dir.File("Old.txt"), kSheet));
  ASSERT_TRUE(WriteFileBytes(dir.File("Old.jnl"), journal));
  ASSERT_TRUE(WriteFileBytes(dir.File("march.csv"), "Date,Description,Amount\r\n" + year +
                                                        "-03-05,LANDLORD MARCH,-800.00\r\n" + year +
                                                        "-03-06,CORNER GROCER 0042,-12.50\r\n"));
  {
    PtyProgram program({.args = {"Old"}, .cwd = dir.path()});
    AwaitEditor(program);
    ToSavePrompt(program);
    program.Send("$Home\r");
    ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  }
  EXPECT_EQ(ReadFileBytes(dir.File("Home.jnl")).value_or(""), journal);
  EXPECT_EQ(ReadFileBytes(dir.File("Old.jnl")).value_or(""), journal);

  PtyProgram program({.args = {"Home"}, .cwd = dir.path()});
  AwaitEditor(program);
  program.SendKey("F3");
  AwaitPrompt(program, "Import statement: ");
  program.Send("march.csv\r");
  ASSERT_TRUE(program.WaitForText("Import march.csv for " + year)) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("Enter adds 0 rows")) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("2 already imported")) << program.ScreenText();
}

// A rescue file takes the journal along as a save under another name does, whether the
// terminal hangs up or the program crashes, though nothing was imported in the session.
TEST(ImportEndToEnd, TheRescueFileTakesTheJournalAlong) {
  for (const int signo : {SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(sigabbrev_np(signo));
    TempDir dir;
    Fill(dir);
    PtyProgram program({.args = {"2026"}, .cwd = dir.path()});
    AwaitEditor(program);
    program.Send("Groceries\r");
    ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow("║Gro Groceries") > 0; })) << program.ScreenText();
    program.Signal(signo);
    ASSERT_TRUE(program.WaitExit().has_value()) << program.ScreenText();
    EXPECT_NE(ReadFileBytes(dir.File("2026-rescue.txt")).value_or("").find("\r\nGroceries,"), std::string::npos)
        << program.RawOutput();
    EXPECT_EQ(ReadFileBytes(dir.File("2026-rescue.jnl")).value_or(""), kJournal) << program.RawOutput();
  }
}

// The program as built (statically, by default) reads OFX through libofx and its DTDs.
TEST(ImportEndToEnd, OfxStatementOpensInTheWindow) {
  TempDir dir;
  Fill(dir);
  ASSERT_TRUE(WriteFileBytes(
      dir.File("bank.ofx"),
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
      "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260401"
      "<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0"
      "<SEVERITY>INFO</STATUS><STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING"
      "</BANKACCTFROM><BANKTRANLIST><DTSTART>20260301<DTEND>20260331\r\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260305<TRNAMT>-800.00<FITID>T1<NAME>LANDLORD MARCH</STMTTRN>\r\n"
      "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n"));
  PtyProgram program({.args = {"--import", "bank.ofx", "2026"}, .cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText("Import bank.ofx for 2026: 1 row")) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("-800.00 =Rent")) << program.ScreenText();
  program.SendKey("Enter");
  ASSERT_TRUE(program.WaitForText("1 row added to 1 category")) << program.ScreenText();
  program.SendKey("F10");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Row(1).find("SAVED") != std::string::npos; }));
  EXPECT_NE(ReadFileBytes(dir.File("2026.jnl")).value_or("").find("LANDLORD MARCH,Rent,bank.ofx,T1"),
            std::string::npos);
}

TEST(ImportEndToEnd, FilesThatAreNoStatementSayWhyAndChangeNothing) {
  TempDir dir;
  Fill(dir);
  ASSERT_TRUE(WriteFileBytes(dir.File("empty.csv"), ""));
  ASSERT_TRUE(WriteFileBytes(dir.File("photo.jpg"), std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)));
  ASSERT_TRUE(WriteFileBytes(dir.File("bad.csv"), "Date,Description,Amount\n2026-02-30,Broken,-2.00\n"));
  PtyProgram program({.args = {"2026"}, .cwd = dir.path()});
  AwaitEditor(program);
  const std::pair<const char*, const char*> cases[] = {
      {"empty.csv", "empty.csv is empty"},
      {"photo.jpg", "photo.jpg is not a text file"},
      {"2026.txt", "2026.txt has no date column"},
  };
  for (const auto& [file, message] : cases) {
    program.SendKey("F3");
    AwaitPrompt(program, "Import statement: ");
    program.Send(std::string(file) + "\r");
    ASSERT_TRUE(program.WaitForText(message)) << program.ScreenText();
    program.SendKey("Enter");
    AwaitEditor(program);
  }
  // A row with a bad date is listed as unreadable, never added.
  program.SendKey("F3");
  AwaitPrompt(program, "Import statement: ");
  program.Send("bad.csv\r");
  ASSERT_TRUE(program.WaitForText("1 unreadable")) << program.ScreenText();
  EXPECT_TRUE(program.WaitForText("Enter adds 0 rows")) << program.ScreenText();
  program.SendKey("Esc");
  AwaitEditor(program);
  EXPECT_EQ(ReadFileBytes(dir.File("2026.txt")).value_or(""), kSheet);
  EXPECT_EQ(ReadFileBytes(dir.File("2026.jnl")).value_or(""), kJournal);
}

// An unreadable rules file or journal stops the import with its name and line; neither file
// is touched, nor the sheet.
TEST(ImportEndToEnd, UnreadableRulesOrJournalStopTheImport) {
  TempDir dir;
  Fill(dir);
  const std::string bad_journal = std::string(kJournal) + "not a journal line\r\n";
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.rules"), "landlord\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir.File("2026.jnl"), bad_journal));
  PtyProgram program({.args = {"2026"}, .cwd = dir.path()});
  AwaitEditor(program);
  const std::pair<const char*, std::string> steps[] = {
      {"budget.rules: line 1 is not text,Category", "landlord,Rent\r\n"},
      {"2026.jnl: line 2 cannot be read", ""},
  };
  for (const auto& [message, repaired_rules] : steps) {
    program.SendKey("F3");
    AwaitPrompt(program, "Import statement: ");
    program.Send("march.csv\r");
    ASSERT_TRUE(program.WaitForText(message)) << program.ScreenText();
    program.SendKey("Enter");
    AwaitEditor(program);
    if (!repaired_rules.empty()) {
      ASSERT_TRUE(WriteFileBytes(dir.File("budget.rules"), repaired_rules));
    }
  }
  program.SendKey("F10");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Row(1).find("SAVED") != std::string::npos; }));
  EXPECT_EQ(ReadFileBytes(dir.File("2026.jnl")).value_or(""), bad_journal);
  EXPECT_EQ(ReadFileBytes(dir.File("budget.rules")).value_or(""), "landlord,Rent\r\n");
}

}  // namespace
}  // namespace fundlark::e2e
