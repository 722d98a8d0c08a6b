// Changing one cell: a typed entry or an F2 edit on the address line, stored as a label or
// an amount (added to the old amount or replacing it), and F8's copy from the left cell.
// Screen rows and columns are 1-based; cells are (column, row).
#include "editor/cell_entry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/display.h"
#include "editor/editor_messages.h"
#include "editor/undo_commands.h"
#include "screen/dos_services.h"
#include "screen/field_editor.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

constexpr std::string_view kNumStart = "+-.0123456789";
constexpr std::int16_t kExitAltEquals = -kScanAltEquals;
constexpr std::int16_t kExitUp = -kScanUp;
constexpr std::int16_t kExitDown = -kScanDown;
constexpr int kFirstCopyCol = 4;             // February: January has no month on its left

bool IsNumStart(char c) { return kNumStart.find(c) != std::string_view::npos; }

// Whether an entry beginning with c is an amount: never in the label column, whose "401k"
// or "2nd car" is a name.
bool StartsAmount(const EditorSession& ed, char c) { return ed.CurCol != kLabelCol && IsNumStart(c); }

// The field runs from one blank after the address text to the window's last inner column.
int FieldWidth(EditorSession& ed) {
  BuildAddrText(ed);
  const int width = ed.WinRight - static_cast<int>(ed.AddrText.size()) - ed.WinLeft - 2;
  return std::max(width, 1);
}

// Runs the field editor on FieldText at the address line's cell text, a fresh start each time.
void RunField(EditorSession& ed, int numeric_only) {
  ed.tk.screen().HideCursor();  // a hidden cursor makes the field start in overwrite mode
  ed.FieldExit = 0;
  for (;;) {
    EditField(ed.tk, ed.FieldText, ed.FieldLen, ed.FieldExit, numeric_only, 0, kFieldDoneAttr,
              kFieldEditAttr, ed.WinTop + 1,
              ed.WinLeft + static_cast<int>(ed.AddrText.size()) + 2);
    // Redo means nothing inside an entry: the field goes on where it stopped.
    if (ed.FieldExit != kAsciiCtrlY) break;
    ed.FieldExit = kResumeAtSaved;
  }
}

// Whether the number the text begins with carries an exponent letter (E, e, D, d) after its
// digits, complete or not: "2e0" and "5e" are not amounts a user means.
bool HasExponentPart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits || i >= text.size()) return false;
  const char c = text[i];
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The message for an amount entry that cannot be stored, or empty when new_cell is set.
std::string_view AmountCell(EditorSession& ed, std::string& new_cell) {
  if (HasExponentPart(ed.FieldText)) return kNotAmountMessage;
  const CentsResult typed = EntryCents(ed.FieldText);
  if (!typed.ok) return kOutOfRangeMessage;
  if (typed.has_exponent) return kNotAmountMessage;
  std::int64_t amount = typed.cents;
  if (ed.FieldExit != kExitAltEquals) {
    const CentsResult old = EntryCents(ed.sheet.Cell(ed.CurCol, ed.CurRow));
    if (!old.ok) return kOutOfRangeMessage;
    amount += old.cents;  // 64 bits: the sum of two 32-bit counts cannot wrap
  }
  if (!FitsCell(amount)) return kOutOfRangeMessage;
  new_cell = MoneyCell(amount);
  return {};
}

// Refuses a change on the sentinel row or below: what is typed there is never added up nor
// saved, so the user is told to make a category row first.
bool RefusePastLastRow(EditorSession& ed) {
  if (ed.CurRow <= ed.sheet.LastRow) return false;
  ed.LastKey.clear();
  ShowAddrMessage(ed, kNoCategoryMessage);
  ShowAddrLine(ed);
  return true;
}

}  // namespace

