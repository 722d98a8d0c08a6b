// The editor's command loop: shows READY, waits for one key, undoes or redoes on Ctrl-Z and
// Ctrl-Y, hands typed characters to cell entry, runs the command of an extended key, and
// ends on "/" or Esc.
#include "editor/command_loop.h"

#include "editor/cell_entry.h"
#include "editor/chart_window.h"
#include "editor/display.h"
#include "editor/help_window.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"
#include "editor/row_commands.h"
#include "editor/undo_commands.h"

namespace fundlark {
namespace {

// Whether the key being handled ends the editor.
bool IsQuitKey(const std::string& key) {
  return key.size() == 1 && (key[0] == '/' || key[0] == static_cast<char>(kAsciiEsc));
}

}  // namespace

// Runs the command of the extended key in LastKey; a single character does nothing here.
void Dispatch(EditorSession& ed) {
  if (ed.LastKey.size() != 2) return;
  switch (static_cast<std::uint8_t>(ed.LastKey[1])) {
    case kScanUp: MoveUp(ed); break;
    case kScanDown: MoveDown(ed); break;
    case kScanLeft: MoveLeft(ed); break;
    case kScanRight: MoveRight(ed); break;
    case kScanPgUp: PageUp(ed); break;
    case kScanPgDn: PageDown(ed); break;
    case kAsciiTab:  // Tab arrives here as an extended 9
    case kScanCtrlRight: PageRight(ed); break;
    case kScanShiftTab:
    case kScanCtrlLeft: PageLeft(ed); break;
    case kScanHome: GoHome(ed); break;
    case kScanF5: GoToPrompt(ed); break;
    case kScanF1: ShowHelp(ed); break;
    case kScanF4: ShowChart(ed); break;  // the closing key is used up
    case kScanF2:
      // The edit leaves LastKey empty or Up/Down, so an edit ended with an arrow moves.
      EditCell(ed);
      Dispatch(ed);
      break;
    case kScanF8: CopyLeft(ed); break;
    case kScanF7: InsertCategory(ed); break;
    case kScanCtrlF6: DeleteCategory(ed); break;
    case kScanF9: RecalculateCommand(ed); break;
    case kScanF10: QuickSave(ed); break;
    default: break;  // any other extended key, Alt-= included, is ignored
  }
}

// Waits for keys and runs their commands until "/" or Esc is the key a command leaves.
void CommandLoop(EditorSession& ed) {
  for (;;) {
    ShowReady(ed);
    ShowCellCursor(ed);
    ed.LastKey = ed.tk.console().WaitKey().AsText();
    KeyArrived(ed);

    if (ed.LastKey == std::string(1, static_cast<char>(kAsciiCtrlZ))) {
      UndoChange(ed);
    } else if (ed.LastKey == std::string(1, static_cast<char>(kAsciiCtrlY))) {
      RedoChange(ed);
    } else if (ed.LastKey == std::string(1, static_cast<char>(kAsciiTab))) {
      ed.LastKey = std::string{'\0', static_cast<char>(kAsciiTab)};
      Dispatch(ed);
    } else if (ed.LastKey.size() == 1 && ed.LastKey[0] != '/' &&
               ed.LastKey[0] != static_cast<char>(kAsciiEnter) &&
               ed.LastKey[0] != static_cast<char>(kAsciiEsc)) {
      // Typed characters start an entry only on category rows outside the YTD column.
      if (ed.CurRow < kFirstCategoryRow || ed.CurCol == kYtdCol) {
        ed.LastKey.clear();
      } else {
        StartEntry(ed);
        Dispatch(ed);
      }
    } else {
      Dispatch(ed);
    }

    if (IsQuitKey(ed.LastKey)) {
      RecalculateCommand(ed);
      ed.tk.screen().HideCursor();
      return;
    }
  }
}

}  // namespace fundlark
