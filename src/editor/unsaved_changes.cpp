// The unsaved-changes test: the worksheet's content against the content last loaded or saved.
#include "editor/unsaved_changes.h"

#include "worksheet/sheet_text.h"

namespace fundlark {

// Compares content, not a change count, so that undo and redo need no bookkeeping here.
bool HasUnsavedChanges(const EditorSession& ed) { return SheetContent(ed.sheet) != ed.saved_content; }

}  // namespace fundlark
