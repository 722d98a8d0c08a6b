// Typed entries, F2 edits, adding and replacing amounts, labels, clearing, F8, and the
// entries the editor refuses, driven through the editor's own command loop.
#include <gtest/gtest.h>

#include <string>

#include "command_keys.h"
#include "editor/display.h"
#include "editor/editor_messages.h"
#include "platform/key_decoder.h"
#include "screen/rect_ops.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

struct EntryCase {
  std::string before;  // the cell's ten characters before the entry
  std::vector<PcKey> keys;
  std::string after;
};

// Runs each case on C5 (January of the first category) of a fresh editor.
void RunEntryCases(const std::vector<EntryCase>& cases) {
  for (const EntryCase& c : cases) {
    EditorFixture f;
    f.sheet.PutLeft(kJan, 5, c.before);
    EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), c.keys})));
    EXPECT_EQ(std::string(f.sheet.Cell(kJan, 5)), c.after) << "before [" << c.before << "]";
    EXPECT_EQ(f.console.beeps(), 0);
    EXPECT_EQ(f.ed.view.CurRow, 5);
  }
}

TEST(CellEntryTest, TypedAmountsReplaceWithAltEquals) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"5", "     5.00 "},    {"5.5", "     5.50 "}, {"-3.25", "    -3.25 "},
      {"+2", "     2.00 "},   {".5", "     0.50 "},  {"1.234", "     1.23 "},
      {"12.", "    12.00 "},  {"-", "     0.00 "},
      // Blanks around, a currency sign after the sign, thousands in groups of three.
      {" 7 ", "     7.00 "},  {"$45.00", "    45.00 "}, {"-$3.25", "    -3.25 "},
      {"+\x9C" "2", "     2.00 "},  // £
      {"\x9D" "1,000", "  1000.00 "},  // ¥
      {"\xEE" "12.50", "    12.50 "},  // €, which arrives as epsilon
      {"1,234.56", "  1234.56 "},   {"999,999.99", "999999.99 "},
  };
  std::vector<EntryCase> cases;
  for (const auto& [typed, cell] : table) {
    cases.push_back({"     9.00 ", Keys({Typed(typed), {kAltEquals}}), cell});
  }
  RunEntryCases(cases);
}

TEST(CellEntryTest, EnterAddsToTheCellsAmount) {
  RunEntryCases({
      {"     5.00 ", Keys({Typed("7"), {kEnter}}), "    12.00 "},
      {"     5.00 ", Keys({Typed("7"), {kAltEquals}}), "     7.00 "},
      {"     5.00 ", Keys({Typed("2.5"), {kEnter}}), "     7.50 "},
      {"     5.00 ", Keys({Typed("-5"), {kEnter}}), "     0.00 "},
      {"", Keys({Typed("5"), {kEnter}}), "     5.00 "},
      {"     5.00 ", Keys({Typed("7"), {kEsc}}), "     5.00 "},
      // Backspace and Del in READY clear the cell.
      {"     5.00 ", {kBackspace}, "          "},
      {"     5.00 ", {kDel}, "          "},
      // Inside an entry Ctrl-Z and Ctrl-C abandon it as Esc does.
      {"     5.00 ", Keys({Typed("7"), {kCtrlZ}}), "     5.00 "},
      {"     5.00 ", Keys({{kF2}, Typed("7"), {kCtrlZ}}), "     5.00 "},
      {"     5.00 ", Keys({Typed("7"), {kCtrlC}}), "     5.00 "},
      {"     5.00 ", Keys({{kF2}, Typed("7"), {kCtrlC}}), "     5.00 "},
  });
}

// F2 on an amount opens its text without the padding, the cursor after it in insert mode,
// and stores what the field holds in its place; on a label it edits the ten characters in
// overwrite mode from the first.
TEST(CellEntryTest, F2EditsTheValue) {
  RunEntryCases({
      {"     5.00 ", {kF2, kEnter}, "     5.00 "},
      {"   612.40 ", Keys({{kF2, kBackspace}, Typed("5"), {kEnter}}), "   612.45 "},
      {"     5.00 ", Keys({{kF2, kHome}, Typed("1"), {kEnter}}), "    15.00 "},
      {"    -3.25 ", Keys({{kF2, kBackspace}, Typed("7"), {kEnter}}), "    -3.27 "},
      {"     5.00 ", {kF2, kAltEquals}, "     5.00 "},
      {"     5.00 ", {kF2, kAltC, kEnter}, "          "},
      {"Rent      ", Keys({{kF2}, Typed("Fl"), {kEnter}}), "Flnt      "},
      {"", Keys({{kF2}, Typed("8"), {kEnter}}), "     8.00 "},
  });
  EditorFixture f;
  f.sheet.PutLeft(kJan, 5, "   612.40 ");
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), {kF2}})));
  EXPECT_EQ(f.RowText(2, 18, 24), "612.40 ");
  EXPECT_EQ(f.screen.cursor_col, 17 + 6) << "0-based: after the text";
  EXPECT_EQ(f.screen.cursor_style, CursorStyle::kInsert);
}

