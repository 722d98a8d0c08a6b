// Reading and writing the journal through the file services.
#include "editor/import_journal.h"

#include "platform/charset.h"
#include "platform/cp437.h"
#include "statements/journal.h"

namespace fundlark {
namespace {

// The journal's name for the sheet being edited; a new sheet's is the quick save's file's.
std::string CurrentJournalFile(const EditorSession& ed) {
  return ed.sheet_file.empty() ? std::string() : JournalFileName(ed.sheet_file);
}

}  // namespace

std::string JournalFileText(const SessionJournal& journal) {
  std::vector<JournalLine> lines = journal.lines;
  for (JournalLine& line : lines) line.category = Cp437ToCharset(line.category, Charset::kUtf8);
  return JournalText(lines);
}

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
      journal.lines = std::move(read.lines);
      // Labels are compared with the sheet's, in its code page.
      for (JournalLine& line : journal.lines) line.category = Utf8ToCp437(line.category);
      // What the file holds, as this program would write it: a file written by hand with
      // other line ends is no unsaved change.
      journal.saved_text = JournalFileText(journal);
    }
  }
  ed.journal = std::move(journal);
  return "";
}

WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file) {
  if (!ed.journal.loaded) return {};
  const std::string file = JournalFileName(sheet_file);
  const std::string text = JournalFileText(ed.journal);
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
  return ed.tk.files().CreateNew(JournalFileName(rescue_file), JournalFileText(ed.journal));
}

}  // namespace fundlark
