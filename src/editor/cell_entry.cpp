// Placeholder until cell entry lands.
#include "editor/cell_entry.h"

namespace fundlark {
void StartEntry(EditorSession& ed) { ed.LastKey.clear(); }
void EditCell(EditorSession& ed) { ed.LastKey.clear(); }
void CommitEntry(EditorSession& ed) { ed.LastKey.clear(); }
void CopyLeft(EditorSession&) {}
}  // namespace fundlark
