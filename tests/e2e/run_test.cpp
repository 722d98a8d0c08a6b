// Whole runs of the program on a terminal: the run loop's questions, the save prompt
// answered with nothing, with a "$" name (every file byte for byte, a quoted label loaded
// back, the page in a browser) and with a name that cannot be written, and the rescue file
// left by a hangup or a signal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "support/case_name.h"

namespace fundlark::e2e {
namespace {

std::string Fixture(const std::string& name) {
  auto bytes = ReadFileBytes(std::string(FUNDLARK_FIXTURES) + "/run/" + name);
  EXPECT_TRUE(bytes.has_value()) << "missing fixture " << name;
  return bytes.value_or("");
}

// The fixture with its date placeholder replaced by today's date.
std::string Dated(std::string bytes) {
  for (std::size_t at = bytes.find("MM-DD-YYYY"); at != std::string::npos;
       at = bytes.find("MM-DD-YYYY", at))
    bytes.replace(at, 10, TodayText());
  return bytes;
}

// The program in a directory of its own, started with the files given, its first screen
// complete.
class RunTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::pair<std::string, std::string>> files = {},
             std::vector<std::string> args = {},
             std::vector<std::pair<std::string, std::string>> env = {}) {
    for (const auto& [name, bytes] : files) ASSERT_TRUE(WriteFileBytes(dir_.File(name), bytes));
    program_.emplace(
        E2eOptions{.args = std::move(args), .cwd = dir_.path(), .env = std::move(env)});
    AwaitPrompt(*program_, kSlashPrompt);
    AwaitEditor(*program_);
  }
  // Types a label over the first category, waits until the editor has stored it, and
  // leaves through the save prompt with the name given.
  void TypeLabelAndSave(const std::string& label, const std::string& save_name) {
    ASSERT_NO_FATAL_FAILURE(TypeLabel(*program_, label));
    ToSavePrompt(*program_);
    program_->Send(save_name + "\r");
    EXPECT_EQ(program_->WaitExit(), 0) << program_->ScreenText();
  }

  TempDir dir_;
  std::optional<PtyProgram> program_;
};

// y, Enter and a function key go back to the editor; n goes on; blanks save nothing.
TEST_F(RunTest, DoAgainAnswersThenBlankSaveName) {
  Start();
  PtyProgram& program = *program_;
  EXPECT_NE(program.FindRow("EndRow"), 0) << program.ScreenText();
  for (const char* answer : {"y", "Enter", "F5"}) {
    program.Send("/");
    AwaitPrompt(program, kAgain);
    EXPECT_EQ(program.Row(kPromptRow), std::string(kAgain) + std::string(65, ' '));
    program.SendKey(answer);
    AwaitPrompt(program, kSlashPrompt);
  }
  ToSavePrompt(program);
  program.Send("   \r");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
  EXPECT_TRUE(ListDirectory(dir_.path()).empty());
}

// A "$" name writes the three exports, the category file and the worksheet file, every
// byte as expected; the worksheet that was loaded stays as it was.
TEST_F(RunTest, DollarNameWritesFiveFiles) {
  const std::string start = Fixture("home_start.txt");
  Start({{"SprdSH.txt", start}});
  ToSavePrompt(*program_);
  program_->Send("$Home\r");
  EXPECT_EQ(program_->WaitExit(), 0) << program_->ScreenText();
  EXPECT_TRUE(program_->TerminalGivenBack());
  EXPECT_EQ(ListDirectory(dir_.path()),
            (std::vector<std::string>{"Home.asc", "Home.htm", "Home.txt", "Home.ytd",
                                      "SprdSH.txt", "budget.cat"}));
  for (const char* name : {"Home.htm", "Home.asc", "Home.ytd", "Home.txt"}) {
    EXPECT_EQ(ReadFileBytes(dir_.File(name)), Dated(Fixture(std::string("home_saved") +
                                                            (std::string(name).substr(4)))))
        << name;
  }
  EXPECT_EQ(ReadFileBytes(dir_.File("budget.cat")), Fixture("home_saved.cat"));
  EXPECT_EQ(ReadFileBytes(dir_.File("SprdSH.txt")), start);
}

