// The exit dialogue and the save. Screen rows and columns are 1-based.
#include "run/exit_save.h"

#include "editor/sheet_editor.h"
#include "platform/console_text.h"
#include "run/exports.h"
#include "run/start_up.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

constexpr std::size_t kWritingBlanks = 62;
constexpr std::string_view kPressKey = ".  Press a key.";

// Writes the text over the whole prompt row from column 1, blanks after it.
void ShowOnPromptRow(VideoMemory& video, std::string text) {
  text.resize(kScreenCols, ' ');
  ConsoleGoto(video, PromptRow, 1);
  ConsoleWrite(video, text);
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
// other files when more failed ("(4 more)"), a long name shortened from its start so that
// its end shows, and the whole within one screen row.
std::string SaveFailureMessage(const SaveFailures& failures) {
  if (failures.empty()) return "";
  const SaveFailure& first = failures.front();
  const std::string prefix = "Could not write ";
  const std::string more =
      failures.size() > 1 ? " (" + std::to_string(failures.size() - 1) + " more)" : "";
  std::string error = first.error.empty() ? "write failed" : first.error;
  constexpr int kMinNameRoom = 13;  // "..." and the name's last ten characters
  const int fixed = static_cast<int>(prefix.size() + 2 + more.size() + kPressKey.size());
  const int error_room = kScreenCols - fixed - kMinNameRoom;
  if (static_cast<int>(error.size()) > error_room) error.resize(static_cast<std::size_t>(error_room));
  const std::size_t name_room = static_cast<std::size_t>(kScreenCols - fixed) - error.size();
  std::string name = first.file;
  if (name.size() > name_room) name = "..." + name.substr(name.size() - (name_room - 3));
  return prefix + name + ": " + error + more + std::string(kPressKey);
}

// A "$" name writes the exports first, then every name writes its worksheet file; a
// save with no failure is what the user's work now matches.
SaveFailures SaveUnder(Session& s, const std::string& save_name) {
  SaveFailures failures;
  std::string base = save_name;
  if (!base.empty() && base.front() == '$') {
    ExportStep(s.files(), s.sheet, base, failures);
    base.erase(0, 1);
  }
  SaveWorksheet(s.files(), s.sheet, base, failures);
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
    ConsoleGoto(video, PromptRow, 1);
    ConsoleWrite(video, kSavePrompt);
    s.SaveName = FirstSaveItem(ConsoleReadLine(s.console(), kMaxLineLength));
    if (s.SaveName.empty()) break;

    ConsoleGoto(video, PromptRow, 1);
    ConsoleWrite(video, std::string(kWritingText) + std::string(kWritingBlanks, ' '));
    const SaveFailures failures = SaveUnder(s, s.SaveName);
    if (failures.empty()) break;

    // Ending as if saved would lose the work: say what failed and ask for a name again.
    ShowOnPromptRow(video, SaveFailureMessage(failures));
    s.console().WaitKey();
    asked_before = true;
  }

  s.EditAction = EditorAction::kClose;
  SheetEditor(s.ed, s.WinWidth, s.WinHeight, s.EditAction);
  RestoreVideoControl(s);
}

}  // namespace fundlark
