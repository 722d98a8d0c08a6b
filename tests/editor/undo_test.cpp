// Undo (Ctrl-Z) and redo (Ctrl-Y): every kind of change taken back and made again, the
// commands that are no step, the highlight and view after a step, the status word, the
// history's limits and the unsaved-changes test, driven through the editor's command loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "command_keys.h"
#include "editor/display.h"
#include "screen/rect_ops.h"
#include "editor/undo_history.h"
#include "worksheet/row_blocks.h"
#include "editor/unsaved_changes.h"
#include "editor_fixture.h"
#include "worksheet/sheet_text.h"

namespace fundlark::test {
namespace {

std::string Grid(const EditorFixture& f) { return std::string(f.sheet.Bytes(), kGridBytes); }

// The screen after a step is the one a full redraw of the same cell and view shows, but
// for the status word, which a fresh editor has as READY, and the bottom line, where the
// delete question leaves the run loop's quit hint.
void ExpectSameAsFullRedrawButStatus(EditorFixture& f) {
  WriteText(f.screen, kScreenRows, 1, std::string(kScreenCols, ' '));
  WriteStatus(f.ed, "READY");
  ShowCellCursor(f.ed);
  ExpectSameAsFullRedraw(f);
}

// Amounts in January and February of every category, so that row moves and sums show.
void FillAmounts(EditorFixture& f) {
  for (int row = kFirstCategoryRow; row <= f.sheet.LastRow; ++row) {
    f.sheet.PutRight(kJan, row, std::to_string(row) + ".00 ");
    f.sheet.PutRight(kFeb, row, std::to_string(row * 3) + ".25 ");
  }
}

struct ChangeCase {
  const char* name;
  int last_row;
  std::vector<PcKey> keys;  // from A5: the moves, then the one change
  int col, row;             // where the highlight goes after the undo and the redo
};

// The worksheet after the keys and an F9, on a twin of the fixture: what a redo must give.
std::string RecalculatedAfter(const ChangeCase& c) {
  EditorFixture twin(c.last_row);
  FillAmounts(twin);
  twin.Run(Keys({c.keys, {kF9}}));
  return Grid(twin);
}

TEST(UndoTest, EveryKindOfChangeIsUndoneAndRedone) {
  const std::vector<ChangeCase> table = {
      {"amount added with Enter", 24, Keys({MoveTo(kJan, 6), Typed("35"), {kEnter}}), kJan, 6},
      {"amount replaced with Alt-=", 24, Keys({MoveTo(kFeb, 7), Typed("1.5"), {kAltEquals}}), kFeb, 7},
      {"entry ended with Up", 24, Keys({MoveTo(kJan, 9), Typed("2"), {kUp}}), kJan, 9},
      {"entry ended with Tab", 24, Keys({MoveTo(kJan, 9), Typed("2"), {kTab}}), kJan, 9},
      {"label typed", 24, Keys({MoveTo(kLabelCol, 8), Typed("Rent"), {kEnter}}), kLabelCol, 8},
      {"label edited with F2", 24, Keys({MoveTo(kLabelCol, 8), {kF2}, Typed("X"), {kDown}}),
       kLabelCol, 8},
      {"amount edited with F2", 24, Keys({MoveTo(kFeb, 5), {kF2, kAltC}, Typed("4"), {kEnter}}),
       kFeb, 5},
      {"clear with Backspace", 24, Keys({MoveTo(kJan, 10), {kBackspace}}), kJan, 10},
      {"clear with Del", 24, Keys({MoveTo(kLabelCol, 10), {kDel}}), kLabelCol, 10},
      {"copy from the left", 24, Keys({MoveTo(kFeb + 1, 11), {kF8}}), kFeb + 1, 11},
      {"insert under TOTALS", 24, Keys({MoveTo(kLabelCol, 4), {kF7}}), kLabelCol, 5},
      {"insert in the middle", 24, Keys({MoveTo(kJan, 12), {kF7}}), kLabelCol, 13},
      {"insert under the last category", 24, Keys({MoveTo(kLabelCol, 24), {kF7}}), kLabelCol, 25},
      {"insert that fills the grid", MaxRow - 2, {kF7}, kLabelCol, 6},
      {"delete in the middle", 24, Keys({MoveTo(kJan, 7), {kCtrlF6}, Typed("y")}), kLabelCol, 8},
      {"delete of the last category", 24, Keys({MoveTo(kLabelCol, 23), {kCtrlF6}, Typed("y")}),
       kLabelCol, 24},
      {"delete of the only category", 5, Keys({MoveTo(kLabelCol, 4), {kCtrlF6}, Typed("Y")}),
       kLabelCol, 5},
      {"delete on a full grid", MaxRow - 1, Keys({MoveTo(kLabelCol, 30), {kCtrlF6}, Typed("y")}),
       kLabelCol, 31},
  };
  for (const ChangeCase& c : table) {
    SCOPED_TRACE(c.name);
    EditorFixture f(c.last_row);
    FillAmounts(f);
    EXPECT_FALSE(f.Run());
    const std::string start = Grid(f);
    const std::string start_content = SheetContent(f.sheet);
    const int start_last_row = f.sheet.LastRow;
    EXPECT_FALSE(f.Run(c.keys));
    ASSERT_NE(SheetContent(f.sheet), start_content);
    ASSERT_EQ(f.ed.undo.UndoCount(), 1u);

    EXPECT_FALSE(f.Run({kCtrlZ}));
    // The window opened recalculated, so the whole grid, YTD and TOTALS included, is back.
    EXPECT_EQ(Grid(f), start);
    EXPECT_EQ(f.sheet.LastRow, start_last_row);
    EXPECT_EQ(f.ed.view.CurCol, c.col);
    EXPECT_EQ(f.ed.view.CurRow, c.row);
    EXPECT_EQ(StatusText(f), "UNDO ");
    EXPECT_EQ(f.console.beeps(), 0);
    ExpectSameAsFullRedrawButStatus(f);

    EXPECT_FALSE(f.Run({kCtrlY}));
    EXPECT_EQ(Grid(f), RecalculatedAfter(c));
    EXPECT_EQ(f.ed.view.CurCol, c.col);
    EXPECT_EQ(f.ed.view.CurRow, c.row);
    EXPECT_EQ(StatusText(f), "REDO ");
    ExpectSameAsFullRedrawButStatus(f);

    // Both ends of the history beep and change nothing.
    const std::string redone = Grid(f);
    EXPECT_FALSE(f.Run({kCtrlY}));
    EXPECT_EQ(Grid(f), redone);
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_FALSE(f.Run({kCtrlZ, kCtrlZ}));
    EXPECT_EQ(Grid(f), start);
    EXPECT_EQ(f.console.beeps(), 2);
    EXPECT_EQ(StatusText(f), "READY");
  }
}

TEST(UndoTest, CommandsThatChangeNothingAreNoStep) {
  // One real change first; after the command that changes nothing, one Ctrl-Z takes back
  // the real change and a second one beeps.
  const std::vector<std::pair<const char*, std::vector<PcKey>>> table = {
      {"adding zero", Keys({MoveTo(kJan, 6), Typed("0"), {kEnter}})},
      {"the same amount again", Keys({MoveTo(kJan, 6), Typed("6"), {kAltEquals}})},
      {"clearing a blank cell", Keys({MoveTo(kDec, 6), {kBackspace}})},
      {"copying the same text", Keys({MoveTo(kDec, 6), {kF8}})},
      {"an abandoned entry", Keys({MoveTo(kJan, 6), Typed("9"), {kEsc}})},
      {"a refused amount", Keys({MoveTo(kJan, 6), Typed("2e0"), {kEnter, kEsc}})},
      {"a delete answered no", Keys({MoveTo(kJan, 6), {kCtrlF6}, Typed("n")})},
      {"an insert on a full grid", Keys({MoveTo(kLabelCol, 6), {kF7}})},
      {"a recalculation", {kF9}},
      {"the chart window, which recalculates", {kF4, kEsc}},
      {"a save", {kF10}},
  };
  for (const auto& [name, keys] : table) {
    SCOPED_TRACE(name);
    const bool full = std::string(name) == "an insert on a full grid";
    EditorFixture f(full ? MaxRow - 1 : 24);
    FillAmounts(f);
    EXPECT_FALSE(f.Run());
    const std::string start = Grid(f);
    EXPECT_FALSE(f.Run(Keys({MoveTo(kLabelCol, 5), Typed("Food"), {kEnter}})));
    EXPECT_FALSE(f.Run(keys));
    EXPECT_EQ(f.ed.undo.UndoCount(), 1u);
    EXPECT_FALSE(f.Run({kCtrlZ}));
    EXPECT_EQ(Grid(f), start);
    const int after_undo = f.console.beeps();
    EXPECT_FALSE(f.Run({kCtrlZ}));
    EXPECT_EQ(f.console.beeps(), after_undo + 1);
  }
}

// Keys of a long mixed session, the same on every run: moves, entries of every kind,
// clears, copies, inserts and confirmed deletes.
std::vector<PcKey> MixedSession(int length) {
  std::uint32_t state = 12345;
  auto next = [&state](std::uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  std::vector<PcKey> keys;
  for (int i = 0; i < length; ++i) {
    switch (next(12)) {
      case 0: keys.push_back(kDown); break;
      case 1: keys.push_back(kUp); break;
      case 2: keys.push_back(kRight); break;
      case 3: keys.push_back(kLeft); break;
      case 4: keys = Keys({keys, Typed(std::to_string(next(500)) + "." + std::to_string(next(99))), {kEnter}}); break;
      case 5: keys = Keys({keys, Typed(std::to_string(next(90))), {kAltEquals}}); break;
      case 6: keys = Keys({keys, Typed("Cat x" + std::to_string(i)), {kDown}}); break;
      case 7: keys.push_back(kBackspace); break;
      case 8: keys.push_back(kF8); break;
      case 9: keys.push_back(kF7); break;
      case 10: keys = Keys({keys, {kCtrlF6}, Typed("y")}); break;
      default: keys = Keys({keys, {kF2}, Typed("1"), {kEnter}}); break;
    }
  }
  return keys;
}

TEST(UndoTest, LongMixedSessionUndoneToTheStartAndRedoneToTheEnd) {
  EditorFixture f(20);
  FillAmounts(f);
  EXPECT_FALSE(f.Run());
  const std::string start = Grid(f);
  EXPECT_FALSE(f.Run(Keys({MixedSession(600), {kF9}})));
  const std::string end = Grid(f);
  const std::size_t steps = f.ed.undo.UndoCount();
  ASSERT_GT(steps, 100u);
  ASSERT_NE(end, start);

  EXPECT_FALSE(f.Run(std::vector<PcKey>(steps, kCtrlZ)));
  EXPECT_EQ(Grid(f), start);
  EXPECT_EQ(f.ed.undo.RedoCount(), steps);
  ExpectSameAsFullRedrawButStatus(f);
  EXPECT_FALSE(f.Run(std::vector<PcKey>(steps, kCtrlY)));
  EXPECT_EQ(Grid(f), end);
  ExpectSameAsFullRedrawButStatus(f);
}

TEST(UndoTest, UndoneStepsGoWhenANewChangeIsMade) {
  EditorFixture f;
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), Typed("1"), {kEnter}, Typed("2"), {kEnter}})));
  EXPECT_FALSE(f.Run({kCtrlZ, kCtrlZ}));
  EXPECT_FALSE(f.Run(Keys({Typed("7"), {kEnter}})));
  EXPECT_FALSE(f.Run({kCtrlY}));
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(std::string(f.sheet.Cell(kJan, 5)), "     7.00 ");
  EXPECT_FALSE(f.Run({kCtrlZ}));
  EXPECT_EQ(f.sheet.Cell(kJan, 5), BlankCell);
}