// In READY no control key but Backspace clears a cell: the others beep and change nothing,
// Ctrl-C leaves as "/" does and Ctrl-S saves as F10 does.
TEST(CellEntryTest, ControlKeysInReady) {
  for (const PcKey key : {kCtrlA, AsciiKey(0x11), AsciiKey(0x17), AsciiKey(0x1C)}) {
    EditorFixture f;
    f.sheet.PutLeft(kJan, 5, "     5.00 ");
    EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), {key}})));
    EXPECT_EQ(std::string(f.sheet.Cell(kJan, 5)), "     5.00 ") << PcKeyName(key);
    EXPECT_EQ(f.console.beeps(), 1) << PcKeyName(key);
    EXPECT_EQ(StatusText(f), "READY");
  }
  EditorFixture ctrl_c;
  EXPECT_TRUE(ctrl_c.Run(Keys({MoveTo(kJan, 5), {kCtrlC}})));

  EditorFixture ctrl_s, f10;
  ctrl_s.sheet.PutLeft(kJan, 5, "     5.00 ");
  f10.sheet.PutLeft(kJan, 5, "     5.00 ");
  EXPECT_FALSE(ctrl_s.Run(Keys({MoveTo(kJan, 5), {kCtrlS}})));
  EXPECT_FALSE(f10.Run(Keys({MoveTo(kJan, 5), {kF10}})));
  EXPECT_FALSE(ctrl_s.files.written.empty());
  EXPECT_EQ(ctrl_s.files.written, f10.files.written);
  EXPECT_EQ(ctrl_s.ScreenDump(), f10.ScreenDump());
}

// An eight-bit Alt-= (½) ends an amount entry as Alt-= does, typed or opened by F2; in a
// label it is typed.
TEST(CellEntryTest, OneHalfEndsAnAmountAsAltEquals) {
  const PcKey half = AsciiKey(kCharOneHalf);
  RunEntryCases({
      {"     5.00 ", Keys({Typed("7"), {half}}), "     7.00 "},
      {"     5.00 ", Keys({{kF2, kBackspace, kBackspace}, Typed("25"), {half}}), "     5.25 "},
      {"", Keys({Typed("P"), {half, kEnter}}), "P\xab        "},
  });
}

TEST(CellEntryTest, CtrlYInsideAnEntryIsIgnored) {
  // Each script with Ctrl-Y pressed in the middle of the entry stores and shows what the
  // script without it does.
  const std::vector<std::pair<std::vector<PcKey>, std::vector<PcKey>>> table = {
      {Typed("1"), Keys({Typed("2"), {kEnter}})},
      {{kF2}, Keys({{kBackspace}, Typed("6"), {kAltEquals}})},
      {Typed("Re"), Keys({{kLeft}, Typed("nt"), {kEnter}})},
      {Typed("4"), {kDown}},
  };
  for (const auto& [first, rest] : table) {
    EditorFixture with, without;
    with.sheet.PutLeft(kJan, 5, "     5.00 ");
    without.sheet.PutLeft(kJan, 5, "     5.00 ");
    EXPECT_FALSE(with.Run(Keys({MoveTo(kJan, 5), first, {kCtrlY}, rest})));
    EXPECT_FALSE(without.Run(Keys({MoveTo(kJan, 5), first, rest})));
    EXPECT_EQ(with.sheet.Cell(kJan, 5), without.sheet.Cell(kJan, 5));
    EXPECT_NE(with.sheet.Cell(kJan, 5), "     5.00 ");
    EXPECT_EQ(with.ScreenDump(), without.ScreenDump());
    EXPECT_EQ(with.ed.view.CurRow, without.ed.view.CurRow);
    EXPECT_EQ(with.console.beeps(), 0);
  }
}

