// The date step, the recalculation of the YTD column and the TOTALS row, and the quick save.
#include <gtest/gtest.h>

#include <utility>

#include <string>

#include "command_keys.h"
#include "editor/editor_messages.h"
#include "editor/recalculate.h"
#include "editor/unsaved_changes.h"
#include "editor_fixture.h"
#include "platform/key_decoder.h"
#include "screen/rect_ops.h"
#include "worksheet/sheet_text.h"

namespace fundlark::test {
namespace {

std::string CellText(const EditorFixture& f, int col, int row) {
  return std::string(f.sheet.Cell(col, row));
}

TEST(RecalculateTest, YearRuleSetsTheLastCountedMonth) {
  struct Case {
    std::string today, tail;
    int month_col;
  };
  const std::vector<Case> table = {
      {"03-15-2026", "", 14},        {"03-15-2026", "2026", 5},   {"03-15-2026", "2027", 5},
      {"03-15-2026", "2025", 14},    {"03-15-2026", "budget", 14}, {"11-30-2026", "2026x", 13},
      {"01-01-2026", " 2026", 3},    {"03-15-2026", "2025.6", 5},  {"03-15-2026", "2026.5", 5},
      // A number beyond 16 bits is held at the largest year, not wrapped below today's.
      {"03-15-2026", "99999", 5},    {"03-15-2026", "-99999", 14},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.today + " [" + c.tail + "]");
    EditorFixture f;
    f.console.set_today(c.today);
    f.ed.command_tail = c.tail;
    EXPECT_FALSE(f.Run());
    EXPECT_EQ(f.ed.MonthCol, c.month_col);
    EXPECT_EQ(CellText(f, kLabelCol, kHeadingRow), c.today);
  }
}

// Every change to the sheet leaves YTD and TOTALS current, in the cells and on the screen,
// without F9: row 5 spends 10.00 in January and 2.00 in February, row 6 ("Pay+") earns 100.00.
TEST(RecalculateTest, TotalsAreCurrentAfterEveryChange) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    const char* ytd;    // row 5's
    const char* total;  // the TOTALS row's
  };
  const Case cases[] = {
      {"an amount added", Keys({MoveTo(kMar, 5), Typed("5"), {kEnter}}), "    17.00 ", "    83.00 "},
      {"an amount replacing", Keys({MoveTo(kJan, 5), Typed("1"), {kAltEquals}}), "     3.00 ", "    97.00 "},
      {"an entry ended with Down", Keys({MoveTo(kMar, 5), Typed("5"), {kDown}}), "    17.00 ", "    83.00 "},
      {"F2", Keys({MoveTo(kJan, 5), {kF2, kBackspace}, Typed("5"), {kEnter}}), "    12.05 ", "    87.95 "},
      {"F8", Keys({MoveTo(kMar, 5), {kF8}}), "    14.00 ", "    86.00 "},
      {"Backspace", Keys({MoveTo(kFeb, 5), {kBackspace}}), "    10.00 ", "    90.00 "},
      {"Del", Keys({MoveTo(kFeb, 5), {kDel}}), "    10.00 ", "    90.00 "},
      {"undo", Keys({MoveTo(kFeb, 5), {kBackspace, kCtrlZ}}), "    12.00 ", "    88.00 "},
      {"redo", Keys({MoveTo(kFeb, 5), {kBackspace, kCtrlZ, kCtrlY}}), "    10.00 ", "    90.00 "},
      {"a row deleted", {kCtrlF6, AsciiKey('y')}, "    12.00 ", "   -12.00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(6);
    f.sheet.PutLeft(kLabelCol, 6, "Pay+");
    f.sheet.PutLeft(kJan, 5, "    10.00 ");
    f.sheet.PutLeft(kFeb, 5, "     2.00 ");
    f.sheet.PutLeft(kJan, 6, "   100.00 ");
    EXPECT_FALSE(f.Run(c.keys));
    EXPECT_EQ(CellText(f, kYtdCol, 5), c.ytd);
    EXPECT_EQ(CellText(f, kYtdCol, kTotalsRow), c.total);
    EXPECT_EQ(f.RowText(7, 16, 25), c.total);  // the TOTALS line as shown
    EXPECT_EQ(f.RowText(8, 16, 25), c.ytd);
  }
}

