// The exit dialogue and the save. Screen rows and columns are 1-based.
#include "run/exit_save.h"

#include <algorithm>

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
void ShowOnPromptRow(VideoMemory& video, std::string text) {
  text.resize(kScreenCols, ' ');
  WritePromptRow(video, text);
}

// The save name without the "$" that asks for the exports as well.
std::string SaveBase(const std::string& save_name) {
  const bool dollar = !save_name.empty() && save_name.front() == '$';
  return save_name.substr(dollar ? 1 : 0);
}

// The worksheet file a save name writes ("$Home" and "Home" write "Home.txt").
std::string SaveSheetFile(const std::string& save_name) {
  return SaveBase(save_name) + std::string(kSheetExtension);
}

}  // namespace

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
// noted as this program's, so that a later save knows it was not changed by another.
SaveFailures SaveUnder(Session& s, const std::string& save_name) {
  SaveFailures failures;
  const std::string base = SaveBase(save_name);
  if (base.size() < save_name.size()) ExportStep(s.files(), s.sheet, save_name, failures);
  if (SaveWorksheet(s.files(), s.sheet, base, failures))
    s.ed.known_files.Note(s.files(), SaveSheetFile(save_name));
  if (failures.empty()) s.ed.saved_content = SheetContent(s.sheet);
  return failures;
}

// The save-name question until a save succeeds or the answer is blank, then the closing
// editor call and the video control byte.
void ExitSequence(Session& s) {
  VideoMemory& video = s.video();
  bool asked_before = false;
  for (;;) {
    if (asked_before) ShowOnPromptRow(video, "");
    // The typed name is spelled as the file system keeps names from here on.
    s.SaveName = s.files().NameFromScreen(FirstSaveItem(ReadOnPromptRow(s.tk, kSavePrompt)));
    asked_before = true;
    // A blank answer ends without saving; after changes only once the user says so, since
    // "n" then Enter at "Do again?" answers this prompt too.
    if (s.SaveName.empty()) {
      if (!HasUnsavedWork(s) || AskOnLastRow(s.tk, kQuitUnsavedQuestion)) break;
      continue;
    }
    // Another program's change to the file is not replaced unasked; no answers the name.
    const std::string changed = s.ed.known_files.ChangedSince(s.files(), SaveSheetFile(s.SaveName));
    if (!changed.empty() &&
        !AskOnLastRow(s.tk, ReplaceQuestion(s.files().NameForScreen(changed))))
      continue;

    WritePromptRow(video, std::string(kWritingText) + std::string(kWritingBlanks, ' '));
    const SaveFailures failures = SaveUnder(s, s.SaveName);
    if (failures.empty()) break;

    // Ending as if saved would lose the work: say what failed and ask for a name again.
    ShowOnPromptRow(video, SaveFailureMessage(ForScreen(s.files(), failures)));
    s.console().WaitKey();
  }

  s.EditAction = EditorAction::kClose;
  SheetEditor(s.ed, s.WinWidth, s.WinHeight, s.EditAction);
  RestoreVideoControl(s);
}

}  // namespace fundlark
