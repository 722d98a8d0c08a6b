// Terminals beyond the xterm family and the shell's job control, on the real program: a
// description with cursor addressing and nothing else draws the editor, one without it is
// refused; a start in the background waits for the foreground before it sends a byte; a
// stop the program never saw leaves the user's saved settings alone; the cursor's shape comes
// from the description; the key test's lines fit 80 columns.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

// Leaves the editor without saving and waits for the end; the exit status.
std::optional<int> LeaveWithoutSaving(PtyProgram& program) {
  ToSavePrompt(program);
  program.Send("\r");
  return program.WaitExit();
}

class AddressingOnlyTest : public ::testing::TestWithParam<const char*> {};

// ansi, sun and cons25 have cursor addressing but no alternate screen, keypad mode or
// scrolling region: the editor is drawn and works, and leaving clears the screen.
TEST_P(AddressingOnlyTest, EditorIsDrawnAndWorks) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.term = GetParam(), .cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  AwaitEditor(program);
  EXPECT_FALSE(program.EverAltScreen());
  EXPECT_EQ(program.Row(1).rfind("╔═╡new worksheet╞", 0), 0u) << program.ScreenText();
  ChangeRent(program);
  ToSavePrompt(program);
  program.Send("Home\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Home.txt")), "800.00");
  EXPECT_EQ(program.FindRow("READY"), 0) << "the sheet stays where the shell goes on\n"
                                          << program.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terminals, AddressingOnlyTest, ::testing::Values("ansi", "sun", "cons25"),
                         [](const auto& info) { return TermTestName(info.param); });

// A terminal whose cursor addressing is no ECMA-48 sequence (the ADM-3A's, Esc = row column),
// from a description compiled for the test: the whole run goes out in its sequences.
TEST(CursorAddressingTest, Adm3aDescriptionIsDrawn) {
  TempDir dir;
  const std::string source = dir.File("adm3a.ti");
  ASSERT_TRUE(WriteFileBytes(source,
                             "adm3a|lsi adm3a,\n"
                             "\tam, cols#80, lines#24,\n"
                             "\tbel=^G, clear=\\032$<1/>, cr=\\r, cub1=^H, cud1=\\n, cuf1=^L,\n"
                             "\tcup=\\E=%p1%' '%+%c%p2%' '%+%c, cuu1=^K, home=^^, ind=\\n,\n"
                             "\tkcub1=^H, kcud1=\\n, kcuf1=^L, kcuu1=^K, rs2=^N,\n"));
  const std::string compile = "tic -o " + dir.File("terminfo") + " " + source + " 2>/dev/null";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "tic cannot compile a description";
  PtyProgram program({.term = "adm3a", .cwd = dir.path(), .env = {{"TERMINFO", dir.File("terminfo")}}});
  // The emulator does not speak the ADM-3A's sequences: the bytes themselves are read, in
  // which a blank between words may be a cursor move right (^L).
  auto sent = [&](const std::string& word) { return program.RawOutput().find(word) != std::string::npos; };
  ASSERT_TRUE(program.WaitUntil([&] { return sent("READY") && sent("slash"); }))
      << HexBytes(program.RawOutput().substr(0, 200));
  EXPECT_TRUE(sent("\x1b=")) << "the cursor addressed";
  EXPECT_FALSE(sent("\x1b[")) << "an ECMA-48 sequence sent to a terminal without them";
  program.Send("/");
  ASSERT_TRUE(program.WaitUntil([&] { return sent("again?"); }));
  program.Send("n\r");
  EXPECT_EQ(program.WaitExit(), 0);
}

// A description that cannot address the cursor is refused at the start, by name, before
// a single control reaches the terminal.
TEST(CursorAddressingTest, TerminalWithoutCursorAddressingIsRefused) {
  TempDir dir;
  PtyProgram program({.term = "dumb", .cwd = dir.path()});
  EXPECT_EQ(program.WaitExit(), 1);
  EXPECT_NE(program.RawOutput().find("TERM=dumb"), std::string::npos) << program.RawOutput();
  EXPECT_EQ(program.RawOutput().find('\x1b'), std::string::npos) << HexBytes(program.RawOutput());
  EXPECT_TRUE(ListDirectory(dir.path()).empty());
}

// An interactive shell on the terminal, for job control.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = std::make_unique<PtyProgram>(E2eOptions{
        .program = "/bin/bash", .args = {"--norc", "--noprofile", "-i"}, .cwd = dir_.path(),
        .env = {{"PS1", "$ "}, {"PROMPT_COMMAND", ""}}});
    shell_->Send("set -b\r");  // stopped jobs are reported at once
    ASSERT_TRUE(shell_->WaitForText("$ set -b")) << shell_->ScreenText();
  }
  void TearDown() override {
    if (shell_->Running()) shell_->Signal(SIGKILL);
  }
  TempDir dir_;
  std::unique_ptr<PtyProgram> shell_;
};