// A name in a directory that does not exist: the notice names the file and the reason,
// a key brings the prompt back, and a blank answer ends without saving.
TEST_F(RunTest, UnwritableNameIsReportedAndAskedAgain) {
  Start();
  ToSavePrompt(*program_);
  program_->Send("nodir/Home\r");
  const std::string notice = "Could not write nodir/Home.txt: No such file or directory.";
  AwaitPrompt(*program_, notice);
  program_->Send("x");
  ASSERT_TRUE(program_->WaitUntil([&] { return PromptRowIs(*program_, kSavePrompt); }))
      << program_->ScreenText();
  program_->Send("\r");
  EXPECT_EQ(program_->WaitExit(), 0) << program_->ScreenText();
  EXPECT_TRUE(program_->TerminalGivenBack());
  EXPECT_TRUE(ListDirectory(dir_.path()).empty());
}

// A label with double quotes and a comma, saved with a "$" name: the worksheet file and the
// category file keep it in double quotes with its quotes doubled, and the next start under
// that name shows it exactly as typed.
TEST_F(RunTest, LabelWithQuotesAndCommaComesBackExactly) {
  Start({{"budget.cat", "Rent\r\n"}});
  TypeLabelAndSave("\"Q\" x,y", "$Quote");
  const auto saved = ReadFileBytes(dir_.File("Quote.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\r\n\"\"\"Q\"\" x,y\","), std::string::npos) << *saved;
  EXPECT_EQ(ReadFileBytes(dir_.File("budget.cat")),
            std::optional<std::string>("\"\"\"Q\"\" x,y   \"\r\n"));

  program_.reset();
  Start({}, {"Quote"});
  EXPECT_EQ(program_->FindRow("A5 \"Q\" x,y "), 2) << program_->ScreenText();
  ToSavePrompt(*program_);
  program_->Send("\r");
  EXPECT_EQ(program_->WaitExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir_.File("Quote.txt")), saved);
}

// A label with a letter outside ASCII in the page of a "$" save: a headless browser that
// reads the page shows it as typed. Skipped when no browser can start here.
TEST_F(RunTest, PageShowsLettersOutsideAsciiInABrowser) {
  Start({{"budget.cat", "Rent\r\n"}});
  TypeLabelAndSave("Caf\u00e9 \u00a3", "$Page");
  const auto page = ReadFileBytes(dir_.File("Page.htm"));
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->find("Caf&#233; &#163;"), std::string::npos) << *page;

  const std::string browser = "/usr/bin/chromium";
  if (access(browser.c_str(), X_OK) != 0) GTEST_SKIP() << browser << " is not installed";
  TempDir profile;
  const CommandResult shown = RunCommand(
      E2eOptions{.program = browser,
                 .args = {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                          "--user-data-dir=" + profile.path(), "--dump-dom",
                          "file://" + dir_.File("Page.htm")},
                 .env = {{"HOME", profile.path()}}},
      60000);
  if (shown.status != 0 || shown.out.empty()) {
    GTEST_SKIP() << "the browser did not start (status "
                 << (shown.status ? std::to_string(*shown.status) : "none") << "): "
                 << shown.err.substr(0, 400);
  }
  EXPECT_NE(shown.out.find("Caf\u00e9 \u00a3"), std::string::npos) << shown.out;
}

