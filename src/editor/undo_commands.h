// Undo (Ctrl-Z) and redo (Ctrl-Y) in READY, and the recording of a cell change that the
// commands make.
#pragma once

#include <string_view>

#include "editor/editor_session.h"

namespace fundlark {

// Records the change of cell (col, row) from `before` to what it holds now; no step when
// the command left the cell as it was.
void RecordCellChange(EditorSession& ed, int col, int row, std::string_view before);
// Takes back the last change not yet undone, recalculates, and puts the highlight on the
// changed cell; beeps when there is nothing to undo.
void UndoChange(EditorSession& ed);
// Makes the last undone change again, likewise; beeps when there is none.
void RedoChange(EditorSession& ed);

}  // namespace fundlark
