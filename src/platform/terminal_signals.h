// The signals the terminal console answers: terminating signals, resizes and continuing
// after a stop only set a flag and wake the key wait through a self-pipe; crash signals
// put the terminal back with bytes prepared in advance and then take their usual course.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string>

namespace fundlark {

// What a crash handler needs to put the terminal back, prepared before any crash.
struct CrashReset {
  std::string bytes;  // written to fd as they are
  int fd = -1;
  int termios_fd = -1;  // -1: no terminal modes to restore
  termios modes{};
  // The handlers in place before ours, for the crash to go on to.
  std::array<struct sigaction, 5> previous{};
};

class TerminalSignals {
 public:
  // Opens the self-pipe and installs the handlers; the previous ones come back on
  // destruction. crash (may be null) must outlive this object.
  explicit TerminalSignals(CrashReset* crash);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The read end of the self-pipe, readable after any handled signal.
  int WakeFd() const { return wake_read_; }
  // Empties the self-pipe.
  void Drain();
  // The terminating signal that arrived (SIGTERM, SIGHUP, SIGINT, SIGQUIT), once; 0 if none.
  int TakeEndSignal();
  // Whether the terminal was resized since the last call.
  bool TakeResize();
  // Whether the program was stopped and continued since the last call: the shell may
  // have changed the terminal meanwhile.
  bool TakeContinued();

 private:
  int wake_read_ = -1;
  int wake_write_ = -1;
  std::array<struct sigaction, 5> previous_end_{};
  struct sigaction previous_winch_{};
  struct sigaction previous_cont_{};
  CrashReset* crash_ = nullptr;
};

}  // namespace fundlark
