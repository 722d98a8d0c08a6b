// A budget year typed in a real terminal: a new sheet from budget.cat, amounts added with
// Enter and replaced with Alt-=, a copy from the left, a category inserted and renamed,
// another deleted, F9, F10, F1, then quitting and saving under a "$" name. Every file left
// behind is compared byte for byte with the expected ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

const std::string kFixtures = std::string(FUNDLARK_FIXTURES) + "/commands/";
constexpr std::string_view kDatePlaceholder = "mm-dd-yyyy";

// The expected file with the date the program wrote in place of the placeholder.
std::string Expected(const std::string& name, const std::string& date) {
  std::string text = ReadFileBytes(kFixtures + name).value_or("missing fixture " + name);
  for (std::size_t at; (at = text.find(kDatePlaceholder)) != std::string::npos;) {
    text.replace(at, kDatePlaceholder.size(), date);
  }
  return text;
}

// Sends the keys one by one, each a harness key name or text typed as it stands.
void Type(PtyProgram& program, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.size() > 1 && key[0] == '"') {
      program.Send(key.substr(1));
    } else {
      program.SendKey(key);
    }
  }
}

TEST(CommandsEndToEnd, ABudgetTypedSavedAndExported) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"),
                             ReadFileBytes(kFixtures + "start_budget.cat").value_or("")));
  const std::string date_before = TodayText();
  PtyProgram program({.cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText("A5 Rent")) << program.ScreenText();

  // Rent: January 800 added to a blank cell; February 750, then replaced by 800.
  Type(program, {"Right", "Right", "\"800", "Enter", "Right", "\"750", "Enter", "\"800", "Alt-="});
  ASSERT_TRUE(program.WaitForText("D5 [Feb] Rent     800.00")) << program.ScreenText();
  // Groceries, soon deleted: February 120.50 and 30 more, January 99.99.
  Type(program, {"Down", "\"120.50", "Enter", "\"30", "Enter", "Left", "\"99.99", "Enter"});
  ASSERT_TRUE(program.WaitForText("C6 [Jan] Groceries      99.99")) << program.ScreenText();
  // +Salary: January 2500, copied into February with F8; Fuel: February 45.50.
  Type(program, {"Down", "\"2500", "Enter", "Right", "F8", "Down", "\"45.5", "Enter"});
  ASSERT_TRUE(program.WaitForText("D8 [Feb] Fuel      45.50")) << program.ScreenText();

  // A new category below Fuel, given February 12 and the name Phone.
  Type(program, {"F7", "Down", "\"12", "Enter", "Left", "Left", "Left", "\"Phone", "Enter"});
  ASSERT_TRUE(program.WaitForText("A9 Phone")) << program.ScreenText();

  // Delete Groceries, the row below Rent.
  Type(program, {"Up", "Up", "Up", "Up", "Ctrl-F6"});
  ASSERT_TRUE(program.WaitForText(" Do you want to delete category Groceries ? (y/N) "))
      << program.ScreenText();
  Type(program, {"y"});
  // +Salary moves up to row 6, the second grid line.
  ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow("+Sa +Salary") == 9; }))
      << program.ScreenText();

  // F9, then a March entry for Fuel, in the totals the quick save writes at once.
  Type(program, {"F9", "Down", "Down", "Right", "Right", "Right", "Right", "\"20", "Enter", "F10"});
  ASSERT_TRUE(program.WaitForText("E7 [Mar] Fuel      20.00")) << program.ScreenText();
  ASSERT_TRUE(program.WaitUntil([&] { return ReadFileBytes(dir.File("sprdsh.txt")).has_value(); }));

  Type(program, {"F1"});
  ASSERT_TRUE(program.WaitForText("F9 recalculates TOTALS, YTD"))
      << program.ScreenText();
  Type(program, {" "});
  ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow("F9 recalculates") == 0; }));

  ToSavePrompt(program);
  Type(program, {"\"$Home", "Enter"});
  ASSERT_EQ(program.WaitExit(), 0);

  const std::string date_after = TodayText();
  std::vector<std::string> names = {"Home.htm", "Home.asc", "Home.ytd", "Home.txt",
                                    "budget.cat", "sprdsh.txt"};
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{
                                           "Home.asc", "Home.htm", "Home.txt", "Home.ytd",
                                           "budget.cat", "sprdsh.txt"}));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string written = ReadFileBytes(dir.File(name)).value_or("(not written)");
    // The run may have passed midnight: either day's date is right.
    if (written == Expected(name, date_after)) continue;
    EXPECT_EQ(written, Expected(name, date_before));
  }
}

}  // namespace
}  // namespace fundlark::e2e
