// The go-to prompt (F5): reads a cell address, or the beginning of a category label, on the
// address line, refuses what names no category cell, and brings the cell into view. Screen rows and columns are 1-based.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "editor/display.h"
#include "editor/navigation.h"
#include "platform/ascii_case.h"
#include "screen/line_editor.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

constexpr char kPrompt[] = "Enter address to go to: ";
constexpr char kIllegalAddress[] = "Illegal cell or range address.  Press any key to continue.";
constexpr int kFieldOffset = static_cast<int>(std::string_view(kPrompt).size()) - 1;  // on its last blank

struct CellAddress {
  int col;
  int row;
};

// The cell an address names when it is a category cell of the worksheet. The row number
// is checked before it is narrowed, so no huge number can wrap into range, and an address
// of three or more letters names no column.
std::optional<CellAddress> ParseAddress(std::string_view field, int last_row) {
  std::string text(TrimmedCell(field));
  for (char& c : text) c = AsciiUpper(c);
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

// Whether a text, blanks trimmed, has the shape of an address: letters, then a digit. Such
// a text is read by the address rules alone, so "A4" stays illegal even where a category
// label begins with it.
bool AddressShaped(std::string_view text) {
  const std::string_view trimmed = TrimmedCell(text);
  std::size_t letters = 0;
  while (letters < trimmed.size() && std::isalpha(static_cast<unsigned char>(trimmed[letters])) != 0 &&
         static_cast<unsigned char>(trimmed[letters]) < 0x80) {
    ++letters;
  }
  return letters > 0 && letters < trimmed.size() &&
         std::isdigit(static_cast<unsigned char>(trimmed[letters])) != 0;
}

// The text before the part from " [" on that the prefilled address text leaves when it is
// typed over.
std::string_view BeforeAddressTail(std::string_view field) {
  return field.substr(0, std::min(field.find(" ["), field.size()));
}

// What the user typed over the prefilled text: the field up to the first place from which
// it still holds the prefilled text unchanged to its end, so that "Insurance" typed over
// "C12 [Jan] Food" reads as "Insurance" too.
std::string TypedPart(std::string_view field, std::string_view prefill) {
  std::string padded(prefill.substr(0, std::min(prefill.size(), field.size())));
  padded.resize(field.size(), ' ');
  std::size_t typed = field.size();
  while (typed > 1 && field[typed - 1] == padded[typed - 1]) --typed;
  return std::string(TrimmedCell(BeforeAddressTail(field.substr(0, typed))));
}


// The cell a go-to field names: an address by the address rules, or else the current
// column of the next category whose label begins with the typed text. A field whose
// address shape comes only from the prefilled digits left after a shorter typed text
// ("Fo" over "C12" reads "Fo2") is looked up by what was typed when it names no cell.
std::optional<CellAddress> GoToTarget(const EditorSession& ed, std::string_view field,
                                      std::string_view prefill) {
  const std::string_view head = BeforeAddressTail(field);
  const std::string typed = TypedPart(field, prefill);
  if (TrimmedCell(head).empty() || AddressShaped(head)) {
    if (const auto address = ParseAddress(head, ed.sheet.LastRow)) return address;
    if (AddressShaped(typed)) return std::nullopt;
  }
  if (typed.empty()) return std::nullopt;
  if (const auto row = FindCategory(ed.sheet, typed, ed.view.CurRow)) return CellAddress{ed.view.CurCol, *row};
  return std::nullopt;
}

// Writes a line on the address line, blank-padded to the window's interior.
void WriteAddrLine(EditorSession& ed, std::string_view text) {
  std::string line(text.substr(0, std::min(text.size(), static_cast<std::size_t>(ed.layout.width))));
  line.resize(static_cast<std::size_t>(ed.layout.width), ' ');
  WriteText(ed.tk.screen(), ed.layout.address_row, ed.layout.inner_left, line);
}

}  // namespace

// The first category row from the one below cur_row on, wrapping round to row 5, whose
// label begins with the text (letter case aside); of a text longer than a label can be,
// its first ten characters.
std::optional<int> FindCategory(const Worksheet& sheet, std::string_view text, int cur_row) {
  text = text.substr(0, std::min<std::size_t>(text.size(), CellWidth));
  const int last_row = std::min(sheet.LastRow, MaxRow);
  const int count = last_row - kFirstCategoryRow + 1;
  const int start = cur_row >= kFirstCategoryRow && cur_row <= last_row ? cur_row + 1 : kFirstCategoryRow;
  for (int k = 0; k < count; ++k) {
    const int row = kFirstCategoryRow + (start - kFirstCategoryRow + k) % count;
    if (StartsIgnoringAsciiCase(TrimmedCell(sheet.Cell(kLabelCol, row)), text)) return row;
  }
  return std::nullopt;
}

// Asks for an address until a valid one is typed or the user cancels (Esc or Ctrl-C in the
// field, Esc at the message), then moves the current cell there and changes the view only
// when it must.
void GoToPrompt(EditorSession& ed) {
  const std::string prefill = AddrText(ed);
  const std::int16_t saved_row = ed.view.CurRow;
  const std::int16_t saved_col = ed.view.CurCol;
  bool cancelled = false;

  for (;;) {
    WriteAddrLine(ed, kPrompt);
    // Every prompt is a fresh field, prefilled with the current cell's address line, which a
    // character typed first replaces: "C5" typed goes to C5 whatever the prefill was.
    const AddressField place = FieldOnAddressLine(ed.layout, kFieldOffset);
    LineEditor field(ed.tk.screen(), LineSettings{.row = place.row,
                                                 .col = place.col,
                                                 .width = place.width,
                                                 .edit_attr = kFieldEditAttr,
                                                 .done_attr = kFieldDoneAttr,
                                                 .text = prefill,
                                                 .first_key_replaces = true});
    const LineEnd end = field.Edit(ed.tk.console());
    if (end.key == AsciiKey(kAsciiEsc) || end.key == AsciiKey(kAsciiCtrlC)) {
      cancelled = true;
      break;
    }

    if (const auto address = GoToTarget(ed, end.text, prefill)) {
      ed.view.CurCol = static_cast<std::int16_t>(address->col);
      ed.view.CurRow = static_cast<std::int16_t>(address->row);
      break;
    }
    const PcKey answer = ShowAddrMessage(ed, kIllegalAddress);
    if (answer.ascii == kAsciiEsc) {
      cancelled = true;
      break;
    }
  }
  if (cancelled) {
    ed.view.CurRow = saved_row;
    ed.view.CurCol = saved_col;
  }

  BringIntoView(ed);
}

}  // namespace fundlark
