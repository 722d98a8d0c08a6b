// The exit dialogue and the save. Screen rows and columns are 1-based.
#include "run/exit_save.h"

#include <algorithm>

#include "editor/display.h"
#include "editor/import_journal.h"
#include "editor/last_row_question.h"
#include "editor/sheet_editor.h"
#include "run/exports.h"
#include "run/start_up.h"
#include "screen/prompt_row.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

constexpr std::size_t kWritingBlanks = 62;
constexpr std::string_view kPressKey = ".  Press a key.";

// Writes the text over the whole prompt row from column 1, blanks after it.
void ShowOnPromptRow(Screen& screen, std::string text) {
  text.resize(kScreenCols, ' ');
  WritePromptRow(screen, text);
}

bool AsksForExports(const std::string& save_name) {
  return !save_name.empty() && save_name.front() == '$';
}

// The save name without the "$" that asks for the exports as well, and without a ".txt" it
// ends in: the name every file of the save is made from ("$Home.txt" makes "Home.htm").
std::string SaveBase(const std::string& save_name) {
  std::string base = save_name.substr(AsksForExports(save_name) ? 1 : 0);
  if (EndsInSheetExtension(base)) base.resize(base.size() - kSheetExtension.size());
  return base;
}

// The worksheet file a save name writes: "$Home" and "Home" write "Home.txt"; a name ending in
// ".txt" in any letter case names that file itself, as on the command line.
std::string SaveSheetFile(const std::string& save_name) {
  const std::string name = save_name.substr(AsksForExports(save_name) ? 1 : 0);
  return EndsInSheetExtension(name) ? name : name + std::string(kSheetExtension);
}

// Whether the save may write its worksheet file: a file there other than the one being
// edited, or that one changed by another program since, is replaced only after y or Y.
bool MayWriteSheetFile(Session& s, const std::string& file) {
  const FileLook look = s.files().Look(file);
  if (look.state != FileLook::State::kMissing && look.name != s.ed.sheet_file) {
    if (!AskOnLastRow(s.tk, ExistsQuestion(s.files().NameForScreen(look.name)))) return false;
    // The file as the user agreed to replace it: a change to it before the save is asked about.
    if (look.state == FileLook::State::kFound) s.ed.known_files.Note(look.name, look.stamp);
    return true;
  }
  return MayReplaceChanged(s.ed, file);
}

// True when the save name leaves no name for its files: "$" alone, or a directory.
bool NamesNoFile(const std::string& save_name) {
  const std::string base = SaveBase(save_name);
  return base.empty() || base.back() == '/';
}

}  // namespace

std::string NoFileNameMessage(const std::string& save_name) {
  return "\"" + ShortenedInMiddle(save_name, 40) + "\" names no file: type a name, as $Home" +
         std::string(kPressKey);
}

