// Clearing the cell buffer.
#include "platform/console_text.h"

namespace fundlark {

void ConsoleClear(VideoMemory& video, std::uint8_t attr) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) *video.CellAt(row, col) = ScreenCell{' ', attr};
  video.SetCursor(0, 0);
}

}  // namespace fundlark
