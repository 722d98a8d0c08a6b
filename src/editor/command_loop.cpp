// The editor's command loop: shows READY, waits for one key, undoes or redoes on Ctrl-Z and
// Ctrl-Y, saves on Ctrl-S, hands typed characters to cell entry, runs the command of an
// extended key, and ends on "/", Esc or Ctrl-C.
#include "editor/command_loop.h"

#include <utility>

#include "editor/cell_entry.h"
#include "editor/chart_window.h"
#include "editor/display.h"
#include "editor/help_window.h"
#include "editor/import_command.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"
#include "editor/row_commands.h"
#include "editor/undo_commands.h"

namespace fundlark {
namespace {

// Whether a key ends the editor.
bool IsQuitKey(PcKey key) { return key.ascii == '/' || key.ascii == kAsciiEsc; }

// Runs the command of an extended key; true when the answer a command read ends the editor.
bool Dispatch(EditorSession& ed, PcKey key) {
  switch (key.scan) {
    case kScanUp: MoveUp(ed); break;
    case kScanDown: MoveDown(ed); break;
    case kScanLeft: MoveLeft(ed); break;
    case kScanRight: MoveRight(ed); break;
    case kScanPgUp: PageUp(ed); break;
    case kScanPgDn: PageDown(ed); break;
    case kScanCtrlRight: PageRight(ed); break;
    case kScanShiftTab:
    case kScanCtrlLeft: PageLeft(ed); break;
    case kScanHome: GoHome(ed); break;
    case kScanF5: GoToPrompt(ed); break;
    case kScanF1: return IsQuitKey(ShowHelp(ed));
    case kScanF3: ImportPrompt(ed); break;
    case kScanF4: ShowChart(ed); break;  // the closing key is used up
    case kScanF2:
      // An edit ended with an arrow moves.
      if (const auto move = EditCell(ed)) Dispatch(ed, *move);
      break;
    case kScanF8: CopyLeft(ed); break;
    case kScanF7: InsertCategory(ed); break;
    case kScanCtrlF6: {
      const auto answer = DeleteCategory(ed);
      return answer && IsQuitKey(*answer);
    }
    case kScanF9: Recalculate(ed); break;
    case kScanF10: QuickSave(ed); break;
    default: break;  // any other extended key, Alt-= included, is ignored
  }
  return false;
}

// Runs the command of a key read in READY; true when the editor ends: the key is "/" or
// Esc, or a command read one as its answer (the key closing the help window, the answer
// to the delete question).
bool RunKey(EditorSession& ed, PcKey key) {
  // Del clears the cell as Backspace does.
  if (key == ExtendedKey(kScanDel)) return RunKey(ed, AsciiKey(kAsciiBackspace));
  if (key.IsExtended()) return Dispatch(ed, key);
  switch (key.ascii) {
    case kAsciiCtrlZ: UndoChange(ed); return false;
    case kAsciiCtrlY: RedoChange(ed); return false;
    case kAsciiTab: PageRight(ed); return false;
    case kAsciiEnter: return false;
    case kAsciiCtrlS: return Dispatch(ed, ExtendedKey(kScanF10));
    case '/':
    case kAsciiEsc:
    case kAsciiCtrlC: return true;
    default:
      // Backspace opens an entry that ends at once, empty: it clears the cell. No other
      // control key may, since a user who meant something else would lose the cell.
      if (key.ascii < 0x20 && key.ascii != kAsciiBackspace) {
        ed.tk.console().Beep();
        return false;
      }
      // Typed characters start an entry only on category rows outside the YTD column (on
      // the sentinel, TOTALS and YTD cells they are refused with a notice); an
      // entry ended with an arrow moves.
      if (const auto move = StartEntry(ed, key)) Dispatch(ed, *move);
      return false;
  }
}

}  // namespace

// Waits for keys and runs their commands until one ends the editor.
void CommandLoop(EditorSession& ed) {
  // A statement named on the command line is imported before the first key.
  if (!ed.pending_import.empty()) ImportStatement(ed, std::exchange(ed.pending_import, std::string()));
  for (;;) {
    ShowReady(ed);
    ShowCellCursor(ed);
    const PcKey key = ed.tk.console().WaitKey();
    KeyArrived(ed);
    if (RunKey(ed, key)) {
      Recalculate(ed);
      ed.tk.screen().HideCursor();
      return;
    }
  }
}

}  // namespace fundlark
