// Changing one cell: typed entries, F2 edits, storing the result, F8 copy from the left.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

// LastKey holds the typed key; on return LastKey is empty or the Up/Down key to dispatch.
void StartEntry(EditorSession& ed);
void EditCell(EditorSession& ed);
void CommitEntry(EditorSession& ed);
void CopyLeft(EditorSession& ed);

}  // namespace fundlark
