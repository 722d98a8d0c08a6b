// The terminal's key wait on a pseudo-terminal: keys typed while the terminal is too small
// are refused with a beep and never reach the program, the screen comes back as it was with
// the size, a signal still ends the wait, and the closing line where no alternate screen is.
#include "platform/terminal_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>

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

// Polls until a key is decoded or the tries run out; the pseudo-terminal hands typed bytes
// over at once, so a few tries are plenty.
std::optional<PcKey> PollKey(TerminalIo& io, Screen& screen) {
  for (int i = 0; i < 50; ++i) {
    if (auto unit = io.PollUnit(screen); unit && unit->key) return unit->key;
    usleep(2000);
  }
  return std::nullopt;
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
  EXPECT_EQ(PollKey(io, screen), std::nullopt);
  const std::string refused = pty.Take();
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\a'), 3) << "a beep for each key";
  EXPECT_FALSE(Contains(refused, "Q"));

  pty.Resize(25, 80);
  raise(SIGWINCH);
  EXPECT_EQ(PollKey(io, screen), std::nullopt) << "the refused keys stay refused";
  EXPECT_TRUE(Contains(pty.Take(), "Q")) << "the screen as it was";
  pty.Type("c");
  EXPECT_EQ(PollKey(io, screen), AsciiKey('c')) << "the next key acts";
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
