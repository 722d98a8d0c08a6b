// Opening and leaving without surprises, on a real terminal: the question before quitting
// with unsaved changes, the file name in the top border, the command line's rules, a sheet
// that cannot be read, and a file another program changed before the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "support/users.h"

namespace fundlark::e2e {
namespace {

constexpr char kQuitQuestion[] = "Quit without saving your changes? (y/N)";
using test::kNobody;

const std::string kHomeSheet = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nRent\r\n";

// The screen's rows one after the other, so that a line the terminal wrapped reads whole.
std::string ScreenRun(const PtyProgram& program) {
  std::string text;
  for (int row = 1; row <= program.Rows(); ++row) text += program.Row(row);
  return text;
}

// "/", "n", Enter after a change asks; n returns to the save prompt; a name then saves.
TEST(QuitTest, BlankNameAfterAChangeAsksFirst) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), "Rent\r\n"));
  PtyProgram program({.cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  TypeLabel(program, "Food");
  ToSavePrompt(program);
  program.SendKey("Enter");
  AwaitPrompt(program, kQuitQuestion);
  EXPECT_TRUE(program.Running());
  program.Send("n");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); }))
      << program.ScreenText();
  program.Send("Home\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
  const auto saved = ReadFileBytes(dir.File("Home.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\r\nFood,"), std::string::npos) << *saved;
}

// The file named opens, with or without ".txt", in any letter case; the border names it as
// it is spelt on disk and row 25 shows the slash prompt.
TEST(OpenTest, NamedFileOpensAndTheBorderNamesIt) {
  for (const char* named : {"Home.txt", "Home", "home.TXT"}) {
    SCOPED_TRACE(named);
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), kHomeSheet));
    ASSERT_TRUE(WriteFileBytes(dir.File("SprdSH.txt"), "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nDefault\r\n"));
    PtyProgram program({.args = {named}, .cwd = dir.path()});
    AwaitPrompt(program, kSlashPrompt);
    AwaitEditor(program);
    EXPECT_EQ(program.Row(1).rfind("╔═╡Home.txt╞═══", 0), 0u) << program.Row(1);
    EXPECT_EQ(program.FindRow("A5 Rent"), 2) << program.ScreenText();
    program.Send("/n\r");
    EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
    EXPECT_EQ(ReadFileBytes(dir.File("Home.txt")), kHomeSheet);
  }
}

// In a UTF-8 locale a name with letters outside ASCII is shown as the user spells it.
TEST(OpenTest, BorderShowsANameInTheLocalesCharacters) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Caf\xc3\xa9.txt"), kHomeSheet));
  PtyProgram program(
      {.args = {"Caf\xc3\xa9"}, .cwd = dir.path(), .env = {{"LC_ALL", "C.UTF-8"}}});
  AwaitPrompt(program, kSlashPrompt);
  AwaitEditor(program);
  EXPECT_EQ(program.Row(1).rfind("╔═╡Café.txt╞═══", 0), 0u) << program.Row(1);
  program.Send("/n\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
}

// A named sheet not found: row 25 says which file is edited instead until the first key.
TEST(OpenTest, NamedSheetNotFoundIsSaidUntilTheFirstKey) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("SprdSH.txt"), kHomeSheet));
  PtyProgram program({.args = {"Gone"}, .cwd = dir.path()});
  AwaitPrompt(program, "Gone.txt not found: editing SprdSH.txt");
  AwaitEditor(program);
  EXPECT_EQ(program.Row(1).rfind("╔═╡SprdSH.txt╞", 0), 0u) << program.Row(1);
  program.SendKey("Down");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSlashPrompt); }))
      << program.ScreenText();
  EXPECT_EQ(program.FindRow("A6 "), 2) << "the key was acted on\n" << program.ScreenText();
  program.Send("/n\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
}

// "--" ends the options: a sheet named "-2026" opens; before it, "-2026" is refused.
TEST(CommandLineTest, DoubleDashNamesASheetThatBeginsWithADash) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("-2026.txt"), kHomeSheet));
  PtyProgram program({.args = {"--", "-2026"}, .cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  AwaitEditor(program);
  EXPECT_EQ(program.Row(1).rfind("╔═╡-2026.txt╞", 0), 0u) << program.Row(1);
  program.Send("/n\r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
}

// An unknown option is refused with one line and status 2: nothing is read or written, and
// the terminal gets not one control sequence.
TEST(CommandLineTest, UnknownOptionsAreRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-x"}, {"Home", "--frobnicate"}, {"-2026"}}) {
    SCOPED_TRACE(args.back());
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), kHomeSheet));
    CommandResult piped = RunCommand({.args = args, .cwd = dir.path()});
    ASSERT_TRUE(piped.status.has_value());
    EXPECT_EQ(*piped.status, 2);
    EXPECT_EQ(piped.err, "fundlark: unknown option " + args.back() + "; see fundlark --help\n");
    EXPECT_EQ(piped.out, "");

    PtyProgram program({.args = args, .cwd = dir.path()});
    EXPECT_EQ(program.WaitExit(), 2);
    EXPECT_EQ(program.RawOutput().find('\x1b'), std::string::npos) << HexBytes(program.RawOutput());
    EXPECT_FALSE(program.EverAltScreen());
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"Home.txt"});
    EXPECT_EQ(ReadFileBytes(dir.File("Home.txt")), kHomeSheet);
  }
}