// The first item as the file reader takes it; an unquoted name also loses the trailing
// blanks nobody sees at the prompt, which would otherwise name a file "Home .txt".
std::string FirstSaveItem(std::string_view line) {
  SheetReader reader(line);
  std::string item = reader.ReadItem();
  const std::size_t first = line.find_first_not_of(' ');
  const bool quoted = first != std::string_view::npos && line[first] == '"';
  if (!quoted) {
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  return item;
}

// "Could not write Home.txt: Permission denied.  Press a key.", with the count of the
// other files when more failed ("(4 more)"), within one screen row. Only what does not fit
// is cut: the reason keeps all the room the name leaves (at least the name's end is kept),
// and a name that still does not fit loses its start, so that its end shows.
std::string SaveFailureMessage(const SaveFailures& failures) {
  if (failures.empty()) return "";
  const SaveFailure& first = failures.front();
  const std::string prefix = "Could not write ";
  const std::string more =
      failures.size() > 1 ? " (" + std::to_string(failures.size() - 1) + " more)" : "";
  std::string reason = first.error.empty() ? "write failed" : first.error;
  std::string name = first.file;
  constexpr std::size_t kMinNameRoom = 13;  // "..." and the name's last ten characters
  const std::size_t room =
      static_cast<std::size_t>(kScreenCols) - prefix.size() - 2 - more.size() - kPressKey.size();
  const std::size_t reason_room = room - std::min(name.size(), kMinNameRoom);
  if (reason.size() > reason_room) reason.resize(reason_room);
  const std::size_t name_room = room - reason.size();
  if (name.size() > name_room) name = "..." + name.substr(name.size() - (name_room - 3));
  return prefix + name + ": " + reason + more + std::string(kPressKey);
}

// A "$" name writes the exports first, then every name writes its worksheet file; a
// save with no failure is what the user's work now matches. The worksheet file written is
// the one being edited from then on, noted as this program's, so that a later save knows it
// was not changed by another.
SaveFailures SaveUnder(Session& s, const std::string& save_name) {
  SaveFailures failures;
  const std::string base = SaveBase(save_name);
  if (AsksForExports(save_name)) ExportStep(s.files(), s.sheet, "$" + base, s.charset, failures);
  const std::string file = SaveSheetFile(save_name);
  const WriteResult written = WriteSheetFile(s.ed, file, WorksheetFileText(s.sheet));
  if (!written.ok) {
    failures.push_back({file, written.error, written.changed});
  } else if (const WriteResult journal = SaveJournalBeside(s.ed, file); !journal.ok) {
    // The import journal goes beside the sheet, after it: never ahead of what the sheet holds.
    failures.push_back({JournalFileName(file), journal.error, journal.changed});
  }
  if (failures.empty()) MarkSaved(s.ed);
  return failures;
}

// The save-name question until a save succeeds or the answer is blank, then the closing
// editor call.
void ExitSequence(Session& s) {
  Screen& screen = s.screen();
  bool asked_before = false;
  for (;;) {
    if (asked_before) ShowOnPromptRow(screen, "");
    // The typed name is spelled as the file system keeps names from here on.
    s.SaveName = s.files().NameFromScreen(FirstSaveItem(ReadOnPromptRow(s.tk, kSavePrompt)));
    asked_before = true;
    // A blank answer ends without saving; after changes only once the user says so, since
    // "n" then Enter at "Do again?" answers this prompt too.
    if (s.SaveName.empty()) {
      if (!HasUnsavedWork(s) || AskOnLastRow(s.tk, kQuitUnsavedQuestion)) break;
      continue;
    }
    // "$" alone, or a name ending in "/", would make files named by their extensions alone
    // (".txt", hidden): the name is asked again.
    if (NamesNoFile(s.SaveName)) {
      ShowOnPromptRow(screen, NoFileNameMessage(s.files().NameForScreen(s.SaveName)));
      s.console().WaitKey();
      continue;
    }
    // Another file, or another program's change to this one, is not replaced unasked; no
    // answers the name.
    if (!MayWriteSheetFile(s, SaveSheetFile(s.SaveName))) continue;
    // The import journal goes with the sheet; another program's change to it is asked about
    // as the sheet's is.
    const JournalBeforeSave journal = ReadyJournalFor(s.ed, SaveSheetFile(s.SaveName));
    if (!journal.may_write) continue;

    WritePromptRow(screen, std::string(kWritingText) + std::string(kWritingBlanks, ' '));
    const SaveFailures failures = SaveUnder(s, s.SaveName);
    if (failures.empty()) {
      // The sheet is saved; its journal, unreadable, stayed behind, which the user should know.
      if (!journal.not_carried.empty()) {
        ShowOnPromptRow(screen, ShortenedInMiddle(NotCarriedMessage(journal.not_carried),
                                                  kScreenCols - kPressKey.size()) +
                                    std::string(kPressKey));
        s.console().WaitKey();
      }
      break;
    }
    // The user kept another program's change when asked: the name is asked again, as when
    // the change was found before the save.
    if (failures.back().declined) continue;

    // Ending as if saved would lose the work: say what failed and ask for a name again.
    ShowOnPromptRow(screen, SaveFailureMessage(ForScreen(s.files(), failures)));
    s.console().WaitKey();
  }

  s.EditAction = EditorAction::kClose;
  SheetEditor(s.ed, kWindowWidth, kWindowHeight, s.EditAction);
}

}  // namespace fundlark