// A label entry stops at the ten characters a cell holds: each key that would make more
// beeps, and what is shown is what is stored.
TEST(CellEntryTest, LabelsStopAtTheCellsTenCharacters) {
  const struct {
    std::string before;
    std::vector<PcKey> keys;
    std::string after;
    int beeps;
  } cases[] = {
      {"     5.00 ", Keys({Typed("Entertainment!"), {kEnter}}), "Entertainm", 4},
      {"Insurance ", Keys({{kF2, kEnd}, Typed("sX"), {kEnter}}), "Insurances", 1},
      {"Insurance ", Keys({{kF2, kIns}, Typed("XY"), {kEnter}}), "XInsurance", 1},
      {"Insurance ", Keys({{kF2}, Typed("Assurances"), {kEnter}}), "Assurances", 0},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.sheet.PutLeft(kJan, 5, c.before);
    EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), c.keys})));
    EXPECT_EQ(std::string(f.sheet.Cell(kJan, 5)), c.after) << c.before;
    EXPECT_EQ(f.console.beeps(), c.beeps) << c.before;
  }
  // The trimmed text decides: a blank then digits is an amount.
  RunEntryCases({{"", Keys({Typed(" 42"), {kEnter}}), "    42.00 "}});
}

TEST(CellEntryTest, StatusShowsTheKindOfEntryWhileTyping) {
  const std::vector<std::pair<std::vector<PcKey>, std::string>> table = {
      {Typed("4"), "VALUE"}, {Typed("."), "VALUE"}, {Typed("R"), "LABEL"}, {{kF2}, "EDIT "}};
  for (const auto& [keys, status] : table) {
    EditorFixture f;
    EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 6), keys})));
    EXPECT_EQ(StatusText(f), status);
    // The field starts one blank after the address text, in the editing colour.
    EXPECT_EQ(f.RowText(2, 2, 17), "C6 [Jan] Cat 6  ");
    EXPECT_EQ(f.At(2, 17).attr, 31);
    EXPECT_EQ(f.At(2, 18).attr, 112);
    EXPECT_EQ(f.At(2, 79).attr, 112);
  }
}

TEST(CellEntryTest, ExitKeyUpMovesAndTabDoesNot) {
  EditorFixture up;
  EXPECT_FALSE(up.Run(Keys({MoveTo(kJan, 7), Typed("8"), {kUp}})));
  EXPECT_EQ(std::string(up.sheet.Cell(kJan, 7)), "     8.00 ");
  EXPECT_EQ(up.ed.view.CurRow, 6);
  EXPECT_EQ(StatusText(up), "READY");

  EditorFixture down;
  EXPECT_FALSE(down.Run(Keys({MoveTo(kJan, 7), {kF2}, Typed("8"), {kDown}})));
  EXPECT_EQ(std::string(down.sheet.Cell(kJan, 7)), "     8.00 ");
  EXPECT_EQ(down.ed.view.CurRow, 8);

  EditorFixture tab;
  EXPECT_FALSE(tab.Run(Keys({MoveTo(kJan, 7), Typed("8"), {kTab}})));
  EXPECT_EQ(std::string(tab.sheet.Cell(kJan, 7)), "     8.00 ");
  EXPECT_EQ(tab.ed.view.CurRow, 7);
  EXPECT_EQ(tab.ed.view.CurCol, kJan);
  EXPECT_EQ(tab.ed.view.LeftCol, 1);
}

TEST(CellEntryTest, EntryRedrawsTheGridWithTheTotalsCurrent) {
  EditorFixture f;
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), Typed("25"), {kEnter}})));
  EXPECT_EQ(f.RowText(8, 26, 35), "    25.00 ");
  EXPECT_EQ(f.RowText(2, 2, 30), "C5 [Jan] Cat 5      25.00    ");
  EXPECT_EQ(std::string(f.sheet.Cell(kYtdCol, 5)), "    25.00 ");
  EXPECT_EQ(f.RowText(8, 16, 25), "    25.00 ");
  EXPECT_EQ(StatusText(f), "READY");
}

