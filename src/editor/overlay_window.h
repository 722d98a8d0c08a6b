// Where the windows drawn over the editor's (the chart, the import) lie, and their frame: a
// single line on screen rows 3 to 23 and columns 3 to 78 in the window colour, the title
// centred on its top edge and the keys on its bottom edge; inside, a list that scrolls, a
// note row and a last row. Rows and columns are 1-based.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace fundlark {

constexpr int kOverlayLineCells = 74;  // the cells inside the frame

struct OverlayLayout {
  int top = 3, left = 3, bottom = 23, right = left + kOverlayLineCells + 1;
  int inside_left = left + 1, inside_right = right - 1;
  int list_top = top + 1, list_rows = 17, list_bottom = list_top + list_rows - 1;
  int note_row = list_bottom + 1;
  int last_row = note_row + 1;  // the summary or the footer, just above the bottom edge
};

inline constexpr OverlayLayout kOverlay{};
static_assert(kOverlay.last_row == kOverlay.bottom - 1);
static_assert(kOverlay.inside_right - kOverlay.inside_left + 1 == kOverlayLineCells);

// Clears the window's rectangle in attr, frames it, and writes the title and the keys
// centred on its top and bottom edges (cut to the inside's width), keeping the frame's
// attribute.
void DrawOverlayFrame(Screen& screen, std::uint8_t attr, std::string_view title, std::string_view keys);

}  // namespace fundlark