// A save name with a letter outside ASCII, typed in a UTF-8 locale, names a file in UTF-8,
// which the same name on the command line then opens and shows in the window's border; a
// file named in code page 437 bytes before still answers to that name and is the one saved;
// a name that cannot be written is shown with its letters as typed.
TEST_F(RunTest, FileNamesFollowTheLocale) {
  const std::vector<std::pair<std::string, std::string>> utf8 = {{"LC_ALL", "C.UTF-8"}};
  Start({{"budget.cat", "Rent\r\n"}}, {}, utf8);
  TypeLabelAndSave("Food", "Caf\u00e9");
  EXPECT_EQ(ListDirectory(dir_.path()),
            (std::vector<std::string>{"Caf\xc3\xa9.txt", "budget.cat"}));
  program_.reset();
  Start({}, {"Caf\u00e9"}, utf8);
  EXPECT_EQ(program_->FindRow("A5 Food "), 2) << program_->ScreenText();
  EXPECT_EQ(program_->Row(1).rfind("\u2554\u2550\u2561Caf\u00e9.txt\u255e", 0), 0u)
      << program_->Row(1);
  ToSavePrompt(*program_);
  program_->Send("nodir/\u00a3\r");
  AwaitPrompt(*program_, "Could not write nodir/\u00a3.txt: No such file or directory.");
  program_->Send("x");
  AwaitPrompt(*program_, kSavePrompt);
  program_->Send("\r");
  EXPECT_EQ(program_->WaitExit(), 0) << program_->ScreenText();

  program_.reset();
  ASSERT_TRUE(std::filesystem::remove(dir_.File("Caf\xc3\xa9.txt")));
  const std::string old_file = "t\r\n\r\nh\r\nTOTALS,,,,,,,,,,,,,\r\nOld,,,,,,,,,,,,,\r\n";
  Start({{"Caf\x82.txt", old_file}}, {"Caf\u00e9"}, utf8);
  EXPECT_EQ(program_->FindRow("A5 Old "), 2) << program_->ScreenText();
  TypeLabelAndSave("New", "CAF\u00e9");
  EXPECT_EQ(ListDirectory(dir_.path()), (std::vector<std::string>{"Caf\x82.txt", "budget.cat"}));
  const auto saved = ReadFileBytes(dir_.File("Caf\x82.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\r\nNew,"), std::string::npos) << *saved;
}

// How the session is cut short, and the exit status that says so.
struct Ending {
  const char* name;
  int signo;  // 0: the terminal is closed
  int status;  // -1: either 1 or 129, as the hangup or its signal is seen first
};

class RescueTest : public RunTest, public ::testing::WithParamInterface<Ending> {};

// A label typed into the first category and then the end: the worksheet is in the rescue
// file, the terminal was given back and, where it is still there, told the file's name.
TEST_P(RescueTest, UnsavedChangeLeavesARescueFile) {
  Start({{"budget.cat", "Rent\r\n"}, {"SprdSH-rescue.txt", "older rescue"}});
  ASSERT_NO_FATAL_FAILURE(TypeLabel(*program_, "Food"));
  const Ending ending = GetParam();
  if (ending.signo == 0) {
    program_->HangUp();
  } else {
    program_->Signal(ending.signo);
  }
  auto status = program_->WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  if (ending.status >= 0) {
    EXPECT_EQ(*status, ending.status);
  } else {
    EXPECT_TRUE(*status == 1 || *status == 128 + SIGHUP) << *status;
  }
  auto rescued = ReadFileBytes(dir_.File("SprdSH-rescue2.txt"));
  ASSERT_TRUE(rescued.has_value()) << ::testing::PrintToString(ListDirectory(dir_.path()));
  EXPECT_NE(rescued->find("\r\nFood,"), std::string::npos) << *rescued;
  EXPECT_EQ(ReadFileBytes(dir_.File("SprdSH-rescue.txt")), "older rescue");
  if (ending.signo != 0) {
    EXPECT_TRUE(program_->TerminalGivenBack());
    EXPECT_NE(program_->FindRow("SprdSH-rescue2.txt"), 0) << program_->ScreenText();
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, RescueTest,
                         ::testing::Values(Ending{"SIGHUP", SIGHUP, 128 + SIGHUP},
                                           Ending{"SIGTERM", SIGTERM, 128 + SIGTERM},
                                           Ending{"closed", 0, -1}),
                         test::CaseName());

}  // namespace
}  // namespace fundlark::e2e
