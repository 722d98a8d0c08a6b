// What the program shows: 25 rows of 80 cells (a code page 437 character and a PC attribute
// each), the cursor with its style, whether the terminal shows colours, and the rectangles
// moved since the last frame, which the presenter hands to the frame writer with the frame.
// Plain memory: the drawing verbs (screen/) change it, the console presents it, tests read it.
// Rows and columns here are 0-based; the drawing verbs above are 1-based.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fundlark {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// One screen cell: the character byte (code page 437) and the PC attribute byte (bits 0-3
// foreground, 4-6 background, 7 blink).
struct ScreenCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

using ScreenCells = std::array<ScreenCell, kScreenRows * kScreenCols>;

// How the cursor is shown: the overwrite cursor, the insert cursor, or none.
enum class CursorStyle : std::uint8_t { kNormal, kInsert, kHidden };

// A rectangle whose cells moved: rows top..bottom and columns left..right (0-based,
// inclusive), moved up by rows (down when negative) or left by cols (right when negative);
// one of the two is 0. The cells the move uncovered were drawn afresh.
struct ScrollIntent {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int rows = 0;
  int cols = 0;
  bool operator==(const ScrollIntent&) const = default;
};

class Screen {
 public:
  // The cell at a 0-based row and column; nullptr outside the screen.
  ScreenCell* CellAt(int row, int col);
  const ScreenCell* CellAt(int row, int col) const;
  const ScreenCells& Cells() const { return cells_; }

  // The cursor: 0-based cell and style.
  int cursor_row = 0;
  int cursor_col = 0;
  CursorStyle cursor_style = CursorStyle::kNormal;
  void SetCursor(int row, int col);  // clamped onto the screen
  bool CursorHidden() const { return cursor_style == CursorStyle::kHidden; }
  void HideCursor() { cursor_style = CursorStyle::kHidden; }
  void ShowCursor() { cursor_style = CursorStyle::kNormal; }

  // Whether the terminal shows colours; set once, from the terminal, before anything is drawn.
  bool Colour() const { return colour_; }
  void UseMonochrome() { colour_ = false; }

  // Notes that a rectangle's cells moved (the drawing verb has moved them). A move of the
  // same rectangle along the same axis as the one before adds to it.
  void NoteScroll(const ScrollIntent& scroll);
  // The moves since the last frame, oldest first; taking them starts the next frame's list.
  const std::vector<ScrollIntent>& Scrolls() const { return scrolls_; }
  std::vector<ScrollIntent> TakeScrolls();

 private:
  ScreenCells cells_{};
  bool colour_ = true;
  std::vector<ScrollIntent> scrolls_;
};

}  // namespace fundlark
