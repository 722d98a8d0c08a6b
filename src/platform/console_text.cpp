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
void EchoLine(VideoMemory& video, int row, int start_col, const std::string& line) {
  const std::size_t space = static_cast<std::size_t>(kScreenCols - start_col);
  std::size_t shown = line.size() < space ? line.size() : space - 1;
  std::size_t first = line.size() - shown;
  for (int col = start_col; col < kScreenCols; ++col) {
    std::size_t i = static_cast<std::size_t>(col - start_col);
    video.CellAt(row, col)->ch = i < shown ? static_cast<std::uint8_t>(line[first + i]) : ' ';
  }
  video.SetCursor(row, start_col + static_cast<int>(shown));
}

}  // namespace

void ConsoleGoto(VideoMemory& video, int row, int col) { video.SetCursor(row - 1, col - 1); }

void ConsoleWrite(VideoMemory& video, std::string_view text) {
  for (char c : text) {
    video.CellAt(video.cursor_row, video.cursor_col)->ch = static_cast<std::uint8_t>(c);
    if (video.cursor_col + 1 < kScreenCols) {
      ++video.cursor_col;
    } else if (video.cursor_row + 1 < kScreenRows) {
      video.cursor_col = 0;
      ++video.cursor_row;
    }
    // At the bottom-right corner the cursor stays: the screen never scrolls.
  }
}

void ConsoleClear(VideoMemory& video, std::uint8_t attr) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) *video.CellAt(row, col) = ScreenCell{' ', attr};
  video.SetCursor(0, 0);
}

std::string ConsoleReadLine(Console& console, std::size_t max_length) {
  VideoMemory& video = console.Video();
  const int row = video.cursor_row;
  const int start_col = video.cursor_col;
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
    EchoLine(video, row, start_col, line);
  }
}

}  // namespace fundlark
