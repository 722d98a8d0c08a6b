// Sheet files made by hand or planted, on the real program in a terminal: a line is a row or
// start-up stops naming it, a file too large is refused unread, names in the C locale open
// again as typed, a name that names no file is asked again, and a file saved is this
// program's own only as it wrote it.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

const std::string kHeader = "t\r\n\r\nh\r\n";

// The screen's rows one after the other, so that a line the terminal wrapped reads whole.
std::string ScreenRun(const PtyProgram& program) {
  std::string text;
  for (int row = 1; row <= program.Rows(); ++row) text += program.Row(row);
  return text;
}

// A sheet a script wrote, one short line per row: each line opens as its own row, and the
// exit save writes them back as full rows with the amounts in their months.
TEST(HandMadeSheetTest, ShortLinesOpenAsTheirOwnRows) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), kHeader + "TOTALS\nRent,,500\nFood,,200\nCar,,50\n"));
  PtyProgram program({.args = {"Home"}, .cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  ASSERT_TRUE(WaitForCell(program, "A5 Rent")) << program.ScreenText();
  for (const char* cell : {"A6 Food", "A7 Car"}) {
    program.SendKey("Down");
    ASSERT_TRUE(WaitForCell(program, cell)) << program.ScreenText();
  }
  ToSavePrompt(program);
  program.Send("Home\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  const std::optional<std::string> saved = ReadFileBytes(dir.File("Home.txt"));
  EXPECT_EQ(Field(saved, "Rent", kJanuary), "500.00");
  EXPECT_EQ(Field(saved, "Food", kJanuary), "200.00");
  EXPECT_EQ(Field(saved, "Car", kJanuary), "50.00");
}

// A file that would not come back whole stops start-up like an unreadable one: one line
// naming the file, the line and what is wrong, status 1, the terminal given back, nothing
// written. A file larger than any sheet (4 GB, sparse) is refused without being read.
TEST(HandMadeSheetTest, RefusedFileStopsStartUpNamingTheLine) {
  std::string many = kHeader + "TOTALS\r\n";
  for (int k = 1; k <= 102; ++k) many += "C" + std::to_string(k) + ",,1\r\n";
  struct Case {
    std::vector<std::string> args;
    const char* file;
    std::string bytes;
    std::string said;
  };
  const Case cases[] = {
      {{"Home"}, "Home.txt", kHeader + "TOTALS\r\nRent,,500\r\nFood,,200\r\nCar,,50,,,,,,,,,,,,Notes\r\n",
       "fundlark: Home.txt line 7: 15 fields, a row has 14"},
      {{"Home"}, "Home.txt", many, "fundlark: Home.txt line 106: more than 101 categories, the grid holds 101"},
      {{"Home"}, "Home.txt", kHeader + "TOTALS\r\nRent,,12345678.91\r\n",
       "fundlark: Home.txt line 5: field 3 is 11 characters wide, a cell holds 10"},
      {{}, "budget.cat", "Rent\r\nGroceries and more\r\n",
       "fundlark: budget.cat line 2: field 1 is 18 characters wide, a cell holds 10"},
      {{"Home"}, "Home.txt", "", "fundlark: Home.txt: 4294967296 bytes, more than a sheet file holds (34561)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    const std::string path = dir.File(c.file);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    if (c.bytes.empty()) {
      ASSERT_EQ(truncate(path.c_str(), 4LL << 30), 0);
    }
    PtyProgram program({.args = c.args, .cwd = dir.path()});
    EXPECT_EQ(program.WaitExit(), 1) << program.ScreenText();
    EXPECT_TRUE(program.TerminalGivenBack());
    EXPECT_NE(ScreenRun(program).find(c.said), std::string::npos) << program.ScreenText();
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{c.file});
    if (!c.bytes.empty()) {
      EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
  }
}

// In the C locale a name typed on a UTF-8 terminal is saved in the bytes the terminal sent,
// so the name typed on the command line opens it again.
TEST(NamesTest, CLocaleNameOpensAgainAsTyped) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  const std::vector<std::pair<std::string, std::string>> c_locale = {{"LC_ALL", "C"}};
  {
    PtyProgram program({.cwd = dir.path(), .env = c_locale});
    AwaitPrompt(program, kSlashPrompt);
    ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
    ToSavePrompt(program);
    program.Send("Caf\xc3\xa9\r");
    ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  }
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"Caf\xc3\xa9.txt", "budget.cat"}));
  PtyProgram again({.args = {"Caf\xc3\xa9"}, .cwd = dir.path(), .env = c_locale});
  AwaitPrompt(again, kSlashPrompt);
  EXPECT_EQ(again.FindRow("not found"), 0) << again.ScreenText();
  // The border shows the name in ASCII stand-ins, and the sheet is the one saved.
  EXPECT_TRUE(again.WaitForText("Cafe.txt")) << again.ScreenText();
  EXPECT_TRUE(again.WaitForText("Rent         800.00")) << again.ScreenText();
}

// "$" alone names no file: nothing hidden is written, the user is told and asked again.
TEST(NamesTest, DollarAloneIsAskedAgain) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  AwaitPrompt(program, kSlashPrompt);
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ToSavePrompt(program);
  program.Send("$\r");
  AwaitPrompt(program, "\"$\" names no file: type a name, as $Home.  Press a key.");
  program.Send(" ");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); })) << program.ScreenText();
  program.Send("Home\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"Home.txt", "budget.cat"}));
}

// Another program replaces the file the moment F10's file is in place (as soon as the
// directory shows the rename): the next F10 asks, every time, since the stamp kept is the
// one of the file written and not a look at the name afterwards.
TEST(ChangedOnDiskRaceTest, ChangeRightAfterASaveIsAskedAbout) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), PriorSheet()));
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_MOVED_TO), 0);
    PtyProgram program({.args = {"Home"}, .cwd = dir.path()});
    AwaitPrompt(program, kSlashPrompt);
    ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
    const std::string theirs = kHeader + "TOTALS\r\nTheirs\r\n";
    std::thread other([&] {
      alignas(inotify_event) char events[4096];
      for (;;) {
        const ssize_t n = read(watch, events, sizeof events);
        if (n <= 0) return;
        const auto* event = reinterpret_cast<const inotify_event*>(events);
        if (event->len > 0 && std::string(event->name) == "Home.txt") break;
      }
      WriteFileBytes(dir.File("theirs.tmp"), theirs);
      rename(dir.File("theirs.tmp").c_str(), dir.File("Home.txt").c_str());
    });
    program.SendKey("F10");
    other.join();
    close(watch);
    ASSERT_TRUE(program.WaitForText("SAVED")) << program.ScreenText();
    program.SendKey("Down");
    program.SendKey("F10");
    AwaitPrompt(program, "Home.txt was changed by another program since it was loaded. Replace it? (y/N)");
    program.Send("n");
    ASSERT_TRUE(program.WaitUntil([&] { return EditorReady(program); })) << program.ScreenText();
    EXPECT_EQ(ReadFileBytes(dir.File("Home.txt")), theirs);
    program.Signal(SIGHUP);
    program.WaitExit();
  }
}

}  // namespace
}  // namespace fundlark