TEST(RecalculateTest, YtdStopsAtTheCurrentMonthAndLaterTotalsAreBlank) {
  EditorFixture f(6);
  f.ed.command_tail = "2026";  // today is 03-15-2026: January to March count
  f.sheet.PutLeft(kJan, 5, "    10.00 ");
  f.sheet.PutLeft(kFeb, 5, "    20.00 ");
  f.sheet.PutLeft(kMar, 5, "    30.00 ");
  f.sheet.PutLeft(kApr, 5, "    40.00 ");
  for (int col = kApr; col <= LastCol; ++col) f.sheet.PutLeft(col, kTotalsRow, "  stale   ");
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(CellText(f, kYtdCol, 5), "    60.00 ");
  EXPECT_EQ(CellText(f, kYtdCol, 6), "     0.00 ");  // a row with blank months
  EXPECT_EQ(CellText(f, kYtdCol, kTotalsRow), "   -60.00 ");
  EXPECT_EQ(CellText(f, kMar, kTotalsRow), "   -30.00 ");
  for (int col = kApr; col <= LastCol; ++col) EXPECT_EQ(f.sheet.Cell(col, kTotalsRow), BlankCell);
  EXPECT_EQ(CellText(f, kApr, 5), "    40.00 ");
  EXPECT_EQ(StatusText(f), "READY");
}

TEST(RecalculateTest, PlusInTheLabelCountsPositive) {
  EditorFixture f(6);
  f.sheet.PutLeft(kLabelCol, 5, "Pay+bonus");
  f.sheet.PutLeft(kJan, 5, "   100.00 ");
  f.sheet.PutLeft(kJan, 6, "    30.00 ");
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(CellText(f, kJan, kTotalsRow), "    70.00 ");
  EXPECT_EQ(CellText(f, kYtdCol, kTotalsRow), "    70.00 ");

  EditorFixture g(6);
  g.sheet.PutLeft(kJan, 6, "    30.00 ");
  EXPECT_FALSE(g.Run());
  EXPECT_EQ(CellText(g, kJan, kTotalsRow), "   -30.00 ");
}

TEST(RecalculateTest, NoCategoriesGiveZeroTotals) {
  EditorFixture f(4);
  f.ed.command_tail = "2026";
  EXPECT_FALSE(f.Run());
  for (int col = kYtdCol; col <= kMar; ++col) EXPECT_EQ(CellText(f, col, kTotalsRow), "     0.00 ");
  EXPECT_EQ(f.sheet.Cell(kApr, kTotalsRow), BlankCell);
  EXPECT_EQ(CellText(f, kLabelCol, kTotalsRow), "TOTALS    ");
  EXPECT_EQ(CellText(f, kLabelCol, 5), "EndRow    ");
}

