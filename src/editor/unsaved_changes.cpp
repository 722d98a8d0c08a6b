// The unsaved-changes test: the worksheet's content against the content last loaded or saved,
// and the file being edited that this content belongs to.
#include "editor/unsaved_changes.h"

#include <optional>

#include "editor/last_row_question.h"

#include "worksheet/sheet_text.h"

namespace fundlark {

// Compares content, not a change count, so that undo and redo need no bookkeeping here; an
// import journal not yet written as it now stands counts too.
bool HasUnsavedChanges(const EditorSession& ed) {
  if (SheetContent(ed.sheet) != ed.saved_content) return true;
  return ed.journal.loaded && ed.journal.lines != ed.journal.saved_lines;
}


// The border shows the file in the screen's code page, as typed names are.
void NameSheetFile(EditorSession& ed, const std::string& file, const FileStamp& stamp) {
  ed.sheet_file = file;
  ed.file_title = ed.tk.files().NameForScreen(file);
  ed.known_files.Note(file, stamp);
}

bool MayReplaceChanged(EditorSession& ed, const std::string& file) {
  Files& files = ed.tk.files();
  const std::optional<FileLook> changed = ed.known_files.ChangedSince(files, file);
  if (!changed) return true;
  if (!AskOnLastRow(ed.tk, ReplaceQuestion(files.NameForScreen(changed->name)))) return false;
  ed.known_files.Note(changed->name, changed->stamp);
  return true;
}

// The question is asked again for each change found, each time about the file as found.
WriteResult ReplaceNotedFile(EditorSession& ed, const std::string& file, const std::string& bytes) {
  Files& files = ed.tk.files();
  std::optional<FileStamp> expected = ed.known_files.Expected(file);
  for (;;) {
    const WriteResult result = files.ReplaceFile(file, bytes, expected);
    if (result.ok) {
      ed.known_files.Note(result.file, result.stamp);
      return result;
    }
    if (!result.changed) return result;
    if (!AskOnLastRow(ed.tk, ReplaceQuestion(files.NameForScreen(result.file)))) return result;
    expected = result.stamp;
  }
}

WriteResult WriteSheetFile(EditorSession& ed, const std::string& file, const std::string& bytes) {
  const WriteResult result = ReplaceNotedFile(ed, file, bytes);
  if (result.ok) NameSheetFile(ed, result.file, result.stamp);
  return result;
}

void MarkSaved(EditorSession& ed) { ed.saved_content = SheetContent(ed.sheet); }

}  // namespace fundlark