TEST(UndoTest, HistoryOutlivesLeavingAndResumingTheEditor) {
  // "/" leaves the editor and "Do again?" resumes it on the same session: the change made
  // before is still there to undo.
  EditorFixture f;
  EXPECT_TRUE(f.Run(Keys({MoveTo(kJan, 6), Typed("8"), {kEnter, kSlash}})));
  EXPECT_FALSE(f.Run({kCtrlZ}));
  EXPECT_EQ(f.sheet.Cell(kJan, 6), BlankCell);
  EXPECT_EQ(f.console.beeps(), 0);
  EXPECT_EQ(StatusText(f), "UNDO ");
}

TEST(UndoTest, TheHighlightGoesToTheCellAsGoToWouldShowIt) {
  // A change far down and right, then Home: the undo brings the cell into view exactly as
  // F5 with its address does.
  EditorFixture f(90);
  EXPECT_FALSE(f.Run(Keys({MoveTo(kDec, 80), Typed("5"), {kEnter, kHome, kCtrlZ}})));
  EditorFixture go(90);
  EXPECT_FALSE(go.Run(Keys({MoveTo(kDec, 80), Typed("5"), {kEnter, kHome, kF5, kAltC},
                            Typed("N80"), {kEnter}})));
  EXPECT_EQ(f.ed.view.CurCol, kDec);
  EXPECT_EQ(f.ed.view.CurRow, 80);
  EXPECT_EQ(f.ed.view.TopRow, go.ed.view.TopRow);
  EXPECT_EQ(f.ed.view.LeftCol, go.ed.view.LeftCol);
  EXPECT_NE(f.ed.view.TopRow, 1);
  EXPECT_NE(f.ed.view.LeftCol, 1);
  ExpectSameAsFullRedrawButStatus(f);
}

