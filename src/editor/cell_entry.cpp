// Changing one cell: a typed entry or an F2 edit on the address line, stored as a label or
// an amount (added to the old amount or replacing it), and F8's copy from the left cell.
// Screen rows and columns are 1-based; cells are (column, row).
#include "editor/cell_entry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/display.h"
#include "editor/editor_messages.h"
#include "editor/recalculate.h"
#include "editor/undo_commands.h"
#include "screen/line_editor.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

constexpr std::string_view kNumStart = "+-.0123456789";
constexpr int kFirstCopyCol = 4;             // February: January has no month on its left

bool IsNumStart(char c) { return kNumStart.find(c) != std::string_view::npos; }

// Whether an entry beginning with c is an amount: never in the label column, whose "401k"
// or "2nd car" is a name.
bool StartsAmount(const EditorSession& ed, char c) { return ed.view.CurCol != kLabelCol && IsNumStart(c); }

// Whether the entry's text is stored as an amount: one that began as one, or "$45.00" in an
// amount column.
bool IsAmountEntry(const EditorSession& ed, std::string_view text) {
  return StartsAmount(ed, text[0]) || (ed.view.CurCol != kLabelCol && BeginsWithCurrencyAmount(text));
}

// The field runs from one blank after the address text to the window's last inner column.
AddressField CellField(EditorSession& ed) {
  AddressField field = FieldOnAddressLine(ed.layout, static_cast<int>(AddrText(ed).size()) + 1);
  field.width = std::max(field.width, 1);
  return field;
}

// Edits the field on the address line after the cell's address; first is the key that
// opened an entry. Redo means nothing inside an entry: the field goes on where it stopped.
LineEnd EditOnAddrLine(EditorSession& ed, LineSettings settings,
                       std::optional<PcKey> first = std::nullopt) {
  const AddressField place = CellField(ed);
  settings.width = place.width;
  settings.row = place.row;
  settings.col = place.col;
  settings.edit_attr = kFieldEditAttr;
  settings.done_attr = kFieldDoneAttr;
  LineEditor field(ed.tk.screen(), std::move(settings));
  LineEnd end = field.Edit(ed.tk.console(), first);
  while (end.key == AsciiKey(kAsciiCtrlY)) end = field.Edit(ed.tk.console());
  return end;
}

// The message for an amount entry that cannot be stored, or empty when new_cell is set.
// Alt-= ending the entry replaces the old amount, as does an edit that says so; any other
// key adds to it.
std::string_view AmountCell(EditorSession& ed, const std::string& text, PcKey end_key,
                            bool replaces, std::string& new_cell) {
  // Read whole: "12..50" or "2e0" is refused, never read as the number it begins with.
  const std::optional<CentsResult> typed = WholeEntryCents(text);
  if (!typed) return kNotAmountMessage;
  if (!typed->ok) return kOutOfRangeMessage;
  std::int64_t amount = typed->cents;
  if (!replaces && end_key != ExtendedKey(kScanAltEquals)) {
    const CentsResult old = EntryCents(ed.sheet.Cell(ed.view.CurCol, ed.view.CurRow));
    if (!old.ok) return kOutOfRangeMessage;
    amount += old.cents;  // 64 bits: the sum of two 32-bit counts cannot wrap
  }
  if (!FitsCell(amount)) return kOutOfRangeMessage;
  new_cell = MoneyCell(amount);
  return {};
}

// Refuses, with a beep and a notice until the next key, a change the worksheet would not
// keep: on the sentinel row nothing is added up nor saved, so the user is told how to make a
// category row; a YTD or TOTALS cell is added up again as soon as anything changes.
bool RefuseUnkeptChange(EditorSession& ed) {
  std::string_view notice;
  if (ed.view.CurRow > ed.sheet.LastRow) {
    notice = kAddCategoryNotice;
  } else if (ed.view.CurRow == kTotalsRow || ed.view.CurCol == kYtdCol) {
    notice = kWorkedOutNotice;
  } else {
    return false;
  }
  ed.tk.console().Beep();
  ShowUntilNextKey(ed, notice);
  return true;
}

}  // namespace

