// The frame of the windows drawn over the editor's.
#include "editor/overlay_window.h"

#include <string>

#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr int kSingleLineBox = 1;

// Text centred on a frame edge, cut to the inside's width.
void WriteOnEdge(Screen& screen, int row, std::string_view text) {
  const std::string_view shown = text.substr(0, kOverlayLineCells);
  WriteText(screen, row, kOverlay.inside_left + (kOverlayLineCells - static_cast<int>(shown.size())) / 2,
            shown);
}

}  // namespace

void DrawOverlayFrame(Screen& screen, std::uint8_t attr, std::string_view title, std::string_view keys) {
  const OverlayLayout& l = kOverlay;
  ClearRect(screen, l.top, l.left, l.bottom, l.right, attr);
  DrawBox(screen, l.top, l.left, l.bottom, l.right, kSingleLineBox, attr);
  WriteOnEdge(screen, l.top, title);
  WriteOnEdge(screen, l.bottom, keys);
}

}  // namespace fundlark