TEST(UndoTest, StatusShowsTheStepUntilTheNextKey) {
  EditorFixture f;
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), Typed("1"), {kEnter, kCtrlZ}})));
  EXPECT_EQ(StatusText(f), "UNDO ");
  EXPECT_FALSE(f.Run({kDown}));
  EXPECT_EQ(StatusText(f), "READY");
  EXPECT_FALSE(f.Run({kCtrlY}));
  EXPECT_EQ(StatusText(f), "REDO ");
  EXPECT_FALSE(f.Run({kRight}));
  EXPECT_EQ(StatusText(f), "READY");
  // A key whose command waits for more keys lets the word go as well: the keys run out
  // with the help window or the go-to prompt open (the next run resumes in READY).
  EXPECT_FALSE(f.Run({kCtrlZ, kF1}));
  EXPECT_EQ(StatusText(f), "READY");
  EXPECT_FALSE(f.Run({kCtrlY, kF5}));
  EXPECT_EQ(StatusText(f), "READY");
  // Nothing to redo: a beep, and READY stays.
  EXPECT_FALSE(f.Run({kCtrlY}));
  EXPECT_EQ(StatusText(f), "READY");
  EXPECT_EQ(f.console.beeps(), 1);
}

TEST(UndoTest, UndoKeysAtAPromptOrMessageActAsAnyOtherKeyThere) {
  // Each script opens a prompt or message; Ctrl-Z or Ctrl-Y there must leave the sheet
  // and the screen as Ctrl-A does, and the change made before stays undoable.
  const std::vector<std::pair<const char*, std::vector<PcKey>>> table = {
      {"delete question", Keys({MoveTo(kLabelCol, 6), {kCtrlF6}})},
      {"refusal message", Keys({MoveTo(kJan, 6), Typed("2e0"), {kEnter}})},
      {"help window", {kF1}},
  };
  for (const auto& [name, opening] : table) {
    for (const PcKey key : {kCtrlZ, kCtrlY}) {
      SCOPED_TRACE(std::string(name) + (key == kCtrlZ ? " Ctrl-Z" : " Ctrl-Y"));
      const std::vector<PcKey> change = Keys({MoveTo(kJan, 8), Typed("4"), {kEnter}});
      EditorFixture pressed, other;
      EXPECT_FALSE(pressed.Run(Keys({change, opening, {key}})));
      EXPECT_FALSE(other.Run(Keys({change, opening, {kCtrlA}})));
      EXPECT_EQ(Grid(pressed), Grid(other));
      EXPECT_EQ(pressed.ScreenDump(), other.ScreenDump());
      EXPECT_EQ(pressed.ed.undo.UndoCount(), 1u);
    }
  }
}

