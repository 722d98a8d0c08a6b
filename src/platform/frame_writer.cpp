// The frame writer: a model of what the terminal shows, and for every changed stretch the
// cheapest sequence among those the terminal description offers.
#include "platform/frame_writer.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace fundlark {

namespace {

// The longest stretch of unchanged cells rewritten to move the cursor on: longer ones lose
// against a move, and the search through them costs time on every frame.
constexpr int kRewriteLimit = 12;

// The most backspaces sent for a move left, one byte each: from four on, "CSI n D" (four
// bytes up to nine columns, five up to 99) costs as little or less.
constexpr int kMaxBackspaces = 3;

// Appends a decimal number.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

// CSI n letter, with n left out where it is the default of 1.
std::string Csi(int n, char letter, bool omit_one = true) {
  std::string out = "\x1b[";
  if (!(omit_one && n == 1)) AppendNumber(out, n);
  out += letter;
  return out;
}

// The SGR parameter of a foreground or background colour.
void AppendColour(std::string& out, int colour, bool background) {
  if (colour < 0) {
    out += background ? "49" : "39";
  } else if (colour < 8) {
    out += background ? '4' : '3';
    out += static_cast<char>('0' + colour);
  } else {
    out += background ? "10" : "9";
    out += static_cast<char>('0' + colour - 8);
  }
}

// Appends a parameter to an SGR list being built.
void AddParameter(std::string& params, const char* p) {
  if (!params.empty()) params += ';';
  params += p;
}

// Whether a glyph is one printable ASCII character, the only kind every terminal repeats.
bool IsAsciiGlyph(const std::string& glyph) {
  return glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F;
}

}  // namespace

FrameWriter::FrameWriter(const TerminalDescription& terminal, ColourDepth depth, Charset charset,
                         bool in_gnu_screen)
    : terminal_(terminal), charset_(charset) {
  smcup_ = terminal.String("smcup");
  rmcup_ = terminal.String("rmcup");
  smam_ = terminal.String("smam");
  rmam_ = terminal.String("rmam");
  rmir_ = terminal.String("rmir");
  sgr0_ = terminal.String("sgr0");
  clear_ = terminal.String("clear");
  // A form feed clears the consoles whose descriptions say so (sun), but the emulators and
  // multiplexers that stand in for them take it as a line feed: homing the cursor and
  // erasing to the end clears on all of them.
  if (clear_ == "\f" && !terminal.String("ed").empty()) clear_ = terminal.Format("cup", 0, 0) + terminal.String("ed");
  el_ = terminal.String("el");
  cr_ = terminal.String("cr");
  if (cr_.empty()) cr_ = "\r";
  bel_ = terminal.String("bel");
  if (bel_.empty()) bel_ = terminal.String("flash");
  civis_ = terminal.String("civis");
  cnorm_ = terminal.String("cnorm");
  cvvis_ = terminal.String("cvvis");
  if (cvvis_.empty()) cvvis_ = cnorm_;
  // Hiding and showing by the one private mode lets the cursor be shown again without
  // the other resets a full "cnorm" carries.
  show_ = civis_ == "\x1b[?25l" ? "\x1b[?25h" : cnorm_;
  bold_ = terminal.String("bold");
  blink_ = terminal.String("blink");
  rev_ = terminal.String("rev");
  cuf1_ = terminal.String("cuf1");
  cub1_ = terminal.String("cub1");
  cuu1_ = terminal.String("cuu1");
  cud1_ = terminal.String("cud1");
  ind_ = terminal.String("ind");
  ri_ = terminal.String("ri");
  bce_ = terminal.Flag("bce") && !in_gnu_screen;
  has_ech_ = !terminal.String("ech").empty();
  has_hpa_ = !terminal.String("hpa").empty();
  has_vpa_ = !terminal.String("vpa").empty();
  newline_ = cud1_ == "\n";
  no_wrap_ = !rmam_.empty() && !smam_.empty();
  // Automatic margins without the delayed wrap ("am" without "xenl"), as on ansi, sun and
  // cons25: writing the bottom-right cell wraps onto a new line and scrolls the screen.
  last_cell_scrolls_ = terminal.Flag("am") && !terminal.Flag("xenl") && !no_wrap_;
  scrolls_ = !terminal.String("csr").empty() && !ind_.empty() && !ri_.empty();
  has_dch_ich_ = !terminal.String("dch").empty() && !terminal.String("ich").empty();

  ansi_moves_ = terminal.String("cup") == "\x1b[%i%p1%d;%p2%dH";
  // Repeating is only taken in xterm's form, which repeats any character just written.
  has_rep_ = !in_gnu_screen && ansi_moves_ && terminal.String("rep") == "%p1%c\x1b[%p2%{1}%-%db";
  const bool colour = depth != ColourDepth::kMonochrome;
  // A terminal with no renditions at all (an ADM-3A) is sent none, not even a reset.
  ansi_sgr_ = sgr0_.find("\x1b[") != std::string::npos && (bold_.empty() || bold_ == "\x1b[1m") && (blink_.empty() || blink_ == "\x1b[5m") &&
              (rev_.empty() || rev_ == "\x1b[7m") &&
              (!colour || (terminal.Format("setaf", 1) == "\x1b[31m" &&
                           terminal.Format("setab", 1) == "\x1b[41m")) &&
              (depth != ColourDepth::kSixteen || terminal.Format("setaf", 9) == "\x1b[91m");

  for (int attr = 0; attr < 256; ++attr) {
    const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(attr), depth);
    Face face;
    if (colour) {
      face.fg = static_cast<std::int8_t>(style.foreground);
      face.bg = static_cast<std::int8_t>(style.background);
    }
    face.bold = style.bold && !bold_.empty();
    face.blink = style.blink && !blink_.empty();
    face.reverse = style.reverse && !rev_.empty();
    faces_[static_cast<std::size_t>(attr)] = face;
  }
  SetGlyphs(terminal);
}

