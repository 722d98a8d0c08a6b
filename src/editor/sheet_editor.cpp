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
void OpenWindow(EditorSession& ed, int win_width, int win_height) {
  Screen& screen = ed.tk.screen();
  ed.layout = LayoutWindow(screen.cursor_row + 1, screen.cursor_col + 1, win_width, win_height);
  const WindowLayout& l = ed.layout;

  ed.WinSave = SavedRect(screen, l.top, l.left, l.bottom, l.right);
  ed.window_open = true;

  ClearRect(screen, l.top, l.left, l.bottom, l.right, ed.WinAttr);
  DrawBox(screen, l.top, l.left, l.bottom, l.right, kDoubleLineBox, ed.WinAttr);
  WriteText(screen, l.top, l.status_mark_col,
            std::string{kLeftMark} + std::string(kStatusWidth, ' ') + kRightMark);
  DrawFileTitle(ed);
  PaintRect(screen, l.heading_row, l.inner_left, l.heading_row, l.inner_right, ed.BarAttr);
  PaintRect(screen, l.first_grid_row, l.inner_left, l.last_grid_row, l.label_right, ed.BarAttr);

  ed.view.CurCol = 1;
  ed.view.CurRow = kFirstCategoryRow;
  ed.view.TopRow = 1;
  ed.view.LeftCol = 1;
}

// Puts back the screen the window covered and lets its save buffer go.
void CloseWindow(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  RestoreRect(ed.tk.screen(), l.top, l.left, l.bottom, l.right, ed.WinSave);
  ed.WinSave.clear();
  ed.WinSave.shrink_to_fit();
  ed.window_open = false;
}

}  // namespace

// Opens, resumes or closes the window by the action code, and edits until the user quits.
void SheetEditor(EditorSession& ed, int win_width, int win_height, EditorAction& edit_action) {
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
  ed.tk.screen().HideCursor();
  DrawHeadingLine(ed);
  ShowAddrLine(ed);
  Recalculate(ed);
  DrawHighlight(ed);
  CommandLoop(ed);
}

}  // namespace fundlark