TEST(CellEntryTest, KeysOnTheTopRowsDoNothing) {
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{kJan, 3}, {kJan, 1}}) {
    // A field taking the digit would store it on Enter; dropped, both keys leave the
    // screen exactly as the moves alone do.
    EditorFixture typed;
    EXPECT_FALSE(typed.Run(Keys({MoveTo(col, row), Typed("7"), {kEnter}})));
    EditorFixture moved;
    EXPECT_FALSE(moved.Run(MoveTo(col, row)));
    EXPECT_EQ(typed.sheet.Cell(col, row), moved.sheet.Cell(col, row));
    EXPECT_EQ(typed.ScreenDump(), moved.ScreenDump());
    EXPECT_EQ(StatusText(typed), "READY");
    EXPECT_EQ(typed.console.beeps(), 0);
  }
}

TEST(CellEntryTest, CopyLeftOnlyFromFebruaryOn) {
  for (int col = 1; col <= LastCol; ++col) {
    EditorFixture f;
    for (int c = kLabelCol; c <= LastCol; ++c) {
      f.sheet.PutLeft(c, 6, "Text " + std::to_string(c));
    }
    EXPECT_FALSE(f.Run(Keys({MoveTo(col, 6), {kF8}})));
    // The YTD cell is rewritten by the recalculation at entry.
    const std::string expected = col == kYtdCol ? "0.00"
                                 : "Text " + std::to_string(col >= kFeb ? col - 1 : col);
    EXPECT_EQ(TrimmedCell(f.sheet.Cell(col, 6)), expected) << "column " << col;
  }
  // The copy is shown at once, and the TOTALS row is not copied into: it holds February's
  // total, not January's.
  EditorFixture f;
  f.sheet.PutLeft(kJan, 5, "    12.34 ");
  f.sheet.PutLeft(kFeb, 6, "     1.00 ");
  EXPECT_FALSE(f.Run(Keys({MoveTo(kFeb, 5), {kF8, kUp, kF8}})));
  EXPECT_EQ(std::string(f.sheet.Cell(kFeb, 5)), "    12.34 ");
  EXPECT_EQ(f.RowText(8, 36, 45), "    12.34 ");
  EXPECT_EQ(std::string(f.sheet.Cell(kFeb, 4)), "   -13.34 ");
}

// A script up to a refusal and the message left on the address line, then a second run
// with a key dismissing it: the refused key is gone and nothing was stored.
struct RefusalCase {
  int last_row;
  int col, row;
  std::string before;
  std::vector<PcKey> keys;
  std::string_view message;
};

