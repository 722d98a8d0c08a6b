// The console the program talks to: the keyboard, presenting the screen, the beep and the
// date. The terminal console is
// the real one; the scripted console drives headless tests.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/pc_key.h"
#include "platform/screen.h"

namespace fundlark {

// Why a session ends before the user quits: thrown out of a key wait, caught by the
// program's entry, which rescues the worksheet and gives the terminal back.
enum class EndReason { kHangup, kTerminate, kInterrupt, kQuit, kScriptEnd };

struct SessionEnded {
  EndReason reason;
  int signal_number = 0;  // the signal behind it, 0 for a hangup seen as end of input
};

class Console {
 public:
  explicit Console(Screen& screen) : screen_(screen) {}
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }

  // Blocks for one key from the terminal, which presents the screen before it waits.
  // Throws SessionEnded on a hangup or a terminating signal.
  PcKey WaitKey();
  // Runs hook before every wait on the terminal, when all keys so far have been acted on.
  void BeforeWait(std::function<void()> hook) { before_wait_ = std::move(hook); }

  virtual void Present() = 0;
  virtual void Beep() = 0;
  // Today's date as mm-dd-yyyy, local time.
  virtual std::string TodayText() = 0;

 protected:
  virtual PcKey WaitTerminalKey() = 0;

 private:
  Screen& screen_;
  std::function<void()> before_wait_;
};

}  // namespace fundlark
