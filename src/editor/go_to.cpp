// The go-to prompt (F5): reads a cell address on the address line, refuses what is not a
// category cell, and brings the cell into view. Screen rows and columns are 1-based.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "editor/display.h"
#include "editor/navigation.h"
#include "screen/field_editor.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

constexpr char kPrompt[] = "Enter address to go to: ";
constexpr char kIllegalAddress[] = "Illegal cell or range address.  Press any key to continue.";
constexpr int kPromptLength = 24;  // the field starts on the prompt's last blank

struct CellAddress {
  int col;
  int row;
};

// The cell an address names when it is a category cell of the worksheet. The row number
// is checked before it is narrowed, so no huge number can wrap into range, and an address
// of three or more letters names no column.
std::optional<CellAddress> ParseAddress(std::string_view field, int last_row) {
  std::string text = TrimBlanks(field);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  std::size_t letters = 0;
  while (letters < text.size() && static_cast<unsigned char>(text[letters]) >= 'A') ++letters;
  if (letters == text.size() || letters == 0 || letters > 2) return std::nullopt;

  const double number = std::nearbyint(LeadingNumber(std::string_view(text).substr(letters)).value);
  if (!std::isfinite(number) || number < kFirstCategoryRow || number > last_row) return std::nullopt;

  const auto code = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const int col = letters == 1 ? code(0) - 64 : 26 * code(0) + code(1) - 1728;
  if (col > LastCol) return std::nullopt;
  return CellAddress{col, static_cast<int>(number)};
}

// Writes a line on the address line, blank-padded to the window's interior.
void WriteAddrLine(EditorSession& ed, std::string_view text) {
  ed.LineBuf.assign(static_cast<std::size_t>(ed.WinRight - ed.WinLeft - 1), ' ');
  ed.LineBuf.replace(0, std::min(text.size(), ed.LineBuf.size()), text.substr(0, ed.LineBuf.size()));
  ed.tk.video().SetCursor(ed.WinTop + 1 - 1, ed.WinLeft + 1 - 1);
  WriteString(ed.tk, ed.LineBuf, kKeepAttr);
}

}  // namespace

// Asks for an address until a valid one is typed or the user cancels at the message with
// Esc, then moves the current cell there and changes the view only when it must.
void GoToPrompt(EditorSession& ed) {
  BuildAddrText(ed);
  const std::int16_t saved_row = ed.CurRow;
  const std::int16_t saved_col = ed.CurCol;
  bool cancelled = false;

  for (;;) {
    WriteAddrLine(ed, kPrompt);
    ed.FieldLen = static_cast<std::int16_t>(ed.WinRight - ed.WinLeft - kPromptLength);
    ed.FieldText.assign(static_cast<std::size_t>(std::max<int>(ed.FieldLen, 0)), ' ');
    ed.FieldText.replace(0, std::min(ed.AddrText.size(), ed.FieldText.size()),
                         std::string_view(ed.AddrText).substr(0, ed.FieldText.size()));
    ed.FieldExit = 0;  // every call is a fresh start
    ed.tk.video().HideCursor();
    EditField(ed.tk, ed.FieldText, ed.FieldLen, ed.FieldExit, 0, 0, kFieldDoneAttr,
              kFieldEditAttr, ed.WinTop + 1, ed.WinLeft + kPromptLength);
    if (ed.FieldExit == kAsciiEsc) continue;  // Esc in the field only starts the prompt again

    if (const auto address = ParseAddress(ed.FieldText, ed.sheet.LastRow)) {
      ed.CurCol = static_cast<std::int16_t>(address->col);
      ed.CurRow = static_cast<std::int16_t>(address->row);
      break;
    }
    const PcKey answer = ShowAddrMessage(ed, kIllegalAddress);
    if (answer.ascii == kAsciiEsc) {
      cancelled = true;
      break;
    }
  }
  if (cancelled) {
    ed.CurRow = saved_row;
    ed.CurCol = saved_col;
  }

  BringIntoView(ed);
}

}  // namespace fundlark
