// Turns screen frames into the fewest terminal bytes it can find: it remembers what the
// terminal shows, has the terminal move lines and shift stretches of them itself where the
// screen says a rectangle moved, sends only the cells that still look different, and picks
// for each stretch the cheapest of writing, repeating, erasing and cursor moves the
// terminal description offers, keeping the colours set from one frame to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/attribute_colours.h"
#include "platform/charset.h"
#include "platform/frame_shifts.h"
#include "platform/terminfo_probe.h"
#include "platform/screen.h"

namespace fundlark {

// How the cursor is shown.
enum class CursorVisibility { kHidden, kNormal, kVeryVisible };

// Where a frame wants the cursor: 0-based cell and visibility.
struct CursorView {
  int row = 0;
  int col = 0;
  CursorVisibility visibility = CursorVisibility::kNormal;
};

class FrameWriter {
 public:
  // Glyphs go out in charset: outside UTF-8, line and block glyphs through the terminal's
  // line-drawing set, the others as the set has them or as ASCII stand-ins. in_gnu_screen:
  // the terminal is GNU screen whatever its description says, which drops repeats and erases
  // in the default colours (unless set up otherwise).
  FrameWriter(const TerminalDescription& terminal, ColourDepth depth, Charset charset = Charset::kUtf8,
              bool in_gnu_screen = false);

  // The bytes that take the terminal for a full screen (alternate screen, no automatic
  // wrap at the right edge, no insert mode), for a terminal of rows lines.
  std::string Enter(int rows) const;
  // The bytes that give the terminal back: renditions off, the cursor shown on the bottom
  // line, automatic wrap on, the alternate screen left.
  std::string Leave(int rows) const;
  // The same without the cursor move, fixed in advance for a crash handler.
  std::string Reset() const;
  std::string Bell() const;

  // Takes the terminal's size; whatever it shows is forgotten.
  void SetSize(int rows, int cols);
  // What the terminal shows is unknown (it was resized, stopped or drew something else):
  // the next frame clears it and draws every cell.
  void Forget();
  // Appends the bytes that make the terminal show cells and the cursor as asked; nothing
  // when it already does. scrolls: the rectangles moved since the last frame, oldest first.
  void Frame(const ScreenCells& cells, const CursorView& cursor, std::span<const ScrollIntent> scrolls,
             std::string& out);
  // Appends a blank screen with text centred on it and the cursor hidden.
  void Notice(const std::string& text, std::string& out);

 private:
  // The bytes that give the terminal back, with move (if any) placing the cursor after the
  // renditions are off and before it is shown.
  std::string GiveBack(const std::string& move) const;
  Look LookOf(const ScreenCell& cell) const;
  // Whether the renditions now set are the cell's.
  bool Fits(const Look& look) const;
  // Whether an erase with the cell's face set leaves the cell as it should look.
  bool CanErase(const Look& look) const;

  std::string Sgr(const Face& to) const;
  std::string Cup(int row, int col) const;
  std::string Right(int n) const;
  std::string Left(int n) const;
  std::string Up(int n) const;
  std::string Down(int n) const;
  std::string Vpa(int row) const;
  std::string Hpa(int col) const;
  std::string Ech(int n) const;
  std::string Rep(int n) const;
  std::string Dch(int n) const;
  std::string Ich(int n) const;
  // What the terminal's own line and character moves cost on it for a move of the screen.
  ShiftCosts Costs(const ScrollIntent& moved) const;
  // The glyphs of the cells from..to-1 of a row, if writing them moves the cursor there
  // without changing what they show; empty otherwise.
  std::string Rewrite(int row, int from, int to) const;
  // The cheapest way along the cursor's row to col, from column from (-1: unknown);
  // empty when none is needed or none exists.
  std::string Along(int row, int from, int col, bool* found) const;
  void MoveTo(int row, int col, std::string& out);
  void SetFace(const Face& face, std::string& out);
  // Each byte's glyph in the character set, from the terminal's line-drawing set or not.
  void SetGlyphs(const TerminalDescription& terminal);
  // The bytes that write a cell's glyph, with the switch into or out of the line-drawing
  // set it needs; and writing them.
  std::string GlyphBytes(std::uint8_t ch) const;
  void PutGlyph(std::uint8_t ch, std::string& out);
  void Clear(const ScreenCells& cells, std::string& out);
  // Sends the cells of one row that differ from what the terminal shows.
  void PaintRow(int row, const Look* want, std::string& out);
  // Has the terminal move a block of lines up or down itself (the grid scrolling by rows).
  void Scroll(const LineScroll& scroll, std::string& out);
  // Has the terminal shift stretches of lines left or right itself (the grid scrolling by
  // columns), with what lies beyond each stretch put back where it was.
  void Shift(const RowShifts& shifts, const Looks& want, std::string& out);

  // The terminal's sequences.
  std::string smcup_, rmcup_, smam_, rmam_, rmir_, sgr0_, clear_, el_, cr_, bel_;
  std::string civis_, cnorm_, cvvis_, show_;
  std::string bold_, blink_, rev_, cuf1_, cub1_, cuu1_, cud1_, ind_, ri_;
  const TerminalDescription& terminal_;
  bool ansi_moves_ = false;  // cursor moves and erases are ECMA-48 sequences
  bool ansi_sgr_ = false;    // renditions and colours are ECMA-48 SGR parameters
  bool bce_ = false;         // erasing paints the current background
  bool has_ech_ = false, has_rep_ = false, has_hpa_ = false, has_vpa_ = false;
  bool has_dch_ich_ = false;  // characters can be deleted and inserted in a line
  bool newline_ = false;     // CR LF goes to the start of the next line
  bool no_wrap_ = false;     // automatic wrap can be switched off
  bool last_cell_scrolls_ = false;  // writing the bottom-right cell scrolls the screen
  bool scrolls_ = false;     // a scrolling region with line moves both ways

  std::array<Face, 256> faces_{};
  std::array<std::string, 256> glyphs_{};
  std::array<bool, 256> line_drawing_{};  // the glyph is written in the line-drawing set
  Charset charset_;
  std::string smacs_, rmacs_, enacs_;  // into and out of the line-drawing set, enabling it
  std::optional<bool> in_line_drawing_ = false;  // empty: unknown

  // What the terminal shows and the state it is in.
  int rows_ = kScreenRows;
  int cols_ = kScreenCols;
  Looks shown_{};
  bool valid_ = false;
  ScreenCells last_cells_{};  // the cells of the last frame drawn, while last_valid_
  bool last_valid_ = false;
  int cursor_row_ = -1;  // -1: unknown
  int cursor_col_ = -1;
  Face sgr_;
  bool sgr_known_ = false;
  std::optional<CursorVisibility> visibility_;  // empty: unknown
  bool very_visible_used_ = false;
};

}  // namespace fundlark