// Starts an entry with the typed key in LastKey: the key is queued again so that the field
// editor reads it as its first keystroke.
void StartEntry(EditorSession& ed) {
  if (ed.CurRow < kFirstCategoryRow || ed.CurCol == kYtdCol || ed.LastKey.size() != 1) {
    ed.LastKey.clear();
    return;
  }
  if (RefusePastLastRow(ed)) return;
  ed.IsValue = StartsAmount(ed, ed.LastKey[0]) ? 1 : 0;
  WriteStatus(ed, ed.IsValue != 0 ? "VALUE" : "LABEL");
  const int width = FieldWidth(ed);
  ed.FieldLen = static_cast<std::int16_t>(width);
  ed.FieldText.assign(static_cast<std::size_t>(width), ' ');
  StuffKeys(ed.tk, ed.LastKey);
  RunField(ed, ed.IsValue);
  CommitEntry(ed);
}

// Edits the current cell's text (F2), from row 5 down to the sentinel row, any column.
void EditCell(EditorSession& ed) {
  ed.LastKey.clear();
  if (ed.CurRow <= kTotalsRow) return;
  if (RefusePastLastRow(ed)) return;
  WriteStatus(ed, "EDIT");
  const int width = FieldWidth(ed);
  ed.FieldLen = static_cast<std::int16_t>(width);
  ed.FieldText.assign(static_cast<std::size_t>(width), ' ');
  const std::string_view cell = ed.sheet.Cell(ed.CurCol, ed.CurRow);
  ed.FieldText.replace(0, std::min(cell.size(), ed.FieldText.size()),
                       cell.substr(0, std::min(cell.size(), ed.FieldText.size())));
  RunField(ed, 0);
  CommitEntry(ed);
}

// Stores the field's text into the current cell and hands an Up or Down exit to dispatch.
void CommitEntry(EditorSession& ed) {
  ed.LastKey.clear();
  // Undo inside an entry abandons it, as Esc does.
  if (ed.FieldExit == kAsciiEsc || ed.FieldExit == kAsciiCtrlZ) {
    ShowAddrLine(ed);
    return;
  }
  ed.FieldText = TrimBlanks(ed.FieldText);
  const std::string before(ed.sheet.Cell(ed.CurCol, ed.CurRow));

  bool stored = false;
  if (ed.FieldText.empty()) {
    ed.sheet.PutLeft(ed.CurCol, ed.CurRow, BlankCell);
    stored = true;
  } else if (StartsAmount(ed, ed.FieldText[0])) {
    std::string new_cell;
    const std::string_view refusal = AmountCell(ed, new_cell);
    if (refusal.empty()) {
      ed.sheet.PutLeft(ed.CurCol, ed.CurRow, new_cell);
      stored = true;
    } else {
      ShowAddrMessage(ed, refusal);
      ShowAddrLine(ed);
    }
  } else {
    ed.sheet.PutLeft(ed.CurCol, ed.CurRow, ed.FieldText);
    stored = true;
  }

  if (stored) {
    RecordCellChange(ed, ed.CurCol, ed.CurRow, before);
    ShowAddrLine(ed);
    RedrawGrid(ed);
    ShowAddrLine(ed);
  }
  if (ed.FieldExit == kExitUp) ed.LastKey = std::string{'\0', static_cast<char>(kScanUp)};
  if (ed.FieldExit == kExitDown) ed.LastKey = std::string{'\0', static_cast<char>(kScanDown)};
}

// Copies the left neighbour's ten characters unchanged (F8), February to December only.
void CopyLeft(EditorSession& ed) {
  if (ed.CurRow <= kTotalsRow || ed.CurCol < kFirstCopyCol || ed.CurCol > LastCol) return;
  if (RefusePastLastRow(ed)) return;
  const std::string before(ed.sheet.Cell(ed.CurCol, ed.CurRow));
  ed.sheet.CopyCell(ed.CurCol - 1, ed.CurRow, ed.CurCol, ed.CurRow);
  RecordCellChange(ed, ed.CurCol, ed.CurRow, before);
  ShowAddrLine(ed);
  RedrawGrid(ed);
}

}  // namespace fundlark