// Starts an entry with a typed character, which is the field's first key.
std::optional<PcKey> StartEntry(EditorSession& ed, PcKey key) {
  if (ed.view.CurRow < kTotalsRow || key.IsExtended()) return std::nullopt;
  if (RefuseUnkeptChange(ed)) return std::nullopt;
  const bool amount = StartsAmount(ed, static_cast<char>(key.ascii));
  WriteStatus(ed, amount ? "VALUE" : "LABEL");
  LineSettings settings;
  if (amount) settings.takes = IsAmountChar;
  // A label stops at what the cell holds; "$45.00" in a month column may yet be an amount.
  const bool may_be_amount = ed.view.CurCol != kLabelCol && IsCurrencySign(static_cast<char>(key.ascii));
  if (!amount && !may_be_amount) settings.max_length = CellWidth;
  return CommitEntry(ed, EditOnAddrLine(ed, std::move(settings), key), false);
}

// Edits the current cell's text (F2), from row 5 down to the sentinel row, any column.
std::optional<PcKey> EditCell(EditorSession& ed) {
  if (ed.view.CurRow <= kTotalsRow) return std::nullopt;
  if (RefuseUnkeptChange(ed)) return std::nullopt;
  WriteStatus(ed, "EDIT");
  // An amount opens without its padding, the cursor after it in insert mode, and what the
  // field then holds replaces it; a label edits from its ten characters.
  const std::string_view cell = ed.sheet.Cell(ed.view.CurCol, ed.view.CurRow);
  const std::string value(TrimmedCell(cell));
  const bool amount = !value.empty() && IsAmountEntry(ed, value);
  LineSettings settings;
  if (amount) {
    settings.text = value;
    settings.cursor_at_end = true;
    settings.insert = true;
    settings.takes = IsAmountChar;  // as a typed amount: ½ there is Alt-=
  } else {
    settings.text = std::string(cell);
    settings.max_length = CellWidth;
  }
  return CommitEntry(ed, EditOnAddrLine(ed, std::move(settings)), amount);
}

// Stores the field's text into the current cell; an edit ended with Up or Down hands that
// key back, to move on.
std::optional<PcKey> CommitEntry(EditorSession& ed, const LineEnd& end, bool replaces) {
  // Undo and Ctrl-C inside an entry abandon it, as Esc does.
  if (end.key == AsciiKey(kAsciiEsc) || end.key == AsciiKey(kAsciiCtrlZ) ||
      end.key == AsciiKey(kAsciiCtrlC)) {
    ShowAddrLine(ed);
    return std::nullopt;
  }
  const std::string text(TrimmedCell(end.text));
  const std::string before(ed.sheet.Cell(ed.view.CurCol, ed.view.CurRow));

  bool stored = false;
  if (text.empty()) {
    ed.sheet.PutLeft(ed.view.CurCol, ed.view.CurRow, BlankCell);
    stored = true;
  } else if (IsAmountEntry(ed, text)) {
    std::string new_cell;
    const std::string_view refusal = AmountCell(ed, text, end.key, replaces, new_cell);
    if (refusal.empty()) {
      ed.sheet.PutLeft(ed.view.CurCol, ed.view.CurRow, new_cell);
      stored = true;
    } else {
      ShowAddrMessage(ed, refusal);
      ShowAddrLine(ed);
    }
  } else {
    ed.sheet.PutLeft(ed.view.CurCol, ed.view.CurRow, text);
    stored = true;
  }

  if (stored) {
    RecordCellChange(ed, ed.view.CurCol, ed.view.CurRow, before);
    Recalculate(ed);  // redraws the grid and the address line with the totals current
  }
  if (end.key == ExtendedKey(kScanUp) || end.key == ExtendedKey(kScanDown)) return end.key;
  return std::nullopt;
}

// Copies the left neighbour's ten characters unchanged (F8), February to December only.
void CopyLeft(EditorSession& ed) {
  if (ed.view.CurRow <= kTotalsRow || ed.view.CurCol < kFirstCopyCol || ed.view.CurCol > LastCol) return;
  if (RefuseUnkeptChange(ed)) return;
  const std::string before(ed.sheet.Cell(ed.view.CurCol, ed.view.CurRow));
  ed.sheet.CopyCell(ed.view.CurCol - 1, ed.view.CurRow, ed.view.CurCol, ed.view.CurRow);
  RecordCellChange(ed, ed.view.CurCol, ed.view.CurRow, before);
  Recalculate(ed);
}

}  // namespace fundlark
