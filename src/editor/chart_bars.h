// The chart window's bars: lengths in half cells, and the code page 437 block glyphs that
// draw them into a line of cells (one 16-bit word per cell, character low, attribute high).
#pragma once

#include <cstdint>
#include <span>

#include "platform/screen.h"

namespace fundlark {

// How a bar looks: the glyph of a whole cell, the glyph of a half cell at the bar's end
// for bars growing right and for bars growing left, and the attribute.
struct BarLook {
  std::uint8_t full = 0;
  std::uint8_t half_right = 0;
  std::uint8_t half_left = 0;
  std::uint8_t attr = 0;
};

// Spending and income bars on a colour or a monochrome display; without colours the two
// differ by the glyphs' shade.
BarLook SpendingLook(bool colour, std::uint8_t win_attr);
BarLook IncomeLook(bool colour, std::uint8_t win_attr);

// The half cells of a bar for cents against the largest figure (scale, which takes the
// whole width of width cells): rounded to the nearest half, and at least one half for any
// figure above zero. A figure out of range takes the whole width.
int BarHalves(std::int64_t cents, bool out, std::int64_t scale, int width);

// Draws halves half cells into line from cell `from`, rightwards; or leftwards, ending on
// the cell before `from`.
void PutBarRight(std::span<ScreenCell> line, int from, int halves, const BarLook& look);
void PutBarLeft(std::span<ScreenCell> line, int from, int halves, const BarLook& look);

}  // namespace fundlark