void FrameWriter::SetGlyphs(const TerminalDescription& terminal) {
  // The line-drawing set's letters and what the terminal draws them with, from "acsc".
  std::array<char, 128> drawn{};
  if (charset_ != Charset::kUtf8) {
    smacs_ = terminal.String("smacs");
    rmacs_ = terminal.String("rmacs");
    enacs_ = terminal.String("enacs");
    const std::string pairs = terminal.String("acsc");
    for (std::size_t i = 0; !smacs_.empty() && !rmacs_.empty() && i + 1 < pairs.size(); i += 2) {
      const auto letter = static_cast<unsigned char>(pairs[i]);
      const auto byte = static_cast<unsigned char>(pairs[i + 1]);
      // Bytes from 80h to 9Fh are controls to an eight-bit terminal.
      if (letter < 0x80 && (byte < 0x80 || byte >= 0xA0)) drawn[letter] = pairs[i + 1];
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<std::uint8_t>(byte);
    std::string& glyph = glyphs_[ch];
    for (char letter : LineDrawingLetters(ch)) {
      if (charset_ == Charset::kUtf8 || drawn[static_cast<unsigned char>(letter)] == 0) continue;
      glyph = std::string(1, drawn[static_cast<unsigned char>(letter)]);
      line_drawing_[ch] = true;
      break;
    }
    if (!line_drawing_[ch]) glyph = Cp437ToCharset(std::string(1, static_cast<char>(ch)), charset_);
  }
  glyphs_[0] = " ";
  if (charset_ != Charset::kUtf8) in_line_drawing_.reset();  // whatever "enacs" left
}

std::string FrameWriter::Enter(int rows) const {
  std::string out = smcup_;
  out += enacs_;
  out += terminal_.Format("csr", 0, rows - 1);
  out += rmir_;
  if (no_wrap_) out += rmam_;
  return out;
}

std::string FrameWriter::GiveBack(const std::string& move) const {
  std::string out = rmacs_ + sgr0_ + move + cnorm_;
  if (no_wrap_) out += smam_;
  return out + rmcup_;
}

std::string FrameWriter::Leave(int rows) const { return GiveBack(Cup(rows - 1, 0)); }

std::string FrameWriter::Reset() const { return GiveBack(""); }

std::string FrameWriter::Bell() const { return bel_; }

void FrameWriter::SetSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  Forget();
}

