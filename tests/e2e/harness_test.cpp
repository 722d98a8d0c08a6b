// The harness itself, driven with a shell whose output is known, so that a fault in the
// harness is not mistaken for one in the program.
#include <gtest/gtest.h>

#include <csignal>

#include "e2e/harness.h"

namespace fundlark::e2e {
namespace {

// A shell running one script on the terminal.
E2eOptions Shell(const std::string& script) {
  return {.program = "/bin/sh", .args = {"-c", script}};
}

TEST(HarnessTest, ReadsScreenColoursAndTerminalModes) {
  // Alternate screen on, cursor hidden, green on black text at row 3 column 5, then wait.
  PtyProgram program(Shell(
      "printf '\\033[?1049h\\033[?25l\\033[3;5H\\033[32;40mgo\\033[0m\\033[1;7mX'; "
      "read line; printf '\\033[?25h\\033[?1049l'; exit 3"));
  ASSERT_TRUE(program.WaitForText("goX"));
  EXPECT_EQ(program.FindRow("goX"), 3);
  EXPECT_EQ(program.Row(3).substr(0, 8), "    goX ");
  EXPECT_TRUE(program.AltScreen());
  EXPECT_FALSE(program.CursorVisible());
  PtyProgram::Cell g = program.CellAt(3, 5);
  EXPECT_EQ(g.chars, U"g");
  EXPECT_EQ(g.fg, 2);
  EXPECT_EQ(g.bg, 0);
  PtyProgram::Cell x = program.CellAt(3, 7);
  EXPECT_TRUE(x.bold && x.reverse);
  EXPECT_EQ(x.fg, -1);
  EXPECT_EQ(program.CellAt(3, 8).chars, U" ");
  EXPECT_EQ(program.CursorRow(), 3);
  EXPECT_EQ(program.CursorCol(), 8);

  program.SendKey("Enter");
  EXPECT_EQ(program.WaitExit(), 3);
  EXPECT_TRUE(program.TerminalGivenBack());
  EXPECT_TRUE(program.EverAltScreen());
}

TEST(HarnessTest, ResizeSignalsAndExitStatus) {
  PtyProgram program(Shell("trap 'echo size $(stty size)' WINCH; echo ready; "
                           "while :; do sleep 0.05; done"));
  ASSERT_TRUE(program.WaitForText("ready"));
  program.Resize(30, 100);
  EXPECT_TRUE(program.WaitForText("size 30 100"));
  EXPECT_EQ(program.Rows(), 30);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.WaitExit(), 128 + SIGTERM);
}

TEST(HarnessTest, KeysAsXtermSendsThem) {
  // The shell echoes the bytes of each line it reads as hex.
  PtyProgram program(Shell("stty raw -echo; printf 'ok\\r\\n'; "
                           "head -c 21 | od -An -tx1 | tr -s ' \\n' ' '; printf '\\r\\nend'; "
                           "read x"));
  ASSERT_TRUE(program.WaitForText("ok"));
  for (const char* key : {"Up", "F5", "Ctrl-F6", "Shift-Tab", "Alt-c", "Ctrl-a"})
    program.SendKey(key);
  ASSERT_TRUE(program.WaitForText("end"));
  EXPECT_NE(program.ScreenText().find(" 1b 5b 41 1b 5b 31 35 7e 1b 5b 31 37 3b 35 7e 1b 5b 5a "
                                      "1b 63 01"),
            std::string::npos)
      << program.ScreenText();
}

TEST(HarnessTest, RunCommandSeparatesOutputs) {
  CommandResult result = RunCommand(Shell("echo out; echo err >&2; exit 4"));
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.out, "out\n");
  EXPECT_EQ(result.err, "err\n");
}

TEST(HarnessTest, TempDirFiles) {
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    ASSERT_TRUE(WriteFileBytes(dir.File("a.txt"), std::string("x\r\n\0y", 5)));
    EXPECT_EQ(ReadFileBytes(dir.File("a.txt")), std::string("x\r\n\0y", 5));
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(ReadFileBytes(dir.File("missing")), std::nullopt);
  }
  EXPECT_EQ(ReadFileBytes(path + "/a.txt"), std::nullopt);
}

}  // namespace
}  // namespace fundlark::e2e
