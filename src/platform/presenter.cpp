// The cell buffer on a terminal through ncursesw. Only this file and the parts of the
// terminal console it serves know ncurses.
#include "platform/presenter.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstring>
#include <stdexcept>

#include "platform/attribute_colours.h"
#include "platform/cp437.h"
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

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  // Padding ("$<5>") is for real serial lines; the crash path writes the bytes as they are.
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// Whether the terminal takes DECSCUSR cursor styles: its description says so, or it is
// one of the families known to.
bool TakesCursorStyles(const std::string& term) {
  if (!Capability("Ss").empty()) return true;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "vte", "foot", "alacritty", "kitty"}) {
    if (term.rfind(family, 0) == 0) return true;
  }
  return false;
}

// Makes sure wide characters can be written: the user's character set, or UTF-8 when
// theirs is not, since the glyphs need it. Only the character type is touched, so
// number formatting stays as the program expects.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
  }
}

// Writes all of bytes to the terminal, giving up if it has gone away.
void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // a terminal that went away takes nothing more
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

struct Presenter::Impl {
  SCREEN* screen = nullptr;
  int out_fd = -1;
  std::string term;
  ColourDepth depth = ColourDepth::kMonochrome;
  bool cursor_styles = false;
  std::string style_reset;
  std::string reset_bytes;
  bool ended = false;

  // What the terminal shows, valid once a whole frame went out.
  ScreenCells shown{};
  bool shown_valid = false;
  bool notice_shown = false;
  int cursor_row = -1;
  int cursor_col = -1;
  int visibility = -1;  // the last curs_set value
  std::optional<CursorLook> look;

  // Colour pairs by foreground (0-15) and background (0-7), made on first use; 0 = none yet.
  std::array<short, 16 * 8> pairs{};
  short next_pair = 1;

  // The colour pair of a foreground and background, made when first needed.
  short PairFor(int fg, int bg);
  // Hands ncurses one run of cells with their glyphs and renditions.
  void PutRun(const ScreenCells& cells, const CellRun& run);
  // Replaces the screen with the size notice, centred.
  void ShowNotice();
  // Shows, hides and shapes the cursor as the buffer has it and moves it there.
  void PlaceCursor(const VideoMemory& video);
};

short Presenter::Impl::PairFor(int fg, int bg) {
  short& pair = pairs[static_cast<std::size_t>(fg * 8 + bg)];
  if (pair != 0) return pair;
  if (next_pair < COLOR_PAIRS && init_pair(next_pair, static_cast<short>(fg), static_cast<short>(bg)) == OK) {
    pair = next_pair++;
    return pair;
  }
  // Out of pairs (an eight-colour terminal offers one fewer than the combinations): share
  // a pair with the same background, so the cell's ground at least is right.
  for (int other = 0; other < 16; ++other) {
    short candidate = pairs[static_cast<std::size_t>(other * 8 + bg)];
    if (candidate != 0) return candidate;
  }
  return 1;
}

void Presenter::Impl::PutRun(const ScreenCells& cells, const CellRun& run) {
  std::array<cchar_t, kScreenCols> line{};
  for (int i = 0; i < run.length; ++i) {
    const ScreenCell& cell = cells[static_cast<std::size_t>(run.row * kScreenCols + run.col + i)];
    const CellStyle style = StyleForAttribute(cell.attr, depth);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    short pair = 0;
    if (depth != ColourDepth::kMonochrome) pair = PairFor(style.foreground, style.background);
    const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    setcchar(&line[static_cast<std::size_t>(i)], glyph, attrs, pair, nullptr);
  }
  // The n-form writes without moving on, so even the bottom-right cell causes no scroll.
  mvwadd_wchnstr(stdscr, run.row, run.col, line.data(), run.length);
}

