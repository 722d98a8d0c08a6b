// The frame writer: long runs of random frames replayed through a small terminal model must
// show exactly the cells, colours and cursor asked for, on terminals with and without
// erases, repeats and colours, in UTF-8 and in eight-bit character sets; and the bytes it
// saves are the ones meant to be saved.
#include "platform/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace fundlark {
namespace {

// A terminal of 25 by 80 cells that understands what the terminal descriptions used here
// send: printing, BS, CR, LF, cursor addressing and moves, erases, repeat, renditions and
// the private modes. Erases paint the current background (as xterm, with "bce", does).
class ModelTerminal {
 public:
  struct Cell {
    char32_t ch = U' ';
    Face face;
    bool operator==(const Cell&) const = default;
  };

  // utf8 false: one byte per character, ISO 8859-1, as an eight-bit terminal reads it.
  explicit ModelTerminal(bool erases_with_colour, bool utf8 = true) : bce_(erases_with_colour), utf8_(utf8) {
    for (Cell& cell : cells_) cell = Blank();
  }

  void Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (!utf8_ && byte >= 0x80 && byte < 0xA0) ++c1_bytes_;
      if (byte == 0x1b) {
        i = Escape(bytes, i + 1);
      } else if (byte < 0x20) {
        Control(byte);
        ++i;
      } else {
        i = Print(bytes, i);
      }
    }
  }

  const Cell& At(int row, int col) const { return cells_[static_cast<std::size_t>(row * 80 + col)]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_visible() const { return visible_; }
  bool scrolled() const { return scrolled_; }
  // Bytes from 80h to 9Fh seen by an eight-bit terminal, which takes them as controls.
  int c1_bytes() const { return c1_bytes_; }

 private:
  // An erased cell: the renditions set, or with "bce" missing the terminal's own.
  Cell Blank() const { return bce_ ? Cell{U' ', pen_} : Cell{}; }
  void Control(unsigned char byte) {
    pending_wrap_ = false;
    if (byte == '\r') col_ = 0;
    if (byte == '\b' && col_ > 0) --col_;
    if (byte == '\n') LineFeed();
    if (byte == 0x0E) shifted_ = true;   // SO: the second set
    if (byte == 0x0F) shifted_ = false;  // SI: the first
  }
  // Down a line; at the region's bottom its lines move up instead.
  void LineFeed() {
    if (row_ == bottom_) {
      if (top_ == 0 && bottom_ == 24) scrolled_ = true;
      MoveLines(top_ + 1, bottom_, top_);
    } else if (row_ < 24) {
      ++row_;
    }
  }
  // Up a line; at the region's top its lines move down instead.
  void ReverseIndex() {
    if (row_ == top_) {
      MoveLines(top_, bottom_ - 1, top_ + 1);
    } else if (row_ > 0) {
      --row_;
    }
  }
  // Lines from..to go to start on, the line left free is erased.
  void MoveLines(int from, int to, int start) {
    std::array<Cell, 2000> before = cells_;
    for (int r = from; r <= to; ++r)
      for (int c = 0; c < 80; ++c) cells_[static_cast<std::size_t>((start + r - from) * 80 + c)] = before[static_cast<std::size_t>(r * 80 + c)];
    const int freed = start < from ? to : from;
    for (int c = 0; c < 80; ++c) cells_[static_cast<std::size_t>(freed * 80 + c)] = Blank();
  }
  std::size_t Print(const std::string& bytes, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if ((shifted_ ? g1_ : g0_) == '0' && lead < 0x80) {
      Put(LineDrawing(lead));
      return i + 1;
    }
    if (!utf8_) {
      Put(lead);
      return i + 1;
    }
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    Put(ch);
    return i + length;
  }
  void Put(char32_t ch) {
    if (pending_wrap_) {
      pending_wrap_ = false;
      col_ = 0;
      LineFeed();
    }
    cells_[static_cast<std::size_t>(row_ * 80 + col_)] = Cell{ch, pen_};
    last_ = ch;
    if (col_ < 79) ++col_;
    else if (autowrap_) pending_wrap_ = true;
  }
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    if (i >= bytes.size()) return i;
    if (bytes[i] == '(' || bytes[i] == ')') {  // the first or second set: '0' line drawing
      if (i + 1 < bytes.size()) (bytes[i] == '(' ? g0_ : g1_) = bytes[i + 1];
      return i + 2;
    }
    if (bytes[i] == 'M') {
      ReverseIndex();
      return i + 1;
    }
    if (bytes[i] == 'D') {  // index: down a line in the same column
      pending_wrap_ = false;
      LineFeed();
      return i + 1;
    }
    if (bytes[i] != '[') return i + 1;          // ESC = and ESC > and the like
    ++i;
    bool is_private = false;
    if (i < bytes.size() && bytes[i] == '?') {
      is_private = true;
      ++i;
    }
    std::vector<int> params{0};
    std::vector<bool> given{false};
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
      if (bytes[i] == ';') {
        params.push_back(0);
        given.push_back(false);
      } else {
        params.back() = params.back() * 10 + (bytes[i] - '0');
        given.back() = true;
      }
      ++i;
    }
    bool intermediate = false;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) {
      intermediate = true;
      ++i;
    }
    const char final = bytes[i];
    if (intermediate) return i + 1;  // cursor style: nothing to model
    Csi(final, is_private, params, given);
    return i + 1;
  }
  void Csi(char final, bool is_private, const std::vector<int>& p, const std::vector<bool>& given) {
    const int n = given[0] && p[0] > 0 ? p[0] : 1;
    if (is_private) {
      for (int mode : p) {
        if (mode == 7) autowrap_ = final == 'h';
        if (mode == 25) visible_ = final == 'h';
      }
      return;
    }
    pending_wrap_ = false;
    switch (final) {
      case 'H': row_ = Clamp(n - 1, 24); col_ = Clamp((p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1, 79); break;
      case 'd': row_ = Clamp(n - 1, 24); break;
      case 'G': col_ = Clamp(n - 1, 79); break;
      case 'A': row_ = Clamp(row_ - n, 24); break;
      case 'B': row_ = Clamp(row_ + n, 24); break;
      case 'C': col_ = Clamp(col_ + n, 79); break;
      case 'D': col_ = Clamp(col_ - n, 79); break;
      case 'X':
        for (int c = col_; c < col_ + n && c < 80; ++c) cells_[static_cast<std::size_t>(row_ * 80 + c)] = Blank();
        break;
      case 'K':
        for (int c = col_; c < 80; ++c) cells_[static_cast<std::size_t>(row_ * 80 + c)] = Blank();
        break;
      case 'J':  // 0: from the cursor on, 2: everything
        for (int at = p[0] == 2 ? 0 : row_ * 80 + col_; at < 2000; ++at) cells_[static_cast<std::size_t>(at)] = Blank();
        break;
      case 'b':
        for (int k = 0; k < n; ++k) Put(last_);
        break;
      case 'P':  // characters deleted: the rest of the line moves left, blanks come in
        for (int c = col_; c < 80; ++c) cells_[static_cast<std::size_t>(row_ * 80 + c)] = c + n < 80 ? At(row_, c + n) : Blank();
        break;
      case '@':  // blanks inserted: the rest of the line moves right, its end is lost
        for (int c = 79; c >= col_; --c) cells_[static_cast<std::size_t>(row_ * 80 + c)] = c - n >= col_ ? At(row_, c - n) : Blank();
        break;
      case 'r':  // the scrolling region, and the cursor home
        top_ = given[0] ? p[0] - 1 : 0;
        bottom_ = p.size() > 1 && given[1] ? p[1] - 1 : 24;
        row_ = col_ = 0;
        break;
      case 'm': Sgr(p); break;
      default: break;  // modes and window operations change no cell
    }
  }
  void Sgr(const std::vector<int>& p) {
    for (int code : p) {
      if (code == 0) pen_ = Face{};
      else if (code == 1) pen_.bold = true;
      else if (code == 5) pen_.blink = true;
      else if (code == 7) pen_.reverse = true;
      else if (code == 22) pen_.bold = false;
      else if (code == 25) pen_.blink = false;
      else if (code == 27) pen_.reverse = false;
      else if (code >= 30 && code <= 37) pen_.fg = static_cast<std::int8_t>(code - 30);
      else if (code == 39) pen_.fg = -1;
      else if (code >= 40 && code <= 47) pen_.bg = static_cast<std::int8_t>(code - 40);
      else if (code == 49) pen_.bg = -1;
      else if (code >= 90 && code <= 97) pen_.fg = static_cast<std::int8_t>(code - 90 + 8);
      else ADD_FAILURE() << "unexpected SGR " << code;
    }
  }
  // What the VT100 line-drawing set shows for a byte (the solid block as curses' "acsc" has it).
  static char32_t LineDrawing(unsigned char byte) {
    static constexpr std::u32string_view kFrom5F = U" ◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
    if (byte == '0') return U'█';
    return byte >= 0x5F && byte <= 0x7E ? kFrom5F[byte - 0x5F] : byte;
  }
  static int Clamp(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

  bool bce_;
  bool utf8_;
  int c1_bytes_ = 0;
  char g0_ = 'B', g1_ = 'B';  // the sets designated: 'B' ASCII, '0' line drawing
  bool shifted_ = false;
  std::array<Cell, 2000> cells_{};
  int row_ = 0;
  int col_ = 0;
  Face pen_;
  char32_t last_ = U' ';
  bool autowrap_ = true;
  bool pending_wrap_ = false;
  bool visible_ = true;
  bool scrolled_ = false;
  int top_ = 0;
  int bottom_ = 24;
};

void PrintTo(const ModelTerminal::Cell& cell, std::ostream* os) {
  *os << "U+" << std::hex << static_cast<unsigned>(cell.ch) << std::dec << " fg " << int{cell.face.fg} << " bg "
      << int{cell.face.bg} << (cell.face.bold ? " bold" : "") << (cell.face.blink ? " blink" : "")
      << (cell.face.reverse ? " reverse" : "");
}

// The face a cell of this attribute must show with, as the colour mapping gives it.
Face ExpectedFace(std::uint8_t attr, ColourDepth depth) {
  const CellStyle style = StyleForAttribute(attr, depth);
  Face face;
  if (depth != ColourDepth::kMonochrome) {
    face.fg = static_cast<std::int8_t>(style.foreground);
    face.bg = static_cast<std::int8_t>(style.background);
  }
  face.bold = style.bold;
  face.blink = style.blink;
  face.reverse = style.reverse;
  return face;
}

// Random screens built the way the program draws: text in a few attributes, blank
// stretches, rows of one repeated glyph, attribute-only repaints, a wandering cursor.
class FrameMaker {
 public:
  explicit FrameMaker(unsigned seed) : random_(seed) {}

  // Changes the cells and the cursor; a move of a rectangle is noted in moves, as the
  // screen notes its scrolls, and now and then a move that was not made is noted too.
  void Change(ScreenCells& cells, CursorView& cursor, std::vector<ScrollIntent>& moves) {
    static constexpr std::uint8_t kAttrs[] = {0x1F, 0x17, 0x30, 0x70, 0x02, 0x0F, 0x07, 0x4E, 0x8E, 0x1E};
    static constexpr std::uint8_t kChars[] = {' ',  ' ',  ' ',  0x00, 'A',  'x',  '7',  '.',  0xCD,
                                              0xBA, 0x01, 0xFF, 0xDB, 0x82, 0xC9, 0xE0, 0xB1};
    auto pick = [&](int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); };
    auto any_char = [&] { return kChars[pick(static_cast<int>(std::size(kChars)))]; };
    const int row = pick(25);
    const int col = pick(80);
    const std::uint8_t attr = kAttrs[pick(10)];
    const int length = 1 + pick(80 - col);
    ScreenCell* at = &cells[static_cast<std::size_t>(row * 80 + col)];
    switch (pick(8)) {
      case 0:  // scattered cells
        for (int k = 0; k < 1 + pick(6); ++k) cells[static_cast<std::size_t>(pick(2000))] = {any_char(), kAttrs[pick(10)]};
        break;
      case 1:  // a stretch of text
        for (int k = 0; k < length; ++k) at[k] = {any_char(), attr};
        break;
      case 2:  // the rest of a row blank
        for (int k = 0; k < 80 - col; ++k) at[k] = {' ', attr};
        break;
      case 3:  // one glyph repeated
        for (int k = 0; k < length; ++k) at[k] = {0xCD, attr};
        break;
      case 4:  // colours only
        for (int k = 0; k < length; ++k) at[k].attr = attr;
        break;
      case 5: {  // a block of lines moved up or down, as the grid scrolls
        const int shift = pick(7) - 3;
        const int top = pick(12);
        const int bottom = 12 + pick(13);
        ScreenCells before = cells;
        for (int r = top; r <= bottom; ++r) {
          const int from = r + shift;
          if (from < top || from > bottom) continue;
          for (int c = 0; c < 80; ++c) cells[static_cast<std::size_t>(r * 80 + c)] = before[static_cast<std::size_t>(from * 80 + c)];
        }
        if (shift != 0) moves.push_back(ScrollIntent{top, 0, bottom, 79, shift, 0});
        break;
      }
      case 6: {  // stretches of lines moved left or right, as the grid scrolls by a column
        const int shift = pick(25) - 12;
        const int top = pick(25);
        const int bottom = top + pick(25 - top);
        const int left = pick(40);
        const int right = 40 + pick(40);
        for (int r = top; r <= bottom; ++r) {
          ScreenCell* line = &cells[static_cast<std::size_t>(r * 80)];
          const std::vector<ScreenCell> before(line, line + 80);
          for (int c = left; c <= right; ++c) {
            const int from = c + shift;
            line[c] = from >= left && from <= right ? before[static_cast<std::size_t>(from)]
                                                    : ScreenCell{any_char(), attr};
          }
        }
        if (shift != 0) moves.push_back(ScrollIntent{top, left, bottom, right, 0, shift});
        break;
      }
      default:  // a highlight moving down a column
        for (int k = 0; k < 10 && col + k < 80; ++k) {
          at[k].attr = 0x1F;
          if (row < 24) at[80 + k].attr = 0x30;
        }
        break;
    }
    if (pick(10) == 0) {
      // A move that did not happen, even off the screen: the cells must come out right anyway.
      const int top = pick(30) - 2;
      const int left = pick(85) - 2;
      const int shift = pick(9) - 4;
      moves.push_back(pick(2) ? ScrollIntent{top, left, top + pick(25), left + pick(80), shift, 0}
                              : ScrollIntent{top, left, top + pick(25), left + pick(80), 0, shift});
    }
    cursor.row = pick(25);
    cursor.col = pick(80);
    cursor.visibility = static_cast<CursorVisibility>(pick(3));
  }

 private:
  std::mt19937 random_;
};

