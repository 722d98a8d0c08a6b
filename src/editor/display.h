// The editor window's drawing steps: highlight, address line, heading line, grid lines,
// status field and one-line messages on the address line.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_session.h"
#include "platform/pc_key.h"

namespace fundlark {

constexpr int kWaitAttr = 192;  // "WAIT": blinking black on red
constexpr char kLeftMark = '\xB5';   // ╡: opens the status field and the file name on the top edge
constexpr char kRightMark = '\xC6';  // ╞: closes them

// Writes text from the 1-based screen position on, in attr or keeping the attributes there.
void WriteAt(EditorSession& ed, int row, int col, std::string_view text, int attr = kKeepAttr);
// The text cut to width characters by putting "..." in place of its middle.
std::string ShortenedInMiddle(std::string_view text, std::size_t width);

void ChooseAttributes(EditorSession& ed);
// Writes the file title between the marks on the top edge, from its third column, shortened
// so that at least one line character stays before the status field's mark.
void DrawFileTitle(EditorSession& ed);
std::string ColumnLetters(int col);
// A column's 1-based start within the full row of cells.
constexpr int ColStart(int col) { return 1 + (col - 1) * CellWidth; }
// The full heading line over every column: centred column letters, each but A's replaced by
// the first three characters of its row-3 heading.
std::string HeadingLine(const Worksheet& sheet);
// Writes the slice of the heading line from the first shown column over the cell area.
void DrawHeadingLine(EditorSession& ed);
// One grid line as the window shows it: the row's short label, then every column that fits
// whole from LeftCol on, blank-padded to the window's inside.
std::string RowLine(const EditorSession& ed, int row);
// The first column from LeftCol on that the cell area cannot show whole (LastCol + 1 when
// every one fits): the view's RightCol.
int FirstColumnPastView(const EditorSession& ed);
// Sets RightCol, blanks the status field and draws every grid line from TopRow.
void RedrawGrid(EditorSession& ed);
// The current cell's address, and for a category cell its month heading and row label:
// "C12 [Jan] Food ".
std::string AddrText(const EditorSession& ed);
// The address line: the address text, one blank, the current cell's ten characters.
void ShowAddrLine(EditorSession& ed);
void DrawHighlight(EditorSession& ed);
void Unhighlight(EditorSession& ed);
// Writes the word (left-aligned, blank-padded to 5) in the status field with the text
// cursor hidden; attr < 0 means BarAttr.
void WriteStatus(EditorSession& ed, std::string_view word, int attr = -1);
// Writes READY, or the word a command left to be seen until the next key.
void ShowReady(EditorSession& ed);
// A command key has arrived: what was to be seen only until then is let go.
void KeyArrived(EditorSession& ed);
// Shows the notice on the prompt row until the next command key arrives, which puts back
// what the row showed and then runs as it would have.
void ShowUntilNextKey(EditorSession& ed, std::string_view notice);
// Shows the text cursor on the current cell's text in the address line.
void ShowCellCursor(EditorSession& ed);
// Beeps, shows the message on the address line and waits for one whole key, returned.
PcKey ShowAddrMessage(EditorSession& ed, std::string_view message);

}  // namespace fundlark
