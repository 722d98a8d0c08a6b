// The real console: the cell buffer shown on the terminal (alternate screen, changed
// cells only, code page 437 glyphs, PC colours), keys decoded from the
// terminal's bytes into PC pairs, and the terminal given back on every way out.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/terminal_io.h"

namespace fundlark {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. The screen is set to monochrome
  // when the terminal has no colours or NO_COLOR is set.
  explicit TerminalConsole(Screen& screen);
  ~TerminalConsole() override;

  // Puts the terminal back as it was; safe to call more than once. Where the terminal
  // keeps no alternate screen, the bottom row's text stays as the program's last line.
  void Restore();

  void Present() override;
  void Beep() override;
  std::string TodayText() override;

  // Why the program cannot run here (standard input or output not a terminal), or nothing.
  static std::optional<std::string> CannotStart();

 protected:
  PcKey WaitTerminalKey() override;

 private:
  TerminalIo io_;
};

}  // namespace fundlark
