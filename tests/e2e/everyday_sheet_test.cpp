// A new user's first sheet on a real terminal: a new worksheet gets its first category with
// F7 and says so when typed on too early, YTD and TOTALS follow every amount and refuse being
// typed into, PgDn and PgUp reach the last and the first category, the help window leaves
// the title row alone, and the chart's largest spending bar fills the bar area.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

// Screen rows of the standard window: the title row, the TOTALS row and the first category.
constexpr int kTitleRow = 4;
constexpr int kTotalsLine = 7;
constexpr int kFirstCategoryLine = 8;
constexpr int kFirstHelpRow = 11;  // the help window's top, below the title row
constexpr int kLastHelpRow = 23;

// Categories "Cat 5" to "Cat <last_row>" for a category file.
std::string Categories(int last_row) {
  std::string text;
  for (int row = 5; row <= last_row; ++row) text += "Cat " + std::to_string(row) + "\r\n";
  return text;
}

// The program in a directory of its own, on the category file given (none when empty).
class SheetProgram {
 public:
  explicit SheetProgram(const std::string& budget = "") {
    if (!budget.empty()) WriteFileBytes(dir_.File("budget.cat"), budget);
    program_ = std::make_unique<PtyProgram>(E2eOptions{.cwd = dir_.path()});
  }
  PtyProgram& operator*() { return *program_; }
  PtyProgram* operator->() { return program_.get(); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // Waits until the editor waits on the cell, the row's grid line showing the text.
  void AwaitLine(const std::string& addr_line, int line, const std::string& shown) {
    ASSERT_TRUE(program_->WaitUntil([&] {
      return program_->Row(2).rfind("║" + addr_line, 0) == 0 &&
             program_->Row(line).find(shown) != std::string::npos && EditorReady(*program_);
    })) << "waiting for " << addr_line << " with " << shown << "\n" << program_->ScreenText();
  }

 private:
  TempDir dir_;
  std::unique_ptr<PtyProgram> program_;
};

TEST(EverydaySheetTest, ANewWorksheetFromNothingToASavedBudget) {
  SheetProgram program;
  ASSERT_TRUE(WaitForCell(*program, "A5 EndRow")) << program->ScreenText();
  // Typed on EndRow: a beep and the way out on the prompt row, until the next key.
  program->Send("R");
  ASSERT_TRUE(program->WaitUntil([&] { return PromptShows(*program, "F7 adds a category row"); }))
      << program->ScreenText();
  EXPECT_GE(program->Bells(), 1);
  program->SendKey("F7");
  ASSERT_TRUE(WaitForCell(*program, "A5 NuCategory")) << program->ScreenText();
  EXPECT_TRUE(PromptShows(*program, kSlashPrompt)) << program->Row(kPromptRow);
  ASSERT_NO_FATAL_FAILURE(TypeLabel(*program, "Rent"));

  // January's amount is in YTD and TOTALS at once, and so is F8's copy into February.
  program->SendKey("Right");
  program->SendKey("Right");
  program->Send("800\r");
  program.AwaitLine("C5 [Jan] Rent", kTotalsLine, "-800.00");
  EXPECT_NE(program->Row(kFirstCategoryLine).find("800.00    800.00"), std::string::npos)
      << program->Row(kFirstCategoryLine);
  program->SendKey("Right");
  program->SendKey("F8");
  program.AwaitLine("D5 [Feb] Rent", kTotalsLine, "-1600.00");
  EXPECT_NE(program->Row(kFirstCategoryLine).find("1600.00"), std::string::npos)
      << program->Row(kFirstCategoryLine);

  // Typed into YTD: refused with a notice, the cell as it was.
  program->SendKey("Left");
  program->SendKey("Left");
  program.AwaitLine("B5 [YTD] Rent", kFirstCategoryLine, "1600.00");
  program->Send("5");
  ASSERT_TRUE(program->WaitUntil([&] { return PromptShows(*program, "YTD and TOTALS are added up"); }))
      << program->ScreenText();
  EXPECT_NE(program->Row(2).find("1600.00"), std::string::npos) << program->Row(2);

  ToSavePrompt(*program);
  program->Send("Family\r");
  ASSERT_EQ(program->WaitExit(), 0);
  const auto saved = ReadFileBytes(program.File("Family.txt"));
  EXPECT_EQ(Field(saved, "Rent", 1), "1600.00");
  EXPECT_EQ(Field(saved, "Rent", kJanuary), "800.00");
  EXPECT_EQ(Field(saved, "TOTALS", 1), "-1600.00");
}

TEST(EverydaySheetTest, PgDnAndPgUpReachTheLastAndTheFirstCategory) {
  {
    SheetProgram program(Categories(22));  // 18 categories
    ASSERT_TRUE(WaitForCell(*program, "A5 Cat 5")) << program->ScreenText();
    program->SendKey("PgDn");
    ASSERT_TRUE(WaitForCell(*program, "A22 Cat 22")) << program->ScreenText();
  }
  SheetProgram program(Categories(105));  // 101 categories, the most a sheet holds
  ASSERT_TRUE(WaitForCell(*program, "A5 Cat 5")) << program->ScreenText();
  program->SendKey("Right");
  program->SendKey("Right");
  for (int i = 0; i < 5; ++i) program->SendKey("PgDn");
  ASSERT_TRUE(WaitForCell(*program, "C105 [Jan] Cat 105")) << program->ScreenText();
  for (int i = 0; i < 5; ++i) program->SendKey("PgUp");
  ASSERT_TRUE(WaitForCell(*program, "C5 [Jan] Cat 5")) << program->ScreenText();
}

TEST(EverydaySheetTest, HelpLeavesTheTitleRowAndShowsNothingBesideIt) {
  SheetProgram program(Categories(34));
  ASSERT_TRUE(WaitForCell(*program, "A5 Cat 5")) << program->ScreenText();
  const std::string title = program->Row(kTitleRow);
  program->SendKey("F1");
  ASSERT_TRUE(program->WaitForText("Esc, Ctrl-C or / leaves the program")) << program->ScreenText();
  for (const char* key : {"Backspace or Del clears a cell", "F3 imports a bank statement",
                          "Tab other view, Esc closes", "F10 saves the worksheet (SprdSh.txt when new)"}) {
    EXPECT_NE(program->FindRow(key), 0) << key << "\n" << program->ScreenText();
  }
  EXPECT_EQ(program->Row(kTitleRow), title);
  // The rows it covers show the help between the window's edges and no grid text.
  for (int row = kFirstHelpRow; row <= kLastHelpRow; ++row) {
    const std::string shown = program->Row(row);
    EXPECT_EQ(shown.find("Cat"), std::string::npos) << "row " << row << ": " << shown;
    EXPECT_EQ(shown.rfind("║", 0), 0u) << "row " << row << ": " << shown;
  }
  program->Send(" ");
  ASSERT_TRUE(program->WaitUntil([&] { return program->FindRow("Esc, Ctrl-C or /") == 0; }))
      << program->ScreenText();
  EXPECT_NE(program->Row(kLastHelpRow).find("Cat"), std::string::npos) << program->ScreenText();
}

TEST(EverydaySheetTest, TheLargestSpendingBarFillsTheBarArea) {
  SheetProgram program("Rent\r\nFood\r\nSalary+\r\n");
  ASSERT_TRUE(WaitForCell(*program, "A5 Rent")) << program->ScreenText();
  program->SendKey("Right");
  program->SendKey("Right");
  program->Send("612.50\r");
  program->SendKey("Down");
  program->Send("250\r");
  program->SendKey("Down");
  program->Send("4000\r");
  program.AwaitLine("C7 [Jan] Salary+", kTotalsLine, "3137.50");
  program->SendKey("F4");
  ASSERT_TRUE(program->WaitForText("By category")) << program->ScreenText();
  std::string full_bar;
  for (int i = 0; i < 44; ++i) full_bar += "█";
  const int rent = program->FindRow("│ Rent ");
  ASSERT_NE(rent, 0) << program->ScreenText();
  EXPECT_NE(program->Row(rent).find(full_bar), std::string::npos) << program->Row(rent);
  const int salary = program->FindRow("│ Salary+ ");
  ASSERT_NE(salary, 0) << program->ScreenText();
  EXPECT_NE(program->Row(salary).find(full_bar), std::string::npos) << program->Row(salary);
  // Food's 250.00 against Rent's 612.50: 36 of 88 halves, not the 5.5 it took against the
  // income.
  const int food = program->FindRow("│ Food ");
  ASSERT_NE(food, 0) << program->ScreenText();
  EXPECT_NE(program->Row(food).find("│ Food       " + full_bar.substr(0, 18 * std::string("█").size()) + " "),
            std::string::npos)
      << program->Row(food);
}

}  // namespace
}  // namespace fundlark::e2e
