// The editor window's drawing steps; every position comes from the window's layout (1-based
// screen rows and columns), and text is written keeping the attributes on screen.
#include "editor/display.h"

#include <algorithm>
#include <utility>

#include "editor/window_attributes.h"
#include "screen/prompt_row.h"
#include "screen/rect_ops.h"

namespace fundlark {

constexpr char kTopEdgeLine = '\xCD';  // ═: the window's top edge

namespace {

constexpr std::size_t kHeadingChars = 3;

// The text cut or blank-padded to exactly width characters.
std::string Fitted(std::string_view text, std::size_t width) {
  std::string line(text.substr(0, std::min(text.size(), width)));
  line.resize(width, ' ');
  return line;
}

// Copies text into line from index at on, cut at the line's end.
void Overlay(std::string& line, std::size_t at, std::string_view text) {
  if (at >= line.size()) return;
  const std::size_t n = std::min(text.size(), line.size() - at);
  line.replace(at, n, text.substr(0, n));
}

// The characters inside the frame on one line.
std::size_t InteriorWidth(const EditorSession& ed) { return static_cast<std::size_t>(std::max(ed.layout.width, 0)); }

}  // namespace

void WriteAt(EditorSession& ed, int row, int col, std::string_view text, int attr) {
  WriteText(ed.tk.screen(), row, col, text, static_cast<std::uint8_t>(attr));
}

// The start and the end of the text are kept, the end one character shorter when the room
// is odd; a width too small for "..." keeps the text's start.
std::string ShortenedInMiddle(std::string_view text, std::size_t width) {
  constexpr std::string_view kEllipsis = "...";
  if (text.size() <= width) return std::string(text);
  if (width <= kEllipsis.size()) return std::string(text.substr(0, width));
  const std::size_t kept = width - kEllipsis.size();
  const std::size_t head = (kept + 1) / 2;
  const std::size_t tail = kept - head;
  return std::string(text.substr(0, head)) + std::string(kEllipsis) +
         std::string(text.substr(text.size() - tail));
}

// ╔═╡Home.txt╞═══...═══╡READY╞╗: the name's room ends two columns before the status field's
// mark, so a line character always parts the two; written keeping the border's colours, over
// the edge's line so that a longer name shown before leaves nothing behind.
void DrawFileTitle(EditorSession& ed) {
  const WindowLayout& l = ed.layout;
  if (l.title_width <= 0) return;
  const std::size_t room = static_cast<std::size_t>(l.title_width);
  std::string edge = std::string{kLeftMark} + ShortenedInMiddle(ed.file_title, room) + kRightMark;
  edge.resize(room + 2, kTopEdgeLine);  // the marks either side of the room
  WriteAt(ed, l.top, l.title_mark_col, edge);
}

// Picks the bar, window and highlight colours for the display type.
void ChooseAttributes(EditorSession& ed) {
  const bool colour = ed.tk.screen().Colour();
  ed.BarAttr = colour ? kColourBarAttr : kPlainBarAttr;
  ed.WinAttr = colour ? kColourWinAttr : kPlainWinAttr;
  ed.CellHiAttr = colour ? kHighlightAttr : kPlainHighlightAttr;
}

// A column's letter: A for column 1 to N for the last.
std::string ColumnLetters(int col) { return std::string(1, static_cast<char>('A' + col - 1)); }

// Letters first, each centred in its column; then the headings, from the last column to
// the first, each ending on its letter's place.
std::string HeadingLine(const Worksheet& sheet) {
  std::string line(static_cast<std::size_t>(LastCol * CellWidth + 8), ' ');
  for (int col = 1; col <= LastCol; ++col) {
    const int at = ColStart(col) + (CellWidth - 1) / 2;
    Overlay(line, static_cast<std::size_t>(at - 1), ColumnLetters(col));
  }
  for (int col = LastCol; col >= 2; --col) {
    const std::size_t found = line.find(" " + ColumnLetters(col));
    if (found == std::string::npos) continue;
    const std::string_view cell = sheet.Cell(col, kHeadingRow);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::string_view heading =
        first == std::string_view::npos ? std::string_view{} : cell.substr(first, kHeadingChars);
    // 0-based: the heading's last character lands on the letter at found + 1.
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(found + 2) -
                                 static_cast<std::ptrdiff_t>(heading.size());
    if (start < 0) continue;
    Overlay(line, static_cast<std::size_t>(start), heading);
  }
  return line;
}

// The heading line is built again at each draw: it is a few dozen characters from row 3.
void DrawHeadingLine(EditorSession& ed) {
  const int width = ed.layout.heading_width;
  if (width <= 0) return;
  const std::string line = HeadingLine(ed.sheet);
  const std::size_t from = static_cast<std::size_t>(ColStart(ed.view.LeftCol) - 1);
  const std::string_view slice = from < line.size() ? std::string_view(line).substr(from) : std::string_view{};
  WriteAt(ed, ed.layout.heading_row, ed.layout.cell_left, Fitted(slice, static_cast<std::size_t>(width)));
}

namespace {

// Where a column's cell starts in a grid line (0-based) with the view from LeftCol.
int CellAt(const EditorSession& ed, int col) {
  return ed.layout.label_width + ColStart(col) - ColStart(ed.view.LeftCol);
}

// Whether the column's cell ends inside the window's inside with the view from LeftCol.
bool ColumnFits(const EditorSession& ed, int col) {
  return CellAt(ed, col) + CellWidth <= static_cast<int>(InteriorWidth(ed));
}

}  // namespace

int FirstColumnPastView(const EditorSession& ed) {
  for (int col = ed.view.LeftCol; col <= LastCol; ++col) {
    if (!ColumnFits(ed, col)) return col;
  }
  return LastCol + 1;
}

// The label is the row number above the TOTALS row, else the label cell's first three
// characters.
std::string RowLine(const EditorSession& ed, int row) {
  std::string line(InteriorWidth(ed), ' ');
  const std::string label =
      row < kTotalsRow ? std::to_string(row) : std::string(ed.sheet.Cell(kLabelCol, row).substr(0, 3));
  Overlay(line, 0, label);
  const int past_view = FirstColumnPastView(ed);
  for (int col = ed.view.LeftCol; col < past_view; ++col) {
    std::string_view text = ed.sheet.Cell(col, row);
    const bool as_stored = row < kTotalsRow || col == kLabelCol;
    // The sentinel row and the rows below it show only their label; the TOTALS of the
    // months not yet counted stay blank.
    if (!as_stored && (row > ed.sheet.LastRow || (row == kTotalsRow && col > ed.MonthCol))) {
      text = BlankCell;
    }
    Overlay(line, static_cast<std::size_t>(CellAt(ed, col)), text);
  }
  return line;
}

void RedrawGrid(EditorSession& ed) {
  ed.view.RightCol = static_cast<std::int16_t>(FirstColumnPastView(ed));
  WriteStatus(ed, "", ed.BarAttr);
  for (int k = 0; k < ed.layout.grid_rows; ++k) {
    WriteAt(ed, ed.layout.first_grid_row + k, ed.layout.inner_left, RowLine(ed, ed.view.TopRow + k));
  }
}

// The row label is shown for rows from the TOTALS row on, outside the label column.
std::string AddrText(const EditorSession& ed) {
  const EditorView& v = ed.view;
  std::string text = ColumnLetters(v.CurCol) + std::to_string(v.CurRow);
  if (v.CurRow > kHeadingRow && v.CurCol > kLabelCol) {
    const std::string_view heading = TrimmedCell(ed.sheet.Cell(v.CurCol, kHeadingRow));
    text += " [" + std::string(heading.substr(0, kHeadingChars)) + "] " +
            std::string(TrimmedCell(ed.sheet.Cell(kLabelCol, v.CurRow))) + " ";
  }
  return text;
}

// Cut to the window's inside.
void ShowAddrLine(EditorSession& ed) {
  const std::string address = AddrText(ed);
  std::string line = Fitted(address, InteriorWidth(ed));
  Overlay(line, address.size() + 1, ed.sheet.Cell(ed.view.CurCol, ed.view.CurRow));
  WriteAt(ed, ed.layout.address_row, ed.layout.inner_left, line);
}

// Paints the current cell in the highlight colour and remembers where.
void DrawHighlight(EditorSession& ed) {
  EditorView& v = ed.view;
  v.HiRow = static_cast<std::int16_t>(ed.layout.first_grid_row + v.CurRow - v.TopRow);
  v.HiCol = static_cast<std::int16_t>(ed.layout.cell_left + ColStart(v.CurCol) - ColStart(v.LeftCol));
  PaintRect(ed.tk.screen(), v.HiRow, v.HiCol, v.HiRow, v.HiCol + CellWidth - 1, ed.CellHiAttr);
}

// Gives the cell last highlighted its window colour again.
void Unhighlight(EditorSession& ed) {
  const EditorView& v = ed.view;
  PaintRect(ed.tk.screen(), v.HiRow, v.HiCol, v.HiRow, v.HiCol + CellWidth - 1, ed.WinAttr);
}

// Writes the status word between the marks of the top edge, cursor hidden. A word longer
// than the field (IMPORTED) widens it to the left over the edge, its right end in place; the
// next shorter word gives the edge and the file title back.
void WriteStatus(EditorSession& ed, std::string_view word, int attr) {
  const WindowLayout& l = ed.layout;
  ed.tk.screen().HideCursor();
  const int width = std::max(kStatusWidth, static_cast<int>(word.size()));
  const int col = l.status_col + kStatusWidth - width;
  if (width < ed.status_width) {
    const int widened_mark = l.status_col + kStatusWidth - ed.status_width - 1;
    PaintRect(ed.tk.screen(), l.top, widened_mark, l.top, l.status_mark_col, ed.WinAttr);
    DrawFileTitle(ed);
    WriteAt(ed, l.top, l.title_last + 2, std::string{kTopEdgeLine, kLeftMark});
  } else if (width > kStatusWidth) {
    WriteAt(ed, l.top, col - 1, std::string{kLeftMark});
  }
  ed.status_width = width;
  WriteAt(ed, l.top, col, Fitted(word, static_cast<std::size_t>(width)), attr < 0 ? ed.BarAttr : attr);
}

// The held word takes READY's place once; the key that follows lets it go.
void ShowReady(EditorSession& ed) {
  WriteStatus(ed, ed.messages.held_status.empty() ? std::string_view("READY") : ed.messages.held_status);
}

// The held word gives way to READY at once, so a window or prompt the key opens does not
// show it; the hook runs once, then is gone, so a later key does not repeat it.
void KeyArrived(EditorSession& ed) {
  if (!ed.messages.held_status.empty()) {
    ed.messages.held_status.clear();
    // READY goes back with the text cursor left as the key found it.
    Screen& screen = ed.tk.screen();
    const int row = screen.cursor_row, col = screen.cursor_col;
    const CursorStyle style = screen.cursor_style;
    WriteStatus(ed, "READY");
    screen.SetCursor(row, col);
    screen.cursor_style = style;
  }
  if (auto hook = std::exchange(ed.messages.until_key, nullptr)) hook();
}

// The row's cells are saved and put back as they were, whatever stood there.
void ShowUntilNextKey(EditorSession& ed, std::string_view notice) {
  Screen& screen = ed.tk.screen();
  std::vector<ScreenCell> covered = SavedRect(screen, kPromptRow, 1, kPromptRow, kScreenCols);
  WriteText(screen, kPromptRow, 1, Fitted(notice, static_cast<std::size_t>(kScreenCols)));
  ed.messages.until_key = [&screen, covered = std::move(covered)] {
    RestoreRect(screen, kPromptRow, 1, kPromptRow, kScreenCols, covered);
  };
}

// Puts the visible cursor on the first character of the cell text in the address line.
void ShowCellCursor(EditorSession& ed) {
  Screen& screen = ed.tk.screen();
  const AddressField cell = FieldOnAddressLine(ed.layout, static_cast<int>(AddrText(ed).size()) + 1);
  screen.SetCursor(cell.row - 1, cell.col - 1);
  screen.ShowCursor();
}

// A one-line notice on the address line with a beep; the key that dismisses it is returned.
PcKey ShowAddrMessage(EditorSession& ed, std::string_view message) {
  ed.tk.console().Beep();
  WriteAt(ed, ed.layout.address_row, ed.layout.inner_left, Fitted(message, InteriorWidth(ed)));
  return ed.tk.console().WaitKey();
}

}  // namespace fundlark
