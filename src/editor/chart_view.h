// The chart window's two views laid out as lines of cells (one 16-bit word per cell,
// character low, attribute high): the list that scrolls, a note line and a summary line
// under it, and the title for the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/chart_figures.h"
#include "editor/overlay_window.h"
#include "platform/screen.h"

namespace fundlark {

constexpr int kChartLineCells = kOverlayLineCells;  // the cells inside the window's frame

using ChartLine = std::vector<ScreenCell>;

struct ChartView {
  std::string title;
  std::vector<ChartLine> list;  // scrolled in the window
  ChartLine note;               // the count of month cells holding text, or blanks
  ChartLine summary;
};

// How the views are drawn: the window's attribute and whether the display has colours.
struct ChartStyle {
  std::uint8_t win_attr = 0;
  bool colour = true;
};

ChartView CategoryView(const CategoryFigures& figures, const ChartStyle& style);
ChartView MonthView(const MonthFigures& figures, const ChartStyle& style);

}  // namespace fundlark
