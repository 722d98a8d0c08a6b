// The presenter: the cursor shapes, the size notice, and what
// actually reaches a pseudo-terminal for a first frame, a one-cell change and the way out.
#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/key_decoder.h"
#include "platform/terminal_signals.h"
#include "platform/pty_capture.h"

namespace fundlark {
namespace {

TEST(PresenterTest, SizeNoticeFitsTheTerminal) {
  EXPECT_EQ(SizeNotice(60, 20), "fundlark needs 80x25; this terminal is 60x20");
  EXPECT_EQ(SizeNotice(30, 10), "needs 80x25, has 30x10");
  EXPECT_LE(SizeNotice(12, 5).size(), 12u);
}

TEST(PresenterTest, FramesOnAPseudoTerminal) {
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  Screen screen;
  screen.HideCursor();
  for (int col = 0; col < 10; ++col) screen.CellAt(3, col)->ch = static_cast<std::uint8_t>(col % 2 ? 0xCD : 0xC9);
  std::string first;
  {
    TerminalDescription terminal("xterm-256color", pty.OutFd());
    Presenter presenter(terminal, pty.Setup());
    EXPECT_FALSE(presenter.Monochrome());
    presenter.Present(screen);
    first = pty.Take();
    EXPECT_TRUE(Contains(first, "\x1b[?1049h")) << "alternate screen";
    EXPECT_TRUE(Contains(first, "\xe2\x95\x94\xe2\x95\x90")) << "box glyphs as UTF-8";

    presenter.Present(screen);
    EXPECT_EQ(pty.Take(), "") << "an unchanged frame sends nothing";

    screen.CellAt(12, 40)->ch = 0x01;
    screen.CellAt(12, 40)->attr = 0x1E;
    presenter.Present(screen);
    const std::string one = pty.Take();
    EXPECT_TRUE(Contains(one, "\xe2\x98\xba")) << "the smiley of 01h";
    EXPECT_LT(one.size(), 60u) << "one cell costs a cursor move, a colour and a glyph";

    screen.cursor_style = CursorStyle::kInsert;
    presenter.Present(screen);
    EXPECT_TRUE(Contains(pty.Take(), "\x1b[2 q"));
    screen.ShowCursor();  // the overwrite cursor
    presenter.Present(screen);
    EXPECT_TRUE(Contains(pty.Take(), "\x1b[4 q"));

    presenter.Bell();
    EXPECT_TRUE(Contains(pty.Take(), "\a"));

    screen.HideCursor();
    presenter.Present(screen);
    pty.Take();
    presenter.End();
    const std::string last = pty.Take();
    EXPECT_TRUE(Contains(last, "\x1b[?1049l")) << "alternate screen left";
    EXPECT_TRUE(Contains(last, "\x1b[2 q")) << "cursor style reset by the description's Se";
    EXPECT_TRUE(Contains(last, "\x1b[?25h")) << "cursor shown";
    presenter.End();  // twice is harmless
    presenter.Present(screen);
    EXPECT_EQ(pty.Take(), "");
  }
}

// An ending signal that cuts the takeover off before the terminal took a byte leaves the
// terminal as it was: no frame, no bell and no give-back follow, since leaving an
// alternate screen never entered restores a cursor never saved (home, or hidden).
TEST(PresenterTest, TakeoverCutOffBeforeAnyByteLeavesTheTerminalAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // A terminal that reads nothing: its buffer full, so the takeover's write waits.
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  const std::string filler(4096, 'f');
  while (write(fds[1], filler.data(), filler.size()) > 0) {
  }
  fcntl(fds[1], F_SETFL, 0);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);

