// The editor window's drawing steps; every position is a formula of the window edges
// (1-based screen rows and columns), and text is written keeping the attributes on screen.
#include "editor/display.h"

#include <algorithm>
#include <utility>

#include "editor/window_attributes.h"
#include "screen/rect_ops.h"

namespace fundlark {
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
  constexpr char kTopEdgeLine = '\xCD';  // ═
  const int first = ed.layout.title_first;
  const int last = ed.layout.title_last;
  if (last < first) return;
  const std::string name =
      ShortenedInMiddle(ed.file_title, static_cast<std::size_t>(last - first + 1));
  std::string edge = std::string{kLeftMark} + name + kRightMark;
  edge.resize(static_cast<std::size_t>(last - first + 3), kTopEdgeLine);
  WriteAt(ed, ed.layout.top, first - 1, edge);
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

// Each column's 1-based start within the full row of cells.
void BuildColStart(EditorSession& ed) {
  for (int col = 1; col <= LastCol + 1; ++col) {
    ed.ColStart[static_cast<std::size_t>(col)] = static_cast<std::int16_t>(1 + (col - 1) * CellWidth);
  }
}

// The full heading line: centred column letters, then the short headings over them.
void BuildHeadingLine(EditorSession& ed) {
  ed.HeadingLine.assign(static_cast<std::size_t>(LastCol * CellWidth + 8), ' ');
  for (int col = 1; col <= LastCol; ++col) {
    const std::string letters = ColumnLetters(col);
    const int at = ed.ColStart[static_cast<std::size_t>(col)] +
                   (CellWidth - static_cast<int>(letters.size())) / 2;
    Overlay(ed.HeadingLine, static_cast<std::size_t>(at - 1), letters);
  }
  PutHeadings(ed);
}

// Replaces each column letter but A by the first three characters of its row-3 heading,
// ending on the letter's position.
void PutHeadings(EditorSession& ed) {
  for (int col = LastCol; col >= 2; --col) {
    const std::string letters = ColumnLetters(col);
    const std::size_t found = ed.HeadingLine.find(std::string(" ") + letters);
    if (found == std::string::npos) continue;
    const std::string_view cell = ed.sheet.Cell(col, kHeadingRow);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::string_view heading =
        first == std::string_view::npos ? std::string_view{} : cell.substr(first, kHeadingChars);
    // 0-based: the heading's last character lands on the letter at found + 1.
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(found + 2) -
                                 static_cast<std::ptrdiff_t>(heading.size());
    if (start < 0) continue;
    Overlay(ed.HeadingLine, static_cast<std::size_t>(start), heading);
  }
}

// The slice of the heading line from the first visible column, over the cell area.
void DrawHeadingLine(EditorSession& ed) {
  const int width = ed.layout.heading_width;
  if (width <= 0) return;
  const std::size_t from = static_cast<std::size_t>(ed.ColStart[static_cast<std::size_t>(ed.LeftCol)] - 1);
  const std::string_view line = ed.HeadingLine;
  const std::string_view slice = from < line.size() ? line.substr(from) : std::string_view{};
  WriteAt(ed, ed.layout.heading_row, ed.layout.cell_left, Fitted(slice, static_cast<std::size_t>(width)));
}

// One grid line in LineBuf: the row's short label, then every column that fits whole from
// LeftCol on; RightCol becomes the first column that did not fit.
void BuildRowLine(EditorSession& ed, int row) {
  ed.LineBuf.assign(InteriorWidth(ed), ' ');
  const std::string label =
      row < kTotalsRow ? std::to_string(row) : std::string(ed.sheet.Cell(kLabelCol, row).substr(0, 3));
  Overlay(ed.LineBuf, 0, label);

  const int left_start = ed.ColStart[static_cast<std::size_t>(ed.LeftCol)];
  const int length = static_cast<int>(ed.LineBuf.size());
  for (int col = ed.LeftCol; col <= LastCol; ++col) {
    const int at = ed.layout.label_width + ed.ColStart[static_cast<std::size_t>(col)] - left_start;
    if (at + CellWidth > length) {
      ed.RightCol = static_cast<std::int16_t>(col);
      return;
    }
    std::string_view text = ed.sheet.Cell(col, row);
    const bool as_stored = row < kTotalsRow || col == kLabelCol;
    // The sentinel row and the rows below it show only their label; the TOTALS of the
    // months not yet counted stay blank.
    if (!as_stored && (row > ed.sheet.LastRow || (row == kTotalsRow && col > ed.MonthCol))) {
      text = BlankCell;
    }
    Overlay(ed.LineBuf, static_cast<std::size_t>(at), text);
  }
  ed.RightCol = static_cast<std::int16_t>(LastCol + 1);
}

// Blanks the status field and draws every grid line from TopRow.
void RedrawGrid(EditorSession& ed) {
  WriteStatus(ed, "", ed.BarAttr);
  for (int k = 0; k < ed.layout.grid_rows; ++k) {
    BuildRowLine(ed, ed.TopRow + k);
    WriteAt(ed, ed.layout.first_grid_row + k, ed.layout.inner_left, ed.LineBuf);
  }
}

// The current cell's address, and for a category cell its month heading and row label.
void BuildAddrText(EditorSession& ed) {
  ed.AddrText = ColumnLetters(ed.CurCol) + std::to_string(ed.CurRow);
  if (ed.CurRow > 3 && ed.CurCol > 1) {
    const std::string_view heading = TrimmedCell(ed.sheet.Cell(ed.CurCol, kHeadingRow));
    ed.AddrText += " [" + std::string(heading.substr(0, kHeadingChars)) + "] " +
                   std::string(TrimmedCell(ed.sheet.Cell(kLabelCol, ed.CurRow))) + " ";
  }
}

// The address line: the address text, one blank, the current cell's ten characters.
void ShowAddrLine(EditorSession& ed) {
  BuildAddrText(ed);
  ed.LineBuf = Fitted(ed.AddrText, InteriorWidth(ed));
  Overlay(ed.LineBuf, ed.AddrText.size() + 1, ed.sheet.Cell(ed.CurCol, ed.CurRow));
  WriteAt(ed, ed.layout.address_row, ed.layout.inner_left, ed.LineBuf);
}

// Paints the current cell in the highlight colour and remembers where.
void DrawHighlight(EditorSession& ed) {
  ed.HiRow = static_cast<std::int16_t>(ed.layout.first_grid_row + ed.CurRow - ed.TopRow);
  ed.HiCol = static_cast<std::int16_t>(ed.layout.cell_left + ed.ColStart[static_cast<std::size_t>(ed.CurCol)] -
                                       ed.ColStart[static_cast<std::size_t>(ed.LeftCol)]);
  PaintRect(ed.tk.screen(), ed.HiRow, ed.HiCol, ed.HiRow, ed.HiCol + CellWidth - 1, ed.CellHiAttr);
}

// Gives the cell last highlighted its window colour again.
void Unhighlight(EditorSession& ed) {
  PaintRect(ed.tk.screen(), ed.HiRow, ed.HiCol, ed.HiRow, ed.HiCol + CellWidth - 1, ed.WinAttr);
}

// Writes the status word between the marks of the top edge, cursor hidden.
void WriteStatus(EditorSession& ed, std::string_view word, int attr) {
  ed.StatusWord = Fitted(word, static_cast<std::size_t>(kStatusWidth));
  ed.tk.screen().HideCursor();
  WriteAt(ed, ed.layout.top, ed.layout.status_col, ed.StatusWord, attr < 0 ? ed.BarAttr : attr);
}

// The held word takes READY's place once; the key that follows lets it go.
void ShowReady(EditorSession& ed) {
  WriteStatus(ed, ed.held_status.empty() ? std::string_view("READY") : ed.held_status);
}

// The held word gives way to READY at once, so a window or prompt the key opens does not
// show it; the hook runs once, then is gone, so a later key does not repeat it.
void KeyArrived(EditorSession& ed) {
  if (!ed.held_status.empty()) {
    ed.held_status.clear();
    // READY goes back with the text cursor left as the key found it.
    Screen& screen = ed.tk.screen();
    const int row = screen.cursor_row, col = screen.cursor_col;
    const CursorStyle style = screen.cursor_style;
    WriteStatus(ed, "READY");
    screen.SetCursor(row, col);
    screen.cursor_style = style;
  }
  if (auto hook = std::exchange(ed.until_key, nullptr)) hook();
}

// Puts the visible cursor on the first character of the cell text in the address line.
void ShowCellCursor(EditorSession& ed) {
  Screen& screen = ed.tk.screen();
  const AddressField cell = FieldOnAddressLine(ed.layout, static_cast<int>(ed.AddrText.size()) + 1);
  screen.SetCursor(cell.row - 1, cell.col - 1);
  screen.ShowCursor();
}

// A one-line notice on the address line with a beep; the key that dismisses it is returned.
PcKey ShowAddrMessage(EditorSession& ed, std::string_view message) {
  ed.tk.console().Beep();
  ed.LineBuf = Fitted(message, InteriorWidth(ed));
  WriteAt(ed, ed.layout.address_row, ed.layout.inner_left, ed.LineBuf);
  return ed.tk.console().WaitKey();
}

}  // namespace fundlark