TEST(CellEntryTest, RefusedEntriesLeaveTheCellAndSayWhy) {
  const std::vector<RefusalCase> table = {
      // An amount is read whole or refused, never as the number it begins with.
      {24, kJan, 5, "     1.00 ", Keys({Typed("12..50"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("12.3.4"), {kAltEquals}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("12-"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("1-2"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("5.5.5"), {kAltEquals}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("--5"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("1,23"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("1234,567"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("1,234,56"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("1.2,3"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("5$"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("$5 x"), {kEnter}}), kNotAmountMessage},
      // F2 edits the value as it stands: a second point typed after it, or a label that
      // begins with digits, is not an amount.
      {24, kJan, 5, "     5.00 ", Keys({{kF2}, Typed(".5"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "12.50 rent", {kF2, kAltEquals}, kNotAmountMessage},
      // Exponents are not amounts.
      {24, kJan, 5, "     1.00 ", Keys({Typed("2e0"), {kEnter}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("5e"), {kAltEquals}}), kNotAmountMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("5.5E"), {kEnter}}), kNotAmountMessage},
      // Amounts a cell cannot hold, typed or reached by adding.
      {24, kJan, 5, "     1.00 ", Keys({Typed("1000000"), {kAltEquals}}), kOutOfRangeMessage},
      {24, kJan, 5, " 999999.99", Keys({Typed("0.01"), {kEnter}}), kOutOfRangeMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("$1,000,000"), {kEnter}}), kOutOfRangeMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("-100000"), {kAltEquals}}), kOutOfRangeMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("99999999999"), {kAltEquals}}), kOutOfRangeMessage},
      {24, kJan, 5, "     1.00 ", Keys({Typed("-99999999999"), {kEnter}}), kOutOfRangeMessage},
      // A stored amount beyond 32-bit cents cannot be added to.
      {24, kJan, 5, "9999999999", Keys({Typed("1"), {kEnter}}), kOutOfRangeMessage},
  };
  for (const RefusalCase& c : table) {
    SCOPED_TRACE(std::string(c.message) + " [" + c.before + "]");
    EditorFixture f(c.last_row);
    f.sheet.PutLeft(c.col, c.row, c.before);
    const std::string before(f.sheet.Cell(c.col, c.row));
    EXPECT_FALSE(f.Run(Keys({MoveTo(c.col, c.row), c.keys})));
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_EQ(TrimmedCell(AddrLine(f)), c.message);

    EditorFixture g(c.last_row);
    g.sheet.PutLeft(c.col, c.row, c.before);
    EXPECT_FALSE(g.Run(Keys({MoveTo(c.col, c.row), c.keys, Typed("/")})));  // "/" only dismisses
    EXPECT_EQ(std::string(g.sheet.Cell(c.col, c.row)), before);
    EXPECT_EQ(StatusText(g), "READY");
    EXPECT_EQ(g.ed.view.CurRow, c.row);
    const std::string address = ColumnLetters(c.col) + std::to_string(c.row);
    EXPECT_EQ(AddrLine(g).substr(0, address.size()), address);
  }
}

// Changes the worksheet would not keep are refused with a beep and a notice on the prompt
// row; the next key puts the row back as it was and does what it always does.
TEST(CellEntryTest, UnkeptChangesAreRefusedWithANoticeUntilTheNextKey) {
  struct Case {
    int last_row;
    int col, row;
    std::string before;
    std::vector<PcKey> keys;
    std::string_view notice;
  };
  const Case cases[] = {
      // On the sentinel row (a new sheet opens there) nothing is added up nor saved.
      {4, kLabelCol, 5, "EndRow    ", Typed("R"), kAddCategoryNotice},
      {6, kJan, 7, "", Typed("5"), kAddCategoryNotice},
      {6, kFeb, 7, "", {kBackspace}, kAddCategoryNotice},
      {6, kJan, 7, "     3.00 ", {kF2}, kAddCategoryNotice},
      {6, kFeb, 7, "", {kF8}, kAddCategoryNotice},
      {6, kYtdCol, 7, "", Typed("1"), kAddCategoryNotice},
      // YTD and TOTALS are added up again after every change: what is typed would not stay.
      {6, kYtdCol, 5, "", Typed("5"), kWorkedOutNotice},
      {6, kYtdCol, 6, "", Typed("x"), kWorkedOutNotice},
      {6, kYtdCol, 6, "", {kBackspace}, kWorkedOutNotice},
      {6, kYtdCol, 5, "", {kF2}, kWorkedOutNotice},
      {6, kJan, kTotalsRow, "", Typed("5"), kWorkedOutNotice},
      {6, kLabelCol, kTotalsRow, "", Typed("T"), kWorkedOutNotice},
  };
  const std::string prompt = "Press the slash key (/) to quit ";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.notice) + " at " + ColumnLetters(c.col) + std::to_string(c.row));
    EditorFixture f(c.last_row);
    f.sheet.PutLeft(c.col, c.row, c.before);
    WriteText(f.screen, kScreenRows, 1, prompt);
    EXPECT_FALSE(f.Run(MoveTo(c.col, c.row)));
    const std::string before(f.sheet.Cell(c.col, c.row));
    const std::string addr = AddrLine(f);
    EXPECT_FALSE(f.Run(c.keys));
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_EQ(TrimmedCell(f.RowText(kScreenRows)), c.notice);
    EXPECT_EQ(std::string(f.sheet.Cell(c.col, c.row)), before);
    EXPECT_EQ(AddrLine(f), addr);
    EXPECT_EQ(StatusText(f), "READY");
    EXPECT_FALSE(f.Run({kUp}));
    EXPECT_EQ(f.RowText(kScreenRows), prompt + std::string(kScreenCols - prompt.size(), ' '));
    EXPECT_EQ(f.ed.view.CurRow, c.row - 1);
  }
}

TEST(CellEntryTest, AmountsAtTheEdgesOfTheCellRangeAreKept) {
  RunEntryCases({
      {"", Keys({Typed("999999.99"), {kAltEquals}}), "999999.99 "},
      {"-99999.98 ", Keys({Typed("-0.01"), {kEnter}}), "-99999.99 "},
  });
}

TEST(CellEntryTest, RefusedAmountStillMovesOnUp) {
  EditorFixture f;
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 7), Typed("1e3"), {kUp}, Typed("x")})));
  EXPECT_EQ(std::string(f.sheet.Cell(kJan, 7)), BlankCell);
  EXPECT_EQ(f.ed.view.CurRow, 6);
  EXPECT_EQ(f.console.beeps(), 1);
}

}  // namespace
}  // namespace fundlark::test
