// Whole runs on a scripted console: start-up, the run loop's prompts and answers, the save
// names, a failing save asked again, and the rescue when the session ends early.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

#include "platform/key_decoder.h"
#include "run/command_line.h"
#include "run/exit_save.h"
#include "run/program.h"
#include "run/rescue.h"
#include "run/run_fixture.h"
#include "run/run_loop.h"
#include "run/start_up.h"
#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

using test::SessionFixture;
using test::Line;
using test::kCtrlZ;
using test::kSlash;
using test::Keys;

const PcKey kN = AsciiKey('n');
// A worksheet file whose one category is Rent.
const std::string kRentSheetFile = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nRent\r\n";

// A whole run: its exit status and what it wrote to standard error.
struct RunResult {
  int status = -1;
  std::string err;
  int give_backs = 0;
  std::string err_at_give_back = "unset";
};

RunResult RunWith(SessionFixture& f, const std::vector<PcKey>& keys) {
  f.console.AddKeys(keys);
  RunResult run;
  std::ostringstream err;
  run.status = RunSession(f.s, [&] {
    ++run.give_backs;
    run.err_at_give_back = err.str();
  }, err);
  run.err = err.str();
  return run;
}

TEST(StartUpTest, FreshDirectoryGivesTheFixedRowsAndAGreenScreen) {
  SessionFixture f("  \t2026");
  f.screen.SetCursor(10, 10);
  StartUp(f.s);
  EXPECT_EQ(f.s.SheetName, "");
  EXPECT_EQ(f.s.sheet.LastRow, 4);
  EXPECT_EQ(f.s.sheet.Cell(kLabelCol, 4), "TOTALS    ");
  EXPECT_EQ(f.s.sheet.Cell(kLabelCol, 5), "EndRow    ");
  EXPECT_EQ(f.s.sheet.Cell(2, 1), " Fundlark ");
  EXPECT_EQ(f.s.EditAction, EditorAction::kOpen);
  for (const ScreenCell& cell : f.screen.Cells()) ASSERT_EQ(cell, (ScreenCell{' ', 0x02}));
  EXPECT_EQ(f.screen.cursor_row, 0);
  EXPECT_EQ(f.screen.cursor_col, 0);
  EXPECT_TRUE(f.files.written.empty());
}

// The top border from its second column: the line, the marks and the title between them.
std::string TitleOnBorder(const test::FrameConsole::Frame& frame) {
  const std::string row = frame.RowText(1, 2, 72);
  const std::size_t end = row.find('\xC6');
  return end == std::string::npos ? row : row.substr(0, end + 1);
}

// The border names the file loaded, as spelt on disk, or a new worksheet; a named sheet not
// found is said on row 25 in the slash prompt's place until the first key.
TEST(StartUpTest, BorderNamesTheFileAndRowTwentyFiveSaysWhatWasNotFound) {
  struct Case {
    std::string tail;
    std::vector<std::string> files;
    std::string title;
    std::string notice;  // empty: the slash prompt from the start
  };
  const Case cases[] = {
      {"Home", {"Home.txt"}, "Home.txt", ""},
      {"home.txt", {"HOME.txt"}, "HOME.txt", ""},
      {"", {"sprdsh.txt"}, "sprdsh.txt", ""},
      {"", {"budget.cat"}, "new worksheet", ""},
      {"", {}, "new worksheet", ""},
      {"Home", {"SprdSH.txt"}, "SprdSH.txt", "Home.txt not found: editing SprdSH.txt"},
      {"Home.txt", {"budget.cat"}, "new worksheet", "Home.txt not found: starting a new worksheet"},
  };
  const std::string slash = std::string(kSlashPrompt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail + " -> " + c.title);
    SessionFixture f(c.tail);
    for (const std::string& name : c.files)
      f.files.Put(name, name.ends_with(".cat") ? "Rent\r\n" : kRentSheetFile);
    RunResult run = RunWith(f, {ExtendedKey(kScanDown)});
    ASSERT_GE(f.console.seen.size(), 2u);
    const auto& first = f.console.seen.front();
    EXPECT_EQ(TitleOnBorder(first), "\xCD\xB5" + c.title + "\xC6");
    const std::string shown = c.notice.empty() ? slash : c.notice;
    EXPECT_EQ(first.RowText(25), shown + std::string(80 - shown.size(), ' '));
    // After the first key: the slash prompt over the notice, the cursor back on the cell text.
    const auto& second = f.console.seen[1];
    EXPECT_EQ(second.RowText(25), slash + std::string(80 - slash.size(), ' '));
    EXPECT_EQ(second.cursor_row, 1);
    EXPECT_EQ(second.cursor_col, first.cursor_col);
    EXPECT_FALSE(second.cursor_hidden);
    EXPECT_EQ(TitleOnBorder(second), TitleOnBorder(first));
  }
}