TEST(RecalculateTest, SumsACellCannotShowAreStars) {
  constexpr int kMay = 7, kJun = 8;
  EditorFixture f(8);
  f.sheet.PutLeft(kLabelCol, 5, "+In");
  f.sheet.PutLeft(kLabelCol, 6, "+More");
  f.sheet.PutLeft(kJan, 5, "999999.99 ");
  f.sheet.PutLeft(kFeb, 5, "     0.01 ");
  f.sheet.PutLeft(kMay, 5, "     5.00 ");
  f.sheet.PutLeft(kJan, 6, "999999.99 ");
  f.sheet.PutLeft(kJan, 7, "-99999.99 ");
  f.sheet.PutLeft(kFeb, 7, "-99999.99 ");
  // A March amount that does not fit 32-bit cents, alone in its row and column.
  f.sheet.PutLeft(kMar, 8, "2147483648");
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(CellText(f, kYtdCol, 5), "********* ");  // 1000000.05
  EXPECT_EQ(CellText(f, kYtdCol, 6), "999999.99 ");
  EXPECT_EQ(CellText(f, kYtdCol, 7), "********* ");  // -199999.98
  EXPECT_EQ(CellText(f, kYtdCol, 8), "********* ");
  EXPECT_EQ(CellText(f, kJan, kTotalsRow), "********* ");
  EXPECT_EQ(CellText(f, kMar, kTotalsRow), "********* ");
  EXPECT_EQ(CellText(f, kYtdCol, kTotalsRow), "********* ");
  EXPECT_EQ(CellText(f, kMay, kTotalsRow), "     5.00 ");
  EXPECT_EQ(CellText(f, kJun, kTotalsRow), "     0.00 ");

  // One YTD cell out of range stars the YTD total even when the figures would fit.
  EditorFixture g(6);
  g.sheet.PutLeft(kLabelCol, 5, "+In");
  g.sheet.PutLeft(kJan, 5, "999999.99 ");
  g.sheet.PutLeft(kFeb, 5, "     0.01 ");
  g.sheet.PutLeft(kJan, 6, "999999.99 ");
  EXPECT_FALSE(g.Run());
  EXPECT_EQ(CellText(g, kYtdCol, 5), "********* ");
  EXPECT_EQ(CellText(g, kYtdCol, 6), "999999.99 ");
  EXPECT_EQ(CellText(g, kYtdCol, kTotalsRow), "********* ");
  EXPECT_EQ(CellText(g, kJan, kTotalsRow), "     0.00 ");
}

// F9 adds up what came into the sheet other than by a command.
TEST(RecalculateTest, F9Recalculates) {
  EditorFixture f;
  EXPECT_FALSE(f.Run());
  f.sheet.PutLeft(kJan, 5, "    12.50 ");
  EXPECT_EQ(CellText(f, kYtdCol, 5), "     0.00 ");
  EXPECT_FALSE(f.Run({kF9}));
  EXPECT_EQ(CellText(f, kYtdCol, 5), "    12.50 ");
  EXPECT_EQ(CellText(f, kJan, kTotalsRow), "   -12.50 ");
  EXPECT_EQ(f.RowText(7, 16, 25), "   -12.50 ");  // the grid shows it
  EXPECT_EQ(StatusText(f), "READY");
}

// Files that note the status field at the moment of the write.
class WatchingFiles : public MemoryFiles {
 public:
  explicit WatchingFiles(EditorFixture& f) : f_(f) {}
  WriteResult ReplaceFile(const std::string& name, const std::string& bytes,
                          const std::optional<FileStamp>& expected) override {
    status = StatusText(f_);
    status_attr = f_.At(1, 74).attr;
    return MemoryFiles::ReplaceFile(name, bytes, expected);
  }
  std::string status;
  int status_attr = 0;

 private:
  EditorFixture& f_;
};

// Splits a file into its CR LF lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  EXPECT_EQ(from, text.size()) << "a line without CR LF";
  return lines;
}

// A category line of the worksheet file with a 0.00 YTD and the given January.
std::string CategoryLine(const std::string& label, const std::string& january = "",
                         const std::string& ytd = "0.00") {
  return label + "," + ytd + "," + january + std::string(11, ',');
}

