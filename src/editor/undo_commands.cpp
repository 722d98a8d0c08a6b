// Undo and redo as commands: the step applied to the worksheet, the sheet recalculated as
// F9 does, and the changed cell brought into view as go-to would. Cells are (column, row).
#include "editor/undo_commands.h"

#include <utility>

#include "editor/display.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"
#include "worksheet/row_blocks.h"

namespace fundlark {
namespace {

// The cell the highlight goes to after the step: the cell itself, or a row's label cell.
void MoveToStep(EditorSession& ed, const UndoStep& step) {
  ed.CurCol = step.kind == UndoStep::Kind::kCell ? step.col : static_cast<std::int16_t>(kLabelCol);
  ed.CurRow = step.row;
}

// READY back in the status field, the text cursor left as the key's command had it.
void ReadyAgain(EditorSession& ed) {
  VideoMemory& video = ed.tk.video();
  const std::uint8_t row = video.cursor_row, col = video.cursor_col;
  const std::uint8_t start = video.cursor_start, end = video.cursor_end;
  WriteStatus(ed, "READY");
  video.SetCursor(row, col);
  video.cursor_start = start;
  video.cursor_end = end;
}

// Applies one step back or forth, then shows the worksheet as it now stands.
bool ApplyStep(EditorSession& ed, bool undo) {
  const UndoStep* step = undo ? ed.undo.NextUndo() : ed.undo.NextRedo();
  if (step == nullptr) {
    ed.tk.console().Beep();
    return false;
  }
  if (!(undo ? UndoOn(ed.sheet, *step) : RedoOn(ed.sheet, *step))) {
    // The worksheet no longer matches the history: stepping on could only damage it.
    ed.undo.Clear();
    ed.tk.console().Beep();
    return false;
  }
  MoveToStep(ed, *step);
  if (undo) {
    ed.undo.MarkUndone();
  } else {
    ed.undo.MarkRedone();
  }
  CompactTextStore();
  Recalculate(ed);
  BringIntoView(ed);
  // The word stays until the next key, also when that key's command waits for more keys
  // (help, go-to) before the loop shows READY again.
  ed.held_status = undo ? "UNDO" : "REDO";
  ed.until_key = [&ed, earlier = std::move(ed.until_key)] {
    if (earlier) earlier();
    ReadyAgain(ed);
  };
  return true;
}

}  // namespace

// A step only when the cell's ten characters differ from what they were.
void RecordCellChange(EditorSession& ed, int col, int row, std::string_view before) {
  if (ed.sheet.Cell(col, row) == before) return;
  ed.undo.Record(CellStep(ed.sheet, col, row, before));
}

// Ctrl-Z in READY.
bool UndoChange(EditorSession& ed) { return ApplyStep(ed, true); }

// Ctrl-Y in READY.
bool RedoChange(EditorSession& ed) { return ApplyStep(ed, false); }

}  // namespace fundlark
