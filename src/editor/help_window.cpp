// The help window (F1): a stored screen image copied over the editor until a key is pressed.
// Its bottom is fixed on screen row 23 (1-based) and it reaches up one row for each line of
// text, but never onto the worksheet's title row: once its lines no longer fit below it, they
// go into columns side by side and the image grows wider instead, centred on the screen.
#include "editor/help_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

// The lines of text, down the first column, then the next; each column starts one blank in
// and the columns are two blanks apart.
constexpr std::array<std::string_view, 23> kKeyLines = {
    "Arrows move the cell",
    "PgUp PgDn move a page",
    "Tab, Ctrl-Right: page right",
    "Sh-Tab, Ctrl-Left: page left",
    "Home goes to cell A5",
    "F1 this help: any key returns",
    "F2 edits the current cell",
    "Enter ADDS a typed amount",
    "Alt = replaces the amount",
    "F8 copies the left cell",
    "F9 recalculates TOTALS, YTD",
    "Save as $Name for printouts",
    "Backspace or Del clears a cell",
    "F3 imports a bank statement",
    "F4 shows where the money goes:",
    "  Tab other view, Esc closes,",
    "  Up Down PgUp PgDn scroll",
    "F5 goes to a cell or a category",
    "F7 adds a category row below",
    "Ctrl F6 deletes the row below",
    "F10 saves the worksheet (SprdSh.txt when new)",
    "Ctrl-Z undoes, Ctrl-Y redoes, Ctrl-S saves",
    "Esc, Ctrl-C or / leaves the program",
};

constexpr int kHelpBottom = 23;
constexpr int kLowestTop = 5;  // row 4 shows the worksheet's title row
constexpr int kMaxWidth = kScreenCols - 2;  // inside the editor window's frame
constexpr int kMargin = 1;    // blanks before the first column and after the last
constexpr int kColumnGap = 2;
constexpr int kMaxTextRows = kHelpBottom - kLowestTop + 1 - 2;  // a blank row above and below
constexpr int kLineCount = static_cast<int>(kKeyLines.size());
constexpr int kColumns = (kLineCount + kMaxTextRows - 1) / kMaxTextRows;
constexpr int kTextRows = (kLineCount + kColumns - 1) / kColumns;

// The widest line of a column.
constexpr int ColumnWidth(int column) {
  int width = 0;
  for (int r = 0; r < kTextRows; ++r) {
    const int at = column * kTextRows + r;
    if (at < kLineCount) width = std::max(width, static_cast<int>(kKeyLines[static_cast<std::size_t>(at)].size()));
  }
  return width;
}

// Where a column's text starts in the image.
constexpr int ColumnStart(int column) {
  int start = kMargin;
  for (int c = 0; c < column; ++c) start += ColumnWidth(c) + kColumnGap;
  return start;
}

constexpr int kHelpRows = kTextRows + 2;
constexpr int kHelpCols = ColumnStart(kColumns - 1) + ColumnWidth(kColumns - 1) + kMargin;
constexpr int kHelpTop = kHelpBottom - kHelpRows + 1;
constexpr int kHelpLeft = (kScreenCols - kHelpCols) / 2 + 1;
constexpr int kHelpRight = kHelpLeft + kHelpCols - 1;
constexpr std::size_t kHelpCells = kHelpRows * kHelpCols;
constexpr std::uint8_t kHelpAttr = 7;  // light grey on black
static_assert(kHelpTop >= kLowestTop);
static_assert(kHelpCols <= kMaxWidth);

// The image as a saved rectangle holds it: its cells row after row, blanks around the text.
constexpr std::array<ScreenCell, kHelpCells> BuildHelpImage() {
  std::array<ScreenCell, kHelpCells> image{};
  for (ScreenCell& cell : image) cell = ScreenCell{kBlank, kHelpAttr};
  for (int at = 0; at < kLineCount; ++at) {
    const int row = 1 + at % kTextRows;
    const int start = ColumnStart(at / kTextRows);
    const std::string_view line = kKeyLines[static_cast<std::size_t>(at)];
    for (std::size_t i = 0; i < line.size(); ++i) {
      image[static_cast<std::size_t>(row * kHelpCols + start) + i].ch = static_cast<std::uint8_t>(line[i]);
    }
  }
  return image;
}

constexpr std::array<ScreenCell, kHelpCells> HelpImage = BuildHelpImage();

}  // namespace

// Saves the screen under the help rectangle, shows the image, waits for a key and puts back
// exactly what was there, colours included.
PcKey ShowHelp(EditorSession& ed) {
  const std::vector<ScreenCell> help_save =
      SavedRect(ed.tk.screen(), kHelpTop, kHelpLeft, kHelpBottom, kHelpRight);
  RestoreRect(ed.tk.screen(), kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, HelpImage);
  const PcKey key = ed.tk.console().WaitKey();
  RestoreRect(ed.tk.screen(), kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, help_save);
  return key;
}

}  // namespace fundlark