void FrameWriter::Forget() {
  valid_ = false;
  last_valid_ = false;
  cursor_row_ = -1;
  cursor_col_ = -1;
  sgr_known_ = false;
  visibility_.reset();
  if (charset_ != Charset::kUtf8) in_line_drawing_.reset();
}

Look FrameWriter::LookOf(const ScreenCell& cell) const {
  return Look{cell.ch == 0 ? static_cast<std::uint8_t>(' ') : cell.ch, faces_[cell.attr]};
}

bool FrameWriter::Fits(const Look& look) const { return sgr_known_ && sgr_ == look.face; }

bool FrameWriter::CanErase(const Look& look) const { return Erasable(look, bce_); }

std::string FrameWriter::Sgr(const Face& to) const {
  if (sgr_known_ && sgr_ == to) return {};
  if (!ansi_sgr_) {
    const bool off = !sgr_known_ || (sgr_.bold && !to.bold) || (sgr_.blink && !to.blink) ||
                     (sgr_.reverse && !to.reverse) || (sgr_.fg >= 0 && to.fg < 0) ||
                     (sgr_.bg >= 0 && to.bg < 0);
    std::string out = off ? sgr0_ : std::string();
    const Face from = off ? Face{} : sgr_;
    if (to.bold && !from.bold) out += bold_;
    if (to.blink && !from.blink) out += blink_;
    if (to.reverse && !from.reverse) out += rev_;
    if (to.fg >= 0 && to.fg != from.fg) out += terminal_.Format("setaf", to.fg);
    if (to.bg >= 0 && to.bg != from.bg) out += terminal_.Format("setab", to.bg);
    return out;
  }
  // From nothing: "CSI ; ... m", whose empty first parameter resets everything first.
  std::string fresh;
  if (to.bold) AddParameter(fresh, "1");
  if (to.blink) AddParameter(fresh, "5");
  if (to.reverse) AddParameter(fresh, "7");
  std::string colours;
  if (to.fg >= 0) AppendColour(colours, to.fg, false);
  if (to.bg >= 0) {
    if (!colours.empty()) colours += ';';
    AppendColour(colours, to.bg, true);
  }
  if (!colours.empty()) AddParameter(fresh, colours.c_str());
  std::string best = fresh.empty() ? "\x1b[m" : "\x1b[;" + fresh + "m";
  if (sgr_known_) {
    // Only what differs.
    std::string changes;
    if (to.bold != sgr_.bold) AddParameter(changes, to.bold ? "1" : "22");
    if (to.blink != sgr_.blink) AddParameter(changes, to.blink ? "5" : "25");
    if (to.reverse != sgr_.reverse) AddParameter(changes, to.reverse ? "7" : "27");
    if (to.fg != sgr_.fg) {
      if (!changes.empty()) changes += ';';
      AppendColour(changes, to.fg, false);
    }
    if (to.bg != sgr_.bg) {
      if (!changes.empty()) changes += ';';
      AppendColour(changes, to.bg, true);
    }
    if (changes.size() + 3 < best.size()) best = "\x1b[" + changes + "m";
  }
  return best;
}

std::string FrameWriter::GlyphBytes(std::uint8_t ch) const {
  const bool line_drawing = line_drawing_[ch];
  if (in_line_drawing_ == line_drawing || charset_ == Charset::kUtf8) return glyphs_[ch];
  return (line_drawing ? smacs_ : rmacs_) + glyphs_[ch];
}

void FrameWriter::PutGlyph(std::uint8_t ch, std::string& out) {
  out += GlyphBytes(ch);
  if (charset_ != Charset::kUtf8) in_line_drawing_ = line_drawing_[ch];
}

std::string FrameWriter::Cup(int row, int col) const {
  if (!ansi_moves_) return terminal_.Format("cup", row, col);
  std::string out = "\x1b[";
  if (row > 0 || col > 0) AppendNumber(out, row + 1);
  if (col > 0) {
    out += ';';
    AppendNumber(out, col + 1);
  }
  out += 'H';
  return out;
}

std::string FrameWriter::Right(int n) const {
  if (ansi_moves_) return Csi(n, 'C');
  return n == 1 && !cuf1_.empty() ? cuf1_ : terminal_.Format("cuf", n);
}

