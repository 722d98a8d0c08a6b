// The cell buffer on a terminal: the terminal description from terminfo and the frame
// writer's bytes, written straight to the terminal once per frame.
#include "platform/presenter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_signals.h"
#include "platform/terminfo_probe.h"

namespace fundlark {

std::vector<CellRun> ChangedRuns(const ScreenCells& shown, const ScreenCells& now) {
  std::vector<CellRun> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    int col = 0;
    while (col < kScreenCols) {
      const int at = row * kScreenCols + col;
      if (shown[at] == now[at]) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < kScreenCols && !(shown[row * kScreenCols + col] == now[row * kScreenCols + col])) {
        ++col;
      }
      runs.push_back(CellRun{row, start, col - start});
    }
  }
  return runs;
}

CursorLook CursorLookOf(const VideoMemory& video) {
  if (video.CursorHidden()) return CursorLook::kHidden;
  // The field editor's test: a signed 8-bit difference of four lines or more is insert.
  const int height = static_cast<std::int8_t>(video.cursor_end - video.cursor_start);
  return height >= 4 ? CursorLook::kInsert : CursorLook::kOverwrite;
}

std::string SizeNotice(int cols, int rows) {
  const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  std::string text = "fundlark needs 80x25; this terminal is " + size;
  if (static_cast<int>(text.size()) > cols) text = "needs 80x25, has " + size;
  if (static_cast<int>(text.size()) > cols) text = "80x25 > " + size;
  if (cols > 0 && static_cast<int>(text.size()) > cols) text.resize(static_cast<std::size_t>(cols));
  return text;
}

namespace {

// DECSCUSR cursor styles: steady block for insert, steady underline for overwrite.
constexpr const char* kBlockCursor = "\x1b[2 q";
constexpr const char* kUnderlineCursor = "\x1b[4 q";
constexpr const char* kDefaultCursor = "\x1b[0 q";

// Whether the terminal takes DECSCUSR cursor styles: its description says so, or it is
// one of the families known to.
bool TakesCursorStyles(const TerminalDescription& terminal) {
  if (!terminal.String("Ss").empty()) return true;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "vte", "foot", "alacritty", "kitty"}) {
    if (terminal.Name().rfind(family, 0) == 0) return true;
  }
  return false;
}

// Writes all of bytes to the terminal, giving up if it has gone away, or when an ending
// signal interrupted the write (the rescue must not wait for a terminal that does not read).
void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR && !EndSignalPending()) continue;
    if (n <= 0) return;  // a terminal that went away takes nothing more
    done += static_cast<std::size_t>(n);
    if (done < bytes.size() && EndSignalPending()) return;
  }
}

// A positive number from the environment, or 0.
int EnvironmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return 0;
  const int value = std::atoi(text);
  return value > 0 ? value : 0;
}

}  // namespace

struct Presenter::Impl {
  int out_fd = -1;
  std::unique_ptr<TerminalDescription> terminal;
  std::unique_ptr<FrameWriter> writer;
  ColourDepth depth = ColourDepth::kMonochrome;
  int colours = 0;
  bool cursor_styles = false;
  std::string reset_bytes;
  bool ended = false;
  int rows = kScreenRows;
  int cols = kScreenCols;
  bool notice_shown = false;
  std::optional<CursorLook> look;  // the cursor style last sent
  std::string out;                 // one frame's bytes, kept to reuse its storage

  // The terminal's size: the kernel's idea of it, else the environment's, else the
  // description's.
  void ReadSize();
  bool LargeEnough() const { return rows >= kScreenRows && cols >= kScreenCols; }
};

void Presenter::Impl::ReadSize() {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  } else {
    rows = EnvironmentNumber("LINES");
    cols = EnvironmentNumber("COLUMNS");
    if (rows == 0) rows = terminal->Number("lines") > 0 ? terminal->Number("lines") : kScreenRows;
    if (cols == 0) cols = terminal->Number("cols") > 0 ? terminal->Number("cols") : kScreenCols;
  }
  writer->SetSize(rows, cols);
  notice_shown = false;
}

