// An editor on an in-memory screen: cell buffer, recorded frames, in-memory files, the
// toolkit, a worksheet with its fixed rows and categories, and the editor state; with
// helpers to run the editor on a key script and read the screen back (1-based).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "editor/sheet_editor.h"
#include "platform/cp437.h"
#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "screen/rect_ops.h"
#include "screen/toolkit.h"
#include "support/frame_console.h"
#include "support/keys.h"
#include "support/memory_files.h"
#include "worksheet/worksheet.h"

namespace fundlark::test {

struct EditorFixture {
  // A worksheet with the fixed rows, categories "Cat 5" to "Cat <last_row>" and the
  // sentinel row after them, on a colour display.
  explicit EditorFixture(int last_row = 24) {
    BuildFixedRows(sheet);
    SetLastRow(last_row);
  }

  Screen screen;
  FrameConsole console{screen};
  MemoryFiles files;
  Toolkit tk{Platform{screen, console, files}};
  Worksheet sheet;
  EditorSession ed{sheet, tk};
  std::int16_t win_width = kWindowWidth, win_height = kWindowHeight;
  EditorAction action = EditorAction::kOpen;

  // Category labels in rows 5..last_row, blank rows after, "EndRow" on the sentinel row.
  void SetLastRow(int last_row) {
    for (int row = kFirstCategoryRow; row <= MaxRow; ++row) sheet.PutLeft(kLabelCol, row, "");
    sheet.LastRow = last_row;
    for (int row = kFirstCategoryRow; row <= last_row; ++row) {
      sheet.PutLeft(kLabelCol, row, "Cat " + std::to_string(row));
    }
    PlaceEndRow(sheet);
  }

  // Runs the editor on the keys with the current action until it quits (true) or the keys
  // run out while it waits for the next one (false; the screen is then as the user sees
  // it waiting). The first call opens the window.
  bool Run(const std::vector<PcKey>& keys = {}) {
    console.AddKeys(keys);
    try {
      SheetEditor(ed, win_width, win_height, action);
      return true;
    } catch (const SessionEnded& ended) {
      if (ended.reason != EndReason::kScriptEnd) throw;
      return false;
    }
  }

  // 1-based screen access.
  const ScreenCell& At(int row, int col) const { return *screen.CellAt(row - 1, col - 1); }
  std::string RowText(int row, int first = 1, int last = kScreenCols) const {
    return test::RowText(screen, row, first, last);
  }
  // The glyphs of columns first..last of a row as UTF-8 (the frame as box-drawing characters).
  std::string RowGlyphs(int row, int first = 1, int last = kScreenCols) const {
    std::string text;
    for (int c = first; c <= last; ++c) text += Utf8Encode(Cp437ToUnicode(At(row, c).ch));
    return text;
  }
  // The 25 rows as UTF-8, each closed by "|" and a new line.
  std::string ScreenDump() const {
    std::string dump;
    for (int row = 1; row <= kScreenRows; ++row) dump += RowGlyphs(row) + "|\n";
    return dump;
  }
  // The first screen column of the cell painted as the current one on a screen row, or 0.
  int HighlightColumn(int row, std::uint8_t attr = kHighlightAttr) const {
    for (int c = 6; c <= kScreenCols; ++c) {
      if (At(row, c).attr == attr) return c;
    }
    return 0;
  }
};

// The partial redraws of a command must leave exactly the screen that a full redraw of
// the same cell and view shows: a fresh editor on the same worksheet, resumed there.
inline void ExpectSameAsFullRedraw(EditorFixture& f) {
  EditorFixture fresh(f.sheet.LastRow);
  fresh.sheet = f.sheet;
  fresh.Run();
  // The fresh window's first highlight on A5 goes, as a move would take it away.
  PaintRect(fresh.screen, fresh.ed.view.HiRow, fresh.ed.view.HiCol, fresh.ed.view.HiRow,
            fresh.ed.view.HiCol + CellWidth - 1, fresh.ed.WinAttr);
  fresh.ed.view.CurRow = f.ed.view.CurRow;
  fresh.ed.view.CurCol = f.ed.view.CurCol;
  fresh.ed.view.TopRow = f.ed.view.TopRow;
  fresh.ed.view.LeftCol = f.ed.view.LeftCol;
  fresh.Run();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(f.At(row, col).ch, fresh.At(row, col).ch) << "row " << row << " col " << col
                                                          << "\n" << f.ScreenDump();
      ASSERT_EQ(f.At(row, col).attr, fresh.At(row, col).attr)
          << "row " << row << " col " << col << "\n" << f.ScreenDump();
    }
  }
  EXPECT_EQ(f.screen.cursor_row, fresh.screen.cursor_row);
  EXPECT_EQ(f.screen.cursor_col, fresh.screen.cursor_col);
  EXPECT_EQ(f.ed.view.RightCol, fresh.ed.view.RightCol);
}

}  // namespace fundlark::test
