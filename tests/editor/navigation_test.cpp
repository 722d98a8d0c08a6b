// Moving the current cell and the view: the bounds of single moves, the scrolls at the
// window's edges, paging up and down (long and short sheets), paging right and left, Home.
#include <gtest/gtest.h>

#include "editor/display.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

std::vector<PcKey> Repeat(PcKey key, int n) { return std::vector<PcKey>(static_cast<std::size_t>(n), key); }

struct Where {
  int cur_col, cur_row, top_row, left_col;
};

void ExpectAt(const EditorFixture& f, Where w) {
  EXPECT_EQ(f.ed.view.CurCol, w.cur_col);
  EXPECT_EQ(f.ed.view.CurRow, w.cur_row);
  EXPECT_EQ(f.ed.view.TopRow, w.top_row);
  EXPECT_EQ(f.ed.view.LeftCol, w.left_col);
}

// A key at a bound changes nothing and draws nothing: the screen at the next wait is the
// screen at the wait before it.
TEST(NavigationTest, SingleMovesStopAtTheBounds) {
  struct Case {
    const char* name;
    std::vector<PcKey> to_bound;
    PcKey key;
    Where at;
  };
  const Case cases[] = {
      {"Up on row 1", Repeat(kUp, 4), kUp, {1, 1, 1, 1}},
      {"Left on column A", {}, kLeft, {1, 5, 1, 1}},
      {"Right on column N", Repeat(kRight, 13), kRight, {14, 5, 1, 8}},
      {"Down on the sentinel row", Repeat(kDown, 8), kDown, {1, 13, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(12);
    f.Run(Keys({c.to_bound, {c.key}}));
    ExpectAt(f, c.at);
    const auto& seen = f.console.seen;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen[seen.size() - 1] == seen[seen.size() - 2]);
  }
}

TEST(NavigationTest, MovesScrollAtTheWindowEdges) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    Where at;
  };
  const Case cases[] = {
      {"Down within the window", Repeat(kDown, 15), {1, 20, 1, 1}},
      {"Down from the last grid line", Repeat(kDown, 16), {1, 21, 2, 1}},
      {"Down past the window twice", Repeat(kDown, 17), {1, 22, 3, 1}},
      {"Up from the first grid line", Keys({Repeat(kDown, 16), Repeat(kUp, 20)}), {1, 1, 1, 1}},
      {"Up within the window", Keys({Repeat(kDown, 16), Repeat(kUp, 19)}), {1, 2, 2, 1}},
      {"Right to the last whole column", Repeat(kRight, 6), {7, 5, 1, 1}},
      {"Right past the cell area", Repeat(kRight, 7), {8, 5, 1, 2}},
      {"Right to column N", Repeat(kRight, 13), {14, 5, 1, 8}},
      {"Left back before the first column", Keys({Repeat(kRight, 7), Repeat(kLeft, 7)}),
       {1, 5, 1, 1}},
      {"Down to the sentinel row on the last line", Repeat(kDown, 46), {1, 51, 32, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(50);
    f.sheet.PutRight(9, 30, "77.00 ");
    f.Run(c.keys);
    ExpectAt(f, c.at);
    ExpectSameAsFullRedraw(f);
  }
}

// The scrolls at the window's edges are handed on with the frame as moves of the grid's
// rectangle (0-based, up and left positive), so that the terminal can make them; a move
// that redraws the grid whole hands on none.
TEST(NavigationTest, ScrollsAreHandedOnWithTheFrame) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    std::vector<ScrollIntent> moves;  // with the frame after the last key
  };
  const Case cases[] = {
      {"Down from the last grid line", Repeat(kDown, 16), {{3, 1, 22, 78, 1, 0}}},
      {"Up from the first grid line", Keys({Repeat(kDown, 16), Repeat(kUp, 20)}), {{3, 1, 22, 78, -1, 0}}},
      {"Right past the cell area", Repeat(kRight, 7), {{3, 5, 22, 78, 0, 10}}},
      {"Left before the first column", Keys({Repeat(kRight, 7), Repeat(kLeft, 7)}), {{3, 5, 22, 78, 0, -10}}},
      {"Down within the window", Repeat(kDown, 3), {}},
      {"PgDn", {kPgDn}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(50);
    f.Run(c.keys);
    ASSERT_GE(f.console.seen.size(), 1u);
    EXPECT_EQ(f.console.seen.back().scrolls, c.moves);
  }
}

