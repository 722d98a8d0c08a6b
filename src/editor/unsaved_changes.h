// Whether the worksheet holds work that is not in the file last loaded or saved: the one
// test behind the rescue file and the question at exit.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

// True when the labels, month cells or rows differ from the content last loaded or saved;
// undoing back to that content counts as no change.
bool HasUnsavedChanges(const EditorSession& ed);

}  // namespace fundlark
