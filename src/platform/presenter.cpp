// The cell buffer on a terminal: the frame writer's bytes for the terminal description it
// is given, written straight to the terminal once per frame.
#include "platform/presenter.h"

#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_signals.h"

namespace fundlark {

std::string SizeNotice(int cols, int rows) {
  const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  std::string text = "fundlark needs 80x25; this terminal is " + size;
  if (static_cast<int>(text.size()) > cols) text = "needs 80x25, has " + size;
  if (static_cast<int>(text.size()) > cols) text = "80x25 > " + size;
  if (cols > 0 && static_cast<int>(text.size()) > cols) text.resize(static_cast<std::size_t>(cols));
  return text;
}

std::string LastLineText(const Screen& screen) {
  std::string text;
  for (int col = 0; col < kScreenCols; ++col) {
    const std::uint8_t ch = screen.CellAt(kScreenRows - 1, col)->ch;
    // Plain ASCII reads the same in every character set the terminal may use.
    text += ch > 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ';
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

namespace {

// The cursor styles the description's "Ss" sets (DECSCUSR): steady block for insert,
// steady underline for overwrite.
constexpr int kBlockStyle = 2;
constexpr int kUnderlineStyle = 4;

// Whether the description says how to set a cursor style and how to put it back: without
// "Se" no style is known to be the terminal's own, so none is set.
bool TakesCursorStyles(const TerminalDescription& terminal) {
  return !terminal.String("Ss").empty() && !terminal.String("Se").empty();
}

// The colours to draw in: none when NO_COLOR asks or the terminal cannot set both.
ColourDepth DepthOf(const TerminalDescription& terminal, bool no_color) {
  const int colours = terminal.Number("colors");
  if (no_color || colours < 8 || terminal.String("setaf").empty() ||
      terminal.String("setab").empty()) {
    return ColourDepth::kMonochrome;
  }
  return colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

// The bytes that blank the whole screen and home the cursor, keeping the lines scrolled
// off the top: xterm's "clear" also erases those.
std::string ClearScreen(const TerminalDescription& terminal) {
  std::string home = terminal.String("home");
  if (home.empty()) home = terminal.Format("cup", 0, 0);
  const std::string to_end = terminal.String("ed");
  if (!home.empty() && !to_end.empty()) return home + to_end;
  return terminal.String("clear");
}

// Writes all of bytes to the terminal and says how many it took, giving up if it has gone
// away, or when an ending signal interrupted the write (the rescue must not wait for a
// terminal that does not read). A stop waits until they are out: its handler gives the
// terminal back, and the rest of a frame cut by it would then land on the shell's screen.
// Nothing goes to a terminal a stop gave back, unless the bytes take it again.
std::size_t WriteAll(int fd, const std::string& bytes, bool takes_terminal = false) {
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &stop, &before);
  std::size_t done = 0;
  const bool ours = takes_terminal || !TerminalHandedBack();
  while (ours && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR && !EndSignalPending()) continue;
    if (n <= 0) break;  // a terminal that went away takes nothing more
    done += static_cast<std::size_t>(n);
    if (done < bytes.size() && EndSignalPending()) break;
  }
  if (takes_terminal && (done > 0 || bytes.empty())) TerminalRetaken();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return done;
}

// A positive number from the environment, or 0.
int EnvironmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return 0;
  const int value = std::atoi(text);
  return value > 0 ? value : 0;
}

}  // namespace

Presenter::Presenter(const TerminalDescription& terminal, const PresenterSetup& setup)
    : terminal_(terminal),
      out_fd_(setup.out_fd),
      depth_(DepthOf(terminal, setup.no_color)),
      colours_(depth_ == ColourDepth::kMonochrome ? 0 : terminal.Number("colors")),
      writer_(terminal, depth_, setup.charset, setup.in_gnu_screen),
      keyboard_(KeyboardModesOf(terminal)),
      cursor_styles_(TakesCursorStyles(terminal)),
      no_alternate_screen_(setup.no_alternate_screen || terminal.String("smcup").empty() ||
                           terminal.String("rmcup").empty()) {
  reset_bytes_ = GiveBackBytes(writer_.Reset());
  ReadSize();
  Take(/*first=*/true);
}

Presenter::~Presenter() { End(); }

std::string Presenter::GiveBackBytes(const std::string& writer_bytes) const {
  std::string bytes = cursor_styles_ ? terminal_.String("Se") : "";
  bytes += keyboard_.leave;
  bytes += writer_bytes;
  // With nothing to switch back to, the sheet would stay where the shell goes on.
  if (no_alternate_screen_) bytes += ClearScreen(terminal_);
  return bytes;
}

std::string Presenter::EnterBytes(bool first) const {
  return writer_.Enter(rows_) + (first ? keyboard_.enter : keyboard_.enter_again);
}

const std::string& Presenter::ResetBytes() const {
  static const std::string kNothing;
  return taken_ ? reset_bytes_ : kNothing;
}

void Presenter::Take(bool first) {
  // An ending signal can cut the write off before the terminal took a single byte. The
  // terminal is then as the shell left it, and the bytes that give it back would not: they
  // leave an alternate screen never entered and restore a cursor never saved, which moves
  // it home, or hides it where the saved state holds its visibility. A terminal that needs
  // no bytes to be taken (no alternate screen, keypad or scrolling region) is taken as it is.
  const std::string bytes = EnterBytes(first);
  taken_ = WriteAll(out_fd_, bytes, /*takes_terminal=*/true) > 0 || bytes.empty();
}

void Presenter::ReadSize() {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    cols_ = size.ws_col;
  } else {
    rows_ = EnvironmentNumber("LINES");
    cols_ = EnvironmentNumber("COLUMNS");
    if (rows_ == 0) rows_ = terminal_.Number("lines") > 0 ? terminal_.Number("lines") : kScreenRows;
    if (cols_ == 0) cols_ = terminal_.Number("cols") > 0 ? terminal_.Number("cols") : kScreenCols;
  }
  writer_.SetSize(rows_, cols_);
  notice_shown_ = false;
}