TEST(NavigationTest, PagingUpAndDown) {
  struct Case {
    const char* name;
    int last_row;
    std::vector<PcKey> keys;
    Where at;
  };
  const Case cases[] = {
      {"PgDn one page", 50, {kPgDn}, {1, 25, 21, 1}},
      {"PgDn to the last page", 50, {kPgDn, kPgDn}, {1, 50, 31, 1}},
      {"PgDn on the last page", 50, {kPgDn, kPgDn, kPgDn}, {1, 50, 31, 1}},
      {"PgDn from the sentinel row", 50, Keys({Repeat(kDown, 46), {kPgDn}}), {1, 50, 31, 1}},
      {"PgUp from row 25 at the top", 50, Keys({Repeat(kDown, 39), {kPgUp}}), {1, 24, 5, 1}},
      {"PgUp near the top", 50, Keys({Repeat(kDown, 39), {kPgUp, kPgUp}}), {1, 5, 1, 1}},
      {"PgUp with TopRow 2", 50, Keys({Repeat(kDown, 16), {kPgUp}}), {1, 5, 1, 1}},
      {"PgUp at the top", 50, {kDown, kPgUp}, {1, 5, 1, 1}},
      {"PgUp above the categories", 50, Keys({Repeat(kUp, 2), {kPgUp}}), {1, 3, 1, 1}},
      {"PgDn on a short sheet", 12, {kDown, kPgDn}, {1, 12, 1, 1}},
      {"PgDn on a sheet just over a page", 21, {kPgDn}, {1, 21, 2, 1}},
      {"PgDn with no categories", 4, {kPgDn}, {1, 5, 1, 1}},
      // 18 and 101 categories: the last row is reached, whatever the view.
      {"PgDn to the 18th category", 22, {kPgDn}, {1, 22, 3, 1}},
      {"PgDn to the 101st category", 105, Repeat(kPgDn, 5), {1, 105, 86, 1}},
      {"PgUp back to the first", 105, Keys({Repeat(kPgDn, 5), Repeat(kPgUp, 5)}), {1, 5, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(c.last_row);
    f.Run(c.keys);
    ExpectAt(f, c.at);
    ExpectSameAsFullRedraw(f);
  }
}

// Rows deleted below a scrolled view leave TopRow past the new end: PgDn then keeps the
// view on the worksheet (TopRow 1) and the cursor on it, never reading before row 1.
TEST(NavigationTest, PgDnAfterTheSheetShrankBelowTheView) {
  EditorFixture f(50);
  f.Run(Repeat(kDown, 34));  // row 39 on the last grid line, TopRow 20
  ExpectAt(f, {1, 39, 20, 1});
  f.SetLastRow(12);
  f.Run({kPgDn});
  ExpectAt(f, {1, 12, 1, 1});
  ExpectSameAsFullRedraw(f);
}

TEST(NavigationTest, PagingRightAndLeft) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    Where at;
  };
  const Case cases[] = {
      {"Tab from the first page", {kTab}, {8, 5, 1, 8}},
      {"Ctrl-Right as Tab", {kCtrlRight}, {8, 5, 1, 8}},
      {"Tab on the last page", Keys({{kTab}, Repeat(kRight, 4), {kTab}}), {8, 5, 1, 8}},
      {"Tab with the last page half shown", Keys({Repeat(kRight, 9), {kTab}}), {8, 5, 1, 8}},
      {"Shift-Tab from the last page", {kTab, kShiftTab}, {1, 5, 1, 1}},
      {"Ctrl-Left as Shift-Tab", {kTab, kDown, kCtrlLeft}, {1, 6, 1, 1}},
      {"Shift-Tab on the first page", {kRight, kShiftTab}, {1, 5, 1, 1}},
      {"Paging down keeps the column", Keys({{kTab, kPgDn}, Repeat(kDown, 3)}), {8, 28, 21, 8}},
      {"Home", Keys({{kTab, kPgDn, kDown}, {kHome}}), {1, 5, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(50);
    f.Run(c.keys);
    ExpectAt(f, c.at);
    ExpectSameAsFullRedraw(f);
  }
}

// Keys without a command, Enter and a typed key on the heading rows draw nothing.
TEST(NavigationTest, KeysWithoutACommandDoNothing) {
  for (PcKey key : {kEnter, Key(kScanAltEquals), Key(kScanF6), Key(kScanEnd), AsciiKey('7')}) {
    EditorFixture f(12);
    f.Run({kUp, kUp, kUp, kUp, key});
    ExpectAt(f, {1, 1, 1, 1});
    const auto& seen = f.console.seen;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen[seen.size() - 1] == seen[seen.size() - 2]) << int(key.ascii) << "/" << int(key.scan);
  }
}

}  // namespace
}  // namespace fundlark::test
