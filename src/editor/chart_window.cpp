// The chart window (F4): a window over the editor's (overlay_window.h) holding one of two
// views. Tab,
// Shift-Tab, Left and Right switch views; Up, Down, PgUp and PgDn scroll; any other key
// closes the window and puts back what it covered.
#include "editor/chart_window.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "editor/chart_figures.h"
#include "editor/chart_view.h"
#include "editor/display.h"
#include "editor/overlay_window.h"
#include "editor/recalculate.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr OverlayLayout kWin = kOverlay;
constexpr std::uint8_t kMoreAbove = 0x1E;  // a small triangle pointing up
constexpr std::uint8_t kMoreBelow = 0x1F;  // and one pointing down
constexpr char kHint[] = " Tab: other view   Up Down PgUp PgDn: scroll   Esc: close ";
constexpr char kStatusWord[] = "CHART";

enum class ChartAction { kSwitch, kLineUp, kLineDown, kPageUp, kPageDown, kClose };

// What a key does in the window.
ChartAction ActionOf(const PcKey& key) {
  if (key.ascii == kAsciiTab) return ChartAction::kSwitch;
  if (!key.IsExtended()) return ChartAction::kClose;
  switch (key.scan) {
    case kScanShiftTab:
    case kScanLeft:
    case kScanRight: return ChartAction::kSwitch;
    case kScanUp: return ChartAction::kLineUp;
    case kScanDown: return ChartAction::kLineDown;
    case kScanPgUp: return ChartAction::kPageUp;
    case kScanPgDn: return ChartAction::kPageDown;
    default: return ChartAction::kClose;
  }
}

// One line of cells inside the frame on a screen row.
void PutLine(EditorSession& ed, int row, const ChartLine& line) {
  RestoreRect(ed.tk.screen(), row, kWin.inside_left, row, kWin.inside_right, line);
}

// Draws the frame and the view with its list from line top on.
void DrawChart(EditorSession& ed, const ChartView& view, int top) {
  DrawOverlayFrame(ed.tk.screen(), ed.WinAttr, " " + view.title + " ", kHint);
  // Marks on the right edge tell that the list goes on above or below.
  const int lines = static_cast<int>(view.list.size());
  if (top > 0) WriteAt(ed, kWin.list_top, kWin.right, std::string(1, static_cast<char>(kMoreAbove)));
  if (top + kWin.list_rows < lines) {
    WriteAt(ed, kWin.list_bottom, kWin.right, std::string(1, static_cast<char>(kMoreBelow)));
  }
  for (int k = 0; k < kWin.list_rows && top + k < lines; ++k) {
    PutLine(ed, kWin.list_top + k, view.list[static_cast<std::size_t>(top + k)]);
  }
  PutLine(ed, kWin.note_row, view.note);
  PutLine(ed, kWin.last_row, view.summary);
}

// The first list line shown after a scroll, kept between the first line and the one that
// fills the window to the list's end.
int Scrolled(int top, int by, const ChartView& view) {
  const int last_top = std::max(static_cast<int>(view.list.size()) - kWin.list_rows, 0);
  return std::clamp(top + by, 0, last_top);
}

}  // namespace

// Opening recalculates as F9 does, so the figures are those the grid then shows; the
// screen under the window is saved and put back, colours included.
void ShowChart(EditorSession& ed) {
  Recalculate(ed);
  WriteStatus(ed, kStatusWord);
  const ChartStyle style{ed.WinAttr, ed.tk.screen().Colour()};
  const std::array<ChartView, 2> views = {
      CategoryView(GatherCategories(ed.sheet, ed.MonthCol), style),
      MonthView(GatherMonths(ed.sheet, ed.view.CurRow, ed.MonthCol), style)};

  const std::vector<ScreenCell> chart_save =
      SavedRect(ed.tk.screen(), kWin.top, kWin.left, kWin.bottom, kWin.right);
  std::size_t shown = 0;
  std::array<int, 2> top{};
  for (bool open = true; open;) {
    DrawChart(ed, views[shown], top[shown]);
    const ChartView& view = views[shown];
    switch (ActionOf(ed.tk.console().WaitKey())) {
      case ChartAction::kSwitch: shown = 1 - shown; break;
      case ChartAction::kLineUp: top[shown] = Scrolled(top[shown], -1, view); break;
      case ChartAction::kLineDown: top[shown] = Scrolled(top[shown], 1, view); break;
      case ChartAction::kPageUp: top[shown] = Scrolled(top[shown], -kWin.list_rows, view); break;
      case ChartAction::kPageDown: top[shown] = Scrolled(top[shown], kWin.list_rows, view); break;
      case ChartAction::kClose: open = false; break;
    }
  }
  RestoreRect(ed.tk.screen(), kWin.top, kWin.left, kWin.bottom, kWin.right, chart_save);
}

}  // namespace fundlark