  TerminalSignals signals;
  std::atomic<bool> taken{false};
  const pthread_t writer = pthread_self();
  // The first signal may come before the write begins; a later one interrupts it.
  std::thread terminate([&] {
    while (!taken) {
      pthread_kill(writer, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  TerminalDescription terminal("xterm-256color", fds[1]);
  Presenter presenter(terminal, PresenterSetup{fds[1]});
  taken = true;
  terminate.join();
  ASSERT_TRUE(EndSignalPending());

  char buffer[4096];
  while (read(fds[0], buffer, sizeof buffer) > 0) {
  }
  EXPECT_EQ(presenter.ResetBytes(), "") << "a crash or a stop gives nothing back";
  Screen screen;
  presenter.Present(screen);
  presenter.Bell();
  presenter.End();
  const ssize_t after = read(fds[0], buffer, sizeof buffer);
  EXPECT_LE(after, 0) << "wrote " << std::string(buffer, after > 0 ? after : 0);
  close(fds[0]);
  close(fds[1]);
}

TEST(PresenterTest, SmallTerminalShowsNoticeUntilResized) {
  PtyCapture pty(10, 40);
  ASSERT_TRUE(pty.ok());
  Screen screen;
  screen.CellAt(0, 0)->ch = 'Q';
  TerminalDescription terminal("xterm", pty.OutFd());
  Presenter presenter(terminal, pty.Setup());
  EXPECT_FALSE(presenter.LargeEnough());
  presenter.Present(screen);
  std::string shown = pty.Take();
  EXPECT_TRUE(Contains(shown, "needs 80x25, has 40x10"));
  EXPECT_FALSE(Contains(shown, "Q"));
  pty.Resize(30, 100);
  presenter.Resize();
  EXPECT_TRUE(presenter.LargeEnough());
  presenter.Present(screen);
  EXPECT_TRUE(Contains(pty.Take(), "Q"));
}

TEST(PresenterTest, UnknownTerminalFallsBackToXterm) {
  for (const char* term : {"no-such-terminal-kind", ""}) {
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    TerminalDescription terminal(term, pty.OutFd());
    EXPECT_EQ(terminal.Name(), "xterm") << term;
    EXPECT_FALSE(KeySequencesOf(terminal).empty()) << term;
  }
}

TEST(PresenterTest, TerminalThatCannotAddressTheCursorIsRefusedByName) {
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  try {
    TerminalDescription terminal("dumb", pty.OutFd());
    ADD_FAILURE() << "a dumb terminal was taken as " << terminal.Name();
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(Contains(error.what(), "TERM=dumb")) << error.what();
  }
  EXPECT_EQ(pty.Take(), "") << "nothing sent to it";
}

// Terminals whose descriptions have cursor addressing but nothing to enter: no alternate
// screen, keypad mode, scrolling region or wrap switch. They are taken and drawn all the
// same, but for the bottom-right cell, whose writing would scroll them (automatic margins
// without the delayed wrap), and given back with the screen cleared.
TEST(PresenterTest, TerminalWithNothingToEnterIsDrawn) {
  for (const char* term : {"ansi", "sun", "cons25"}) {
    SCOPED_TRACE(term);
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    TerminalDescription terminal(term, pty.OutFd());
    ASSERT_EQ(terminal.Name(), term) << "the system has the description";
    Screen screen;
    screen.HideCursor();
    const std::string text = "Budget";
    for (std::size_t i = 0; i < text.size(); ++i) screen.CellAt(3, 20 + static_cast<int>(i))->ch = static_cast<std::uint8_t>(text[i]);
    screen.CellAt(24, 78)->ch = 'X';
    screen.CellAt(24, 79)->ch = 'Y';
    Presenter presenter(terminal, pty.Setup());
    EXPECT_FALSE(presenter.ResetBytes().empty()) << "a crash gives it back";
    presenter.Present(screen);
    const std::string frame = pty.Take();
    EXPECT_TRUE(Contains(frame, text)) << ::testing::PrintToString(frame);
    EXPECT_TRUE(Contains(frame, "X"));
    EXPECT_FALSE(Contains(frame, "Y")) << "the bottom-right cell written";
    presenter.End();
    const std::string left = pty.Take();
    EXPECT_TRUE(Contains(left, "\x1b[J") || Contains(left, terminal.String("clear"))) << "the screen cleared";
  }
}

// Cursor styles go out through the description's Ss and come back through its Se; a
// terminal whose description has none gets no style at all, so none the user did not have
// is left behind (style 0 is a blinking block on some).
TEST(PresenterTest, CursorStylesOnlyThroughTheDescription) {
  struct Case {
    const char* term;
    const char* insert;  // what sets the insert cursor, or nullptr for no style
    const char* reset;
  };
  const Case cases[] = {
      {"xterm-256color", "\x1b[2 q", "\x1b[2 q"},
      {"tmux-256color", "\x1b[2 q", "\x1b[2 q"},
      {"screen-256color", nullptr, nullptr},
      {"rxvt", nullptr, nullptr},
      {"linux", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    TerminalDescription terminal(c.term, pty.OutFd());
    std::string out;
    {
      Presenter presenter(terminal, pty.Setup());
      Screen screen;
      screen.ShowCursor();
      presenter.Present(screen);
      screen.cursor_style = CursorStyle::kInsert;
      presenter.Present(screen);
      out = pty.Take();
      if (c.insert != nullptr) {
        EXPECT_TRUE(Contains(out, c.insert));
      }
      EXPECT_EQ(Contains(presenter.ResetBytes(), " q"), c.reset != nullptr);
      presenter.End();
    }
    const std::string left = pty.Take();
    EXPECT_FALSE(Contains(out + left, "\x1b[0 q")) << "no style the terminal may not have had";
    if (c.reset != nullptr) {
      EXPECT_TRUE(Contains(left, c.reset));
    } else {
      EXPECT_FALSE(Contains(out + left, " q")) << "no cursor style at all";
    }
  }
}

TEST(PresenterTest, NoColorGivesMonochromeRenditions) {
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  Screen screen;
  TerminalDescription terminal("xterm-256color", pty.OutFd());
  Presenter presenter(terminal, pty.Setup(/*no_color=*/true));
  EXPECT_TRUE(presenter.Monochrome());
  presenter.Present(screen);
  pty.Take();
  screen.CellAt(5, 5)->ch = 'R';
  screen.CellAt(5, 5)->attr = 0x70;
  presenter.Present(screen);
  const std::string out = pty.Take();
  EXPECT_TRUE(Contains(out, "7mR")) << "reverse video";
  EXPECT_FALSE(Contains(out, "\x1b[3")) << "no foreground colour";
  EXPECT_FALSE(Contains(out, "\x1b[4")) << "no background colour";
}

TEST(PresenterTest, LastLineIsTheBottomRowInAscii) {
  Screen screen;
  EXPECT_EQ(LastLineText(screen), "");
  const std::string text = " Writing to File";
  for (std::size_t i = 0; i < text.size(); ++i) screen.CellAt(24, static_cast<int>(i))->ch = static_cast<std::uint8_t>(text[i]);
  screen.CellAt(24, 30)->ch = 0xCD;  // a box glyph, which not every character set has
  screen.CellAt(23, 0)->ch = 'X';    // rows above are not the last line
  EXPECT_EQ(LastLineText(screen), " Writing to File");
  screen.CellAt(24, 31)->ch = '!';
  EXPECT_EQ(LastLineText(screen), " Writing to File               !");
}

// How the terminal is taken and given back, by whether an alternate screen keeps the
// shell's screen: keypad mode and xterm's Alt-sends-Esc mode on entry, put back on every
// way out (the crash bytes too), and without an alternate screen the screen cleared and
// the closing line written on its top line.
struct LeaveCase {
  const char* term;
  bool multiplexer_without_alternate;
  bool alternate;
  bool alt_sends_esc;
  bool keypad;
};

class PresenterLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PresenterLeaveTest, TakesAndGivesBackTheModes) {
  const LeaveCase& c = GetParam();
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  TerminalDescription terminal(c.term, pty.OutFd());
  Presenter presenter(terminal, pty.Setup(false, c.multiplexer_without_alternate));
  const std::string entered = pty.Take();
  const std::string keypad_on = "\x1b[?1h\x1b=";
  const std::string keypad_off = "\x1b[?1l\x1b>";
  EXPECT_EQ(Contains(entered, keypad_on), c.keypad);
  EXPECT_EQ(Contains(entered, "\x1b[?1036s\x1b[?1036h"), c.alt_sends_esc) << "saved, then set";

  const std::string& reset = presenter.ResetBytes();
  EXPECT_EQ(Contains(reset, "\x1b[?1036r"), c.alt_sends_esc);
  EXPECT_EQ(Contains(reset, keypad_off), c.keypad);
  EXPECT_EQ(Contains(reset, "\x1b[H\x1b[J"), !c.alternate) << "cleared by the crash path";

  presenter.Resume();  // after a stop and continue: what was saved stays the user's
  const std::string resumed = pty.Take();
  EXPECT_EQ(Contains(resumed, keypad_on), c.keypad);
  EXPECT_EQ(Contains(resumed, "\x1b[?1036h"), c.alt_sends_esc);
  EXPECT_FALSE(Contains(resumed, "\x1b[?1036s")) << "saved again";

  presenter.End(" Writing to File");
  const std::string left = pty.Take();
  EXPECT_EQ(Contains(left, "\x1b[?1036r"), c.alt_sends_esc);
  EXPECT_EQ(Contains(left, keypad_off), c.keypad);
  // The line's end as the terminal's output modes turn it, carriage returns aside.
  std::string tail = left.substr(std::min(left.size(), left.rfind("\x1b[H")));
  std::erase(tail, '\r');
  EXPECT_EQ(tail == "\x1b[H\x1b[J Writing to File\n", !c.alternate)
      << "the closing line alone on a cleared screen";
  EXPECT_FALSE(Contains(left, "\x1b[3J")) << "the lines scrolled off the top are kept";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PresenterLeaveTest,
    ::testing::Values(LeaveCase{"xterm-256color", false, true, true, true},
                      LeaveCase{"xterm", true, false, true, true},
                      LeaveCase{"tmux-256color", false, true, false, true},
                      LeaveCase{"screen", true, false, false, true},
                      LeaveCase{"linux", false, false, false, false},
                      LeaveCase{"vt220", false, false, false, false}),
    [](const auto& info) {
      std::string name = info.param.term;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name + (info.param.multiplexer_without_alternate ? "_in_gnu_screen" : "");
    });

}  // namespace
}  // namespace fundlark
