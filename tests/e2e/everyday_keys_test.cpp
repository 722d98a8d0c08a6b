// Keys a new user reaches for, on a real terminal: Ctrl-C and Ctrl-S leave the cell alone,
// F2 corrects an amount, the go-to address typed is the one gone to and Esc leaves it, a
// label stops at the cell's width, Esc sent together with a function key (as tmux and GNU
// screen send a held Esc) is Esc and then the key, and the eight-bit Alt-= ends an amount.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

constexpr char kGoToPrompt[] = "Enter address to go to:";

// "Cat 5" to "Cat 34" for a category file: rows to go to.
std::string ThirtyCategories() {
  std::string text;
  for (int row = 5; row < 35; ++row) text += "Cat " + std::to_string(row) + "\r\n";
  return text;
}

// The program on a new worksheet of the category file's text.
class KeysProgram {
 public:
  explicit KeysProgram(const std::string& budget = kBudget, E2eOptions options = {}) {
    WriteFileBytes(dir_.File("budget.cat"), budget);
    options.cwd = dir_.path();
    program_ = std::make_unique<PtyProgram>(options);
  }
  PtyProgram& operator*() { return *program_; }
  PtyProgram* operator->() { return program_.get(); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // Waits until the editor waits on the cell with its address line beginning so and the
  // cell's row showing the text.
  void AwaitCell(const std::string& addr_line, const std::string& shown) {
    ASSERT_TRUE(program_->WaitUntil([&] {
      return program_->Row(2).rfind("║" + addr_line, 0) == 0 &&
             program_->Row(2).find(shown) != std::string::npos && EditorReady(*program_);
    })) << "waiting for " << addr_line << " with " << shown << "\n" << program_->ScreenText();
  }

 private:
  TempDir dir_;
  std::unique_ptr<PtyProgram> program_;
};

TEST(EverydayKeysTest, CtrlSSavesAndCtrlCLeavesWithoutClearingTheCell) {
  KeysProgram program;
  ASSERT_NO_FATAL_FAILURE(ChangeRent(*program, "100"));
  program->Send("\x13");  // Ctrl-S
  ASSERT_TRUE(program->WaitUntil([&] { return program->Row(1).find("SAVED") != std::string::npos; }))
      << program->ScreenText();
  ASSERT_TRUE(program->WaitUntil([&] { return ReadFileBytes(program.File("sprdsh.txt")).has_value(); }));
  EXPECT_EQ(Field(ReadFileBytes(program.File("sprdsh.txt")), "Rent", kJanuary), "100.00");
  EXPECT_NE(program->Row(2).find("100.00"), std::string::npos) << program->Row(2);

  program->Send("\x03");  // Ctrl-C
  AwaitPrompt(*program, kAgain);
  program->Send("y");
  program.AwaitCell("C5 [Jan] Rent", "100.00");
}

TEST(EverydayKeysTest, F2CorrectsTheAmountAndF5GoesWhereTyped) {
  KeysProgram program(ThirtyCategories());
  ASSERT_TRUE(WaitForCell(*program, "A5 Cat 5")) << program->ScreenText();
  program->SendKey("Right");
  program->SendKey("Right");
  program->Send("612.40");
  program->SendKey("Alt-=");
  program.AwaitCell("C5 [Jan] Cat 5", "612.40");
  // Corrected in place: the field opens as 612.40 with the cursor after it.
  program->SendKey("F2");
  program->SendKey("Backspace");
  program->Send("5\r");
  program.AwaitCell("C5 [Jan] Cat 5", "612.45");

  // From C12, C5 typed at the prompt goes to C5, not C52.
  for (const char* key : {"F5", "C", "1", "2", "Enter"}) program->SendKey(key);
  program.AwaitCell("C12 [Jan] Cat 12", "");
  for (const char* key : {"F5", "C", "5", "Enter"}) program->SendKey(key);
  program.AwaitCell("C5 [Jan] Cat 5", "612.45");

  // Esc at the prompt goes back to READY on the same cell.
  program->SendKey("F5");
  ASSERT_TRUE(program->WaitForText(kGoToPrompt)) << program->ScreenText();
  program->SendKey("Esc");
  program.AwaitCell("C5 [Jan] Cat 5", "612.45");
}

TEST(EverydayKeysTest, ALabelStopsAtTheCellsTenCharactersWithABeep) {
  KeysProgram program;
  ASSERT_TRUE(WaitForCell(*program, "A5 Rent")) << program->ScreenText();
  const int bells = program->Bells();
  program->Send("Entertainment");
  ASSERT_TRUE(program->WaitUntil([&] { return program->Bells() == bells + 3; }))
      << "a beep for each of the three keys past ten, " << program->Bells() - bells << " came";
  program->Send("\r");
  program.AwaitCell("A5 Entertainm", "");
  EXPECT_EQ(program->Row(2).find("Entertainme"), std::string::npos) << program->Row(2);
}

// tmux and GNU screen hold a lone Esc for their escape time and send it with the next key:
// Esc then F5 typed quickly during an entry arrive in one read.
TEST(EverydayKeysTest, EscTogetherWithF5AbandonsTheEntryThenOpensGoTo) {
  KeysProgram program;
  ASSERT_NO_FATAL_FAILURE(ChangeRent(*program, "100"));
  program->Send("7");
  ASSERT_TRUE(program->WaitUntil([&] { return program->Row(1).find("VALUE") != std::string::npos; }));
  program->Send("\x1b\x1b[15~");
  ASSERT_TRUE(program->WaitForText(kGoToPrompt)) << program->ScreenText();
  program->SendKey("Esc");
  program.AwaitCell("C5 [Jan] Rent", "100.00");
}

// A terminal that sets bit 7 for Alt sends Alt-= as "½" (in UTF-8, or the byte alone).
TEST(EverydayKeysTest, EightBitAltEqualsReplacesTheAmount) {
  KeysProgram program(kBudget, E2eOptions{.term = "vt220"});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(*program, "100"));
  program->Send("7\xc2\xbd");
  program.AwaitCell("C5 [Jan] Rent", "7.00");
  EXPECT_EQ(program->Row(2).find("107.00"), std::string::npos);
  program->Send("9\xbd");
  program.AwaitCell("C5 [Jan] Rent", "9.00");
}

}  // namespace
}  // namespace fundlark::e2e
