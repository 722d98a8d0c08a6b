// Changing one cell: typed entries, F2 edits, storing the result, F8 copy from the left.
#pragma once

#include <optional>

#include "editor/editor_session.h"
#include "platform/pc_key.h"
#include "screen/line_editor.h"

namespace fundlark {

// The entry commands give back the Up or Down key that ended an edit, for the editor to
// move with.
std::optional<PcKey> StartEntry(EditorSession& ed, PcKey key);
std::optional<PcKey> EditCell(EditorSession& ed);
// replaces: what the field holds replaces the cell's amount, whatever key ended the edit.
std::optional<PcKey> CommitEntry(EditorSession& ed, const LineEnd& end, bool replaces);
void CopyLeft(EditorSession& ed);

}  // namespace fundlark
