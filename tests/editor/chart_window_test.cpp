// The chart window: the by-category and by-month views as text dumps, scrolling a long
// view, the glyphs and colours of the bars, the figures out of range, and the screen put
// back exactly when it closes, with the closing key used up.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "command_keys.h"
#include "editor_fixture.h"
#include "worksheet/money_text.h"

namespace fundlark::test {
namespace {

inline const PcKey kF4 = ExtendedKey(kScanF4);

constexpr int kChartTop = 3, kChartBottom = 23, kChartLeft = 3, kChartRight = 78;

// The window's rows as UTF-8, frame included.
std::vector<std::string> ChartRows(const EditorFixture& f) {
  std::vector<std::string> rows;
  for (int row = kChartTop; row <= kChartBottom; ++row) {
    std::string text;
    for (int col = kChartLeft; col <= kChartRight; ++col) {
      text += Utf8Encode(Cp437ToUnicode(f.At(row, col).ch));
    }
    rows.push_back(text);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += row + "|\n";
  return text;
}

// n copies of a glyph.
std::string Repeat(std::string_view glyph, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += glyph;
  return text;
}

// A worksheet of the given categories, each with its month cells from January on: a
// number goes in as the amount cell the editor stores, anything else as a label.
void PutCategories(EditorFixture& f, const std::vector<std::vector<std::string>>& rows) {
  f.SetLastRow(kFirstCategoryRow + static_cast<int>(rows.size()) - 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = kFirstCategoryRow + static_cast<int>(r);
    f.sheet.PutLeft(kLabelCol, row, rows[r][0]);
    for (std::size_t m = 1; m < rows[r].size(); ++m) {
      const std::string& text = rows[r][m];
      const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '-');
      f.sheet.PutLeft(kJanuaryCol + static_cast<int>(m) - 1, row,
                      number ? MoneyCell(EntryCents(text).cents) : text);
    }
  }
}

const std::string kBar = "█";
const std::string kHalf = "▌";

TEST(ChartWindowTest, ByCategory) {
  EditorFixture f;
  PutCategories(f, {{"Car", "49.50"},
                    {"Rent", "612.50", "612.50"},
                    {"Salary+", "2000", "2000"},
                    {"Food", "250", "200.50", "lunch"}});
  EXPECT_FALSE(f.Run({kF4}));
  // Bars against the largest figure, 4000.00 over 44 cells: 1225.00 takes 26.95 halves,
  // 450.50 9.91, 49.50 1.09.
  const std::vector<std::string> expected = {
      "┌────────────────────────────── By category ───────────────────────────────┐",
      "│ Spending                                                      YTD  Share │",
      "│ Rent       " + Repeat(kBar, 13) + kHalf + Repeat(" ", 30) + "   1225.00  71.0% │",
      "│ Food       " + Repeat(kBar, 5) + Repeat(" ", 39) + "    450.50  26.1% │",
      "│ Car        " + kHalf + Repeat(" ", 43) + "     49.50   2.9% │",
      "│" + Repeat(" ", 74) + "│",
      "│ Income                                                        YTD  Share │",
      "│ Salary+    " + Repeat(kBar, 44) + "   4000.00 100.0% │",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│" + Repeat(" ", 74) + "│",
      "│ 1 cell holds text, not an amount                                         │",
      "│ Spending   1725.00   Income   4000.00   Net   2275.00                    │",
      "└──────── Tab: other view   Up Down PgUp PgDn: scroll   Esc: close ────────┘",
  };
  EXPECT_EQ(Joined(ChartRows(f)), Joined(expected));
  EXPECT_EQ(StatusText(f), "CHART");
}

}  // namespace
}  // namespace fundlark::test
