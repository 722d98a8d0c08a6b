// Start-up, step by step.
#include "run/start_up.h"

#include "platform/console_text.h"
#include "run/sheet_files.h"
#include "worksheet/row_blocks.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {
constexpr std::uint8_t kStartAttr = 0x02;  // green on black
}  // namespace

// Blanks and tabs before the name are not part of it; everything after is kept as typed.
std::string StripLeadingBlanks(std::string_view tail) {
  const std::size_t first = tail.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string() : std::string(tail.substr(first));
}

// The start-up steps in their order: screen, grid, file.
void StartUp(Session& s) {
  s.SheetName = StripLeadingBlanks(s.ed.command_tail);

  ConsoleClear(s.screen(), kStartAttr);

  BlankRows(s.sheet, MaxRow);
  BuildFixedRows(s.sheet);
  const SheetChoice choice = ChooseSheet(s.tk, s.sheet, s.SheetName);
  if (!choice.stop.empty()) throw StartUpStopped("fundlark: " + choice.stop);
  s.SheetName = choice.sheet_name;
  // The screen shows names in its own code page, as typed names are.
  s.start_notice = s.files().NameForScreen(choice.notice);
  if (!choice.file.empty()) NameSheetFile(s.ed, choice.file, choice.stamp);
  PlaceEndRow(s.sheet);
  // What was loaded is what the user has saved: only a change after this needs rescuing.
  MarkSaved(s.ed);

  // From here on nothing clears the screen: the run loop's text keeps the attributes on it.
  s.EditAction = EditorAction::kOpen;
  s.started = true;
}

}  // namespace fundlark
