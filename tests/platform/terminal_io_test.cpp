// The terminal's key wait on a pseudo-terminal: keys typed while the terminal is too small
// are refused with a beep and never reach the program, the screen comes back as it was with
// the size, a signal still ends the wait, and the closing line where no alternate screen is.
#include "platform/terminal_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/pty_capture.h"

namespace fundlark {
namespace {

TerminalSetup SetupOn(const PtyCapture& pty, const char* term) {
  TerminalSetup setup;
  setup.in_fd = pty.OutFd();
  setup.out_fd = pty.OutFd();
  setup.term = term;
  return setup;
}

// The first key out of the terminal's wait, which runs on a thread of its own so that the
// test can watch the terminal and change its size meanwhile. A wait that never gives a key
// is ended by a terminating signal after a bounded time, so the test fails and does not hang.
class KeyWaiter {
 public:
  KeyWaiter(TerminalIo& io, Screen& screen)
      : thread_([this, &io, &screen] {
          try {
            for (;;) {
              if (DecodedKey unit = io.WaitUnit(screen); unit.key) {
                key_ = unit.key;
                break;
              }
            }
          } catch (const SessionEnded&) {
          }
          done_ = true;
        }) {}
  ~KeyWaiter() { Key(); }

  std::optional<PcKey> Key() {
    for (int i = 0; i < 250 && !done_; ++i) usleep(20000);
    if (!done_) raise(SIGTERM);
    if (thread_.joinable()) thread_.join();
    return key_;
  }

 private:
  std::optional<PcKey> key_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// What the terminal receives until it holds the text, within a bounded time.
std::string TakeUntil(PtyCapture& pty, const std::function<bool(const std::string&)>& done) {
  std::string seen;
  for (int i = 0; i < 50 && !done(seen); ++i) seen += pty.Take();
  return seen;
}

TEST(TerminalIoTest, KeysDuringTheSizeNoticeBeepAndAreDropped) {
  PtyCapture pty(10, 40);
  ASSERT_TRUE(pty.ok());
  Screen screen;
  screen.HideCursor();
  screen.CellAt(2, 3)->ch = 'Q';
  TerminalIo io(SetupOn(pty, "xterm"));
  io.Present(screen);
  EXPECT_TRUE(Contains(pty.Take(), "needs 80x25, has 40x10"));

  pty.Type("ab\x1b[B");  // two characters and Down: none may act on the unseen sheet
  KeyWaiter waiter(io, screen);
  const auto beeps = [](const std::string& text) { return std::count(text.begin(), text.end(), '\a'); };
  const std::string refused = TakeUntil(pty, [&](const std::string& seen) { return beeps(seen) >= 3; });
  EXPECT_EQ(beeps(refused), 3) << "a beep for each key";
  EXPECT_FALSE(Contains(refused, "Q"));

  pty.Resize(25, 80);
  raise(SIGWINCH);
  EXPECT_TRUE(Contains(TakeUntil(pty, [](const std::string& seen) { return Contains(seen, "Q"); }), "Q"))
      << "the screen as it was";
  pty.Type("c");
  EXPECT_EQ(waiter.Key(), AsciiKey('c')) << "the refused keys stay refused, the next key acts";
}

TEST(TerminalIoTest, SignalEndsTheWaitDuringTheSizeNotice) {
  PtyCapture pty(10, 40);
  ASSERT_TRUE(pty.ok());
  Screen screen;
  TerminalIo io(SetupOn(pty, "xterm"));
  raise(SIGTERM);
  EXPECT_THROW(io.WaitUnit(screen), SessionEnded);
}

// Without an alternate screen the closing line is written again on the cleared screen,
// unless a signal or hangup cut the session short: its report comes on stderr instead.
TEST(TerminalIoTest, ClosingLineOnlyAfterAnOrdinaryEnd) {
  for (bool cut_short : {false, true}) {
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    Screen screen;
    TerminalIo io(SetupOn(pty, "linux"));
    if (cut_short) {
      raise(SIGHUP);
      EXPECT_THROW(io.WaitUnit(screen), SessionEnded);
    }
    pty.Take();
    io.Restore(" Writing to File");
    EXPECT_EQ(Contains(pty.Take(), " Writing to File"), !cut_short) << cut_short;
  }
}

}  // namespace
}  // namespace fundlark
