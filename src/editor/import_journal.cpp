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

const std::string& JournalFileText(const SessionJournal& journal) {
  if (journal.text_version != journal.version) {
    std::vector<JournalLine> lines = journal.lines;
    for (JournalLine& line : lines) line.category = Cp437ToCharset(line.category, Charset::kUtf8);
    journal.text = JournalText(lines);
    journal.text_version = journal.version;
  }
  return journal.text;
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
      journal.saved_lines = journal.lines;
    }
  }
  ed.journal = std::move(journal);
  return "";
}

WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file) {
  if (!ed.journal.loaded) return {};
  const std::string file = JournalFileName(sheet_file);
  if (file == ed.journal.file && ed.journal.lines == ed.journal.saved_lines) return {};
  // No journal is made for a sheet that has never taken an import.
  if (ed.journal.lines.empty() && ed.journal.file.empty()) return {};
  const WriteResult result = ed.tk.files().WriteAtomic(file, JournalFileText(ed.journal));
  if (result.ok) {
    ed.journal.file = file;
    ed.journal.saved_lines = ed.journal.lines;
  }
  return result;
}

WriteResult RescueJournalBeside(EditorSession& ed, const std::string& rescue_file) {
  if (!ed.journal.loaded || ed.journal.lines.empty()) return {};
  return ed.tk.files().CreateNew(JournalFileName(rescue_file), JournalFileText(ed.journal));
}

}  // namespace fundlark
