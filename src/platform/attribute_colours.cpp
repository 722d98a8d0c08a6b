// PC attribute bytes mapped to terminal colours and monochrome renditions.
#include "platform/attribute_colours.h"

namespace fundlark {

namespace {

constexpr std::uint8_t kBrightBit = 0x08;
constexpr std::uint8_t kBlinkBit = 0x80;

// Backgrounds a monochrome terminal shows as reverse video: the PC colours whose
// brightness is near light grey (green, cyan, light grey); the dark ones stay normal.
bool IsLightBackground(int pc_colour) { return pc_colour == 2 || pc_colour == 3 || pc_colour == 7; }

}  // namespace

int AnsiColour(int pc_colour) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc_colour & 7];
}

CellStyle StyleForAttribute(std::uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = (attr & kBrightBit) != 0;
  CellStyle style;
  style.blink = (attr & kBlinkBit) != 0;
  switch (depth) {
    case ColourDepth::kMonochrome:
      style.foreground = 7;
      style.background = 0;
      style.reverse = IsLightBackground(bg);
      style.bold = bright;
      break;
    case ColourDepth::kEight:
      style.foreground = AnsiColour(fg);
      style.background = AnsiColour(bg);
      style.bold = bright;
      break;
    case ColourDepth::kSixteen:
      style.foreground = AnsiColour(fg) + (bright ? 8 : 0);
      style.background = AnsiColour(bg);
      break;
  }
  return style;
}

}  // namespace fundlark
