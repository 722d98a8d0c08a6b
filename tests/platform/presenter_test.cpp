// The presenter: which cells a frame sends, the cursor shapes, the size notice, and what
// actually reaches a pseudo-terminal for a first frame, a one-cell change and the way out.
#include "platform/presenter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace fundlark {
namespace {

TEST(PresenterTest, ChangedRunsFindEachStretch) {
  ScreenCells shown{};
  ScreenCells now{};
  EXPECT_TRUE(ChangedRuns(shown, now).empty());
  now[0].ch = 'a';                        // row 0, col 0
  now[5].attr = 0x1F;                     // row 0, col 5, attribute only
  now[6].attr = 0x1F;
  now[kScreenCols - 1].ch = 'z';          // the row's last cell
  now[24 * kScreenCols + 79].ch = 'q';    // the bottom-right cell
  EXPECT_EQ(ChangedRuns(shown, now),
            (std::vector<CellRun>{{0, 0, 1}, {0, 5, 2}, {0, 79, 1}, {24, 79, 1}}));
}

TEST(PresenterTest, CursorLookFollowsTheShape) {
  VideoMemory video;
  video.ShowCursor();  // lines 6-7
  EXPECT_EQ(CursorLookOf(video), CursorLook::kOverwrite);
  video.cursor_start = 3;  // the field editor's insert shape, 3-7
  EXPECT_EQ(CursorLookOf(video), CursorLook::kInsert);
  video.cursor_start = 6;
  video.cursor_end = 13;
  EXPECT_EQ(CursorLookOf(video), CursorLook::kInsert);
  video.cursor_start = 12;  // overwrite on a 14-line display
  EXPECT_EQ(CursorLookOf(video), CursorLook::kOverwrite);
  video.HideCursor();
  EXPECT_EQ(CursorLookOf(video), CursorLook::kHidden);
  video.cursor_start = 0x26;  // bit 5 hides whatever the lines say
  video.cursor_end = 0x07;
  EXPECT_EQ(CursorLookOf(video), CursorLook::kHidden);
}

TEST(PresenterTest, SizeNoticeFitsTheTerminal) {
  EXPECT_EQ(SizeNotice(60, 20), "fundlark needs 80x25; this terminal is 60x20");
  EXPECT_EQ(SizeNotice(30, 10), "needs 80x25, has 30x10");
  EXPECT_LE(SizeNotice(12, 5).size(), 12u);
}

// A pseudo-terminal whose output side is collected by a reader thread.
class PtyCapture {
 public:
  PtyCapture(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
    reader_ = std::thread([this] { ReadLoop(); });
  }
  ~PtyCapture() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (out_) fclose(out_);
    if (in_) fclose(in_);
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return out_ != nullptr && in_ != nullptr; }
  PresenterSetup Setup(const std::string& term, bool no_color = false) const {
    return PresenterSetup{out_, in_, term, no_color};
  }
  void Resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // What the terminal received since the last call, once the output has gone quiet.
  std::string Take() {
    std::size_t last = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::lock_guard<std::mutex> lock(mutex_);
      if (received_.size() == last) break;
      last = received_.size();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(received_);
    return out;
  }

 private:
  void ReadLoop() {
    char buffer[4096];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 10) <= 0) continue;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
};

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(PresenterTest, FramesOnAPseudoTerminal) {
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  VideoMemory video;
  video.HideCursor();
  for (int col = 0; col < 10; ++col) video.CellAt(3, col)->ch = static_cast<std::uint8_t>(col % 2 ? 0xCD : 0xC9);
  std::string first;
  {
    Presenter presenter(pty.Setup("xterm-256color"));
    EXPECT_FALSE(presenter.Monochrome());
    presenter.Present(video);
    first = pty.Take();
    EXPECT_TRUE(Contains(first, "\x1b[?1049h")) << "alternate screen";
    EXPECT_TRUE(Contains(first, "\xe2\x95\x94\xe2\x95\x90")) << "box glyphs as UTF-8";

    presenter.Present(video);
    EXPECT_EQ(pty.Take(), "") << "an unchanged frame sends nothing";

    video.CellAt(12, 40)->ch = 0x01;
    video.CellAt(12, 40)->attr = 0x1E;
    presenter.Present(video);
    const std::string one = pty.Take();
    EXPECT_TRUE(Contains(one, "\xe2\x98\xba")) << "the smiley of 01h";
    EXPECT_LT(one.size(), 60u) << "one cell costs a cursor move, a colour and a glyph";

    video.ShowCursor();
    video.cursor_start = 3;  // insert shape
    presenter.Present(video);
    EXPECT_TRUE(Contains(pty.Take(), "\x1b[2 q"));
    video.ShowCursor();  // overwrite shape
    presenter.Present(video);
    EXPECT_TRUE(Contains(pty.Take(), "\x1b[4 q"));

    presenter.Bell();
    EXPECT_TRUE(Contains(pty.Take(), "\a"));

    video.HideCursor();
    presenter.Present(video);
    pty.Take();
    presenter.End();
    const std::string last = pty.Take();
    EXPECT_TRUE(Contains(last, "\x1b[?1049l")) << "alternate screen left";
    EXPECT_TRUE(Contains(last, "\x1b[0 q")) << "cursor style reset";
    EXPECT_TRUE(Contains(last, "\x1b[?25h")) << "cursor shown";
    presenter.End();  // twice is harmless
    presenter.Present(video);
    EXPECT_EQ(pty.Take(), "");
  }
}

TEST(PresenterTest, SmallTerminalShowsNoticeUntilResized) {
  PtyCapture pty(10, 40);
  ASSERT_TRUE(pty.ok());
  VideoMemory video;
  video.CellAt(0, 0)->ch = 'Q';
  Presenter presenter(pty.Setup("xterm"));
  EXPECT_FALSE(presenter.LargeEnough());
  presenter.Present(video);
  std::string shown = pty.Take();
  EXPECT_TRUE(Contains(shown, "needs 80x25, has 40x10"));
  EXPECT_FALSE(Contains(shown, "Q"));
  pty.Resize(30, 100);
  presenter.Resize();
  EXPECT_TRUE(presenter.LargeEnough());
  presenter.Present(video);
  EXPECT_TRUE(Contains(pty.Take(), "Q"));
}

TEST(PresenterTest, UnknownOrUnusableTerminalFallsBackToXterm) {
  for (const char* term : {"no-such-terminal-kind", "dumb", ""}) {
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    Presenter presenter(pty.Setup(term));
    EXPECT_EQ(presenter.TermName(), "xterm") << term;
    EXPECT_FALSE(presenter.KeySequences().empty()) << term;
  }
}

TEST(PresenterTest, NoColorGivesMonochromeRenditions) {
  PtyCapture pty(25, 80);
  ASSERT_TRUE(pty.ok());
  VideoMemory video;
  Presenter presenter(pty.Setup("xterm-256color", /*no_color=*/true));
  EXPECT_TRUE(presenter.Monochrome());
  presenter.Present(video);
  pty.Take();
  video.CellAt(5, 5)->ch = 'R';
  video.CellAt(5, 5)->attr = 0x70;
  presenter.Present(video);
  const std::string out = pty.Take();
  EXPECT_TRUE(Contains(out, "7mR")) << "reverse video";
  EXPECT_FALSE(Contains(out, "\x1b[3")) << "no foreground colour";
  EXPECT_FALSE(Contains(out, "\x1b[4")) << "no background colour";
}

}  // namespace
}  // namespace fundlark
