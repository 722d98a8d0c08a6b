// Inserting a category row below the current one (F7) and deleting the row below it after
// the user confirms (Ctrl-F6). The sentinel row always follows the last category.
#include "editor/row_commands.h"

#include <string>
#include <utility>

#include "editor/display.h"
#include "editor/recalculate.h"
#include "editor/undo_history.h"
#include "screen/prompt_row.h"
#include "screen/rect_ops.h"
#include "worksheet/row_blocks.h"

namespace fundlark {
namespace {

constexpr std::string_view kNewLabel = "NuCategory";
constexpr std::string_view kAskOpening = " Do you want to delete category ";
constexpr std::string_view kAskClosing = " ? (y/N) ";
constexpr int kPromptAttr = 7;   // light grey on black

}  // namespace

// Opens a blank row labelled "NuCategory" under the TOTALS row or a category row, or above
// the sentinel row in its place, so that a new worksheet gets its first category there;
// with the grid full there is no room and the key only beeps.
void InsertCategory(EditorSession& ed) {
  Worksheet& sheet = ed.sheet;
  if (ed.view.CurRow < kTotalsRow || ed.view.CurRow > sheet.LastRow + 1) return;
  // On the sentinel row the new row takes its place, as the new last category.
  const int row = ed.view.CurRow > sheet.LastRow ? ed.view.CurRow : ed.view.CurRow + 1;
  const int last_row = sheet.LastRow;
  const std::string pushed_off = RowBytes(sheet, last_row + 2);
  if (!OpenCategoryRow(sheet, row)) {
    ed.tk.console().Beep();  // the grid is full
    return;
  }
  sheet.PutLeft(kLabelCol, row, kNewLabel);
  ed.undo.Record(InsertRowStep(sheet, row, pushed_off, last_row));
  Recalculate(ed);
}

// Asks on the bottom line whether to delete the category below the current row; y or Y
// deletes it. The answer is given back, so that "/" or Esc also leaves the editor.
std::optional<PcKey> DeleteCategory(EditorSession& ed) {
  Worksheet& sheet = ed.sheet;
  if (ed.view.CurRow < kTotalsRow || ed.view.CurRow > sheet.LastRow - 1) return std::nullopt;
  const int row = ed.view.CurRow + 1;
  const std::string prompt =
      std::string(kAskOpening) + std::string(TrimmedCell(sheet.Cell(kLabelCol, row))) + std::string(kAskClosing);
  ed.tk.screen().ShowCursor();
  const PcKey answer = AskOnPromptRow(ed.tk, prompt, 0, kPromptAttr);
  WritePromptRow(ed.tk.screen(), std::string(prompt.size(), ' '));
  WritePromptRow(ed.tk.screen(), kSlashPrompt);

  if (answer.ascii == 'y' || answer.ascii == 'Y') {
    UndoStep step = DeleteRowStep(sheet, row);
    if (CloseCategoryRow(sheet, row)) ed.undo.Record(std::move(step));
    Recalculate(ed);
    return answer;
  }
  ShowAddrLine(ed);
  RedrawGrid(ed);
  DrawHighlight(ed);
  return answer;
}

}  // namespace fundlark
