// PC text attributes as terminal colours: the PC colour numbers in ANSI order, the bright
// bit as a bright colour or bold, and the monochrome rendering for terminals without colour.
#pragma once

#include <cstdint>

namespace fundlark {

// What the terminal can show: no colours, the eight ANSI colours, or sixteen (bright ones too).
enum class ColourDepth { kMonochrome, kEight, kSixteen };

// How one attribute byte is drawn. Colours are ANSI numbers (0-15); in monochrome they are
// unused and only the flags count.
struct CellStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// The ANSI colour number of a PC colour number 0-7 (black, blue, green, cyan, red,
// magenta, brown, light grey).
int AnsiColour(int pc_colour);

// The terminal rendering of a PC attribute byte: bits 0-3 foreground (bit 3 bright),
// bits 4-6 background, bit 7 blink.
CellStyle StyleForAttribute(std::uint8_t attr, ColourDepth depth);

}  // namespace fundlark
