// The help window (F1): a stored 17 x 51 screen image copied over the editor at a fixed
// place (screen rows 7 to 23, columns 17 to 67, 1-based) until a key is pressed.
#include "editor/help_window.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr int kHelpTop = 7;
constexpr int kHelpLeft = 17;
constexpr int kHelpRows = 17;
constexpr int kHelpCols = 51;
constexpr int kHelpBottom = kHelpTop + kHelpRows - 1;
constexpr int kHelpRight = kHelpLeft + kHelpCols - 1;
constexpr std::size_t kHelpCells = kHelpRows * kHelpCols;
constexpr std::uint16_t kHelpAttr = 7;  // light grey on black

// The image's rows; each text starts one blank in, and the first and last rows are blank.
constexpr std::array<std::string_view, kHelpRows> kHelpLines = {
    "",
    "Arrow keys moves cell -- the following moves page",
    "PgUp,PgDn,Tab,Sh-Tab,Ctrl-rtArrow,Ctrl-ltArrow",
    "Home homes to A5 cell",
    "F1 this screen    --    any key to return",
    "F2 edits cell specified",
    "F5 goes to cell specified",
    "Ctrl F6 deletes row below highlighted cell",
    "F7 adds a new category row below highlighted cell",
    "F8 copies cell content on left",
    "F9 recalculates spreadsheet TOTALS and YTD values",
    "F10 saves spreadsheet in SprdSh.txt",
    "Enter ADDS edited numeric cell to previous value",
    "Alt = replaces numeric cell with edited value",
    "forward slash / ends the program",
    "leading $ in saved filename makes printable files",
    "",
};

// The image in the layout of a save buffer: one word per cell, row after row, character in
// the low byte and the attribute in the high byte.
constexpr std::array<std::uint16_t, kHelpCells> BuildHelpImage() {
  std::array<std::uint16_t, kHelpCells> image{};
  for (int r = 0; r < kHelpRows; ++r) {
    const std::string_view line = kHelpLines[static_cast<std::size_t>(r)];
    for (int c = 0; c < kHelpCols; ++c) {
      const int at = c - 1;  // column 1 of the image stays blank
      const char ch = at >= 0 && at < static_cast<int>(line.size())
                          ? line[static_cast<std::size_t>(at)] : ' ';
      image[static_cast<std::size_t>(r * kHelpCols + c)] =
          static_cast<std::uint16_t>((kHelpAttr << 8) | static_cast<std::uint8_t>(ch));
    }
  }
  return image;
}

// Every text fits between the leading blank and the image's right edge.
constexpr bool LinesFit() {
  for (std::string_view line : kHelpLines) {
    if (line.size() > kHelpCols - 1) return false;
  }
  return true;
}
static_assert(LinesFit());

constexpr std::array<std::uint16_t, kHelpCells> HelpImage = BuildHelpImage();

}  // namespace

// Saves the screen under the help rectangle, shows the image, waits for a key (kept in
// LastKey) and puts back exactly what was there, colours included.
void ShowHelp(EditorSession& ed) {
  std::vector<std::uint16_t> help_save(
      RectCellCount(kHelpTop, kHelpLeft, kHelpBottom, kHelpRight) + 1u, 0);
  SaveRect(ed.tk, kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, help_save);
  RestoreRect(ed.tk, kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, HelpImage);
  ed.LastKey = ed.tk.console().WaitKey().AsText();
  RestoreRect(ed.tk, kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, help_save);
}

}  // namespace fundlark