TEST(UndoTest, GoingBackToTheSavedContentIsNoUnsavedChange) {
  EditorFixture f;
  EXPECT_FALSE(f.Run());
  f.ed.saved_content = SheetContent(f.sheet);  // as loaded
  EXPECT_FALSE(HasUnsavedChanges(f.ed));
  EXPECT_FALSE(f.Run(Keys({MoveTo(kJan, 5), Typed("1"), {kEnter}, Typed("2"), {kEnter}})));
  EXPECT_TRUE(HasUnsavedChanges(f.ed));
  EXPECT_FALSE(f.Run({kCtrlZ, kCtrlZ}));
  EXPECT_FALSE(HasUnsavedChanges(f.ed));

  // A save keeps the history; undoing past it makes a change from what was saved.
  EXPECT_FALSE(f.Run({kCtrlY, kF10}));
  EXPECT_FALSE(HasUnsavedChanges(f.ed));
  EXPECT_FALSE(f.Run({kCtrlZ}));
  EXPECT_TRUE(HasUnsavedChanges(f.ed));
  EXPECT_EQ(f.sheet.Cell(kJan, 5), BlankCell);
  EXPECT_FALSE(f.Run({kCtrlY}));
  EXPECT_FALSE(HasUnsavedChanges(f.ed));
}

TEST(UndoTest, HistoryKeepsTheLastThousandChanges) {
  Worksheet sheet;
  sheet.LastRow = 20;
  UndoHistory history;
  const int changes = static_cast<int>(UndoHistory::kDepth) + 5;
  std::vector<std::string> after_change;
  for (int i = 0; i < changes; ++i) {
    const std::string before(sheet.Cell(kJan, 5));
    sheet.PutRight(kJan, 5, std::to_string(i) + ".00 ");
    history.Record(CellStep(sheet, kJan, 5, before));
    after_change.emplace_back(sheet.Cell(kJan, 5));
  }
  EXPECT_EQ(history.UndoCount(), UndoHistory::kDepth);
  while (const UndoStep* step = history.NextUndo()) {
    ASSERT_TRUE(UndoOn(sheet, *step));
    history.MarkUndone();
  }
  // The five oldest went: undoing everything kept stops after the fifth change.
  EXPECT_EQ(std::string(sheet.Cell(kJan, 5)), after_change[4]);
  EXPECT_EQ(history.RedoCount(), UndoHistory::kDepth);
}