struct TerminalCase {
  const char* term;
  ColourDepth depth;
  bool bce;  // what the description says about erases
  Charset charset = Charset::kUtf8;
};

// Whether an eight-bit terminal (ISO 8859-1, or ASCII alone) shows a code page 437 byte as
// it should: the glyph itself where the set has it, lines and blocks from the line-drawing
// set (double lines as single ones), anything else as some printable ASCII stand-in.
bool ShowsAsEightBit(char32_t shown, std::uint8_t ch, Charset charset) {
  const char32_t glyph = ch == 0 ? U' ' : Cp437ToUnicode(ch);
  if (glyph < 0x7F || (charset == Charset::kLatin1 && glyph >= 0xA0 && glyph <= 0xFF)) return shown == glyph;
  if (glyph == 0xA0) return shown == U' ';
  struct Line {
    std::uint8_t ch;
    std::u32string_view shown;
  };
  static constexpr Line kLines[] = {{0xCD, U"─"}, {0xBA, U"│"}, {0xC9, U"┌"}, {0xDB, U"█▒"}, {0xB1, U"▒"}};
  for (const Line& line : kLines) {
    if (line.ch == ch) return line.shown.find(shown) != std::u32string_view::npos;
  }
  return shown > 0x20 && shown < 0x7F;
}

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.term; }

