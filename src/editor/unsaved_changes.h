// Whether the worksheet holds work that is not in the file last loaded or saved: the one
// test behind the rescue file and the question at exit.
#pragma once

#include <string>

#include "editor/editor_session.h"

namespace fundlark {

// True when the labels, month cells or rows differ from the content last loaded or saved;
// undoing back to that content counts as no change.
bool HasUnsavedChanges(const EditorSession& ed);
// The file is the one being edited from now on: the border names it, F10 writes it, and it is
// noted as this program's own state of that file (file as spelt on disk, with the stamp
// taken from it as it was read or written).
void NameSheetFile(EditorSession& ed, const std::string& file, const FileStamp& stamp);
// Whether a save may write the file: true when no other program has changed it since this one
// loaded or wrote it, or when the user answers y to the replace question; the file as it is
// then is the one the save may replace.
bool MayReplaceChanged(EditorSession& ed, const std::string& file);
// Replaces a file this program loaded or wrote, which must still be the file it noted when the
// new one is swapped in: if another program changed it meanwhile, nothing is replaced and the
// replace question is asked, the write done again on y (declined: changed is set, ok false).
// The file written is noted as this program's.
WriteResult ReplaceNotedFile(EditorSession& ed, const std::string& file, const std::string& bytes);
// Writes the worksheet file, which must still be the file this program noted when the new one
// is swapped in: if another program changed it meanwhile, nothing is replaced and the replace
// question is asked, the write done again on y (declined: changed is set, ok false). A file
// written is the one being edited from then on.
WriteResult WriteSheetFile(EditorSession& ed, const std::string& file, const std::string& bytes);
// The worksheet as it stands is what its file holds.
void MarkSaved(EditorSession& ed);

}  // namespace fundlark