Presenter::Presenter(const PresenterSetup& setup) : impl_(std::make_unique<Impl>()) {
  Impl& im = *impl_;
  im.out_fd = fileno(setup.out);
  im.terminal = std::make_unique<TerminalDescription>(setup.term, im.out_fd);
  const TerminalDescription& terminal = *im.terminal;
  const int colours = terminal.Number("colors");
  if (!setup.no_color && colours >= 8 && !terminal.String("setaf").empty() &&
      !terminal.String("setab").empty()) {
    im.depth = colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
    im.colours = colours;
  }
  im.writer = std::make_unique<FrameWriter>(terminal, im.depth);
  im.cursor_styles = TakesCursorStyles(terminal);
  im.reset_bytes = im.writer->Reset();
  // Style 0 is the style the user set up in the terminal, which a fixed "Se" is not.
  if (im.cursor_styles) im.reset_bytes.insert(0, kDefaultCursor);
  im.ReadSize();
  WriteAll(im.out_fd, im.writer->Enter(im.rows));
}

Presenter::~Presenter() { End(); }

bool Presenter::Monochrome() const { return impl_->depth == ColourDepth::kMonochrome; }

int Presenter::Colours() const { return impl_->colours; }

const std::string& Presenter::TermName() const { return impl_->terminal->Name(); }

bool Presenter::LargeEnough() const { return !impl_->ended && impl_->LargeEnough(); }

void Presenter::Present(const VideoMemory& video) {
  Impl& im = *impl_;
  if (im.ended) return;
  im.out.clear();
  if (!im.LargeEnough()) {
    if (!im.notice_shown) {
      im.writer->Notice(SizeNotice(im.cols, im.rows), im.out);
      im.notice_shown = true;
      WriteAll(im.out_fd, im.out);
    }
    return;
  }
  if (im.notice_shown) {
    im.writer->Forget();
    im.notice_shown = false;
  }
  const CursorLook look = CursorLookOf(video);
  CursorView cursor{video.cursor_row, video.cursor_col, 1};
  if (look == CursorLook::kHidden) {
    cursor.visibility = 0;
  } else if (!im.cursor_styles && look == CursorLook::kInsert) {
    cursor.visibility = 2;  // without styles, the very visible cursor stands for insert
  }
  im.writer->Frame(video.Cells(), cursor, im.out);
  // The style follows the frame, for the cursor in its place.
  if (im.cursor_styles && look != CursorLook::kHidden && im.look != look) {
    im.out += look == CursorLook::kInsert ? kBlockCursor : kUnderlineCursor;
  }
  im.look = look;
  if (!im.out.empty()) WriteAll(im.out_fd, im.out);
}

void Presenter::Resize() {
  if (impl_->ended) return;
  impl_->ReadSize();
}

void Presenter::Resume() {
  Impl& im = *impl_;
  if (im.ended) return;
  im.ReadSize();
  im.look.reset();
  WriteAll(im.out_fd, im.writer->Enter(im.rows));
}

void Presenter::Bell() {
  if (impl_->ended) return;
  WriteAll(impl_->out_fd, impl_->writer->Bell());
}

void Presenter::End() {
  Impl& im = *impl_;
  if (im.ended) return;
  im.ended = true;
  std::string bytes = im.cursor_styles ? kDefaultCursor : "";
  bytes += im.writer->Leave(im.rows);
  WriteAll(im.out_fd, bytes);
}

const std::string& Presenter::ResetBytes() const { return impl_->reset_bytes; }

std::vector<KeySequence> Presenter::KeySequences() const {
  std::vector<KeySequence> sequences;
  if (impl_->ended) return sequences;
  for (const KeyCapability& cap : TerminfoKeyCapabilities()) {
    std::string bytes = impl_->terminal->String(cap.name);
    if (!bytes.empty()) sequences.push_back(KeySequence{bytes, cap.key});
  }
  return sequences;
}

}  // namespace fundlark
