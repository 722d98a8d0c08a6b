// The terminal as the console and the key test use it: its description, raw keyboard
// modes, the presenter, the key decoder and the signal handlers, and one wait that sleeps
// in poll() until a key, a signal or the pending-Esc deadline.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo_probe.h"
#include "platform/screen.h"

namespace fundlark {

// Which terminal to take and what the environment says about it.
struct TerminalSetup {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;            // TERM; empty or unknown: xterm's description
  bool no_color = false;       // NO_COLOR set and not empty
  bool in_gnu_screen = false;  // STY set: GNU screen, which keeps no alternate screen by default
  Charset charset = Charset::kUtf8;  // the locale's: LC_ALL, LC_CTYPE or LANG

  // Standard input and output, and the environment of the process.
  static TerminalSetup FromEnvironment();
};

class TerminalIo {
 public:
  // Takes the terminal. Throws std::runtime_error when no terminal description at all can
  // be loaded.
  explicit TerminalIo(const TerminalSetup& setup = TerminalSetup::FromEnvironment());
  ~TerminalIo();
  TerminalIo(const TerminalIo&) = delete;
  TerminalIo& operator=(const TerminalIo&) = delete;

  // Puts the terminal back as it was; safe to call more than once. last_line is the
  // program's closing line, written again where the terminal keeps no alternate screen,
  // unless the session was cut short (whoever cut it short reports on stderr).
  void Restore(std::string_view last_line = {});

  const TerminalDescription& terminal() const { return terminal_; }
  const Presenter& presenter() const { return *presenter_; }
  void Present(Screen& screen);
  void Beep(Screen& screen);

  // The next decoded unit of input, presenting the screen and sleeping until there is one.
  // While the terminal is too small, keys are refused with a beep: they would act on cells
  // no one sees. Throws SessionEnded on a hangup or a terminating signal.
  DecodedKey WaitUnit(Screen& screen);

 private:
  static std::int64_t NowMs();
  // Throws for a terminating signal; after a resize, or a stop and continue, shows the
  // screen whole again (and takes the keyboard back into raw modes after a stop).
  void HandleSignals(Screen& screen);
  // Reads what the terminal has sent into the decoder; throws SessionEnded when input ended.
  void ReadInput();
  // A decoded unit if one is ready and the screen is large enough to take keys.
  std::optional<DecodedKey> ReadyUnit();
  // Notes that the session ends here, so no closing line is written; gives the end back.
  SessionEnded Ending(SessionEnded ended);

  int in_fd_ = 0;
  int out_fd_ = 1;
  bool have_modes_ = false;
  termios original_modes_{};
  TerminalDescription terminal_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<TerminalReset> reset_;
  std::unique_ptr<TerminalSignals> signals_;
  std::unique_ptr<KeyDecoder> decoder_;
  bool restored_ = false;
  bool session_ended_ = false;
};

}  // namespace fundlark
