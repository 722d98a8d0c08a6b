// The import journal in a whole session: written beside the sheet by the exit save, after it,
// with a failed journal write reported and asked again; beside the rescue file when the
// session ends early; never when the session ends without a save.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "run/program.h"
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

}  // namespace
}  // namespace fundlark