// A sheet that is there but cannot be read ends the run before the editor: one line on
// standard error, status 1, nothing written, no rescue.
TEST(StartUpTest, UnreadableSheetStopsBeforeTheEditor) {
  struct Case {
    std::string tail;
    std::string unreadable;
    std::string said;
  };
  const Case cases[] = {
      {"Home", "Home.txt", "fundlark: cannot read Home.txt: Permission denied\n"},
      {"", "SprdSH.txt", "fundlark: cannot read SprdSH.txt: Permission denied\n"},
      {"Gone", "budget.cat", "fundlark: cannot read budget.cat: Permission denied\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreadable);
    SessionFixture f(c.tail);
    f.files.Put(c.unreadable, "Rent\r\n");
    f.files.unreadable = {c.unreadable};
    const std::vector<PcKey> keys = Keys({{kSlash, kN}, Line("Home")});
    RunResult run = RunWith(f, keys);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.said);
    EXPECT_EQ(run.err_at_give_back, "");
    EXPECT_EQ(run.give_backs, 1);
    EXPECT_TRUE(f.files.written.empty());
    EXPECT_TRUE(f.console.seen.empty()) << "a key was waited for";
    EXPECT_EQ(f.console.KeysLeft(), keys.size());
  }
}

TEST(RunLoopTest, PromptsOnRowTwentyFiveKeepTheScreenColours) {
  SessionFixture f;
  StartUp(f.s);
  f.console.AddKey(kSlash);
  EXPECT_THROW(RunLoop(f.s), SessionEnded);
  // While the editor waited, row 25 showed the slash prompt.
  ASSERT_FALSE(f.console.PromptRows().empty());
  EXPECT_EQ(f.console.PromptRows().front(), std::string(kSlashPrompt) + std::string(48, ' '));
  // At the question: the slash prompt erased, the question and blanks, the cursor after it.
  EXPECT_EQ(f.RowText(25), "Do again? (Y/n)" + std::string(65, ' '));
  EXPECT_EQ(f.screen.cursor_row, 24);
  EXPECT_EQ(f.screen.cursor_col, 15);
  for (int col = 0; col < kScreenCols; ++col)
    EXPECT_EQ(f.screen.CellAt(24, col)->attr, 0x02) << "column " << col + 1;
  // The editor's window covers rows 1 to 24.
  EXPECT_EQ(f.screen.CellAt(0, 0)->ch, 0xC9);
  EXPECT_EQ(f.screen.CellAt(23, 79)->ch, 0xBC);
}

// Any answer but n or N runs the editor again on the same worksheet; n and N go on.
TEST(RunLoopTest, DoAgainAnswers) {
  const PcKey answers[] = {AsciiKey('y'), AsciiKey('Y'), AsciiKey(kAsciiEnter), AsciiKey(' '),
                           ExtendedKey(kScanF5), ExtendedKey(kScanUp), AsciiKey('n'),
                           AsciiKey('N')};
  for (const PcKey& answer : answers) {
    SCOPED_TRACE(PcKeyName(answer));
    SessionFixture f;
    const bool leaves = answer == AsciiKey('n') || answer == AsciiKey('N');
    std::vector<PcKey> keys = {kSlash, answer};
    if (!leaves) keys = Keys({keys, {kSlash, kN}});
    RunResult run = RunWith(f, Keys({keys, Line("")}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.files.written.empty());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.give_backs, 1);
  }
}

