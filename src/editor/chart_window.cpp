// The chart window (F4): a single-line frame at a fixed place (screen rows 3 to 23, columns
// 3 to 78, 1-based) in the editor's window colour, holding one of two views. Tab,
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
#include "editor/recalculate.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

constexpr int kChartTop = 3;
constexpr int kChartLeft = 3;
constexpr int kChartBottom = 23;
constexpr int kChartRight = kChartLeft + kChartLineCells + 1;
constexpr int kInsideLeft = kChartLeft + 1;
constexpr int kInsideRight = kChartRight - 1;
static_assert(kInsideRight - kInsideLeft + 1 == kChartLineCells);
constexpr int kListTop = kChartTop + 1;
constexpr int kListRows = 17;
constexpr int kListBottom = kListTop + kListRows - 1;
constexpr int kNoteRow = kListBottom + 1;
constexpr int kSummaryRow = kNoteRow + 1;
static_assert(kSummaryRow == kChartBottom - 1);
constexpr int kSingleLineBox = 1;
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

// Writes text centred on a frame edge, keeping the frame's attribute.
void PutOnEdge(EditorSession& ed, int row, const std::string& text) {
  const std::string shown = text.substr(0, static_cast<std::size_t>(kChartLineCells));
  WriteAt(ed, row, kInsideLeft + (kChartLineCells - static_cast<int>(shown.size())) / 2, shown);
}

// One line of cells inside the frame on a screen row.
void PutLine(EditorSession& ed, int row, const ChartLine& line) {
  RestoreRect(ed.tk.screen(), row, kInsideLeft, row, kInsideRight, line);
}

// Draws the frame and the view with its list from line top on.
void DrawChart(EditorSession& ed, const ChartView& view, int top) {
  const std::uint8_t attr = ed.WinAttr;
  ClearRect(ed.tk.screen(), kChartTop, kChartLeft, kChartBottom, kChartRight, attr);
  DrawBox(ed.tk.screen(), kChartTop, kChartLeft, kChartBottom, kChartRight, kSingleLineBox, attr);
  // Marks on the right edge tell that the list goes on above or below.
  const int lines = static_cast<int>(view.list.size());
  if (top > 0) WriteAt(ed, kListTop, kChartRight, std::string(1, static_cast<char>(kMoreAbove)));
  if (top + kListRows < lines) {
    WriteAt(ed, kListBottom, kChartRight, std::string(1, static_cast<char>(kMoreBelow)));
  }
  PutOnEdge(ed, kChartTop, " " + view.title + " ");
  PutOnEdge(ed, kChartBottom, kHint);
  for (int k = 0; k < kListRows && top + k < lines; ++k) {
    PutLine(ed, kListTop + k, view.list[static_cast<std::size_t>(top + k)]);
  }
  PutLine(ed, kNoteRow, view.note);
  PutLine(ed, kSummaryRow, view.summary);
}

// The first list line shown after a scroll, kept between the first line and the one that
// fills the window to the list's end.
int Scrolled(int top, int by, const ChartView& view) {
  const int last_top = std::max(static_cast<int>(view.list.size()) - kListRows, 0);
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
      SavedRect(ed.tk.screen(), kChartTop, kChartLeft, kChartBottom, kChartRight);
  std::size_t shown = 0;
  std::array<int, 2> top{};
  for (bool open = true; open;) {
    DrawChart(ed, views[shown], top[shown]);
    const ChartView& view = views[shown];
    switch (ActionOf(ed.tk.console().WaitKey())) {
      case ChartAction::kSwitch: shown = 1 - shown; break;
      case ChartAction::kLineUp: top[shown] = Scrolled(top[shown], -1, view); break;
      case ChartAction::kLineDown: top[shown] = Scrolled(top[shown], 1, view); break;
      case ChartAction::kPageUp: top[shown] = Scrolled(top[shown], -kListRows, view); break;
      case ChartAction::kPageDown: top[shown] = Scrolled(top[shown], kListRows, view); break;
      case ChartAction::kClose: open = false; break;
    }
  }
  RestoreRect(ed.tk.screen(), kChartTop, kChartLeft, kChartBottom, kChartRight, chart_save);
}

}  // namespace fundlark
