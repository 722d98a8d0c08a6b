// The chart window's views as lines of cells. Offsets are 0-based cells inside the frame.
// By category: label, bar, YTD figure and share; by month: month name, bar and figure, with
// a zero line when a month is negative, negative bars growing left of it.
#include "editor/chart_view.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "editor/chart_bars.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"

namespace fundlark {
namespace {

// By category.
constexpr int kLabelAt = 1;
constexpr int kCategoryBarAt = 12;
constexpr int kCategoryBarCells = 44;
constexpr int kYtdAt = 57;
constexpr int kShareEnd = 73;  // the share is right-aligned before this cell
// By month.
constexpr int kMonthNameAt = 1;
constexpr int kMonthBarAt = 5;
constexpr int kMonthBarCells = 57;
constexpr int kMonthFigureAt = 63;
constexpr std::uint8_t kZeroLine = 0xB3;  // a single vertical line

constexpr char kCategoryTitle[] = "By category";
constexpr char kSpendingHeading[] = "Spending";
constexpr char kIncomeHeading[] = "Income";
constexpr char kYtdHeading[] = "YTD";
constexpr char kShareHeading[] = "Share";
constexpr char kYearToDate[] = "Year to date";

// A line of blanks in the window's attribute.
ChartLine BlankLine(const ChartStyle& style) {
  return ChartLine(kChartLineCells, ScreenCell{kBlank, style.win_attr});
}

// Writes text into the line from offset at, keeping the line's attributes; cut at its end.
void PutText(ChartLine& line, int at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t cell = static_cast<std::size_t>(at) + i;
    if (cell >= line.size()) return;
    line[cell].ch = static_cast<std::uint8_t>(text[i]);
  }
}

// Writes text so that its last character lies on the cell before end.
void PutTextEndingAt(ChartLine& line, int end, std::string_view text) {
  PutText(line, end - static_cast<int>(text.size()), text);
}

// The share of a total in percent with one decimal, rounded half away from zero: "57.1%".
// Nothing when it cannot be told (a figure or the total out of range, no total above zero).
std::string ShareText(const MoneySum& part, const MoneySum& total) {
  if (part.out || total.out || total.cents <= 0) return "";
  const std::int64_t magnitude = part.cents < 0 ? -part.cents : part.cents;
  const std::int64_t tenths = (magnitude * 2000 + total.cents) / (2 * total.cents);
  std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
  return part.cents < 0 && tenths != 0 ? "-" + text : text;
}

// "3 cells hold text, not amounts", or blanks when none does.
ChartLine NoteLine(int text_cells, const ChartStyle& style) {
  ChartLine line = BlankLine(style);
  if (text_cells == 1) PutText(line, kLabelAt, "1 cell holds text, not an amount");
  if (text_cells > 1) {
    PutText(line, kLabelAt, std::to_string(text_cells) + " cells hold text, not amounts");
  }
  return line;
}

// The section's largest figure in range above zero, the whole width of a category bar, so
// that spending is not drawn as slivers beside a larger income, nor income beside spending.
std::int64_t LargestFigure(const std::vector<CategoryFigure>& group) {
  std::int64_t largest = 0;
  for (const CategoryFigure& figure : group) {
    if (!figure.amount.out) largest = std::max(largest, figure.amount.cents);
  }
  return largest;
}

// A section's heading and one line per category, the bars scaled to the section.
void AddSection(ChartView& view, std::string_view heading, const std::vector<CategoryFigure>& group,
                const MoneySum& total, const BarLook& look, const ChartStyle& style) {
  const std::int64_t scale = LargestFigure(group);
  ChartLine head = BlankLine(style);
  PutText(head, kLabelAt, heading);
  PutTextEndingAt(head, kYtdAt + CellWidth - 1, kYtdHeading);
  PutTextEndingAt(head, kShareEnd, kShareHeading);
  view.list.push_back(std::move(head));
  for (const CategoryFigure& figure : group) {
    ChartLine line = BlankLine(style);
    PutText(line, kLabelAt, figure.label);
    PutBarRight(line, kCategoryBarAt,
                BarHalves(figure.amount.cents, figure.amount.out, scale, kCategoryBarCells), look);
    PutText(line, kYtdAt, figure.ytd);
    PutTextEndingAt(line, kShareEnd, ShareText(figure.amount, total));
    view.list.push_back(std::move(line));
  }
}

// Where the zero line of the month bars lies and how wide each side is.
struct MonthAxis {
  int left_cells = 0;        // room for negative bars; 0 when no month is negative
  int right_cells = kMonthBarCells;
  std::int64_t left_scale = 0, right_scale = 0;
};

// One scale for both sides: the zero line divides the bar cells in the ratio of the
// largest negative and the largest positive month. A month out of range takes the whole
// positive side, so it gets one even when no other month is positive.
MonthAxis AxisOf(const MonthFigures& figures) {
  MonthAxis axis;
  bool any_out = false;
  for (const MonthFigure& month : figures.months) {
    if (!month.counted) continue;
    any_out = any_out || month.amount.out;
    if (month.amount.out) continue;
    axis.right_scale = std::max(axis.right_scale, month.amount.cents);
    axis.left_scale = std::max(axis.left_scale, -month.amount.cents);
  }
  if (axis.left_scale == 0) return axis;
  if (axis.right_scale == 0 && any_out) axis.right_scale = axis.left_scale;
  const std::int64_t sides = kMonthBarCells - 1;  // one cell is the zero line
  axis.left_cells = static_cast<int>(
      (2 * sides * axis.left_scale + axis.left_scale + axis.right_scale) /
      (2 * (axis.left_scale + axis.right_scale)));
  axis.left_cells = std::max(axis.left_cells, 1);
  axis.right_cells = static_cast<int>(sides) - axis.left_cells;
  return axis;
}

}  // namespace

