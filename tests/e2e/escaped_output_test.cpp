// What the real program writes outside its screen and into the printed copies: names that
// hold a terminal's controls are shown escaped on standard error (the refused option, the
// start-up stop, the rescue after the terminal is given back), and the copies a "$" save
// prints are in the locale's character set, so no code page 437 byte from 80h to 9Fh reaches
// an eight-bit terminal that shows them.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

// A name that sets the terminal's title and clears its screen when printed as it is.
const std::string kHostileName = "Bud\x1b]0;owned\a\x1b[2Jget";
const std::string kHostileShown = "Bud\\033]0;owned\\007\\033[2Jget";

TEST(EscapedNamesTest, RefusedOptionIsEscaped) {
  TempDir dir;
  CommandResult piped = RunCommand({.args = {"--" + kHostileName}, .cwd = dir.path()});
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.err, "fundlark: unknown option --" + kHostileShown + "; see fundlark --help\n");
}

// A sheet refused at the start by the line rule: its name in the one line on stderr.
TEST(EscapedNamesTest, StartUpStopNamesTheFileEscaped) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File(kHostileName + ".txt"), "Rent,,,,,,,,,,,,,,,\r\n"));
  PtyProgram program({.args = {kHostileName}, .cwd = dir.path()});
  EXPECT_EQ(program.WaitExit(), 1);
  const std::string& out = program.RawOutput();
  EXPECT_NE(out.find("fundlark: " + kHostileShown + ".txt line 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b]0;"), std::string::npos) << "the title was set";
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << "the screen was cleared";
}

// The rescue after an ending signal, or the crash handler's after a fault, is said once the
// terminal is given back: the name given on the command line shows escaped, and the file has
// the name as given.
TEST(EscapedNamesTest, RescueMessageNamesTheFileEscaped) {
  for (const int signo : {SIGTERM, SIGSEGV}) {
    SCOPED_TRACE(sigabbrev_np(signo));
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File(kHostileName + ".txt"), PriorSheet()));
    PtyProgram program({.args = {kHostileName}, .cwd = dir.path()});
    ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
    const std::size_t mark = program.OutputSize();
    program.Signal(signo);
    const std::optional<int> status = program.WaitExit();
    ASSERT_TRUE(status.has_value()) << "still running";
    // A crash ends by its own signal, or by a sanitizer's report in a sanitizer build.
    if (signo != SIGSEGV) {
      EXPECT_EQ(status, 128 + signo) << program.ScreenText();
    }
    const std::string said = program.RawOutput().substr(mark);
    EXPECT_NE(said.find("unsaved worksheet written to " + kHostileShown + "-rescue.txt"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("\x1b]0;"), std::string::npos) << "the title was set";
    EXPECT_EQ(RentJanuary(dir.File(kHostileName + "-rescue.txt")), "800.00");
  }
}

// Labels with code page 437's accented letter and currency signs (82h, 9Bh to 9Dh), saved with
// a "$" name: the worksheet file keeps the code page, the two printed copies are in the
// locale's set; in an eight-bit locale not one of their bytes lies from 80h to 9Fh.
TEST(PrintedCopiesTest, InTheLocalesCharacterSet) {
  struct Case {
    const char* locale;
    std::string cafe, money;  // the two labels as the printed copies hold them
  };
  const Case cases[] = {
      {"en_US.UTF-8", "Caf\xc3\xa9", "\xc2\xa2\xc2\xa3\xc2\xa5"},
      {"de_DE.ISO-8859-1", "Caf\xe9", "\xa2\xa3\xa5"},
      {"fr_FR.ISO-8859-15", "Caf\xe9", "\xa2\xa3\xa5"},
      {"C", "Cafe", "cLY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), "Caf\x82\r\n\x9b\x9c\x9d\r\n"));
    PtyProgram program({.cwd = dir.path(), .env = {{"LC_ALL", c.locale}}});
    AwaitPrompt(program, kSlashPrompt);
    AwaitEditor(program);
    ToSavePrompt(program);
    program.Send("$Home\r");
    ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();

    const std::optional<std::string> sheet = ReadFileBytes(dir.File("Home.txt"));
    ASSERT_TRUE(sheet.has_value());
    EXPECT_NE(sheet->find("\r\nCaf\x82,"), std::string::npos) << "the worksheet keeps code page 437";
    for (const char* copy : {"Home.asc", "Home.ytd"}) {
      SCOPED_TRACE(copy);
      const std::optional<std::string> text = ReadFileBytes(dir.File(copy));
      ASSERT_TRUE(text.has_value());
      EXPECT_NE(text->find("\r\n" + c.cafe + "  "), std::string::npos);
      EXPECT_NE(text->find("\r\n" + c.money + "  "), std::string::npos);
      if (std::string(c.locale).find("UTF-8") != std::string::npos) continue;
      for (const char byte : *text) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_FALSE(b >= 0x80 && b < 0xA0) << "control byte " << static_cast<int>(b);
      }
    }
  }
}

}  // namespace
}  // namespace fundlark::e2e
