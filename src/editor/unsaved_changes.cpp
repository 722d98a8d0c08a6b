// The unsaved-changes test: the worksheet's content against the content last loaded or saved,
// and the file being edited that this content belongs to.
#include "editor/unsaved_changes.h"

#include <exception>

#include "statements/journal.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

// Compares content, not a change count, so that undo and redo need no bookkeeping here; an
// import journal not yet written as it now stands counts too.
bool HasUnsavedChanges(const EditorSession& ed) {
  if (SheetContent(ed.sheet) != ed.saved_content) return true;
  return ed.journal.loaded && JournalText(ed.journal.lines) != ed.journal.saved_text;
}


// The file is kept as spelt on disk, since the name rule may have found it in another letter
// case; the border shows it in the screen's code page, as typed names are.
void NameSheetFile(EditorSession& ed, const std::string& file) {
  Files& files = ed.tk.files();
  ed.sheet_file = file;
  try {
    const FileLook look = files.Look(file);
    if (look.state == FileLook::State::kFound) ed.sheet_file = look.name;
  } catch (const std::exception&) {
    // A file service that cannot look keeps the name as given.
  }
  ed.file_title = files.NameForScreen(ed.sheet_file);
  ed.known_files.Note(files, ed.sheet_file);
}

void MarkSaved(EditorSession& ed) { ed.saved_content = SheetContent(ed.sheet); }

}  // namespace fundlark
