// Whether the worksheet holds work that is not in the file last loaded or saved: the one
// test behind the rescue file and the question at exit.
#pragma once

#include <string>

#include "editor/editor_session.h"

namespace fundlark {

// True when the labels, month cells or rows differ from the content last loaded or saved;
// undoing back to that content counts as no change.
bool HasUnsavedChanges(const EditorSession& ed);
// The file the name finds is the one being edited from now on: the border names it, F10
// writes it, and it is noted as this program's own state of that file.
void NameSheetFile(EditorSession& ed, const std::string& file);
// The worksheet as it stands is what its file holds.
void MarkSaved(EditorSession& ed);

}  // namespace fundlark
