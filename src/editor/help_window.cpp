// The help window (F1): a stored screen image, 51 columns wide, copied over the editor until
// a key is pressed. Its bottom is fixed on screen row 23 (1-based) and it reaches up one row
// for each line of text, columns 17 to 67.
#include "editor/help_window.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/rect_ops.h"

namespace fundlark {
namespace {

// The lines of text, one per image row between a blank first and last row; each starts one
// blank in. A line added here makes the image one row taller at its top.
constexpr std::array kKeyLines = {
    "Arrow keys moves cell -- the following moves page",
    "PgUp,PgDn,Tab,Sh-Tab,Ctrl-rtArrow,Ctrl-ltArrow",
    "Home homes to A5 cell",
    "F1 this screen    --    any key to return",
    "F2 edits a cell, Backspace or Del clears a cell",
    "F5 goes to cell specified",
    "Ctrl F6 deletes row below highlighted cell",
    "F7 adds a new category row below highlighted cell",
    "F8 copies cell content on left",
    "F9 recalculates spreadsheet TOTALS and YTD values",
    "F10 saves the worksheet (SprdSh.txt when new)",
    "Enter ADDS edited numeric cell to previous value",
    "Alt = replaces numeric cell with edited value",
    "Esc, Ctrl-C or / leaves the program",
    "leading $ in saved filename makes printable files",
    "Ctrl-Z undoes, Ctrl-Y redoes, Ctrl-S saves",
    "F4 shows where the money goes",
    "F3 imports a bank statement",
    "F5 also finds a category by name",
};

constexpr int kHelpBottom = 23;
constexpr int kHelpLeft = 17;
constexpr int kHelpRows = static_cast<int>(kKeyLines.size()) + 2;
constexpr int kHelpCols = 51;
constexpr int kHelpTop = kHelpBottom - kHelpRows + 1;
constexpr int kHelpRight = kHelpLeft + kHelpCols - 1;
constexpr std::size_t kHelpCells = kHelpRows * kHelpCols;
constexpr std::uint8_t kHelpAttr = 7;  // light grey on black
// Growing upward, the image stays below the editor window's top edge and address line.
static_assert(kHelpTop >= 3);

// The text of an image row: blank for the first and the last row.
constexpr std::string_view HelpLine(int r) {
  return r == 0 || r == kHelpRows - 1 ? std::string_view{} : kKeyLines[static_cast<std::size_t>(r - 1)];
}

// The image as a saved rectangle holds it: its cells row after row.
constexpr std::array<ScreenCell, kHelpCells> BuildHelpImage() {
  std::array<ScreenCell, kHelpCells> image{};
  for (int r = 0; r < kHelpRows; ++r) {
    const std::string_view line = HelpLine(r);
    for (int c = 0; c < kHelpCols; ++c) {
      const int at = c - 1;  // column 1 of the image stays blank
      const char ch = at >= 0 && at < static_cast<int>(line.size())
                          ? line[static_cast<std::size_t>(at)] : ' ';
      image[static_cast<std::size_t>(r * kHelpCols + c)] =
          ScreenCell{static_cast<std::uint8_t>(ch), kHelpAttr};
    }
  }
  return image;
}

// Every text fits between the leading blank and the image's right edge.
constexpr bool LinesFit() {
  for (std::string_view line : kKeyLines) {
    if (line.size() > kHelpCols - 1) return false;
  }
  return true;
}
static_assert(LinesFit());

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