// Runs the program as an unprivileged user when the tests run as root, whom permissions
// do not stop; from a copy in a place that user can reach (the build may be in a private home).
E2eOptions AsUser(std::vector<std::string> args, const std::string& cwd, const TempDir& top) {
  if (geteuid() != 0) return {.args = std::move(args), .cwd = cwd};
  const std::string copy = top.File("fundlark");
  const auto binary = ReadFileBytes(BinaryPath());
  EXPECT_TRUE(binary.has_value() && WriteFileBytes(copy, *binary) && chmod(copy.c_str(), 0755) == 0);
  std::vector<std::string> wrapped = {"--reuid=" + std::to_string(kNobody),
                                      "--regid=" + std::to_string(kNobody), "--clear-groups", copy};
  wrapped.insert(wrapped.end(), args.begin(), args.end());
  return {.program = "/usr/bin/setpriv", .args = std::move(wrapped), .cwd = cwd};
}

// A sheet that is there but cannot be read (mode 0200, or a directory that cannot be listed)
// stops the start-up with one line naming it and why, status 1, the terminal given back,
// nothing written.
TEST(UnreadableTest, StartUpStopsWithTheFileAndTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* file;
    mode_t file_mode, dir_mode;
    std::string said;
  };
  const Case cases[] = {
      {{"Home"}, "Home.txt", 0200, 0755, "fundlark: cannot read Home.txt: Permission denied"},
      {{}, "SprdSH.txt", 0200, 0755, "fundlark: cannot read SprdSH.txt: Permission denied"},
      {{}, "budget.cat", 0200, 0755, "fundlark: cannot read budget.cat: Permission denied"},
      {{"Home"}, "Home.txt", 0644, 0300,
       "fundlark: cannot read Home.txt: its directory cannot be listed (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir top;
    const std::string dir = top.File("sheets");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFileBytes(dir + "/" + c.file, kHomeSheet));
    ASSERT_EQ(chmod((dir + "/" + c.file).c_str(), c.file_mode), 0);
    if (geteuid() == 0) {
      ASSERT_EQ(chmod(top.path().c_str(), 0755), 0);
      ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(chown((dir + "/" + c.file).c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(dir.c_str(), c.dir_mode), 0);
    PtyProgram program(AsUser(c.args, dir, top));
    EXPECT_EQ(program.WaitExit(), 1) << program.ScreenText();
    EXPECT_TRUE(program.TerminalGivenBack());
    EXPECT_NE(ScreenRun(program).find(c.said), std::string::npos) << program.ScreenText();
    EXPECT_EQ(program.FindRow("READY"), 0) << "the editor ran\n" << program.ScreenText();
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(ListDirectory(dir), std::vector<std::string>{c.file});
    ASSERT_EQ(chmod((dir + "/" + c.file).c_str(), 0644), 0);
    EXPECT_EQ(ReadFileBytes(dir + "/" + c.file), kHomeSheet);
  }
}

// A worksheet file another program wrote after it was loaded: the exit save asks; another
// key returns to the save prompt, y replaces.
TEST(ChangedOnDiskTest, ExitSaveAsksBeforeReplacing) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), kHomeSheet));
  PtyProgram program({.args = {"Home"}, .cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  TypeLabel(program, "Food");
  const std::string theirs = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nTheirs\r\nMore\r\n";
  ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), theirs));
  ToSavePrompt(program);
  const std::string question =
      "Home.txt was changed by another program since it was loaded. Replace it? (y/N)";
  program.Send("Home\r");
  AwaitPrompt(program, question);
  program.Send("x");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); }))
      << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(dir.File("Home.txt")), theirs);
  program.Send("Home\r");
  AwaitPrompt(program, question);
  program.Send("y");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  const auto saved = ReadFileBytes(dir.File("Home.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\r\nFood,"), std::string::npos) << *saved;
}

// The same for F10 in the editor, which writes SprdSH.txt: the question on the last row; n
// keeps their file and the editor goes on, y replaces it and SAVED shows.
TEST(ChangedOnDiskTest, QuickSaveAsksBeforeReplacing) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("SprdSH.txt"), kHomeSheet));
  PtyProgram program({.cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  TypeLabel(program, "Food");
  const std::string theirs = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nTheirs\r\n";
  ASSERT_TRUE(WriteFileBytes(dir.File("SprdSH.txt"), theirs));
  const std::string question =
      "SprdSH.txt was changed by another program since it was loaded. Replace it? (y/N)";
  program.SendKey("F10");
  AwaitPrompt(program, question);
  program.Send("n");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptShows(program, kSlashPrompt) && EditorReady(program); }))
      << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(dir.File("SprdSH.txt")), theirs);
  program.SendKey("F10");
  AwaitPrompt(program, question);
  program.Send("y");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Row(1).find("SAVED") != std::string::npos; }))
      << program.ScreenText();
  const auto saved = ReadFileBytes(dir.File("SprdSH.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\r\nFood,"), std::string::npos) << *saved;
  EXPECT_TRUE(program.Running());
}

}  // namespace
}  // namespace fundlark::e2e