TEST(ExitTest, SaveNames) {
  struct Case {
    std::string typed;
    std::vector<std::string> written;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {"Home", {"Home.txt"}},
      {"$Home", {"Home.htm", "Home.asc", "Home.ytd", "budget.cat", "Home.txt"}},
      {"Home,2024", {"Home.txt"}},
      {"\"My Home\"", {"My Home.txt"}},
      {"  \"a,b\" rest", {"a,b.txt"}},
      {"Home   ", {"Home.txt"}},
      {"  Home", {"Home.txt"}},
      {"\" Home \"", {" Home .txt"}},
      {"a very long name beyond eight", {"a very long name beyond eight.txt"}},
      // A name ending in ".txt" names its file, as the command line does.
      {"Home.txt", {"Home.txt"}},
      {"$Home.TXT", {"Home.htm", "Home.asc", "Home.ytd", "budget.cat", "Home.TXT"}},
      {"", none},
      {"     ", none},
      {"\"\"", none},
      {",Home", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed [" + c.typed + "]");
    SessionFixture f;
    RunResult run = RunWith(f, Keys({{kSlash, kN}, Line(c.typed)}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(f.files.written, c.written);
    EXPECT_TRUE(f.console.Showed(std::string(kSavePrompt)));
    const std::string writing = std::string(kWritingText) + std::string(62, ' ');
    EXPECT_EQ(f.RowText(25).rfind(writing, 0) == 0, !c.written.empty()) << f.RowText(25);
    if (!c.written.empty()) {
      EXPECT_EQ(f.files.Get(c.written.back()), WorksheetFileText(f.s.sheet));
    }
  }
}

// A blank save name after changes asks once more; y or Y ends without saving, any other key
// asks for the name again. Without changes, or once they are saved or typed back as they
// were, a blank name ends at once.
TEST(ExitTest, BlankNameAfterChangesAsksBeforeQuitting) {
  const PcKey f10 = ExtendedKey(kScanF10);
  const std::string question(kQuitUnsavedQuestion);
  struct Case {
    const char* what;
    std::vector<PcKey> keys;
    bool asked;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"changed, y", Keys({Line("Food"), {kSlash, kN}, Line(""), {AsciiKey('y')}}), true, {}},
      {"changed, Y", Keys({Line("Food"), {kSlash, kN}, Line(""), {AsciiKey('Y')}}), true, {}},
      {"changed, n, then a name", Keys({Line("Food"), {kSlash, kN}, Line(""), {kN}, Line("Home")}),
       true, {"Home.txt"}},
      {"changed, Enter and F5 ask again, then y",
       Keys({Line("Food"), {kSlash, kN}, Line(""), {AsciiKey(kAsciiEnter)}, Line("   "),
             {ExtendedKey(kScanF5)}, Line(""), {AsciiKey('y')}}),
       true, {}},
      {"unchanged", Keys({{kSlash, kN}, Line("")}), false, {}},
      {"changed and quick-saved", Keys({Line("Food"), {f10, kSlash, kN}, Line("")}), false,
       {"sprdsh.txt"}},
      {"changed and typed back", Keys({Line("Food"), Line("Rent"), {kSlash, kN}, Line("")}),
       false, {}},
      {"changed and undone", Keys({Line("Food"), {AsciiKey(kAsciiCtrlZ)}, {kSlash, kN}, Line("")}),
       false, {}},
      {"undone, then redone",
       Keys({Line("Food"), {AsciiKey(kAsciiCtrlZ), AsciiKey(kAsciiCtrlY)}, {kSlash, kN}, Line(""),
             {AsciiKey('y')}}),
       true, {}},
      {"quick-saved, then undone past the save",
       Keys({Line("Food"), {f10, kCtrlZ, kSlash, kN}, Line(""), {AsciiKey('y')}}), true,
       {"sprdsh.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    f.files.Put("budget.cat", "Rent\r\n");
    RunResult run = RunWith(f, c.keys);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_EQ(f.console.Showed(question), c.asked);
    EXPECT_EQ(f.files.written, c.written);
  }
}

// A save that failed leaves the work unsaved: a blank name then still asks.
TEST(ExitTest, BlankNameAfterAFailedSaveAsks) {
  SessionFixture f;
  f.files.Put("budget.cat", "Rent\r\n");
  f.files.failing = {"Home.txt"};
  RunResult run = RunWith(
      f, Keys({Line("Food"), {kSlash, kN}, Line("Home"), {kN}, Line(""), {AsciiKey('y')}}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(f.console.KeysLeft(), 0u);
  EXPECT_TRUE(f.console.Showed(std::string(kQuitUnsavedQuestion)))
      << ::testing::PrintToString(f.console.PromptRows());
  EXPECT_EQ(f.files.Names(), std::vector<std::string>{"budget.cat"});
}

TEST(ExitTest, ClosesTheWindow) {
  SessionFixture f;
  f.console.AddKeys(Keys({{kSlash, kN}, Line("")}));
  StartUp(f.s);
  RunLoop(f.s);
  ExitSequence(f.s);
  // Rows 1 to 24 show the cleared screen again; row 25 keeps the last prompt.
  for (int row = 0; row < 24; ++row)
    for (int col = 0; col < kScreenCols; ++col)
      ASSERT_EQ(*f.screen.CellAt(row, col), (ScreenCell{' ', 0x02})) << row << "," << col;
  EXPECT_EQ(f.RowText(25).substr(0, kSavePrompt.size()), kSavePrompt);
}

// A worksheet file another program changed since it was loaded (or since this program
// wrote it) is replaced only after y or Y; any other key asks for the name again.
TEST(ExitTest, FileChangedOnDiskIsReplacedOnlyWhenAsked) {
  const std::string question =
      "Home.txt was changed by another program since it was loaded. Replace it? (y/N)";
  const std::string theirs = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nTheirs\r\n";
  struct Case {
    const char* what;
    bool changed;
    std::vector<PcKey> keys;  // from the save prompt on
    bool asked;
    bool replaced;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"changed, y", true, Keys({Line("Home"), {AsciiKey('y')}}), true, true, {"Home.txt"}},
      {"changed, Y, $ name", true, Keys({Line("$home"), {AsciiKey('Y')}}), true, true,
       {"home.htm", "home.asc", "home.ytd", "budget.cat", "home.txt"}},
      {"changed, n, another name", true, Keys({Line("Home"), {kN}, Line("Other")}), true,
       false, {"Other.txt"}},
      {"changed, Enter, another name", true,
       Keys({Line("Home"), {AsciiKey(kAsciiEnter)}, Line("Other")}), true, false, {"Other.txt"}},
      {"unchanged", false, Line("Home"), false, true, {"Home.txt"}},
      {"changed, saved under a name never loaded", true, Line("Other"), false, false, {"Other.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f("Home");
    f.files.Put("Home.txt", kRentSheetFile);
    StartUp(f.s);
    if (c.changed) f.files.Put("Home.txt", theirs);
    f.console.AddKeys(Keys({{kSlash, kN}, c.keys}));
    RunLoop(f.s);
    ExitSequence(f.s);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_EQ(f.console.Showed(question), c.asked);
    EXPECT_EQ(f.files.written, c.written);
    EXPECT_EQ(f.files.Get("Home.txt") == WorksheetFileText(f.s.sheet), c.replaced);
    if (c.changed && !c.replaced) {
      EXPECT_EQ(f.files.Get("Home.txt"), theirs);
    }
  }
}

// A change that lands while the save writes, just before its file is swapped in, is asked
// about in the same words: y writes the file again over it, any other key keeps it and asks
// for the name again, with nothing more said.
TEST(ExitTest, FileChangedWhileSavingIsReplacedOnlyWhenAsked) {
  const std::string question =
      "Home.txt was changed by another program since it was loaded. Replace it? (y/N)";
  const std::string theirs = "\r\n\r\n\r\nTOTALS,,,,,,,,,,,,,\r\nTheirs\r\n";
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "y" : "n");
    SessionFixture f("Home");
    f.files.Put("Home.txt", kRentSheetFile);
    StartUp(f.s);
    f.files.before_swap = [&](const std::string& name) {
      f.files.Put(name, theirs);
      f.files.before_swap = nullptr;
    };
    f.console.AddKeys(Keys({{kSlash, kN}, Line("Home"), {AsciiKey(replace ? 'y' : 'n')}}));
    if (!replace) f.console.AddKeys(Line("Other"));
    RunLoop(f.s);
    ExitSequence(f.s);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.console.Showed(question));
    EXPECT_FALSE(f.console.Showed("Could not write"));
    const std::vector<std::string> written = {"Home.txt", replace ? "Home.txt" : "Other.txt"};
    EXPECT_EQ(f.files.written, written);
    EXPECT_EQ(f.files.Get("Home.txt"), replace ? WorksheetFileText(f.s.sheet) : theirs);
  }
}

// A save name that finds a file other than the one being edited asks first; y or Y replaces
// it, any other key asks for the name again. The file being edited (loaded, or written by F10)
// is saved at once.
TEST(ExitTest, AnotherExistingFileIsReplacedOnlyWhenAsked) {
  const std::string question = "Family.txt exists. Replace it? (y/N)";
  const PcKey f10 = ExtendedKey(kScanF10);
  struct Case {
    const char* what;
    const char* loaded;  // the command line's name; empty for a new worksheet
    std::vector<PcKey> keys;  // from the save prompt on
    bool asked;
    bool replaced;  // Family.txt holds the worksheet
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"y", "Home", Keys({Line("Family"), {AsciiKey('y')}}), true, true, {"Family.txt"}},
      {"Y, typed with .txt in another case", "Home", Keys({Line("family.TXT"), {AsciiKey('Y')}}),
       true, true, {"family.TXT"}},
      {"$ name, y", "Home", Keys({Line("$Family"), {AsciiKey('y')}}), true, true,
       {"Family.htm", "Family.asc", "Family.ytd", "budget.cat", "Family.txt"}},
      {"n, then the loaded name", "Home", Keys({Line("Family"), {kN}, Line("Home")}), true, false,
       {"Home.txt"}},
      {"Enter, then blank", "Home", Keys({Line("Family"), {AsciiKey(kAsciiEnter)}, Line("")}),
       true, false, {}},
      {"the loaded file itself", "Family", Line("Family.txt"), false, true, {"Family.txt"}},
      {"a new worksheet", "", Keys({Line("Family"), {kN}, Line("Other")}), true, false,
       {"Other.txt"}},
      {"the file F10 wrote for a new worksheet", "", Keys({Line("sprdsh")}), false, false,
       {"sprdsh.txt", "sprdsh.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f(c.loaded);
    f.files.Put("Home.txt", kRentSheetFile);
    f.files.Put("Family.txt", "theirs");
    const bool quick_save = std::string(c.what).find("F10") != std::string::npos;
    RunResult run = RunWith(f, Keys({quick_save ? std::vector<PcKey>{f10} : std::vector<PcKey>{},
                                     {kSlash, kN}, c.keys}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_EQ(f.console.Showed(question), c.asked);
    EXPECT_EQ(f.files.written, c.written);
    EXPECT_EQ(f.files.Get("Family.txt") == WorksheetFileText(f.s.sheet), c.replaced);
    if (!c.replaced) {
      EXPECT_EQ(f.files.Get("Family.txt"), "theirs");
    }
  }
}

// After this program's own save the file is its own again: a second change by another
// program is asked about, its own write is not.
TEST(ExitTest, OwnWriteIsNotAChange) {
  SessionFixture f;
  StartUp(f.s);
  f.files.Put("Home.txt", "before");
  f.console.AddKeys(Keys({{kSlash, kN}, Line("Home"), {AsciiKey('y')}}));
  RunLoop(f.s);
  ExitSequence(f.s);  // never loaded: another file, replaced once the user says so
  EXPECT_FALSE(f.console.Showed("Home.txt was changed"));
  EXPECT_EQ(f.files.Get("Home.txt"), WorksheetFileText(f.s.sheet));
  EXPECT_FALSE(f.s.ed.known_files.ChangedSince(f.files, "home.TXT"));
  f.files.Put("Home.txt", "theirs");
  const std::optional<FileLook> changed = f.s.ed.known_files.ChangedSince(f.files, "home.TXT");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->name, "Home.txt");
}

// A save that fails says which file and why, waits for a key and asks again; a blank
// answer then ends without saving, and a good name saves.
TEST(ExitTest, FailedSaveIsShownAndAskedAgain) {
  {
    SessionFixture f;
    f.files.failing = {"Home.txt"};
    RunResult run = RunWith(f, Keys({{kSlash, kN}, Line("Home"), {AsciiKey('x')}, Line("")}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.console.Showed("Could not write Home.txt: Permission denied.  Press a key."))
        << ::testing::PrintToString(f.console.PromptRows());
    // The question again, on a row cleared of the notice.
    EXPECT_EQ(f.console.PromptRows().back(), std::string(kSavePrompt) + std::string(15, ' '));
  }
  {
    SessionFixture f;
    f.files.failing = {"Home.htm", "Home.asc", "Home.ytd", "budget.cat", "Home.txt"};
    RunResult run = RunWith(f, Keys({{kSlash, kN}, Line("$Home"), {kN}, Line("Other")}));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(f.console.Showed("Could not write Home.htm: Permission denied (4 more).  Press a key."));
    EXPECT_TRUE(f.files.Get("Other.txt").has_value());
    EXPECT_EQ(f.files.written.back(), "Other.txt");
  }
}

// "$" alone, or a name ending in a slash, names no file: nothing is written (no hidden
// ".txt", ".htm", ".asc", ".ytd"), the user is told and asked again.
TEST(ExitTest, SaveNameWithoutAFileNameIsAskedAgain) {
  for (const std::string name : {"$", "reports/", "$reports/"}) {
    SCOPED_TRACE(name);
    SessionFixture f;
    RunResult run = RunWith(f, Keys({{kSlash, kN}, Line(name), {AsciiKey('x')}, Line("Home")}));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(f.console.Showed(NoFileNameMessage(name)))
        << ::testing::PrintToString(f.console.PromptRows());
    EXPECT_EQ(f.files.written, std::vector<std::string>{"Home.txt"});
  }
  EXPECT_EQ(NoFileNameMessage("$"), "\"$\" names no file: type a name, as $Home.  Press a key.");
}

// Only what does not fit is cut: a short name leaves its room to the reason, a long one
// keeps its end and the reason; never more than one row.
TEST(ExitTest, FailureMessageFitsOneRow) {
  const std::string press = ".  Press a key.";
  const std::string denied = "Permission denied";
  const std::string name25 = std::string(21, 'n') + ".txt";
  const std::string name208 = "dir/" + std::string(200, 'x') + ".txt";
  struct Case {
    SaveFailures failures;
    std::string message;
  };
  const Case cases[] = {
      {{{"Home.txt", denied}}, "Could not write Home.txt: " + denied + press},
      {{{"Home.txt", ""}}, "Could not write Home.txt: write failed" + press},
      {{{"Home.txt", std::string(100, 'e')}},
       "Could not write Home.txt: " + std::string(39, 'e') + press},
      {{{name25, std::string(30, 'e')}},
       "Could not write ..." + std::string(10, 'n') + ".txt: " + std::string(30, 'e') + press},
      {{{name25, "Read-only file system"}},
       "Could not write " + name25 + ": Read-only file system" + press},
      {{{name208, "No such file or directory"}, {"b", "c"}},
       "Could not write ..." + std::string(6, 'x') + ".txt: No such file or directory (1 more)" +
           press},
      {{{name208, std::string(60, 'e')}},
       "Could not write ..." + std::string(6, 'x') + ".txt: " + std::string(34, 'e') + press},
  };
  for (const Case& c : cases) {
    const std::string message = SaveFailureMessage(c.failures);
    EXPECT_EQ(message, c.message);
    EXPECT_LE(message.size(), 80u) << message;
  }
  EXPECT_EQ(SaveFailureMessage({}), "");
}

// The session cut short with unsaved work: the worksheet goes to a rescue file that takes
// no earlier file's name, the terminal is given back first, and one line names the file.
TEST(RescueTest, UnsavedWorkIsWrittenToARescueFile) {
  struct Case {
    std::string tail;
    std::vector<std::string> existing;
    std::string rescue;
  };
  const Case cases[] = {
      {"", {}, "SprdSH-rescue.txt"},
      {"", {"sprdsh-RESCUE.txt"}, "SprdSH-rescue2.txt"},
      {"", {"SprdSH-rescue.txt", "SprdSH-rescue2.txt"}, "SprdSH-rescue3.txt"},
      {"", {"sprdsh-RESCUE.txt", "SprdSH-rescue2.txt"}, "SprdSH-rescue3.txt"},
      {"Home", {"Home-Rescue2.txt"}, "Home-rescue.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rescue);
    SessionFixture f(c.tail);
    f.files.Put("budget.cat", "Rent\r\n");
    if (!c.tail.empty()) f.files.Put(c.tail + ".txt", kRentSheetFile);
    for (const std::string& name : c.existing) f.files.Put(name, "old");
    // A label typed into A5, then the keys run out: the session ends in the editor.
    RunResult run = RunWith(f, Line("Food"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.give_backs, 1);
    EXPECT_EQ(run.err_at_give_back, "");
    EXPECT_EQ(f.s.sheet.Cell(kLabelCol, 5), "Food      ");
    EXPECT_EQ(f.files.Get(c.rescue), WorksheetFileText(f.s.sheet));
    EXPECT_EQ(run.err, "fundlark: unsaved worksheet written to " + c.rescue + " (fundlark " +
                           c.rescue.substr(0, c.rescue.size() - 4) + " opens it)\n");
    for (const std::string& name : c.existing) EXPECT_EQ(f.files.Get(name), "old");
  }
}

TEST(RescueTest, NothingUnsavedNothingWritten) {
  struct Case {
    const char* what;
    std::vector<PcKey> keys;
  };
  const Case cases[] = {
      {"no change", {ExtendedKey(kScanDown)}},
      {"change then quick save", Keys({Line("Food"), {ExtendedKey(kScanF10)}})},
      {"change then undone", Keys({Line("Food"), {kCtrlZ}})},
      {"change then saved at exit",
       Keys({Line("Food"), {kSlash, kN}, Line("Home")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    f.files.Put("budget.cat", "Rent\r\n");
    f.files.failing = {};
    RunResult run = RunWith(f, c.keys);
    for (const std::string& name : f.files.Names())
      EXPECT_EQ(name.find("rescue"), std::string::npos) << name;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.give_backs, 1);
  }
}

TEST(RescueTest, FailedRescueIsReported) {
  SessionFixture f;
  f.files.Put("budget.cat", "Rent\r\n");
  f.files.failing = {"SprdSH-rescue.txt"};
  RunResult run = RunWith(f, Line("Food"));
  EXPECT_EQ(run.err,
            "fundlark: unsaved worksheet lost: could not write SprdSH-rescue.txt (Permission "
            "denied)\n");
}

// A directory that cannot take the rescue file does not lose the work: the next rescue
// directory takes it, under the worksheet's name without its directory part.
TEST(RescueTest, FailedRescueFallsBackToAnotherDirectory) {
  struct Case {
    std::string tail;
    std::vector<std::string> failing;
    std::string rescue;
    std::string said;
  };
  const Case cases[] = {
      {"", {"SprdSH-rescue.txt"}, "/home/u/SprdSH-rescue.txt",
       "could not write SprdSH-rescue.txt (Permission denied); "},
      {"", {"SprdSH-rescue.txt", "/home/u/SprdSH-rescue.txt"}, "/tmp/SprdSH-rescue.txt",
       "could not write SprdSH-rescue.txt (Permission denied); "},
      {"sub/Home", {"sub/Home-rescue.txt"}, "/home/u/Home-rescue.txt",
       "could not write sub/Home-rescue.txt (Permission denied); "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rescue);
    SessionFixture f(c.tail);
    f.files.Put("budget.cat", "Rent\r\n");
    if (!c.tail.empty()) f.files.Put(c.tail + ".txt", kRentSheetFile);
    f.files.failing = std::set<std::string>(c.failing.begin(), c.failing.end());
    f.s.rescue_dirs = {"/home/u", "/tmp/"};
    RunResult run = RunWith(f, Line("Food"));
    EXPECT_EQ(f.files.Get(c.rescue), WorksheetFileText(f.s.sheet));
    EXPECT_EQ(run.err, "fundlark: " + c.said + "unsaved worksheet written to " + c.rescue +
                           " (fundlark " + c.rescue.substr(0, c.rescue.size() - 4) +
                           " opens it)\n");
  }
}

TEST(RescueTest, EndStatusOfEachEnding) {
  EXPECT_EQ(EndStatus({EndReason::kHangup, 0}), 1);
  EXPECT_EQ(EndStatus({EndReason::kHangup, SIGHUP}), 128 + SIGHUP);
  EXPECT_EQ(EndStatus({EndReason::kTerminate, SIGTERM}), 128 + SIGTERM);
  EXPECT_EQ(EndStatus({EndReason::kScriptEnd, 0}), 1);
}

TEST(CommandLineTest, OptionsAndWorksheetName) {
  struct Case {
    std::vector<std::string> words;
    CommandAction action;
    std::string tail;
  };
  const Case cases[] = {
      {{}, CommandAction::kRun, ""},
      {{"--help"}, CommandAction::kHelp, ""},
      {{"-h"}, CommandAction::kHelp, ""},
      {{"--version"}, CommandAction::kVersion, ""},
      {{"-V"}, CommandAction::kVersion, ""},
      {{"--keytest"}, CommandAction::kKeyTest, ""},
      {{"2026"}, CommandAction::kRun, "2026"},
      {{"Home.txt"}, CommandAction::kRun, "Home.txt"},
      {{"My", "Home"}, CommandAction::kRun, "My Home"},
      {{" \t 2026 "}, CommandAction::kRun, "2026 "},
      {{"", "x"}, CommandAction::kRun, "x"},
      {{"Home", "--help"}, CommandAction::kHelp, ""},
      {{"--version", "--help"}, CommandAction::kVersion, ""},
      {{"--", "-2026"}, CommandAction::kRun, "-2026"},
      {{"--", "--help", "--"}, CommandAction::kRun, "--help --"},
      {{"My", "--", "-x"}, CommandAction::kRun, "My -x"},
      {{" -x"}, CommandAction::kRun, "-x"},  // a blank first: a name, not an option
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.words);
    EXPECT_EQ(line.tail, c.tail) << ::testing::PrintToString(c.words);
    EXPECT_EQ(line.refusal, "") << ::testing::PrintToString(c.words);
  }
}

// --import takes the next word as the statement, whatever it looks like; the other words
// still name the worksheet. Without a statement after it the line is refused.
TEST(CommandLineTest, ImportTakesTheNextWordAsTheStatement) {
  struct Case {
    std::vector<std::string> words;
    std::string import_file;
    std::string tail;
  };
  const Case cases[] = {
      {{"--import", "march.csv"}, "march.csv", ""},
      {{"--import", "march.csv", "2026"}, "march.csv", "2026"},
      {{"2026", "--import", "-odd.csv"}, "-odd.csv", "2026"},
      {{"--import", "a.qif", "--", "-2026"}, "a.qif", "-2026"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.action, CommandAction::kRun) << ::testing::PrintToString(c.words);
    EXPECT_EQ(line.import_file, c.import_file) << ::testing::PrintToString(c.words);
    EXPECT_EQ(line.tail, c.tail) << ::testing::PrintToString(c.words);
  }
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--import"},
                                                 std::vector<std::string>{"2026", "--import"},
                                                 std::vector<std::string>{"--import", ""}}) {
    const CommandLine line = ParseCommandLine(words);
    EXPECT_EQ(line.action, CommandAction::kRefuse) << ::testing::PrintToString(words);
    EXPECT_EQ(line.refusal, "fundlark: --import needs a statement file; see fundlark --help");
  }
}

// A word that looks like an option the program does not have is refused wherever it stands,
// before "--", even after a known option.
TEST(CommandLineTest, UnknownOptionsAreRefused) {
  struct Case {
    std::vector<std::string> words;
    std::string said;
  };
  const Case cases[] = {
      {{"-x"}, "-x"},
      {{"Home", "-x"}, "-x"},
      {{"--help", "--frobnicate"}, "--frobnicate"},
      {{"-"}, "-"},
      {{"-2026"}, "-2026"},
      {{"-hV"}, "-hV"},
      {{"--keytest=1"}, "--keytest=1"},
      {{"-y", "--", "-z"}, "-y"},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.action, CommandAction::kRefuse) << ::testing::PrintToString(c.words);
    EXPECT_EQ(line.refusal, "fundlark: unknown option " + c.said + "; see fundlark --help");
    EXPECT_EQ(line.tail, "");
  }
}

TEST(CommandLineTest, HelpAndVersionTexts) {
  std::istringstream help(HelpText());
  for (std::string text; std::getline(help, text);) EXPECT_LE(text.size(), 80u) << text;
  EXPECT_EQ(VersionText(), "fundlark 1.0.0\n");
}

}  // namespace
}  // namespace fundlark
