// Presenter figures: bytes sent to a pseudo-terminal for a first frame, a one-cell change,
// a one-line change, a frame where every cell changed and one where the grid moved by a
// column, and the time each frame takes.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "bench/byte_counter.h"
#include "platform/presenter.h"
#include "platform/screen.h"

namespace {

using fundlark::Presenter;
using fundlark::PresenterSetup;
using fundlark::Screen;

using fundlark::bench::ByteCounter;

// A screen like the editor's: a blue double frame, a grey heading, white-on-blue figures.
void FillScreen(Screen& screen, char digit_base) {
  for (int row = 0; row < fundlark::kScreenRows; ++row) {
    for (int col = 0; col < fundlark::kScreenCols; ++col) {
      fundlark::ScreenCell* cell = screen.CellAt(row, col);
      const bool edge = row == 0 || row == 23 || col == 0 || col == 79;
      cell->ch = edge ? 0xCD : static_cast<std::uint8_t>(digit_base + (row * 7 + col) % 10);
      cell->attr = row == 2 ? 0x70 : (row == 24 ? 0x02 : 0x1F);
      if (row > 3 && row < 23 && col % 11 == 0) cell->ch = 0xB3;
    }
  }
}

double MicrosecondsOf(Presenter& presenter, Screen& screen) {
  const auto start = std::chrono::steady_clock::now();
  presenter.Present(screen);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

void Bench(const char* term, bool no_color) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return;
  }
  {
    ByteCounter counter(master);
    fundlark::TerminalDescription terminal(term, slave);
    Presenter presenter(terminal, PresenterSetup{slave, no_color});
    counter.Take();  // start-up: alternate screen and clear
    Screen screen;
    screen.HideCursor();
    FillScreen(screen, '0');

    double us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s first frame      %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);

    screen.CellAt(10, 40)->ch = 'X';
    us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s one cell         %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);

    for (int col = 1; col < 79; ++col) screen.CellAt(12, col)->ch = static_cast<std::uint8_t>('a' + col % 26);
    us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s one line         %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);

    FillScreen(screen, '5');
    for (int i = 0; i < fundlark::kScreenRows * fundlark::kScreenCols; ++i) {
      fundlark::ScreenCell* cell = screen.CellAt(i / fundlark::kScreenCols, i % fundlark::kScreenCols);
      cell->attr = static_cast<std::uint8_t>(cell->attr ^ 0x44);  // every colour changes too
    }
    us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s every cell       %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);

    us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s unchanged        %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);

    // The grid moved left by a column of ten cells inside the frame, as the editor's scroll
    // notes it; a new column comes in.
    screen.NoteScroll(fundlark::ScrollIntent{4, 1, 22, 78, 0, 10});
    for (int row = 4; row < 23; ++row) {
      for (int col = 1; col < 79; ++col) {
        fundlark::ScreenCell* cell = screen.CellAt(row, col);
        *cell = col + 10 < 79 ? *screen.CellAt(row, col + 10) : fundlark::ScreenCell{static_cast<std::uint8_t>('a' + row), 0x1F};
      }
    }
    us = MicrosecondsOf(presenter, screen);
    std::printf("%-16s %-6s column scroll    %6zu bytes %8.1f us\n", term, no_color ? "mono" : "colour",
                counter.Take(), us);
    presenter.End();
    counter.Take();
  }
  close(slave);
  close(master);
}

}  // namespace

int main() {
  Bench("xterm-256color", false);
  Bench("xterm", false);
  Bench("xterm-256color", true);
  return 0;
}
