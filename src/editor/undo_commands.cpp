// Undo and redo as commands: the step applied to the worksheet, the sheet recalculated as
// F9 does, and the changed cell brought into view as go-to would. Cells are (column, row).
#include "editor/undo_commands.h"

#include <algorithm>
#include <utility>

#include "editor/display.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"

namespace fundlark {
namespace {

// The cell the highlight goes to after the step: the cell itself (an import's first), or a
// row's label cell.
void MoveToStep(EditorSession& ed, const UndoStep& step) {
  const bool cell = step.kind == UndoStep::Kind::kCell || step.kind == UndoStep::Kind::kImport;
  ed.view.CurCol = cell ? step.col : static_cast<std::int16_t>(kLabelCol);
  ed.view.CurRow = step.row;
}

// Whether the journal ends in the lines an import added: only then can undo take them off.
bool JournalEndsWith(const std::vector<JournalLine>& lines, const std::vector<JournalLine>& added) {
  return lines.size() >= added.size() &&
         std::equal(added.begin(), added.end(), lines.end() - static_cast<std::ptrdiff_t>(added.size()));
}

// An import's journal lines go with its cells: taken off the journal's end, or added again.
void StepJournal(EditorSession& ed, const UndoStep& step, bool undo) {
  std::vector<JournalLine>& lines = ed.journal.lines;
  if (undo) {
    lines.resize(lines.size() - step.import->journal.size());
  } else {
    lines.insert(lines.end(), step.import->journal.begin(), step.import->journal.end());
  }
  ++ed.journal.version;
}

// Applies one step back or forth, then shows the worksheet as it now stands.
void ApplyStep(EditorSession& ed, bool undo) {
  const UndoStep* step = undo ? ed.undo.NextUndo() : ed.undo.NextRedo();
  if (step == nullptr) {
    ed.tk.console().Beep();
    return;
  }
  const bool journal_ok =
      step->kind != UndoStep::Kind::kImport || !undo || JournalEndsWith(ed.journal.lines, step->import->journal);
  if (!journal_ok || !(undo ? UndoOn(ed.sheet, *step) : RedoOn(ed.sheet, *step))) {
    // The worksheet no longer matches the history: stepping on could only damage it.
    ed.undo.Clear();
    ed.tk.console().Beep();
    return;
  }
  if (step->kind == UndoStep::Kind::kImport) StepJournal(ed, *step, undo);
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