bool Presenter::LargeEnough() const { return !ended_ && SizeLargeEnough(); }

void Presenter::Present(Screen& screen) {
  const std::vector<ScrollIntent> scrolls = screen.TakeScrolls();
  if (ended_ || !taken_) return;
  out_.clear();
  if (!SizeLargeEnough()) {
    if (!notice_shown_) {
      writer_.Notice(SizeNotice(cols_, rows_), out_);
      notice_shown_ = true;
      WriteAll(out_fd_, out_);
    }
    return;
  }
  if (notice_shown_) {
    writer_.Forget();
    notice_shown_ = false;
  }
  const CursorStyle style = screen.cursor_style;
  CursorView cursor{screen.cursor_row, screen.cursor_col, CursorVisibility::kNormal};
  if (style == CursorStyle::kHidden) {
    cursor.visibility = CursorVisibility::kHidden;
  } else if (!cursor_styles_ && style == CursorStyle::kInsert) {
    cursor.visibility = CursorVisibility::kVeryVisible;  // without styles, the very visible cursor stands for insert
  }
  writer_.Frame(screen.Cells(), cursor, scrolls, out_);
  // The style follows the frame, for the cursor in its place.
  if (cursor_styles_ && style != CursorStyle::kHidden && style_ != style) {
    out_ += terminal_.Format("Ss", style == CursorStyle::kInsert ? kBlockStyle : kUnderlineStyle);
  }
  style_ = style;
  if (!out_.empty()) WriteAll(out_fd_, out_);
}

void Presenter::Resize() {
  if (ended_) return;
  ReadSize();
}

void Presenter::Resume() {
  if (ended_) return;
  ReadSize();
  style_.reset();
  // The user's own settings were saved when the terminal was first taken: saving them
  // again would save the program's, which a stop the program never saw (SIGSTOP) left set.
  Take(/*first=*/false);
}

void Presenter::Bell() {
  if (ended_ || !taken_) return;
  WriteAll(out_fd_, writer_.Bell());
}

void Presenter::End(std::string_view last_line) {
  if (ended_) return;
  ended_ = true;
  if (!taken_) return;  // nothing of the terminal was taken: there is nothing to give back
  std::string bytes = GiveBackBytes(writer_.Leave(rows_));
  if (no_alternate_screen_ && !last_line.empty()) {
    bytes += last_line;
    bytes += "\r\n";
  }
  WriteAll(out_fd_, bytes);
}

}  // namespace fundlark