std::string FrameWriter::Left(int n) const {
  // Backspaces are one byte each.
  if (cub1_ == "\b" && n <= kMaxBackspaces) return std::string(static_cast<std::size_t>(n), '\b');
  if (ansi_moves_) return Csi(n, 'D');
  return n == 1 ? cub1_ : terminal_.Format("cub", n);
}

std::string FrameWriter::Up(int n) const {
  if (ansi_moves_) return Csi(n, 'A');
  return n == 1 && !cuu1_.empty() ? cuu1_ : terminal_.Format("cuu", n);
}

std::string FrameWriter::Down(int n) const {
  // The escape form of index moves down a line keeping the column on every terminal of
  // ECMA-48 moves (the VT100 on), a byte shorter than CSI B; it scrolls only at the
  // region's bottom, where no move down is asked for.
  if (ansi_moves_) return n == 1 ? std::string("\x1b" "D") : Csi(n, 'B');
  // A line feed would be turned into CR LF by the terminal driver; only the parametrised
  // form keeps the column.
  return terminal_.Format("cud", n);
}

std::string FrameWriter::Vpa(int row) const {
  if (!has_vpa_) return {};
  return ansi_moves_ ? Csi(row + 1, 'd') : terminal_.Format("vpa", row);
}

std::string FrameWriter::Hpa(int col) const {
  if (!has_hpa_) return {};
  return ansi_moves_ ? Csi(col + 1, 'G') : terminal_.Format("hpa", col);
}

std::string FrameWriter::Ech(int n) const {
  return ansi_moves_ ? Csi(n, 'X') : terminal_.Format("ech", n);
}

std::string FrameWriter::Rep(int n) const { return Csi(n, 'b'); }

std::string FrameWriter::Dch(int n) const { return ansi_moves_ ? Csi(n, 'P') : terminal_.Format("dch", n); }

std::string FrameWriter::Ich(int n) const { return ansi_moves_ ? Csi(n, '@') : terminal_.Format("ich", n); }

ShiftCosts FrameWriter::Costs(const ScrollIntent& moved) const {
  ShiftCosts costs;
  // Lines moved across the full width would carry whatever lies right of the screen.
  if (scrolls_ && cols_ == kScreenCols && moved.rows != 0) {
    // The region of the moved rows, the move to its edge, and the region reset.
    costs.region = static_cast<int>(terminal_.Format("csr", moved.top, moved.bottom).size() +
                                    Cup(moved.bottom, 0).size() + terminal_.Format("csr", 0, rows_ - 1).size());
    costs.line = static_cast<int>(std::max(ind_.size(), ri_.size()));
  }
  // The moved columns deleted and inserted, and a line down to each.
  const int k = moved.cols > 0 ? moved.cols : -moved.cols;
  if (has_dch_ich_ && k > 0) costs.chars = static_cast<int>(Dch(k).size() + Ich(k).size() + 2 * Down(1).size());
  costs.move = static_cast<int>(Right(5).size());
  if (has_ech_) costs.erase = static_cast<int>(Ech(10).size());
  costs.erase_paints = bce_;
  return costs;
}

std::string FrameWriter::Rewrite(int row, int from, int to) const {
  std::string out;
  if (to - from > kRewriteLimit || from < 0) return out;
  for (int col = from; col < to; ++col) {
    const Look& look = shown_[static_cast<std::size_t>(row * kScreenCols + col)];
    if (!Fits(look) || in_line_drawing_ != line_drawing_[look.ch]) return {};
    out += glyphs_[look.ch];
  }
  return out;
}

std::string FrameWriter::Along(int row, int from, int col, bool* found) const {
  std::string best;
  *found = false;
  auto consider = [&](std::string candidate) {
    if (candidate.empty()) return;
    if (!*found || candidate.size() < best.size()) best = std::move(candidate);
    *found = true;
  };
  if (from == col) {
    *found = true;
    return best;
  }
  if (from >= 0) {
    if (col > from) {
      consider(Right(col - from));
      consider(Rewrite(row, from, col));
    } else {
      consider(Left(from - col));
    }
  }
  if (col == 0) {
    consider(cr_);
  } else {
    consider(cr_ + Right(col));
    const std::string again = Rewrite(row, 0, col);
    if (!again.empty()) consider(cr_ + again);
  }
  consider(Hpa(col));
  return best;
}

