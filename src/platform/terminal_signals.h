// Every signal that would end, stop or crash the program, handled in one place: ending
// signals set a flag and wake the key wait through a self-pipe, resizes and continuing do
// the same, a stop gives the terminal back first, and a crash writes the rescue file and
// gives the terminal back with bytes prepared in advance before it takes its usual course.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <memory>
#include <string>

namespace fundlark {

// What a handler needs to give the terminal back, prepared before any signal needs it.
struct TerminalReset {
  std::string bytes;  // written to fd as they are
  int fd = -1;
  int termios_fd = -1;  // -1: no terminal modes to restore
  termios modes{};
};

// Gives the terminal back from a signal handler or from the program alike: the reset
// bytes, then the modes with when (TCSANOW or TCSADRAIN). Only async-signal-safe calls;
// a write interrupted once an ending signal is pending is given up.
void GiveBackTerminal(const TerminalReset& reset, int when);

// Whether a signal that ends the program has arrived; stays true once it has. A loop
// writing to the terminal asks after every interrupted or short write and stops, so the
// work is rescued at once instead of after the terminal reads again.
bool EndSignalPending();

// Whether a stop gave the terminal back from its handler since the terminal was last
// taken: until it is taken again nothing is drawn on it, nor given back a second time.
bool TerminalHandedBack();
// Notes that the terminal is taken again.
void TerminalRetaken();

class TerminalSignals {
 public:
  // Opens the self-pipe, sets up the alternate signal stack and installs every handler:
  // before the terminal is taken over, so that no signal finds it taken and unhandled.
  // The previous handlers come back on destruction.
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // From now on a stop or a crash gives the terminal back with reset (null: leaves it
  // alone); reset must stay valid until it is withdrawn or this object goes.
  void SetReset(const TerminalReset* reset);
  // Bounds every blocking write from now on: a timer interrupts it after a second and then
  // every tenth of a second, for giving the terminal back after an ending signal.
  void BoundWrites();

  // The read end of the self-pipe, readable after any handled signal.
  int WakeFd() const { return wake_read_; }
  // Empties the self-pipe.
  void Drain();
  // The ending signal that arrived first, reported once; 0 if none (or already reported).
  int TakeEndSignal();
  // Whether the terminal was resized since the last call.
  bool TakeResize();
  // Whether the program was stopped (or asked to stop where it cannot) and goes on since
  // the last call: the shell may have changed the terminal meanwhile.
  bool TakeContinued();
  // The handler that was in place before ours.
  const struct sigaction& Previous(int signo) const { return previous_[signo]; }

 private:
  // Installs action for signo, keeping the handler before it to put back on destruction.
  void Install(int signo, const struct sigaction& action);

  int wake_read_ = -1;
  int wake_write_ = -1;
  bool timer_armed_ = false;
  // The handlers in place before ours, by signal number.
  std::array<struct sigaction, NSIG> previous_{};
  std::array<bool, NSIG> installed_{};
  std::unique_ptr<char[]> alt_stack_;
  stack_t previous_stack_{};
  bool stack_set_ = false;
};

}  // namespace fundlark
