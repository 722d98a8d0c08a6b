// Undo and redo typed in a real terminal: an amount added twice by mistake and taken back
// with one Ctrl-Z, a deleted category brought back with its amounts, the status field's
// UNDO and REDO, and the worksheet saved after an undo.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

// Whether the top border's status field shows the word.
bool StatusShows(const PtyProgram& program, const std::string& word) {
  return program.Row(1).find(word) != std::string::npos;
}

TEST(UndoEndToEnd, TheFirstAmountStandsAndADeletedRowComesBack) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), "Rent\r\nFood\r\nFuel\r\n"));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText("A5 Rent")) << program.ScreenText();

  // 35 entered twice on Rent's January: Enter adds, so the cell holds 70.
  program.SendKey("Right");
  program.SendKey("Right");
  program.Send("35\r");
  program.Send("35\r");
  ASSERT_TRUE(program.WaitForText("C5 [Jan] Rent      70.00")) << program.ScreenText();
  program.SendKey("Ctrl-z");
  ASSERT_TRUE(program.WaitForText("C5 [Jan] Rent      35.00")) << program.ScreenText();
  EXPECT_TRUE(StatusShows(program, "UNDO")) << program.Row(1);
  EXPECT_EQ(program.Bells(), 0);

  // Food gets 12.50 in January, then Ctrl-F6 on Rent deletes it.
  program.SendKey("Down");
  program.Send("12.50\r");
  ASSERT_TRUE(program.WaitForText("C6 [Jan] Food      12.50")) << program.ScreenText();
  ASSERT_TRUE(StatusShows(program, "READY")) << program.Row(1);
  program.SendKey("Up");
  program.SendKey("Ctrl-F6");
  ASSERT_TRUE(program.WaitForText("Do you want to delete category Food ?")) << program.ScreenText();
  program.Send("y");
  ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow("Foo Food") == 0; }))
      << program.ScreenText();

  // One Ctrl-Z: the row is back at its place with its amount, highlight on its label.
  program.SendKey("Ctrl-z");
  ASSERT_TRUE(program.WaitForText("A6 Food")) << program.ScreenText();
  const int food = program.FindRow("Foo Food");
  EXPECT_EQ(food, program.FindRow("Ren Rent") + 1) << program.ScreenText();
  EXPECT_NE(program.Row(food).find("12.50"), std::string::npos) << program.Row(food);
  EXPECT_TRUE(StatusShows(program, "UNDO")) << program.Row(1);

  // Ctrl-Y deletes it again and says REDO; a second Ctrl-Y has nothing to redo and beeps.
  program.SendKey("Ctrl-y");
  ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow("Foo Food") == 0; }))
      << program.ScreenText();
  EXPECT_TRUE(StatusShows(program, "REDO")) << program.Row(1);
  program.SendKey("Ctrl-y");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Bells() == 1; })) << program.ScreenText();
  program.SendKey("Ctrl-z");
  ASSERT_TRUE(program.WaitForText("A6 Food")) << program.ScreenText();

  // Quit and save: the file holds Rent's 35 and Food with its 12.50.
  ToSavePrompt(program);
  program.Send("undone\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  const std::string saved = ReadFileBytes(dir.File("undone.txt")).value_or("");
  EXPECT_NE(saved.find("Rent"), std::string::npos) << saved;
  EXPECT_NE(saved.find("35.00"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("70.00"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Food"), std::string::npos) << saved;
  EXPECT_NE(saved.find("12.50"), std::string::npos) << saved;
}

// The key test names both keys and says what they do in the editor.
TEST(UndoEndToEnd, KeyTestNamesTheUndoKeys) {
  TempDir dir;
  PtyProgram program({.args = {"--keytest"}, .cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText(kKeyTestTitle)) << program.ScreenText();
  for (const auto& [bytes, name] : {std::pair{"\x1a", "key: Ctrl-Z  ascii 1a"},
                                    std::pair{"\x19", "key: Ctrl-Y  ascii 19"}}) {
    program.Send(bytes);
    EXPECT_TRUE(program.WaitUntil([&] {
      return program.FindRow(name) != 0 &&
             program.Row(25).find("Ctrl-Z undoes the last change and Ctrl-Y redoes it") !=
                 std::string::npos;
    })) << program.ScreenText();
  }
  program.Send("//");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
}

}  // namespace
}  // namespace fundlark::e2e
