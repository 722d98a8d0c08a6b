// Reading and writing the journal through the file services.
#include "editor/import_journal.h"

#include <cstddef>
#include <limits>

#include "editor/last_row_question.h"
#include "editor/unsaved_changes.h"
#include "platform/charset.h"
#include "platform/cp437.h"
#include "statements/journal.h"

namespace fundlark {
namespace {

// The journal's name for the sheet being edited; a new sheet's is the quick save's file's.
std::string CurrentJournalFile(const EditorSession& ed) {
  return ed.sheet_file.empty() ? std::string() : JournalFileName(ed.sheet_file);
}

// Whether the sheet file a save writes is the one being edited (as the name rule finds it).
bool IsSheetBeingEdited(EditorSession& ed, const std::string& sheet_file) {
  if (ed.sheet_file.empty()) return false;
  const FileLook look = ed.tk.files().Look(sheet_file);
  return (look.state == FileLook::State::kMissing ? sheet_file : look.name) == ed.sheet_file;
}

// Whether writing the sheet to sheet_file writes the journal beside it too: when the journal
// there is not the one this session holds as it stands, or when the journal of the sheet
// being replaced would stay beside a sheet that has none.
bool JournalWritesBeside(EditorSession& ed, const std::string& sheet_file) {
  const SessionJournal& journal = ed.journal;
  if (!journal.loaded) return false;
  const FileLook look = ed.tk.files().Look(JournalFileName(sheet_file));
  if (journal.lines.empty() && journal.file.empty()) return look.state != FileLook::State::kMissing;
  return look.state == FileLook::State::kMissing || look.name != journal.file || journal.lines != journal.saved_lines;
}

// The journal read into the session, or why not.
std::string ReadJournalFile(EditorSession& ed) {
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
      FileRead read = files.ReadFile(look.name, std::numeric_limits<std::size_t>::max());
      if (read.state != FileRead::State::kRead) {
        return "cannot read " + files.NameForScreen(look.name) + (read.error.empty() ? "" : ": " + read.error);
      }
      JournalRead lines = ReadJournal(read.bytes);
      if (!lines.ok) return files.NameForScreen(read.name) + ": " + lines.error;
      journal.file = read.name;
      journal.lines = std::move(lines.lines);
      // Labels are compared with the sheet's, in its code page.
      for (JournalLine& line : journal.lines) line.category = Utf8ToCp437(line.category);
      journal.saved_lines = journal.lines;
      // The journal as read: another program's change to it is asked about before a save
      // replaces it.
      ed.known_files.Note(read.name, read.stamp);
    }
  }
  ed.journal = std::move(journal);
  return "";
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
  std::string error = ReadJournalFile(ed);
  ed.journal.read_failed = !error.empty();
  return error;
}

JournalBeforeSave ReadyJournalFor(EditorSession& ed, const std::string& sheet_file) {
  JournalBeforeSave ready;
  // The journal belongs to the sheet: a sheet going to another file takes it along.
  if (!ed.journal.loaded && !IsSheetBeingEdited(ed, sheet_file)) {
    ready.not_carried = LoadJournal(ed);
    if (!ready.not_carried.empty()) return ready;
  }
  if (!JournalWritesBeside(ed, sheet_file)) return ready;
  const std::string file = JournalFileName(sheet_file);
  // None was there when the session looked for it: one there now beside the same sheet is
  // another program's.
  const FileLook look = ed.tk.files().Look(file);
  if (ed.journal.file.empty() && IsSheetBeingEdited(ed, sheet_file) && look.state != FileLook::State::kMissing) {
    ready.may_write = AskOnLastRow(ed.tk, ReplaceQuestion(ed.tk.files().NameForScreen(look.name)));
  } else {
    ready.may_write = MayReplaceChanged(ed, file);
  }
  return ready;
}

WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file) {
  if (!JournalWritesBeside(ed, sheet_file)) return {};
  const WriteResult result = ReplaceNotedFile(ed, JournalFileName(sheet_file), JournalFileText(ed.journal));
  if (result.ok) {
    ed.journal.file = result.file;
    ed.journal.saved_lines = ed.journal.lines;
  }
  return result;
}

std::string NotCarriedMessage(const std::string& why) { return "Journal not carried over: " + why; }

WriteResult RescueJournalBeside(EditorSession& ed, const std::string& rescue_file) {
  // The rescued sheet holds the rows imported before this session too.
  if (const std::string error = LoadJournal(ed); !error.empty()) return WriteFailure(error);
  if (ed.journal.lines.empty()) return {};
  return ed.tk.files().CreateNew(JournalFileName(rescue_file), JournalFileText(ed.journal));
}

}  // namespace fundlark
