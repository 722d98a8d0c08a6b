// The import journal in a whole session: written beside the sheet by the exit save, after it,
// with a failed journal write reported and asked again; taken along when the sheet is saved
// under another name; asked about when another program changed it; beside the rescue file
// when the session ends early; never when the session ends without a save.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "run/exit_save.h"
#include "run/program.h"
#include "run/run_loop.h"
#include "run/start_up.h"
#include "run_fixture.h"
#include "statements/journal.h"

namespace fundlark {
namespace {

using test::Keys;
using test::Line;
using test::Typed;

const std::string kHomeSheet = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nRent\r\n";
const std::string kStatement = "Date,Description,Amount\r\n2026-03-05,LANDLORD MARCH,-800.00\r\n";
const std::string kLine = "2026-03-05,-800.00,LANDLORD MARCH,Rent,march.csv,\r\n";
// A journal line from an earlier session's import.
const std::string kFebLine = "2026-02-05,-800.00,LANDLORD FEBRUARY,Rent,feb.csv,\r\n";

// A session on Home.txt (this year's sheet: the console's date is in 2026) with a statement
// whose one row goes to Rent by rule.
struct ImportSession : test::SessionFixture {
  ImportSession() : SessionFixture("Home") {
    files.Put("Home.txt", kHomeSheet);
    files.Put("march.csv", kStatement);
    files.Put("budget.rules", "landlord,Rent\r\n");
  }
  int Run(const std::vector<PcKey>& keys) {
    console.AddKeys(keys);
    std::ostringstream err;
    const int status = RunSession(s, [] {}, err);
    this->err = err.str();
    return status;
  }
  std::string err;
};

// F3, the statement, Enter in the window.
std::vector<PcKey> ImportMarch() { return Keys({{test::kF3}, Line("march.csv"), {test::kEnter}}); }
// Leaving the editor and saving under the name typed.
std::vector<PcKey> QuitSaving(std::string_view name) { return Keys({{test::kSlash}, Typed("n"), Line(name)}); }

TEST(ImportSaveTest, ExitSaveWritesTheJournalAfterTheSheet) {
  ImportSession f;
  EXPECT_EQ(f.Run(Keys({ImportMarch(), QuitSaving("Home")})), 0);
  EXPECT_EQ(f.files.Get("Home.jnl").value_or(""), kLine);
  ASSERT_GE(f.files.written.size(), 2u);
  EXPECT_EQ(f.files.written[f.files.written.size() - 2], "Home.txt");
  EXPECT_EQ(f.files.written.back(), "Home.jnl");
}

TEST(ImportSaveTest, AFailedJournalWriteIsSaidAndAskedAgain) {
  ImportSession f;
  f.files.failing = {"Home.jnl"};
  // The first save fails on the journal: the message, a key, the name asked again; the
  // second name saves elsewhere and its journal is written.
  EXPECT_EQ(f.Run(Keys({ImportMarch(), QuitSaving("Home"), {test::kEnter}, Line("Other")})), 0);
  bool said = false;
  for (const auto& frame : f.console.seen) {
    said = said || frame.RowText(25).find("Could not write Home.jnl: Permission denied") != std::string::npos;
  }
  EXPECT_TRUE(said);
  EXPECT_EQ(f.files.Get("Other.jnl").value_or(""), kLine);
  EXPECT_FALSE(f.files.Get("Home.jnl").has_value());
}

TEST(ImportSaveTest, QuitWithoutSavingLeavesNoJournalButAnEarlyEndRescuesIt) {
  ImportSession quit;
  EXPECT_EQ(quit.Run(Keys({ImportMarch(), {test::kSlash}, Typed("n"), {test::kEnter}, Typed("y")})), 0);
  EXPECT_FALSE(quit.files.Get("Home.jnl").has_value());

  ImportSession cut;
  cut.Run(ImportMarch());  // the keys run out: the session ends early
  EXPECT_EQ(cut.files.Get("Home-rescue.jnl").value_or(""), kLine) << cut.err;
  EXPECT_NE(cut.files.Get("Home-rescue.txt").value_or("").find("Rent,800.00"), std::string::npos);
  EXPECT_FALSE(cut.files.Get("Home.jnl").has_value());
}

// A sheet saved under another name takes its journal along, read then when no import read it
// before, so that the same statement imported into the new file adds nothing again. A journal
// already beside the new file belonged to the sheet being replaced, so it is replaced too (left
// empty when the sheet saved has none); saving under the loaded name writes no journal.
TEST(ImportSaveTest, TheJournalGoesWithTheSheetToAnotherName) {
  struct Case {
    const char* what;
    std::optional<std::string> home_jnl;  // beside the loaded sheet
    bool other_exists;                    // Other.txt and a journal of its own are there
    std::vector<PcKey> keys;
    std::optional<std::string> other_jnl;  // then beside Other.txt
    std::vector<std::string> written;
  };
  const std::string theirs = "2026-01-02,-5.00,KIOSK,Rent,jan.csv,\r\n";
  const Case cases[] = {
      {"no import, Other", kFebLine, false, QuitSaving("Other"), kFebLine, {"Other.txt", "Other.jnl"}},
      {"no import, $Other", kFebLine, false, QuitSaving("$Other"), kFebLine,
       {"Other.htm", "Other.asc", "Other.ytd", "budget.cat", "Other.txt", "Other.jnl"}},
      {"no import, Other.txt in another case", kFebLine, false, QuitSaving("other.TXT"), kFebLine,
       {"other.TXT", "other.jnl"}},
      {"an import, Other", kFebLine, false, Keys({ImportMarch(), QuitSaving("Other")}), kFebLine + kLine,
       {"Other.txt", "Other.jnl"}},
      {"no import, over Other and its journal", kFebLine, true, Keys({QuitSaving("Other"), Typed("y")}),
       kFebLine, {"Other.txt", "Other.jnl"}},
      {"no journal, over Other and its journal", std::nullopt, true, Keys({QuitSaving("Other"), Typed("y")}), "",
       {"Other.txt", "Other.jnl"}},
      {"no journal, Other", std::nullopt, false, QuitSaving("Other"), std::nullopt, {"Other.txt"}},
      {"no import, the loaded name", kFebLine, false, QuitSaving("home"), std::nullopt, {"home.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportSession f;
    if (c.home_jnl) f.files.Put("Home.jnl", *c.home_jnl);
    if (c.other_exists) {
      f.files.Put("Other.txt", kHomeSheet);
      f.files.Put("Other.jnl", theirs);
    }
    f.files.written.clear();
    EXPECT_EQ(f.Run(c.keys), 0) << f.err;
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_EQ(f.files.written, c.written);
    std::optional<std::string> other_jnl = f.files.Get("Other.jnl");
    if (!other_jnl) other_jnl = f.files.Get("other.jnl");
    EXPECT_EQ(other_jnl, c.other_jnl);
    EXPECT_EQ(f.files.Get("Home.jnl"), c.home_jnl);  // the loaded sheet's stays as it was
  }
}

// A journal that cannot be read when the sheet goes to another name does not cost the save:
// the sheet is written, and row 25 says the journal stayed behind and why.
TEST(ImportSaveTest, AnUnreadableJournalStaysBehindAndIsSaid) {
  struct Case {
    const char* what;
    bool unreadable;
    std::string said;
  };
  const Case cases[] = {
      {"cannot be opened", true, "Journal not carried over: cannot read Home.jnl: Permission denied.  Press a key."},
      {"cannot be read as a journal", false, "Journal not carried over: Home.jnl: line 1 cannot be read.  Press a key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportSession f;
    f.files.Put("Home.jnl", c.unreadable ? kFebLine : "garbage\r\n");
    if (c.unreadable) f.files.unreadable = {"Home.jnl"};
    EXPECT_EQ(f.Run(Keys({QuitSaving("Other"), {test::kEnter}})), 0) << f.err;
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.console.Showed(c.said)) << ::testing::PrintToString(f.console.PromptRows());
    EXPECT_NE(f.files.Get("Other.txt").value_or("").find("\r\nRent,"), std::string::npos);
    EXPECT_FALSE(f.files.Get("Other.jnl").has_value());
  }
}

// A journal another program changed since this one read it is replaced only after y to the
// question the sheet gets; any other key keeps both files as they are and asks for the name
// again.
TEST(ImportSaveTest, AJournalChangedOnDiskIsReplacedOnlyWhenAsked) {
  const std::string question = "Home.jnl was changed by another program since it was loaded. Replace it? (y/N)";
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "y" : "n");
    ImportSession f;
    f.files.Put("Home.jnl", kFebLine);
    StartUp(f.s);
    f.console.AddKeys(Keys({ImportMarch(), {test::kSlash}, Typed("n")}));
    RunLoop(f.s);
    f.files.Put("Home.jnl", kLine);  // another session imported March and saved
    f.console.AddKeys(Keys({Line("Home"), Typed(replace ? "y" : "n")}));
    if (!replace) f.console.AddKeys(Keys({Line(""), Typed("y")}));  // then quit without saving
    ExitSequence(f.s);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.console.Showed(question)) << ::testing::PrintToString(f.console.PromptRows());
    EXPECT_EQ(f.files.Get("Home.jnl"), replace ? kFebLine + kLine : kLine);
    EXPECT_EQ(f.files.Get("Home.txt") == kHomeSheet, !replace);
  }
}

// A rescue file takes the journal along too, read for it when no import read it before.
TEST(ImportSaveTest, TheRescueFileTakesTheJournalAlong) {
  ImportSession f;
  f.files.Put("Home.jnl", kFebLine);
  f.Run(Typed("Lease\r"));  // the keys run out: the session ends early
  EXPECT_NE(f.files.Get("Home-rescue.txt").value_or("").find("\r\nLease,"), std::string::npos) << f.err;
  EXPECT_EQ(f.files.Get("Home-rescue.jnl"), kFebLine);
}

}  // namespace
}  // namespace fundlark