TEST(QuickSaveTest, WritesTheWorksheetFileAsItStands) {
  EditorFixture f(20);
  EXPECT_FALSE(f.Run({kF10}));
  ASSERT_TRUE(f.files.Get("sprdsh.txt"));
  const std::vector<std::string> lines = Lines(*f.files.Get("sprdsh.txt"));
  ASSERT_EQ(lines.size(), 20u);  // the title row first, the sentinel not written
  EXPECT_NE(lines[0].find("Fundlark"), std::string::npos);
  EXPECT_EQ(lines[2].substr(0, 15), "03-15-2026,YTD,");
  std::string totals = "TOTALS";
  for (int col = kYtdCol; col <= LastCol; ++col) totals += ",0.00";
  EXPECT_EQ(lines[3], totals);
  EXPECT_EQ(lines[4], CategoryLine("Cat 5"));
  EXPECT_EQ(lines[19], CategoryLine("Cat 20"));
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.ed.saved_content, SheetContent(f.sheet));
  // The status field says the file was written until the next key, then READY again.
  EXPECT_EQ(StatusText(f), "SAVED");
  EXPECT_FALSE(f.Run({kDown}));
  EXPECT_EQ(StatusText(f), "READY");
  EXPECT_EQ(f.ed.view.CurRow, 6);  // the key that let SAVED go was acted on
  // A key whose command waits for more keys (the help window) lets SAVED go at once too.
  EXPECT_FALSE(f.Run({kF10, kF1}));
  EXPECT_EQ(StatusText(f), "READY");

  // The totals written are current: the new row's January entry is in its YTD.
  EditorFixture g(20);
  EXPECT_FALSE(g.Run(Keys({{kF7}, MoveTo(kJan, 6), Typed("3"), {kEnter, kF10}})));
  ASSERT_TRUE(g.files.Get("sprdsh.txt"));
  const std::vector<std::string> after = Lines(*g.files.Get("sprdsh.txt"));
  ASSERT_EQ(after.size(), 21u);
  EXPECT_EQ(after[4], CategoryLine("Cat 5"));
  EXPECT_EQ(after[5], CategoryLine("NuCategory", "3.00", "3.00"));
  EXPECT_EQ(after[6], CategoryLine("Cat 6"));
}

