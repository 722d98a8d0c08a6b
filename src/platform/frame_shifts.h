// The frame writer's choice of what the terminal itself should move before cells are sent,
// for a rectangle the screen says moved: a block of lines scrolled up or down (the grid
// moving by rows) or stretches of lines shifted left or right (the grid moving by columns).
// Pure functions of what the terminal shows, what the frame wants, the move and what the
// terminal's own moves cost there.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace fundlark {

// How a cell is drawn: ANSI colours 0-15 (-1 the terminal's default) and the renditions.
struct Face {
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Face&) const = default;
};

// A cell as the terminal shows it: the code page 437 byte and the face. The byte 00h is
// shown by no wanted cell (those hold 20h for a blank): it marks a cell whose look is unknown.
struct Look {
  std::uint8_t ch = 0;
  Face face;
  bool operator==(const Look&) const = default;
};

using Looks = std::array<Look, kScreenRows * kScreenCols>;

// What the terminal's own moves cost in bytes, worked out from its strings; -1 where the
// terminal cannot make the move.
struct ShiftCosts {
  int region = -1;  // a scrolling region set and reset, and the move into it
  int line = 0;     // each line moved within the region
  int chars = -1;   // deleting and inserting characters in one line, with the moves between
  int move = 4;     // a move along a line to the next stretch to be written
  int erase = -1;   // erasing a stretch of blanks (-1: they are written)
  bool erase_paints = false;  // erased and inserted blanks take the colours set
};

// Whether a blank made by erasing (or inserting) with the cell's face set looks as the cell
// should: a blank not in reverse video, in the colours set where the terminal paints them
// (erase_paints), else in the terminal's own colours.
bool Erasable(const Look& look, bool erase_paints);

// Lines top..bottom moved by shift: up when positive (the lines below come up), down when
// negative. shift 0: no move.
struct LineScroll {
  int top = 0;
  int bottom = 0;
  int shift = 0;
};

// Cells left..right of a line moved by shift: left when positive, right when negative; the
// cells the move uncovers at the other end become blanks. shift 0: no move.
struct RowShift {
  int left = 0;
  int right = 0;
  int shift = 0;
};

using RowShifts = std::array<RowShift, kScreenRows>;

// The block of lines, within the rows a vertical move covers and by as many rows, worth
// scrolling so that shown looks more like want, if any.
LineScroll ChooseLineScroll(const Looks& shown, const Looks& want, const ScrollIntent& moved,
                            const ShiftCosts& costs);

// For each line a horizontal move covers, the stretch worth shifting by as many columns so
// that it looks more like want, if any.
RowShifts ChooseRowShifts(const Looks& shown, const Looks& want, const ScrollIntent& moved,
                          const ShiftCosts& costs);

// What the terminal shows after the scroll: the uncovered lines are unknown.
void ApplyLineScroll(const LineScroll& scroll, Looks& shown);

}  // namespace fundlark
