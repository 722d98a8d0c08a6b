// The terminal as the console and the key test use it: raw keyboard modes, the presenter,
// the key decoder and the signal handlers, and one wait that sleeps in poll() until a key,
// a signal or the pending-Esc deadline.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/terminal_signals.h"
#include "platform/video_memory.h"

namespace fundlark {

class TerminalIo {
 public:
  // Takes the terminal on standard input and output.
  TerminalIo();
  ~TerminalIo();
  TerminalIo(const TerminalIo&) = delete;
  TerminalIo& operator=(const TerminalIo&) = delete;

  // Puts the terminal back as it was; safe to call more than once.
  void Restore();

  const Presenter& presenter() const { return *presenter_; }
  void Present(const VideoMemory& video);
  void Beep(const VideoMemory& video);

  // The next decoded unit of input, presenting the screen and sleeping until there is one.
  // Keys stay held while the terminal is too small. Throws SessionEnded on a hangup or a
  // terminating signal.
  DecodedKey WaitUnit(const VideoMemory& video);
  // The next unit if one is ready, without sleeping; presents when none is.
  std::optional<DecodedKey> PollUnit(const VideoMemory& video);

 private:
  static std::int64_t NowMs();
  // Throws for a terminating signal; after a resize, or a stop and continue, shows the
  // screen whole again (and takes the keyboard back into raw modes after a stop).
  void HandleSignals(const VideoMemory& video);
  // Reads what the terminal has sent into the decoder; throws SessionEnded when input ended.
  void ReadInput();
  // A decoded unit if one is ready and the screen is large enough to take keys.
  std::optional<DecodedKey> ReadyUnit();

  int in_fd_ = 0;
  int out_fd_ = 1;
  bool have_modes_ = false;
  termios original_modes_{};
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<TerminalReset> reset_;
  std::unique_ptr<TerminalSignals> signals_;
  std::unique_ptr<KeyDecoder> decoder_;
  bool restored_ = false;
};

}  // namespace fundlark