// Spending, then income, each largest first; the totals and the net on the summary line.
ChartView CategoryView(const CategoryFigures& figures, const ChartStyle& style) {
  ChartView view;
  view.title = kCategoryTitle;
  AddSection(view, kSpendingHeading, figures.spending, figures.total_spending,
             SpendingLook(style.colour, style.win_attr), style);
  view.list.push_back(BlankLine(style));
  AddSection(view, kIncomeHeading, figures.income, figures.total_income,
             IncomeLook(style.colour, style.win_attr), style);
  view.note = NoteLine(figures.text_cells, style);
  view.summary = BlankLine(style);
  PutText(view.summary, kLabelAt,
          std::string(kSpendingHeading) + " " + figures.total_spending.CellText() + "  " +
              kIncomeHeading + " " + figures.total_income.CellText() + "  Net " + figures.net);
  return view;
}

// January to December; the months not yet counted show their name alone.
ChartView MonthView(const MonthFigures& figures, const ChartStyle& style) {
  ChartView view;
  view.title = figures.title;
  const MonthAxis axis = AxisOf(figures);
  const int zero_at = kMonthBarAt + axis.left_cells;  // the zero line, or the bars' start
  const BarLook spending = SpendingLook(style.colour, style.win_attr);
  const BarLook income = IncomeLook(style.colour, style.win_attr);
  for (const MonthFigure& month : figures.months) {
    ChartLine line = BlankLine(style);
    PutText(line, kMonthNameAt, month.name);
    if (axis.left_cells > 0) PutText(line, zero_at, std::string(1, static_cast<char>(kZeroLine)));
    if (month.counted) {
      const bool negative = !month.amount.out && month.amount.cents < 0;
      // The TOTALS row's months are net figures: a gain is drawn as income, a loss as spending.
      const bool as_income = figures.totals ? !negative : figures.income;
      const BarLook& look = as_income ? income : spending;
      if (negative) {
        PutBarLeft(line, zero_at, BarHalves(-month.amount.cents, false, axis.left_scale, axis.left_cells), look);
      } else {
        const int from = axis.left_cells > 0 ? zero_at + 1 : zero_at;
        PutBarRight(line, from,
                    BarHalves(month.amount.cents, month.amount.out, axis.right_scale, axis.right_cells), look);
      }
      PutText(line, kMonthFigureAt, month.cell);
    }
    view.list.push_back(std::move(line));
  }
  view.note = NoteLine(figures.text_cells, style);
  view.summary = BlankLine(style);
  PutText(view.summary, kLabelAt, std::string(kYearToDate) + " " + figures.ytd);
  return view;
}

}  // namespace fundlark