TEST(UndoTest, RowStepsGiveBackTheRowsPastTheSentinel) {
  // Whatever the rows after the sentinel hold comes back after an insert and a delete.
  for (const std::vector<PcKey>& change : {std::vector<PcKey>{kF7}, Keys({{kCtrlF6}, Typed("y")})}) {
    EditorFixture f(10);
    for (int row = 12; row <= 14; ++row) f.sheet.PutLeft(kJan, row, "past " + std::to_string(row));
    EXPECT_FALSE(f.Run());
    const std::string start = Grid(f);
    EXPECT_FALSE(f.Run(Keys({change, {kCtrlZ}})));
    EXPECT_EQ(Grid(f), start);
  }
}

TEST(UndoTest, RowStepsGiveBackEveryByteOfTheRowsTheyKeep) {
  // A row step keeps only the cells that are not blank: every other cell must come back as
  // it was, whatever bytes it holds and wherever the blank cells lie.
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> cells;  // column, ten characters
    bool every_cell = false;                          // and text in all the others
  };
  const std::string almost_blank = std::string(9, ' ') + "x";
  const Case cases[] = {
      {"blank row", {}},
      {"label only", {{kLabelCol, "Rent      "}}},
      {"gaps between cells", {{kLabelCol, "Car       "}, {kFeb, "     12.00"}, {LastCol, "      1.00"}}},
      {"a blank but for one byte", {{kJan, almost_blank}}},
      {"control and zero bytes", {{kJan, std::string("\0\x1b[2J\xff     ", 10)}}},
      {"every cell", {{kFeb, "     12.00"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(10);
    FillAmounts(f);
    for (int col = 0; col <= LastCol; ++col) {
      f.sheet.PutLeft(col, 7, c.every_cell ? "cell " + std::to_string(col) : std::string(BlankCell));
    }
    for (const auto& [col, text] : c.cells) f.sheet.PutLeft(col, 7, text);
    f.sheet.PutLeft(kJan, 12, "past end  ");  // the row an insert at 7 pushes off the far end
    const std::string start = Grid(f);

    const UndoStep deleted = DeleteRowStep(f.sheet, 7);
    ASSERT_TRUE(RedoOn(f.sheet, deleted));
    ASSERT_TRUE(UndoOn(f.sheet, deleted));
    EXPECT_EQ(Grid(f), start) << "delete undone";

    const UndoStep inserted = InsertRowStep(f.sheet, 7, RowBytes(f.sheet, 12), 10);
    ASSERT_TRUE(RedoOn(f.sheet, inserted));
    EXPECT_EQ(RowBytes(f.sheet, 7), RowBytes(f.sheet, 8)) << "the insert put the row it kept";
    ASSERT_TRUE(UndoOn(f.sheet, inserted));
    EXPECT_EQ(Grid(f), start) << "insert undone";
  }
}

TEST(UndoTest, StepsRefuseAWorksheetTheyDoNotFit) {
  // A row step applied to a sheet whose LastRow is not the one it left changes nothing.
  EditorFixture f(10);
  FillAmounts(f);
  const UndoStep deleted = DeleteRowStep(f.sheet, 7);
  const std::string grid = Grid(f);
  EXPECT_FALSE(UndoOn(f.sheet, deleted));  // the row was never deleted
  EXPECT_EQ(Grid(f), grid);
  const UndoStep inserted = InsertRowStep(f.sheet, 7, RowBytes(f.sheet, 12), 10);
  EXPECT_FALSE(UndoOn(f.sheet, inserted));
  EXPECT_EQ(Grid(f), grid);
  f.sheet.LastRow = MaxRow - 1;
  PlaceEndRow(f.sheet);
  const std::string full = Grid(f);
  const UndoStep fill = InsertRowStep(f.sheet, 7, RowBytes(f.sheet, MaxRow), MaxRow - 1);
  EXPECT_FALSE(RedoOn(f.sheet, fill));  // no room for another row
  EXPECT_EQ(Grid(f), full);
}

}  // namespace
}  // namespace fundlark::test
