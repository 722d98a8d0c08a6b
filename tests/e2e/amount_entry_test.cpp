// Amounts typed on a real terminal are read whole or refused: a mistyped amount is never
// stored as a smaller one, and an amount typed with a currency sign is an amount.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

constexpr char kNotAnAmount[] = "Not an amount.  Press any key to continue.";

// Waits until the editor is back on Rent's January with the amount in it.
void AwaitRentJanuary(PtyProgram& program, const std::string& amount) {
  ASSERT_TRUE(program.WaitUntil([&] {
    const int row = program.FindRow("C5 [Jan] Rent");
    return row == 2 && program.Row(row).find(amount) != std::string::npos && EditorReady(program);
  })) << "waiting for " << amount << "\n" << program.ScreenText();
}

TEST(AmountEntryTest, MistypedAmountsAreRefusedAndCurrencySignsTaken) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program, "100"));

  for (const char* typo : {"12..50", "12.3.4", "12-", "1-2", "5.5.5", "1e3"}) {
    SCOPED_TRACE(typo);
    program.Send(typo);
    program.SendKey("Enter");
    ASSERT_TRUE(program.WaitForText(kNotAnAmount)) << program.ScreenText();
    program.Send(" ");  // only dismisses the notice
    ASSERT_NO_FATAL_FAILURE(AwaitRentJanuary(program, "100.00"));
  }

  // Enter adds: $45.00 to the 100.00; then Alt-= replaces, with € and with thousands.
  program.Send("$45.00");
  program.SendKey("Enter");
  ASSERT_NO_FATAL_FAILURE(AwaitRentJanuary(program, "145.00"));
  program.Send("\xe2\x82\xac" "12.50");  // € in UTF-8
  program.SendKey("Alt-=");
  ASSERT_NO_FATAL_FAILURE(AwaitRentJanuary(program, "12.50"));
  program.Send("1,234.50");
  program.SendKey("Alt-=");
  ASSERT_NO_FATAL_FAILURE(AwaitRentJanuary(program, "1234.50"));

  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("Home\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Home.txt")), "1234.50");
}

}  // namespace
}  // namespace fundlark::e2e