// A terminal type as a test name, which takes no '-'.
std::string TermName(std::string name) {
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The test name of a case: the terminal type, the colours if none, the character set if not UTF-8.
std::string CaseName(const TerminalCase& c) {
  static constexpr const char* kSets[] = {"", "_ascii", "_latin1", "_latin9"};
  return TermName(c.term) + (c.depth == ColourDepth::kMonochrome ? "_mono" : "") +
         kSets[static_cast<int>(c.charset)];
}

class FrameWriterReplayTest : public ::testing::TestWithParam<TerminalCase> {};

// Every frame, whatever came before it, leaves the terminal showing exactly the buffer.
TEST_P(FrameWriterReplayTest, TerminalShowsEveryFrameExactly) {
  const TerminalCase& c = GetParam();
  TerminalDescription terminal(c.term, -1);
  FrameWriter writer(terminal, c.depth, c.charset);
  const bool utf8 = c.charset == Charset::kUtf8;
  ModelTerminal screen(c.bce, utf8);
  screen.Feed(writer.Enter(25));
  FrameMaker maker(20240611u);
  ScreenCells cells{};
  CursorView cursor;
  std::string out;
  int scrolls = 0, shifts = 0;
  const std::regex region("\x1b\\[[0-9]+;[0-9]+r");
  const std::regex delete_or_insert("\x1b\\[[0-9]*[P@]");
  std::vector<ScrollIntent> moves;
  for (int frame = 0; frame < 1500; ++frame) {
    // Now and then two changes go out in one frame, as keys typed ahead do.
    moves.clear();
    maker.Change(cells, cursor, moves);
    if (frame % 7 == 3) maker.Change(cells, cursor, moves);
    if (frame % 300 == 299) writer.Forget();
    out.clear();
    writer.Frame(cells, cursor, moves, out);
    screen.Feed(out);
    scrolls += std::regex_search(out, region);
    shifts += std::regex_search(out, delete_or_insert);
    ASSERT_FALSE(screen.scrolled()) << "frame " << frame;
    ASSERT_EQ(screen.c1_bytes(), 0) << "frame " << frame << ": no eight-bit control reaches the terminal";
    for (int i = 0; i < 2000; ++i) {
      const ScreenCell& cell = cells[static_cast<std::size_t>(i)];
      const ModelTerminal::Cell& shown = screen.At(i / 80, i % 80);
      // The face exactly; the glyph exactly in UTF-8, as the eight-bit set allows otherwise.
      const ModelTerminal::Cell want{utf8 ? (cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch)) : shown.ch,
                                     ExpectedFace(cell.attr, c.depth)};
      ASSERT_EQ(shown, want) << "frame " << frame << " row " << i / 80 << " column " << i % 80;
      ASSERT_TRUE(utf8 || ShowsAsEightBit(shown.ch, cell.ch, c.charset))
          << "frame " << frame << " row " << i / 80 << " column " << i % 80 << ": byte " << int{cell.ch} << " shows U+"
          << std::hex << static_cast<unsigned>(shown.ch);
    }
    ASSERT_EQ(screen.cursor_visible(), cursor.visibility != CursorVisibility::kHidden) << "frame " << frame;
    if (cursor.visibility != CursorVisibility::kHidden) {
      ASSERT_EQ(screen.row(), cursor.row) << "frame " << frame;
      ASSERT_EQ(screen.col(), cursor.col) << "frame " << frame;
    }
  }
  EXPECT_GT(scrolls, 10) << "moved blocks of lines were scrolled by the terminal";
  EXPECT_GT(shifts, 10) << "stretches moved along their lines were shifted by the terminal";
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameWriterReplayTest,
                         ::testing::Values(TerminalCase{"xterm-256color", ColourDepth::kSixteen, true},
                                           TerminalCase{"xterm", ColourDepth::kEight, true},
                                           TerminalCase{"xterm-256color", ColourDepth::kMonochrome, true},
                                           TerminalCase{"tmux-256color", ColourDepth::kSixteen, false},
                                           TerminalCase{"linux", ColourDepth::kEight, true},
                                           TerminalCase{"xterm-256color", ColourDepth::kSixteen, true, Charset::kLatin1},
                                           TerminalCase{"tmux-256color", ColourDepth::kSixteen, false, Charset::kAscii},
                                           TerminalCase{"linux", ColourDepth::kEight, true, Charset::kLatin1}),
                         [](const auto& info) { return CaseName(info.param); });

