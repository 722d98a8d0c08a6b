// Console text on the cell buffer for the run loop's prompts: text at the cursor keeps the
// attributes on screen, and the typed save name is echoed on one row without ever
// scrolling the screen. Rows and columns in the interface are 1-based.
#include "platform/console_text.h"

namespace fundlark {

namespace {

constexpr std::uint8_t kFirstPrintable = 0x20;

// Shows the line from the start column to the row's end, blanks after it, and puts the
// cursor after its last character. A line too long for the space shows its tail, with the
// last column left for the cursor.
void EchoLine(Screen& screen, int row, int start_col, const std::string& line) {
  const std::size_t space = static_cast<std::size_t>(kScreenCols - start_col);
  std::size_t shown = line.size() < space ? line.size() : space - 1;
  std::size_t first = line.size() - shown;
  for (int col = start_col; col < kScreenCols; ++col) {
    std::size_t i = static_cast<std::size_t>(col - start_col);
    screen.CellAt(row, col)->ch = i < shown ? static_cast<std::uint8_t>(line[first + i]) : ' ';
  }
  screen.SetCursor(row, start_col + static_cast<int>(shown));
}

}  // namespace

void ConsoleGoto(Screen& screen, int row, int col) { screen.SetCursor(row - 1, col - 1); }

void ConsoleWrite(Screen& screen, std::string_view text) {
  for (char c : text) {
    screen.CellAt(screen.cursor_row, screen.cursor_col)->ch = static_cast<std::uint8_t>(c);
    if (screen.cursor_col + 1 < kScreenCols) {
      ++screen.cursor_col;
    } else if (screen.cursor_row + 1 < kScreenRows) {
      screen.cursor_col = 0;
      ++screen.cursor_row;
    }
    // At the bottom-right corner the cursor stays: the screen never scrolls.
  }
}

void ConsoleClear(Screen& screen, std::uint8_t attr) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) *screen.CellAt(row, col) = ScreenCell{' ', attr};
  screen.SetCursor(0, 0);
}

std::string ConsoleReadLine(Console& console, std::size_t max_length) {
  Screen& screen = console.screen();
  const int row = screen.cursor_row;
  const int start_col = screen.cursor_col;
  std::string line;
  for (;;) {
    PcKey key = console.WaitKey();
    if (key.IsExtended()) continue;
    if (key.ascii == kAsciiEnter) return line;
    if (key.ascii == kAsciiBackspace) {
      if (line.empty()) continue;
      line.pop_back();
    } else if (key.ascii == kAsciiEsc) {
      line.clear();
    } else if (key.ascii >= kFirstPrintable && line.size() < max_length) {
      line += static_cast<char>(key.ascii);
    } else {
      continue;
    }
    EchoLine(screen, row, start_col, line);
  }
}

}  // namespace fundlark