// F10 writes the worksheet being edited, nothing else; a new one writes the default worksheet
// by the name rule, which the border names from then on, so that the next F10 writes it again
// and the work counts as saved in it.
TEST(QuickSaveTest, WritesTheFileBeingEdited) {
  struct Case {
    const char* what;
    std::vector<std::string> there;
    std::string editing;  // the file loaded; empty for a new worksheet
    std::string written;
  };
  const Case cases[] = {
      {"Family.txt loaded", {"Family.txt", "sprdsh.txt"}, "Family.txt", "Family.txt"},
      {"loaded in another case", {"family.TXT"}, "Family.txt", "family.TXT"},
      {"new, no default there", {"Family.txt"}, "", "sprdsh.txt"},
      {"new, default there in capitals", {"SPRDSH.TXT"}, "", "SPRDSH.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    for (const std::string& name : c.there) f.files.Put(name, "before");
    if (!c.editing.empty()) {
      const FileLook look = f.files.Look(c.editing);
      NameSheetFile(f.ed, look.name, look.stamp);
    }
    EXPECT_FALSE(f.Run(Keys({Typed("Rent\r"), {kF10}})));
    EXPECT_FALSE(HasUnsavedChanges(f.ed));
    EXPECT_FALSE(f.Run(Keys({Typed("Food\r"), {kF10}})));
    EXPECT_EQ(f.files.written, (std::vector<std::string>{c.written, c.written}));
    EXPECT_EQ(f.files.Get(c.written), WorksheetFileText(f.sheet));
    for (const std::string& name : c.there) {
      if (name != c.written) {
        EXPECT_EQ(f.files.Get(name), "before") << name;
      }
    }
    EXPECT_FALSE(HasUnsavedChanges(f.ed));
    // The whole top edge: the name between its marks, the line up to the status field.
    std::string line;
    for (std::size_t i = 0; i < 80 - 12 - c.written.size(); ++i) line += "═";
    EXPECT_EQ(f.RowGlyphs(1), "╔═╡" + c.written + "╞" + line + "╡SAVED╞╗");
  }
}

TEST(QuickSaveTest, ShowsWaitWhileWriting) {
  EditorFixture f;
  WatchingFiles watching(f);
  Toolkit tk{Platform{f.screen, f.console, watching}};
  EditorSession ed{f.sheet, tk};
  std::int16_t width = kWindowWidth, height = kWindowHeight;
  EditorAction action = EditorAction::kOpen;
  f.console.AddKey(kF10);
  EXPECT_THROW(SheetEditor(ed, width, height, action), SessionEnded);
  EXPECT_EQ(watching.status, "WAIT ");
  EXPECT_EQ(watching.status_attr, 192);
  EXPECT_TRUE(watching.Get("sprdsh.txt"));
}

TEST(QuickSaveTest, AFailedWriteIsReported) {
  for (bool dismissed : {false, true}) {
    EditorFixture f;
    MemoryFiles failing;
    failing.Put("SprdSH.txt", "previous\r\n");
    failing.failing = {"SprdSH.txt"};
    failing.failure = "Read-only file system";
    Toolkit tk{Platform{f.screen, f.console, failing}};
    EditorSession ed{f.sheet, tk};
    ed.saved_content = "as loaded";
    std::int16_t width = kWindowWidth, height = kWindowHeight;
    EditorAction action = EditorAction::kOpen;
    f.console.AddKey(kF10);
    if (dismissed) f.console.AddKey(AsciiKey('x'));
    EXPECT_THROW(SheetEditor(ed, width, height, action), SessionEnded);
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_EQ(ed.saved_content, "as loaded");
    EXPECT_EQ(failing.Get("SprdSH.txt"), "previous\r\n");
    if (!dismissed) {
      EXPECT_EQ(TrimmedCell(AddrLine(f)), SaveFailedMessage("SprdSH.txt"));
    } else {
      // The key only dismissed the message: no entry began with it.
      EXPECT_EQ(AddrLine(f).substr(0, 9), "A5 Cat 5 ");
      EXPECT_EQ(StatusText(f), "READY");
      EXPECT_EQ(TrimmedCell(f.sheet.Cell(kLabelCol, 5)), "Cat 5");
    }
  }
}

// A quick save over a file another program changed since this one loaded or wrote it asks
// on the last row first; only y or Y replaces it, and the row is then as it was. The same
// holds for a change that lands while the save writes, just before its file is swapped in.
TEST(QuickSaveTest, FileChangedOnDiskIsReplacedOnlyWhenAsked) {
  const std::string question =
      "SprdSH.txt was changed by another program since it was loaded. Replace it? (y/N)";
  struct Case {
    PcKey answer;
    bool replaced;
  };
  const Case cases[] = {{AsciiKey('y'), true}, {AsciiKey('Y'), true}, {AsciiKey('n'), false},
                        {kEnter, false}, {kF10, false}};
  for (const bool while_saving : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(PcKeyName(c.answer) + (while_saving ? " while saving" : " before"));
    EditorFixture f;
    f.files.Put("SprdSH.txt", "loaded");
    const FileLook loaded = f.files.Look("SprdSH.txt");
    f.ed.known_files.Note(loaded.name, loaded.stamp);
    if (while_saving) {
      f.files.before_swap = [&f, first = true](const std::string& name) mutable {
        if (std::exchange(first, false)) f.files.Put(name, "theirs");
      };
    } else {
      f.files.Put("SprdSH.txt", "theirs");
    }
    const std::string row25 = f.RowText(25);
    EXPECT_FALSE(f.Run({kF10, c.answer}));
    ASSERT_GE(f.console.seen.size(), 2u);
    const auto& asking = f.console.seen[f.console.seen.size() - 2];
    EXPECT_EQ(asking.RowText(25), question);
    EXPECT_EQ(f.RowText(25), row25);
    EXPECT_EQ(f.files.Get("SprdSH.txt") != "theirs", c.replaced);
    EXPECT_EQ(StatusText(f), c.replaced ? "SAVED" : "READY");
    EXPECT_EQ(f.files.Names(), std::vector<std::string>{"SprdSH.txt"});
  }
  // Its own write is not a change: the next F10 writes at once.
  EditorFixture f;
  EXPECT_FALSE(f.Run({kF10, kDown, kF10}));
  EXPECT_EQ(f.files.written.size(), 2u);
  EXPECT_EQ(f.files.Names(), std::vector<std::string>{"sprdsh.txt"});
  EXPECT_EQ(StatusText(f), "SAVED");
}

}  // namespace
}  // namespace fundlark::test