// Started with "&", the program stops at once as a background read would: nothing is
// sent, no mode is set. "fg" brings it to the foreground, where it takes the terminal.
TEST_F(ShellTest, BackgroundStartWaitsForTheForeground) {
  PtyProgram& shell = *shell_;
  const std::size_t mark = shell.OutputSize();
  shell.Send(BinaryPath() + " &\r");
  ASSERT_TRUE(shell.WaitForText("Stopped")) << shell.ScreenText();
  // The count of "-icanon" words: 1 once the raw modes were set.
  shell.Send("echo RAW-$(stty -a | grep -c -- -icanon)\r");
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.FindRow("RAW-0") != 0 || shell.FindRow("RAW-1") != 0; }))
      << shell.ScreenText();
  EXPECT_EQ(shell.FindRow("RAW-1"), 0) << "raw modes set in the background";
  const std::string before_fg = shell.RawOutput().substr(mark);
  EXPECT_FALSE(shell.EverAltScreen());
  EXPECT_EQ(before_fg.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(before_fg.find("\x1b[?1036"), std::string::npos);

  shell.Send("fg\r");
  AwaitPrompt(shell, kSlashPrompt);
  AwaitEditor(shell);
  EXPECT_TRUE(shell.AltScreen());
  shell.Send("/");
  AwaitPrompt(shell, kAgain);
  shell.Send("n");
  AwaitPrompt(shell, kSavePrompt);
  shell.Send("\r");
  EXPECT_TRUE(shell.WaitUntil([&] { return !shell.AltScreen(); })) << shell.ScreenText();
}

// SIGSTOP cannot be caught: the terminal stays as the program set it. On the continue the
// modes are set again, but the user's settings saved at the start stay saved: a second
// save would keep the program's, and the exit would give those back.
TEST(StopTest, ContinueAfterStopSetsModesWithoutSavingThemAgain) {
  TempDir dir;
  PtyProgram program({.cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  AwaitEditor(program);
  const std::size_t mark = program.OutputSize();
  program.Signal(SIGSTOP);
  program.Signal(SIGCONT);
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.RawOutput().find("\x1b[?1036h", mark) != std::string::npos && EditorReady(program);
  })) << "modes set again";
  const std::string resumed = program.RawOutput().substr(mark);
  EXPECT_EQ(resumed.find("\x1b[?1036s"), std::string::npos) << "the setting saved again";
  const std::size_t before_exit = program.OutputSize();
  EXPECT_EQ(LeaveWithoutSaving(program), 0);
  EXPECT_NE(program.RawOutput().find("\x1b[?1036r", before_exit), std::string::npos);
}

// The cursor shape sequences (DECSCUSR, "Esc [ n SP q") in the bytes, in order.
std::vector<std::string> CursorShapes(const std::string& out) {
  static const std::regex kShape("\x1b\\[[0-9]* q");
  std::vector<std::string> shapes;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), kShape); it != std::sregex_iterator(); ++it)
    shapes.push_back(it->str());
  return shapes;
}

// The cursor's shape is set by the description's Ss and put back by its Se; a terminal
// whose description has neither is given no shape at all, so none the user did not have
// is left behind (style 0 is a blinking block on some).
TEST(CursorShapeTest, SetAndPutBackThroughTheDescription) {
  struct Case {
    const char* term;
    bool styles;
  };
  for (const Case c : {Case{"xterm-256color", true}, Case{"rxvt", false}, Case{"screen-256color", false}}) {
    SCOPED_TRACE(c.term);
    TempDir dir;
    PtyProgram program({.term = c.term, .cwd = dir.path()});
    AwaitPrompt(program, kSlashPrompt);
    AwaitEditor(program);
    EXPECT_EQ(LeaveWithoutSaving(program), 0);
    const std::vector<std::string> shapes = CursorShapes(program.RawOutput());
    EXPECT_EQ(std::count(shapes.begin(), shapes.end(), "\x1b[0 q"), 0);
    if (c.styles) {
      ASSERT_GE(shapes.size(), 2u);
      EXPECT_EQ(shapes.front(), "\x1b[4 q") << "the overwrite underline";
      EXPECT_EQ(shapes.back(), "\x1b[2 q") << "put back by Se";
    } else {
      EXPECT_TRUE(shapes.empty()) << shapes.front();
    }
  }
}

// The key test's line about the terminal fits 80 columns whatever TERM holds.
TEST(KeyTestWidthTest, TerminalLineFitsWhateverTerm) {
  for (const std::string& term : {std::string("screen.xterm-256color"), std::string(100, 'x') + "-256color"}) {
    TempDir dir;
    PtyProgram program({.args = {"--keytest"}, .term = term, .cwd = dir.path()});
    ASSERT_TRUE(program.WaitForText(kKeyTestTitle)) << program.ScreenText();
    const std::string line = program.Row(2);
    EXPECT_EQ(line.rfind("TERM=" + term.substr(0, 10), 0), 0u) << line;
    EXPECT_NE(line.find("Esc wait"), std::string::npos) << "the line was cut: " << line;
    program.Send("//");
    EXPECT_EQ(program.WaitExit(), 0);
  }
}

}  // namespace
}  // namespace fundlark::e2e
