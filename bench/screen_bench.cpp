// Prints the cost of redrawing a full editor-sized window into the cell buffer: clearing,
// framing, 22 text lines and a colour paint, in microseconds per redraw.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "screen/rect_ops.h"
#include "support/memory_files.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main() {
  using namespace fundlark;
  Screen screen;
  ScriptedConsole console(screen);
  test::MemoryFiles files;  // no files are touched by drawing
  Toolkit tk{Platform{screen, console, files}};

  std::string line(78, ' ');
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('A' + i % 26);

  // One redraw of the 80x24 window at rows 1 to 24.
  auto redraw = [&] {
    ClearRect(screen, 1, 1, 24, 80, 0x1F);
    DrawBox(screen, 1, 1, 24, 80, 2, 0x1E);
    for (int row = 2; row <= 23; ++row) WriteText(screen, row, 2, line);
    PaintRect(screen, 1, 1, 24, 80, 0x1F);
  };

  for (int i = 0; i < 100; ++i) redraw();  // warm up
  constexpr int kRedraws = 20000;
  const auto start = Clock::now();
  for (int i = 0; i < kRedraws; ++i) redraw();
  const auto elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start);
  std::printf("window redraw (80x24)  %d redraws  %8.2f us/redraw  (check %c)\n", kRedraws,
              elapsed.count() / kRedraws, screen.CellAt(5, 5)->ch);
  return 0;
}
