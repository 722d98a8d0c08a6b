// The spreadsheet editor procedure: opens its window at the cursor, resumes it with the
// previous cell and view, or closes it and puts back what it covered. Screen rows and
// columns are 1-based.
#include "editor/sheet_editor.h"

#include <algorithm>
#include <span>

#include "editor/command_loop.h"
#include "editor/display.h"
#include "editor/recalculate.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr int kDoubleLineBox = 2;

// Saves the screen under the window, then draws the empty frame, status marks and bars.
void OpenWindow(EditorSession& ed, std::int16_t win_width, std::int16_t win_height) {
  Screen& screen = ed.tk.screen();
  ed.WinWidth = win_width;
  ed.WinHeight = win_height;
  ed.WinTop = static_cast<std::int16_t>(screen.cursor_row + 1);
  ed.WinLeft = static_cast<std::int16_t>(screen.cursor_col + 1);
  ed.WinBottom = static_cast<std::int16_t>(ed.WinTop + win_height + 1);
  ed.WinRight = static_cast<std::int16_t>(ed.WinLeft + win_width + 1);
  ed.LineBuf.assign(static_cast<std::size_t>(std::max(ed.WinRight - ed.WinLeft - 1, 0)), ' ');
  ed.StatusWord = "     ";

  ed.WinSave = SavedRect(screen, ed.WinTop, ed.WinLeft, ed.WinBottom, ed.WinRight);
  ed.window_open = true;

  ClearRect(ed.tk.screen(), ed.WinTop, ed.WinLeft, ed.WinBottom, ed.WinRight, ed.WinAttr);
  DrawBox(ed.tk.screen(), ed.WinTop, ed.WinLeft, ed.WinBottom, ed.WinRight, kDoubleLineBox, ed.WinAttr);
  WriteText(screen, ed.WinTop, ed.WinRight - 7, std::string{kLeftMark} + "     " + kRightMark);
  DrawFileTitle(ed);
  PaintRect(ed.tk.screen(), ed.WinTop + 2, ed.WinLeft + 1, ed.WinTop + 2, ed.WinRight - 1, ed.BarAttr);
  PaintRect(ed.tk.screen(), ed.WinTop + 3, ed.WinLeft + 1, ed.WinBottom - 1, ed.WinLeft + 4, ed.BarAttr);

  ed.CurCol = 1;
  ed.CurRow = kFirstCategoryRow;
  ed.TopRow = 1;
  ed.LeftCol = 1;
}

// Puts back the screen the window covered and lets its save buffer go.
void CloseWindow(EditorSession& ed) {
  RestoreRect(ed.tk.screen(), ed.WinTop, ed.WinLeft, ed.WinBottom, ed.WinRight, ed.WinSave);
  ed.WinSave.clear();
  ed.WinSave.shrink_to_fit();
  ed.window_open = false;
}

}  // namespace

// Opens, resumes or closes the window by the action code, and edits until the user quits.
void SheetEditor(EditorSession& ed, std::int16_t& win_width, std::int16_t& win_height,
                 EditorAction& edit_action) {
  ChooseAttributes(ed);
  if (edit_action == EditorAction::kOpen || edit_action == EditorAction::kReopen) {
    OpenWindow(ed, win_width, win_height);
    edit_action = EditorAction::kResume;
  } else if (edit_action == EditorAction::kClose) {
    // Closing a window never opened has nothing to put back.
    if (!ed.window_open) return;
    CloseWindow(ed);
    edit_action = EditorAction::kReopen;
    return;
  }
  // Resuming needs the geometry of an earlier opening.
  if (!ed.window_open) return;

  DateStep(ed);
  BuildColStart(ed);
  BuildHeadingLine(ed);
  ed.tk.screen().HideCursor();
  DrawHeadingLine(ed);
  ShowAddrLine(ed);
  Recalculate(ed);
  DrawHighlight(ed);
  CommandLoop(ed);
}

}  // namespace fundlark