// A blue screen the writer has drawn once, for the bytes of the frames that follow.
class FrameWriterBytesTest : public ::testing::TestWithParam<const char*> {
 protected:
  FrameWriterBytesTest() : terminal_(GetParam(), -1), writer_(terminal_, ColourDepth::kSixteen) {
    for (ScreenCell& cell : cells_) cell = {' ', 0x1F};
    cursor_.visibility = CursorVisibility::kHidden;
    Send();
  }
  std::string Send(std::span<const ScrollIntent> moves = {}) {
    std::string out;
    writer_.Frame(cells_, cursor_, moves, out);
    return out;
  }
  void Text(int row, int col, const std::string& text, std::uint8_t attr) {
    for (std::size_t k = 0; k < text.size(); ++k)
      cells_[static_cast<std::size_t>(row * 80 + col) + k] = {static_cast<std::uint8_t>(text[k]), attr};
  }
  bool xterm() const { return std::string(GetParam()) == "xterm-256color"; }
  static bool Has(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

  TerminalDescription terminal_;
  FrameWriter writer_;
  ScreenCells cells_{};
  CursorView cursor_;
};

// The terminal moves lines or stretches itself only where the frame says a rectangle
// moved: the same frames without the move are written cell by cell, and cost more.
TEST_P(FrameWriterBytesTest, MovesOnlyWhatTheFrameSaysMoved) {
  for (int row = 3; row <= 21; ++row)
    for (int col = 1; col <= 78; ++col)
      cells_[static_cast<std::size_t>(row * 80 + col)] = {static_cast<std::uint8_t>('a' + (row * 7 + col) % 26), 0x1F};
  Send();
  const ScreenCells start = cells_;
  const std::regex region("\x1b\\[[0-9]+;[0-9]+r");
  const std::regex delete_or_insert("\x1b\\[[0-9]*[P@]");
  // Rows 3 to 21 up by one, a new last row; then back, and columns 5 to 78 left by ten.
  auto up = [&] {
    std::copy(start.begin() + 4 * 80, start.begin() + 22 * 80, cells_.begin() + 3 * 80);
    Text(21, 1, "The new row", 0x1F);
  };
  auto left = [&] {
    cells_ = start;
    for (int row = 3; row <= 21; ++row)
      for (int col = 5; col <= 78; ++col)
        cells_[static_cast<std::size_t>(row * 80 + col)] =
            col + 10 <= 78 ? start[static_cast<std::size_t>(row * 80 + col + 10)] : ScreenCell{'n', 0x1F};
  };
  const ScrollIntent moved_up[] = {{3, 1, 21, 78, 1, 0}};
  const ScrollIntent moved_left[] = {{3, 5, 21, 78, 0, 10}};

  up();
  const std::string unsaid_up = Send();
  cells_ = start;
  Send();
  up();
  const std::string said_up = Send(moved_up);
  EXPECT_FALSE(std::regex_search(unsaid_up, region)) << "no move is looked for";
  EXPECT_TRUE(std::regex_search(said_up, region)) << "the noted move is made";
  EXPECT_LT(said_up.size(), unsaid_up.size());

  cells_ = start;
  Send();
  left();
  const std::string unsaid_left = Send();
  cells_ = start;
  Send();
  left();
  const std::string said_left = Send(moved_left);
  EXPECT_FALSE(std::regex_search(unsaid_left, delete_or_insert)) << "no shift is looked for";
  EXPECT_TRUE(std::regex_search(said_left, delete_or_insert)) << "the noted shift is made";
  EXPECT_LT(said_left.size(), unsaid_left.size());
}

// Colours stay set between frames and change by what differs; a cursor move costs a few
// bytes, not a full address each time.
TEST_P(FrameWriterBytesTest, ColoursKeptAndMovesShort) {
  EXPECT_EQ(Send(), "") << "nothing changed";
  Text(5, 10, "Rent", 0x1F);
  std::string out = Send();
  if (xterm()) {
    EXPECT_FALSE(Has(out, "m")) << "the blue ground is already set: " << out;
  }
  Text(6, 10, "Food", 0x1F);
  out = Send();
  EXPECT_FALSE(Has(out, "m")) << out;
  EXPECT_LE(out.size(), 4u + 7u) << "the text and a move one line down, four left: " << out;
  Text(6, 20, "Tax", 0x1E);
  out = Send();
  EXPECT_TRUE(Has(out, "\x1b[93m")) << "only the foreground changes: " << out;
}

// Long stretches of one glyph or of blanks go out as a repeat or an erase where the
// terminal has them, and as written cells where it has not. Only ASCII characters are
// repeated: tmux, among others, repeats nothing else.
TEST_P(FrameWriterBytesTest, RepeatsAndErasesWhereTheTerminalHasThem) {
  Text(3, 1, std::string(78, '-'), 0x1F);
  std::string out = Send();
  EXPECT_EQ(Has(out, "\x1b[77b"), xterm()) << out;
  if (xterm()) {
    EXPECT_LT(out.size(), 20u) << out;
  }
  for (const std::uint8_t glyph : {0xCD, 0xDB, 0x01, 0x7F, 0x82}) {
    Text(3, 1, std::string(78, static_cast<char>(glyph)), 0x1F);
    out = Send();
    EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[[0-9]*b"))) << "no repeat after glyph " << int{glyph} << ": " << out;
    const std::string utf8 = Utf8Encode(Cp437ToUnicode(glyph));
    std::size_t written = 0;
    for (std::size_t at = out.find(utf8); at != std::string::npos; at = out.find(utf8, at + utf8.size())) ++written;
    EXPECT_EQ(written, 78u) << "glyph " << int{glyph} << " written out: " << out;
  }
  Text(3, 1, std::string(78, ' '), 0x1F);
  out = Send();
  EXPECT_EQ(Has(out, "\x1b[K"), xterm()) << "tmux has no erase in the colour set: " << out;
  if (xterm()) {
    EXPECT_LT(out.size(), 15u) << out;
  }
}

// Inside GNU screen, which drops repeats and erases in the default colours whatever TERM
// says, runs and coloured blanks go out written.
TEST(FrameWriterGnuScreenTest, NoRepeatsNorColouredErases) {
  TerminalDescription terminal("xterm-256color", -1);
  FrameWriter writer(terminal, ColourDepth::kSixteen, Charset::kUtf8, true);
  ScreenCells cells{};
  for (ScreenCell& cell : cells) cell = {'-', 0x1F};
  std::string out;
  writer.Frame(cells, CursorView{0, 0, CursorVisibility::kHidden}, {}, out);
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[[0-9]*b"))) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '-'), 2000) << out;
  for (int col = 1; col < 79; ++col) cells[static_cast<std::size_t>(5 * 80 + col)].ch = ' ';
  out.clear();
  writer.Frame(cells, CursorView{0, 0, CursorVisibility::kHidden}, {}, out);
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[[0-9]*[KXJ]"))) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 78) << out;
}

// A whole screen (the first, or any after the terminal was lost track of) is drawn with the
// cursor hidden and shown only at its place at the end, so it never runs across the screen and
// a shown cursor means the screen is complete; a change to a shown screen costs no hiding.
TEST(FrameWriterCursorTest, WholeScreenDrawnHiddenChangesNot) {
  TerminalDescription terminal("xterm-256color", -1);
  FrameWriter writer(terminal, ColourDepth::kSixteen, Charset::kUtf8, false);
  ScreenCells cells{};
  for (ScreenCell& cell : cells) cell = {'-', 0x1F};
  const CursorView at_cell{3, 10, CursorVisibility::kNormal};
  for (int round = 0; round < 2; ++round) {
    std::string out;
    writer.Frame(cells, at_cell, {}, out);
    const std::size_t hide = out.find("\x1b[?25l"), show = out.rfind("\x1b[?25h");
    ASSERT_NE(hide, std::string::npos) << "round " << round << ": " << out;
    ASSERT_NE(show, std::string::npos) << "round " << round << ": " << out;
    EXPECT_LT(hide, out.find('-')) << "round " << round;
    EXPECT_GT(show, out.rfind('-')) << "round " << round;
    cells[5].ch = 'x';
    out.clear();
    writer.Frame(cells, at_cell, {}, out);
    EXPECT_EQ(out.find("\x1b[?25"), std::string::npos) << "round " << round << ": " << out;
    writer.Forget();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameWriterBytesTest, ::testing::Values("xterm-256color", "tmux-256color"),
                         [](const auto& info) { return TermName(info.param); });

struct LineDrawingCase {
  const char* term;
  const char* into;   // what switches to the line-drawing set
  const char* out_of;  // and back
};

void PrintTo(const LineDrawingCase& c, std::ostream* os) { *os << c.term; }

class FrameWriterLineDrawingTest : public ::testing::TestWithParam<LineDrawingCase> {};

// Outside UTF-8 the frame's lines come from the terminal's line-drawing set, double lines as
// single ones, each run of them in one switch; the text between them in the ASCII set.
TEST_P(FrameWriterLineDrawingTest, FrameLinesFromTheLineDrawingSet) {
  const LineDrawingCase& c = GetParam();
  TerminalDescription terminal(c.term, -1);
  FrameWriter writer(terminal, ColourDepth::kSixteen, Charset::kAscii);
  ScreenCells cells{};
  for (ScreenCell& cell : cells) cell = {' ', 0x1F};
  auto put = [&](int row, int col, const std::string& text) {
    for (std::size_t k = 0; k < text.size(); ++k)
      cells[static_cast<std::size_t>(row * 80 + col) + k].ch = static_cast<std::uint8_t>(text[k]);
  };
  put(0, 0, "\xC9" + std::string(71, static_cast<char>(0xCD)) + "\xB5READY\xC6\xBB");
  for (int row = 1; row < 23; ++row) put(row, 0, "\xBA"), put(row, 79, "\xBA");
  put(23, 0, "\xC8" + std::string(78, static_cast<char>(0xCD)) + "\xBC");
  std::string out = writer.Enter(25);
  writer.Frame(cells, CursorView{0, 0, CursorVisibility::kHidden}, {}, out);
  const std::string into = c.into, out_of = c.out_of;
  EXPECT_NE(out.find(into + "l" + std::string(71, 'q') + "u" + out_of + "READY" + into + "tk"), std::string::npos) << out;
  EXPECT_NE(out.find("m" + std::string(78, 'q') + "j"), std::string::npos) << out;
  EXPECT_NE(out.find("x"), std::string::npos) << out;
  for (char ch : out) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "ASCII alone: " << out;
  EXPECT_NE(writer.Leave(25).find(out_of), std::string::npos) << "the terminal is given back in its ASCII set";
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameWriterLineDrawingTest,
                         ::testing::Values(LineDrawingCase{"xterm-256color", "\x1b(0", "\x1b(B"},
                                           LineDrawingCase{"tmux-256color", "\x0e", "\x0f"},
                                           LineDrawingCase{"linux", "\x0e", "\x0f"}),
                         [](const auto& info) { return TermName(info.param.term); });

}  // namespace
}  // namespace fundlark