void FrameWriter::MoveTo(int row, int col, std::string& out) {
  if (cursor_row_ == row && cursor_col_ == col) return;
  std::string best = Cup(row, col);
  bool found = false;
  if (cursor_row_ == row) {
    std::string along = Along(row, cursor_col_, col, &found);
    if (found && along.size() < best.size()) best = std::move(along);
  } else if (cursor_row_ >= 0) {
    const std::string vertical[2] = {Vpa(row), row > cursor_row_ ? Down(row - cursor_row_)
                                                                 : Up(cursor_row_ - row)};
    for (const std::string& v : vertical) {
      if (v.empty()) continue;
      std::string along = Along(row, cursor_col_, col, &found);
      if (found && v.size() + along.size() < best.size()) best = v + along;
    }
    if (newline_ && row == cursor_row_ + 1) {
      std::string along = Along(row, 0, col, &found);
      if (found && 2 + along.size() < best.size()) best = "\r\n" + along;
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_col_ = col;
}

void FrameWriter::SetFace(const Face& face, std::string& out) {
  const std::string sgr = Sgr(face);
  // Some terminals' "sgr0" also leaves the line-drawing set.
  if (!ansi_sgr_ && !sgr0_.empty() && sgr.starts_with(sgr0_) && charset_ != Charset::kUtf8) {
    in_line_drawing_.reset();
  }
  out += sgr;
  sgr_ = face;
  sgr_known_ = true;
}

void FrameWriter::Clear(const ScreenCells& cells, std::string& out) {
  // With a terminal exactly the screen's size, the clear can paint the most common blank;
  // a larger one keeps its own colours outside the screen.
  Face ground;
  if (bce_ && rows_ == kScreenRows && cols_ == kScreenCols) {
    std::array<int, 256> counts{};
    for (const ScreenCell& cell : cells)
      if (CanErase(LookOf(cell))) ++counts[cell.attr];
    std::size_t most = 0;
    for (std::size_t attr = 1; attr < counts.size(); ++attr)
      if (counts[attr] > counts[most]) most = attr;
    if (counts[most] > 0) ground = faces_[most];
  }
  SetFace(ground, out);
  if (clear_.empty()) {
    shown_.fill(Look{});  // a byte no cell shows: everything is drawn
  } else {
    out += clear_;
    shown_.fill(Look{' ', ground});
    cursor_row_ = 0;
    cursor_col_ = 0;
  }
  valid_ = true;
}

void FrameWriter::PaintRow(int row, const Look* want, std::string& out) {
  Look* shown = &shown_[static_cast<std::size_t>(row * kScreenCols)];
  // Where the row's blank end starts: from there one erase to the end of the line does.
  int tail = kScreenCols;
  while (tail > 0 && want[static_cast<std::size_t>(tail - 1)] == want[kScreenCols - 1]) --tail;
  const bool erase_tail = !el_.empty() && CanErase(want[kScreenCols - 1]);
  int last_change = kScreenCols - 1;
  while (last_change >= 0 && shown[last_change] == want[static_cast<std::size_t>(last_change)]) --last_change;

  // A terminal whose last cell, once written, scrolls the whole screen up keeps that cell
  // as it is: only an erase reaches it.
  const bool last_line = row == rows_ - 1 && cols_ == kScreenCols;
  const int row_end = last_line && last_cell_scrolls_ ? kScreenCols - 1 : kScreenCols;
  int col = 0;
  while (col < row_end) {
    if (shown[col] == want[static_cast<std::size_t>(col)]) {
      ++col;
      continue;
    }
    int end = col;
    while (end < row_end && !(shown[end] == want[static_cast<std::size_t>(end)])) ++end;
    MoveTo(row, col, out);
    while (col < end) {
      const Look& look = want[static_cast<std::size_t>(col)];
      if (erase_tail && col >= tail) {
        // One erase to the end of the line, unless writing the few blanks left costs less.
        if (el_.size() < static_cast<std::size_t>(last_change - col + 1)) {
          SetFace(look.face, out);
          out += el_;
          for (int c = col; c < kScreenCols; ++c) shown[c] = want[static_cast<std::size_t>(c)];
          return;
        }
      }
      int same = col + 1;
      while (same < end && want[static_cast<std::size_t>(same)] == look) ++same;
      const int n = same - col;
      const std::string& glyph = glyphs_[look.ch];
      const std::size_t first = GlyphBytes(look.ch).size();  // with a switch of set

      const std::string face_change = Sgr(look.face);
      std::size_t write_cost = face_change.size() + first + glyph.size() * static_cast<std::size_t>(n - 1);
      std::size_t rep_cost = static_cast<std::size_t>(-1);
      // Some terminals (tmux among them) repeat only ASCII characters, as curses assumes.
      if (has_rep_ && n >= 2 && IsAsciiGlyph(glyph) && !line_drawing_[look.ch]) {
        rep_cost = face_change.size() + first + Rep(n - 1).size();
      }
      std::size_t ech_cost = static_cast<std::size_t>(-1);
      if (has_ech_ && n >= 2 && CanErase(look)) {
        // The cursor stays where the erase began; inside the run it must then move on.
        ech_cost = face_change.size() + Ech(n).size() + (same < end ? Right(n).size() : 0);
      }

      if (ech_cost < write_cost && ech_cost < rep_cost) {
        SetFace(look.face, out);
        out += Ech(n);
        for (int c = col; c < same; ++c) shown[c] = want[static_cast<std::size_t>(c)];
        col = same;
        if (same < end) MoveTo(row, same, out);
        continue;
      }
      if (!face_change.empty()) SetFace(look.face, out);
      PutGlyph(look.ch, out);
      if (rep_cost < write_cost) {
        out += Rep(n - 1);
      } else {
        for (int i = 1; i < n; ++i) out += glyph;
      }
      for (int c = col; c < same; ++c) shown[c] = want[static_cast<std::size_t>(c)];
      col = same;
      cursor_col_ = col;
      if (col >= kScreenCols) {
        // At the right edge the column is not certain on every terminal, and with wrap
        // still on neither is the line.
        cursor_col_ = -1;
        if (!no_wrap_) cursor_row_ = -1;
      }
    }
  }
}

void FrameWriter::Scroll(const LineScroll& scroll, std::string& out) {
  if (scroll.shift == 0) return;
  const int k = scroll.shift > 0 ? scroll.shift : -scroll.shift;
  out += terminal_.Format("csr", scroll.top, scroll.bottom);
  cursor_row_ = cursor_col_ = -1;  // setting the region sends the cursor home
  if (scroll.shift > 0) {
    MoveTo(scroll.bottom, 0, out);
    for (int i = 0; i < k; ++i) out += ind_;
  } else {
    MoveTo(scroll.top, 0, out);
    for (int i = 0; i < k; ++i) out += ri_;
  }
  out += terminal_.Format("csr", 0, rows_ - 1);
  cursor_row_ = cursor_col_ = -1;
  ApplyLineScroll(scroll, shown_);
}

void FrameWriter::Shift(const RowShifts& shifts, const Looks& want, std::string& out) {
  // First every line's delete, then every line's insert: between lines the cursor then
  // keeps its column and a move down is enough. Moving left deletes at the left end and
  // inserts at the right one; moving right deletes at the right end and inserts at the left.
  // At the right edge of a terminal as wide as the screen nothing lies beyond the stretch,
  // so one delete (moving left) or one insert (moving right) does.
  for (int pass = 0; pass < 2; ++pass) {
    const bool deleting = pass == 0;
    for (int row = 0; row < kScreenRows; ++row) {
      const RowShift& s = shifts[static_cast<std::size_t>(row)];
      if (s.shift == 0) continue;
      const int k = s.shift > 0 ? s.shift : -s.shift;
      const bool at_edge = s.right == kScreenCols - 1 && cols_ == kScreenCols;
      if (at_edge && deleting == (s.shift < 0)) continue;
      const int col = deleting == (s.shift > 0) ? s.left : s.right - k + 1;
      MoveTo(row, col, out);
      // Uncovered cells take the colours set, where an erase may leave them so. tmux colours
      // inserted cells that lie past what the delete left of the line with the colours of
      // the delete: there the delete goes out in them too.
      const int inserted = s.shift > 0 ? s.right - k + 1 : s.left;
      const Look& first_new = want[static_cast<std::size_t>(row * kScreenCols + inserted)];
      const bool past_delete = inserted + k > cols_ - k;
      if (CanErase(first_new) && (!deleting || at_edge || past_delete)) SetFace(first_new.face, out);
      // The cells a delete brings in at the line's end are uncovered only at the edge.
      Look blank;
      if ((!deleting || at_edge) && sgr_known_ && CanErase(Look{' ', sgr_})) blank = Look{' ', sgr_};
      Look* line = &shown_[static_cast<std::size_t>(row * kScreenCols)];
      if (deleting) {
        out += Dch(k);
        std::copy(line + col + k, line + kScreenCols, line + col);
        std::fill(line + kScreenCols - k, line + kScreenCols, blank);
      } else {
        out += Ich(k);
        std::copy_backward(line + col, line + kScreenCols - k, line + kScreenCols);
        std::fill(line + col, line + col + k, blank);
      }
    }
  }
}

void FrameWriter::Frame(const ScreenCells& cells, const CursorView& cursor,
                        std::span<const ScrollIntent> scrolls, std::string& out) {
  using enum CursorVisibility;
  // Hidden before drawing, so it does not run across the screen; a whole screen is always
  // drawn hidden, so a shown cursor also tells the screen is complete.
  const bool whole_screen = !valid_;
  if (whole_screen) Clear(cells, out);
  if ((cursor.visibility == kHidden || whole_screen) && visibility_ != kHidden) {
    out += civis_;
    visibility_ = kHidden;
  }
  // The same cells as last time are on the terminal already: only the cursor may move.
  if (!(last_valid_ && cells == last_cells_)) {
    Looks looks;
    for (std::size_t i = 0; i < looks.size(); ++i) looks[i] = LookOf(cells[i]);
    // The moves the screen made, in order, each where the terminal making it costs less
    // than writing the cells it would bring; a whole screen has nothing to move.
    for (const ScrollIntent& moved : whole_screen ? std::span<const ScrollIntent>() : scrolls) {
      const ShiftCosts costs = Costs(moved);
      if (moved.rows != 0) Scroll(ChooseLineScroll(shown_, looks, moved, costs), out);
      if (moved.cols != 0) Shift(ChooseRowShifts(shown_, looks, moved, costs), looks, out);
    }
    for (int row = 0; row < kScreenRows; ++row) {
      const Look* want = &looks[static_cast<std::size_t>(row * kScreenCols)];
      if (!std::equal(want, want + kScreenCols, &shown_[static_cast<std::size_t>(row * kScreenCols)])) {
        PaintRow(row, want, out);
      }
    }
    last_cells_ = cells;
    last_valid_ = true;
  }
  if (cursor.visibility == kHidden) return;
  MoveTo(cursor.row, cursor.col, out);
  if (cursor.visibility != visibility_) {
    if (cursor.visibility == kVeryVisible) {
      // Some descriptions' very visible form only changes the shape of a shown cursor.
      if (visibility_ != kNormal && cvvis_.find("\x1b[?25h") == std::string::npos &&
          cvvis_.find("\x1b[?12;25h") == std::string::npos) {
        out += show_;
      }
      out += cvvis_;
      very_visible_used_ = true;
    } else {
      out += very_visible_used_ ? cnorm_ : show_;
      very_visible_used_ = false;
    }
    visibility_ = cursor.visibility;
  }
}

void FrameWriter::Notice(const std::string& text, std::string& out) {
  SetFace(Face{}, out);
  if (in_line_drawing_ != false) out += rmacs_;
  in_line_drawing_ = false;
  out += clear_;
  const int length = static_cast<int>(text.size());
  const int row = rows_ > 0 ? (rows_ - 1) / 2 : 0;
  const int col = cols_ > length ? (cols_ - length) / 2 : 0;
  out += Cup(row, col);
  out += text;
  out += civis_;
  valid_ = false;
  last_valid_ = false;
  visibility_ = CursorVisibility::kHidden;
  cursor_row_ = -1;
  cursor_col_ = -1;
}

}  // namespace fundlark
