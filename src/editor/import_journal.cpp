// Reading and writing the journal through the file services.
#include "editor/import_journal.h"

#include "statements/journal.h"

namespace fundlark {
namespace {

// The journal's name for the sheet being edited; a new sheet's is the quick save's file's.
std::string CurrentJournalFile(const EditorSession& ed) {
  return ed.sheet_file.empty() ? std::string() : JournalFileName(ed.sheet_file);
}

}  // namespace

std::string LoadJournal(EditorSession& ed) {
  if (ed.journal.loaded) return "";
  const std::string file = CurrentJournalFile(ed);
  Files& files = ed.tk.files();
  SessionJournal journal;
  journal.loaded = true;
  if (!file.empty()) {
    const FileLook look = files.Look(file);
    if (look.state == FileLook::State::kUnreadable) {
      return "cannot read " + files.NameForScreen(look.name) + ": " + look.error;
    }
    if (look.state == FileLook::State::kFound) {
      const std::optional<std::string> bytes = files.ReadAll(look.name);
      if (!bytes) return "cannot read " + files.NameForScreen(look.name);
      JournalRead read = ReadJournal(*bytes);
      if (!read.ok) return files.NameForScreen(look.name) + ": " + read.error;
      journal.file = look.name;
      journal.saved_text = *bytes;
      journal.lines = std::move(read.lines);
    }
  }
  ed.journal = std::move(journal);
  return "";
}

WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file) {
  if (!ed.journal.loaded) return {};
  const std::string file = JournalFileName(sheet_file);
  const std::string text = JournalText(ed.journal.lines);
  if (file == ed.journal.file && text == ed.journal.saved_text) return {};
  // No journal is made for a sheet that has never taken an import.
  if (ed.journal.lines.empty() && ed.journal.file.empty()) return {};
  const WriteResult result = ed.tk.files().WriteAtomic(file, text);
  if (result.ok) {
    ed.journal.file = file;
    ed.journal.saved_text = text;
  }
  return result;
}

WriteResult RescueJournalBeside(EditorSession& ed, const std::string& rescue_file) {
  if (!ed.journal.loaded || ed.journal.lines.empty()) return {};
  return ed.tk.files().CreateNew(JournalFileName(rescue_file), JournalText(ed.journal.lines));
}

}  // namespace fundlark