void Presenter::Impl::ShowNotice() {
  werase(stdscr);
  const std::string text = SizeNotice(COLS, LINES);
  const int row = LINES > 0 ? (LINES - 1) / 2 : 0;
  const int col = COLS > static_cast<int>(text.size()) ? (COLS - static_cast<int>(text.size())) / 2 : 0;
  mvwaddnstr(stdscr, row, col, text.c_str(), COLS);
  if (visibility != 0) {
    curs_set(0);
    visibility = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown = true;
  shown_valid = false;
}

void Presenter::Impl::PlaceCursor(const VideoMemory& video) {
  const CursorLook now = CursorLookOf(video);
  int wanted = 1;
  if (now == CursorLook::kHidden) {
    wanted = 0;
  } else if (!cursor_styles && now == CursorLook::kInsert) {
    wanted = 2;  // without styles, the very visible cursor stands for insert
  }
  if (wanted != visibility) {
    curs_set(wanted);
    visibility = wanted;
  }
  wmove(stdscr, video.cursor_row, video.cursor_col);
  cursor_row = video.cursor_row;
  cursor_col = video.cursor_col;
}

Presenter::Presenter(const PresenterSetup& setup) : impl_(std::make_unique<Impl>()) {
  Impl& im = *impl_;
  im.out_fd = fileno(setup.out);
  UseUtf8Characters();
  // An unknown or missing terminal type gets the xterm description, which nearly every
  // terminal emulator understands, instead of a refusal.
  // A description without cursor addressing (a "dumb" terminal) cannot show a screen.
  im.term = TerminalDescriptionUsable(setup.term, im.out_fd) ? setup.term : "xterm";
  im.screen = newterm(im.term.c_str(), setup.out, setup.in);
  if (im.screen == nullptr) throw std::runtime_error("no terminal description for " + im.term);
  set_term(im.screen);

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // ncurses must not look at the input for type-ahead: keys are read by the console.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);

  if (!setup.no_color && has_colors() && start_color() == OK) {
    im.depth = COLORS >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
  }
  im.cursor_styles = TakesCursorStyles(im.term);
  // Style 0 is the style the user set up in the terminal, which a fixed "Se" is not.
  if (im.cursor_styles) im.style_reset = kDefaultCursor;
  im.reset_bytes = Capability("sgr0") + Capability("cnorm") + im.style_reset + Capability("rmcup");

  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
}

Presenter::~Presenter() { End(); }

bool Presenter::Monochrome() const { return impl_->depth == ColourDepth::kMonochrome; }

int Presenter::Colours() const { return Monochrome() ? 0 : COLORS; }

const std::string& Presenter::TermName() const { return impl_->term; }

bool Presenter::LargeEnough() const {
  if (impl_->ended) return false;
  set_term(impl_->screen);
  return LINES >= kScreenRows && COLS >= kScreenCols;
}

void Presenter::Present(const VideoMemory& video) {
  Impl& im = *impl_;
  if (im.ended) return;
  set_term(im.screen);
  if (LINES < kScreenRows || COLS < kScreenCols) {
    if (!im.notice_shown) im.ShowNotice();
    return;
  }
  if (im.notice_shown) {
    werase(stdscr);
    im.notice_shown = false;
  }
  bool changed = false;
  if (!im.shown_valid) {
    for (int row = 0; row < kScreenRows; ++row) im.PutRun(video.Cells(), CellRun{row, 0, kScreenCols});
    im.shown = video.Cells();
    im.shown_valid = true;
    changed = true;
  } else {
    for (const CellRun& run : ChangedRuns(im.shown, video.Cells())) {
      im.PutRun(video.Cells(), run);
      changed = true;
    }
    im.shown = video.Cells();
  }
  const CursorLook look = CursorLookOf(video);
  if (changed || im.look != look || im.cursor_row != video.cursor_row ||
      im.cursor_col != video.cursor_col) {
    im.PlaceCursor(video);
    wnoutrefresh(stdscr);
    doupdate();
  }
  // The style goes straight to the terminal after ncurses has flushed its frame.
  if (im.cursor_styles && look != CursorLook::kHidden && im.look != look) {
    WriteAll(im.out_fd, look == CursorLook::kInsert ? kBlockCursor : kUnderlineCursor);
  }
  im.look = look;
}

void Presenter::Resize() {
  Impl& im = *impl_;
  if (im.ended) return;
  set_term(im.screen);
  winsize size{};
  if (ioctl(im.out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal may have moved or dropped what it showed
  im.shown_valid = false;
  im.notice_shown = false;
  im.cursor_row = -1;
}

void Presenter::Bell() {
  if (impl_->ended) return;
  set_term(impl_->screen);
  beep();
}

void Presenter::KeepTerminalModes() {
  if (impl_->ended) return;
  set_term(impl_->screen);
  def_prog_mode();
}

void Presenter::End() {
  Impl& im = *impl_;
  if (im.ended) return;
  im.ended = true;
  set_term(im.screen);
  if (im.cursor_styles) WriteAll(im.out_fd, im.style_reset);
  curs_set(1);
  endwin();
  delscreen(im.screen);
  im.screen = nullptr;
}

const std::string& Presenter::ResetBytes() const { return impl_->reset_bytes; }

std::vector<KeySequence> Presenter::KeySequences() const {
  std::vector<KeySequence> sequences;
  if (impl_->ended) return sequences;
  set_term(impl_->screen);
  for (const KeyCapability& cap : TerminfoKeyCapabilities()) {
    std::string bytes = Capability(cap.name);
    if (!bytes.empty()) sequences.push_back(KeySequence{bytes, cap.key});
  }
  return sequences;
}

}  // namespace fundlark
