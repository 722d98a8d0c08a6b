// A scripted console that keeps what the screen showed at every key wait: the cells, the
// cursor's place and shape.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "platform/video_memory.h"
#include "support/screen_text.h"

namespace fundlark::test {

class FrameConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  struct Frame {
    ScreenCells cells;
    std::uint8_t cursor_row, cursor_col;  // 0-based
    std::uint8_t cursor_start, cursor_end;
    bool cursor_hidden;
    bool operator==(const Frame&) const = default;

    // 1-based cell access, as the toolkit addresses the screen.
    const ScreenCell& At(int row, int col) const { return cells[(row - 1) * kScreenCols + col - 1]; }
    std::string RowText(int row, int first = 1, int last = kScreenCols) const {
      return test::RowText(cells, row, first, last);
    }
  };
  std::vector<Frame> seen;

  void Present() override {
    ScriptedConsole::Present();
    const VideoMemory& v = Video();
    seen.push_back({v.Cells(), v.cursor_row, v.cursor_col, v.cursor_start, v.cursor_end,
                    v.CursorHidden()});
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
