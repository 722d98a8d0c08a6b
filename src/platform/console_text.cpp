// Clearing the screen.
#include "platform/console_text.h"

namespace fundlark {

// Changes the screen object alone; showing the result is left to the console's Present.
void ConsoleClear(Screen& screen, std::uint8_t attr) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) *screen.CellAt(row, col) = ScreenCell{' ', attr};
  // Rows and columns count from 0 here.
  screen.SetCursor(0, 0);
}

}  // namespace fundlark
