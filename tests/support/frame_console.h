// A scripted console that keeps what the screen showed at every key wait: the cells, the
// cursor's place and style, and the scrolls handed on with the frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "support/screen_text.h"

namespace fundlark::test {

class FrameConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  struct Frame {
    ScreenCells cells;
    int cursor_row, cursor_col;  // 0-based
    CursorStyle cursor_style;
    bool cursor_hidden;
    std::vector<ScrollIntent> scrolls;  // the moves handed on with the frame
    // Two frames are the same when they show the same: the moves that led there aside.
    bool operator==(const Frame& other) const {
      return cells == other.cells && cursor_row == other.cursor_row && cursor_col == other.cursor_col &&
             cursor_style == other.cursor_style;
    }

    // 1-based cell access, as the toolkit addresses the screen.
    const ScreenCell& At(int row, int col) const { return cells[(row - 1) * kScreenCols + col - 1]; }
    std::string RowText(int row, int first = 1, int last = kScreenCols) const {
      return test::RowText(cells, row, first, last);
    }
  };
  std::vector<Frame> seen;

  void Present() override {
    const Screen& v = screen();
    seen.push_back({v.Cells(), v.cursor_row, v.cursor_col, v.cursor_style, v.CursorHidden(), v.Scrolls()});
    ScriptedConsole::Present();
  }

  // The prompt row (the last one) at every key wait.
  std::vector<std::string> PromptRows() const {
    std::vector<std::string> rows;
    for (const Frame& frame : seen) rows.push_back(frame.RowText(kScreenRows));
    return rows;
  }
  // Whether the prompt row began with the text at some key wait.
  bool Showed(const std::string& text) const {
    for (const std::string& row : PromptRows()) {
      if (row.rfind(text, 0) == 0) return true;
    }
    return false;
  }
};

}  // namespace fundlark::test
