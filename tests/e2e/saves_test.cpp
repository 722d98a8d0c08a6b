// Saves go where the user expects, on a real terminal: F10 writes the worksheet the border
// names, the exit save asks before it replaces another file, and a name typed with ".txt"
// names that file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

const std::string kOtherSheet = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nOther\r\n";

// Whether the status field on the top edge shows SAVED.
bool ShowsSaved(const PtyProgram& program) {
  return program.Row(1).find("SAVED") != std::string::npos;
}

// With Family.txt open, F10 writes Family.txt and nothing else; leaving with a blank name
// then ends at once, since the work is in the file the border names.
TEST(QuickSaveTest, WritesTheOpenWorksheet) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Family.txt"), PriorSheet()));
  ASSERT_TRUE(WriteFileBytes(dir.File("sprdsh.txt"), kOtherSheet));
  PtyProgram program({.args = {"Family"}, .cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  program.SendKey("F10");
  ASSERT_TRUE(program.WaitUntil([&] { return ShowsSaved(program); })) << program.ScreenText();
  EXPECT_EQ(program.Row(1).rfind("╔═╡Family.txt╞═══", 0), 0u) << program.Row(1);
  EXPECT_EQ(RentJanuary(dir.File("Family.txt")), "800.00");
  EXPECT_EQ(ReadFileBytes(dir.File("sprdsh.txt")), kOtherSheet);
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Family.txt")), "800.00");
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"Family.txt", "sprdsh.txt"}));
}

// A new worksheet's F10 writes sprdsh.txt, which the top border names from then on.
TEST(QuickSaveTest, NewWorksheetIsSavedAsTheDefaultOne) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  EXPECT_EQ(program.Row(1).rfind("╔═╡new worksheet╞═══", 0), 0u) << program.Row(1);
  program.SendKey("F10");
  ASSERT_TRUE(program.WaitUntil([&] { return ShowsSaved(program); })) << program.ScreenText();
  EXPECT_EQ(program.Row(1).rfind("╔═╡sprdsh.txt╞═════", 0), 0u) << program.Row(1);
  EXPECT_EQ(RentJanuary(dir.File("sprdsh.txt")), "800.00");
}

// The exit save under the name of another sheet asks on row 25; n returns to the save
// prompt with that sheet kept, y replaces it.
TEST(ExitSaveTest, AnotherSheetIsReplacedOnlyWhenAsked) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Family.txt"), PriorSheet()));
  ASSERT_TRUE(WriteFileBytes(dir.File("Other.txt"), kOtherSheet));
  PtyProgram program({.args = {"Family"}, .cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("other\r");
  AwaitPrompt(program, ExistsQuestion("Other.txt"));
  program.Send("n");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); }))
      << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(dir.File("Other.txt")), kOtherSheet);
  program.Send("other\r");
  ASSERT_NO_FATAL_FAILURE(ReplaceWhenAsked(program, "Other.txt"));
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Other.txt")), "800.00");
  EXPECT_EQ(RentJanuary(dir.File("Family.txt")), "100.00");
}

// "Family.txt" typed at the save prompt writes Family.txt, the sheet that was loaded, at once.
TEST(ExitSaveTest, NameWithTxtNamesThatFile) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Family.txt"), PriorSheet()));
  PtyProgram program({.args = {"Family"}, .cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("Family.txt\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Family.txt")), "800.00");
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"Family.txt"});
}

}  // namespace
}  // namespace fundlark::e2e
