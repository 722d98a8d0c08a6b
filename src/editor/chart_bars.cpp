// The chart window's bars in code page 437 blocks: whole cells of the full block (or a
// shade on monochrome displays for income) and a half block at the end.
#include "editor/chart_bars.h"

#include <algorithm>

#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kLeftHalfBlock = 0xDD;   // ends a bar growing right
constexpr std::uint8_t kRightHalfBlock = 0xDE;  // ends a bar growing left
constexpr std::uint8_t kMediumShade = 0xB1;     // a whole cell of a monochrome income bar
constexpr std::uint8_t kLightShade = 0xB0;      // and its half at the end
constexpr std::uint8_t kBackgroundMask = 0xF0;
constexpr std::uint8_t kLightRed = 0x0C;
constexpr std::uint8_t kLightGreen = 0x0A;

// Puts a bar cell when the index lies on the line.
void Put(std::span<ScreenCell> line, int at, std::uint8_t ch, std::uint8_t attr) {
  if (at >= 0 && at < static_cast<int>(line.size())) {
    line[static_cast<std::size_t>(at)] = ScreenCell{ch, attr};
  }
}

}  // namespace

// Light red on the window's background; the full block on monochrome displays.
BarLook SpendingLook(bool colour, std::uint8_t win_attr) {
  const std::uint8_t attr =
      colour ? static_cast<std::uint8_t>((win_attr & kBackgroundMask) | kLightRed) : win_attr;
  return {kFullBlock, kLeftHalfBlock, kRightHalfBlock, attr};
}

// Light green on the window's background; on monochrome displays a shade, whose half at
// the bar's end is the lighter shade.
BarLook IncomeLook(bool colour, std::uint8_t win_attr) {
  if (!colour) return {kMediumShade, kLightShade, kLightShade, win_attr};
  return {kFullBlock, kLeftHalfBlock, kRightHalfBlock,
          static_cast<std::uint8_t>((win_attr & kBackgroundMask) | kLightGreen)};
}

// The rounding is done in whole numbers: the figures are at most a few billion cents and
// the widths below a hundred cells, far inside 64 bits.
int BarHalves(std::int64_t cents, bool out, std::int64_t scale, int width) {
  const std::int64_t whole = 2 * static_cast<std::int64_t>(std::max(width, 0));
  if (out) return static_cast<int>(whole);
  if (cents <= 0 || scale <= 0) return 0;
  const std::int64_t halves = (2 * cents * whole + scale) / (2 * scale);
  return static_cast<int>(std::clamp<std::int64_t>(halves, 1, whole));
}

// Whole cells first, then the half block on the last cell.
void PutBarRight(std::span<ScreenCell> line, int from, int halves, const BarLook& look) {
  for (int i = 0; i < halves / 2; ++i) Put(line, from + i, look.full, look.attr);
  if (halves % 2 != 0) Put(line, from + halves / 2, look.half_right, look.attr);
}

// The mirror image: whole cells leftwards from the cell before from, the half at the tip.
void PutBarLeft(std::span<ScreenCell> line, int from, int halves, const BarLook& look) {
  for (int i = 1; i <= halves / 2; ++i) Put(line, from - i, look.full, look.attr);
  if (halves % 2 != 0) Put(line, from - halves / 2 - 1, look.half_left, look.attr);
}

}  // namespace fundlark
