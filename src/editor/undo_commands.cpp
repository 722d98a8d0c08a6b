// Undo and redo as commands: the step applied to the worksheet, the sheet recalculated as
// F9 does, and the changed cell brought into view as go-to would. Cells are (column, row).
#include "editor/undo_commands.h"

#include <utility>

#include "editor/display.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"

namespace fundlark {
namespace {

// The cell the highlight goes to after the step: the cell itself, or a row's label cell.
void MoveToStep(EditorSession& ed, const UndoStep& step) {
  ed.view.CurCol = step.kind == UndoStep::Kind::kCell ? step.col : static_cast<std::int16_t>(kLabelCol);
  ed.view.CurRow = step.row;
}

// Applies one step back or forth, then shows the worksheet as it now stands.
void ApplyStep(EditorSession& ed, bool undo) {
  const UndoStep* step = undo ? ed.undo.NextUndo() : ed.undo.NextRedo();
  if (step == nullptr) {
    ed.tk.console().Beep();
    return;
  }
  if (!(undo ? UndoOn(ed.sheet, *step) : RedoOn(ed.sheet, *step))) {
    // The worksheet no longer matches the history: stepping on could only damage it.
    ed.undo.Clear();
    ed.tk.console().Beep();
    return;
  }
  MoveToStep(ed, *step);
  if (undo) {
    ed.undo.MarkUndone();
  } else {
    ed.undo.MarkRedone();
  }
  Recalculate(ed);
  BringIntoView(ed);
  ed.messages.held_status = undo ? "UNDO" : "REDO";
}

}  // namespace

// A step only when the cell's ten characters differ from what they were.
void RecordCellChange(EditorSession& ed, int col, int row, std::string_view before) {
  if (ed.sheet.Cell(col, row) == before) return;
  ed.undo.Record(CellStep(ed.sheet, col, row, before));
}

// Ctrl-Z in READY.
void UndoChange(EditorSession& ed) { ApplyStep(ed, true); }

// Ctrl-Y in READY.
void RedoChange(EditorSession& ed) { ApplyStep(ed, false); }

}  // namespace fundlark
