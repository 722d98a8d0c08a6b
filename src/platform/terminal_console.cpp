// The real console: the cell buffer shown on the terminal and keys read from it, through
// the terminal's raw keyboard, presenter and signal handlers.
#include "platform/terminal_console.h"

#include <unistd.h>

#include <ctime>

namespace fundlark {

TerminalConsole::TerminalConsole(Screen& screen) : Console(screen) {
  // A terminal without colours makes the program pick its monochrome attributes.
  if (io_.presenter().Monochrome()) screen.UseMonochrome();
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Restore() { io_.Restore(LastLineText(screen())); }

void TerminalConsole::Present() { io_.Present(screen()); }

void TerminalConsole::Beep() { io_.Beep(screen()); }

std::string TerminalConsole::TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

std::optional<std::string> TerminalConsole::CannotStart() {
  if (!isatty(STDIN_FILENO)) return "fundlark runs in a terminal: standard input is not one";
  if (!isatty(STDOUT_FILENO)) return "fundlark runs in a terminal: standard output is not one";
  return std::nullopt;
}

PcKey TerminalConsole::WaitTerminalKey() {
  for (;;) {
    DecodedKey unit = io_.WaitUnit(screen());
    if (unit.key) return *unit.key;
  }
}

}  // namespace fundlark
