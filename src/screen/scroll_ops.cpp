// The four rectangle scrolls: the contents move by n rows or columns inside the rectangle
// and the cells left behind show blanks in the attributes they already had.
#include "screen/rect_ops.h"

#include <algorithm>

#include "screen/adapter.h"
#include "screen/video_access.h"

namespace fundlark {
namespace {

constexpr std::uint8_t kActivePageArg = 255;

// A scroll's rectangle as the loops run it.
struct ScrollRun {
  std::size_t start;
  std::uint8_t stride;
  int height;  // 1..256
  int width;   // 1..256
};

// Fills in the scroll's rectangle; false when the page has no cells here (only page 0 is
// kept, and 255 names the active page, which is 0).
bool PageRun(Toolkit& tk, int top, int left, int bottom, int right, int page, ScrollRun& run) {
  EnsureDetected(tk);
  std::uint8_t page8 = LowByte(page);
  if (page8 == kActivePageArg) page8 = tk.video().ActivePage();
  if (page8 != 0) return false;
  run.stride = BytesPerRow(tk);
  run.start = CellOffset(run.stride, LowByte(top), LowByte(left));
  run.height = Count8(bottom - top + 1);
  run.width = Count8(right - left + 1);
  return true;
}

// Blanks the character bytes of count cells from dest on, keeping their attributes.
void BlankChars(Toolkit& tk, std::size_t dest, int count) {
  for (int i = 0; i < count; ++i) {
    WriteCharSafe(tk, tk.RetracePort, dest, kBlank);
    dest += 1;
  }
}

}  // namespace

// Moves rows up by n; the bottom n rows show blanks.
void ScrollRectUp(Toolkit& tk, int top, int left, int bottom, int right, int rows, int page) {
  const int n = LowByte(rows);
  ScrollRun run;
  if (n == 0 || !PageRun(tk, top, left, bottom, right, page, run)) return;
  const int moved = std::max(run.height - n, 0);
  const std::size_t shift = static_cast<std::size_t>(n) * run.stride;
  std::size_t row_start = run.start;
  for (int r = 0; r < moved; ++r, row_start += run.stride) {
    std::size_t source = row_start + shift;
    std::size_t dest = row_start;
    CopyCellsSafe(tk, tk.RetracePort, source, dest, run.width, CopyDirection::kForward);
  }
  for (int r = moved; r < run.height; ++r, row_start += run.stride) {
    BlankChars(tk, row_start, run.width);
  }
}

// Moves rows down by n; the top n rows show blanks.
void ScrollRectDown(Toolkit& tk, int top, int left, int bottom, int right, int rows, int page) {
  const int n = LowByte(rows);
  ScrollRun run;
  if (n == 0 || !PageRun(tk, top, left, bottom, right, page, run)) return;
  const int moved = std::max(run.height - n, 0);
  // Rows are handled as indices from the top so that nothing runs below offset 0.
  for (int r = run.height - 1; r >= run.height - moved; --r) {
    std::size_t source = run.start + static_cast<std::size_t>(r - n) * run.stride;
    std::size_t dest = run.start + static_cast<std::size_t>(r) * run.stride;
    CopyCellsSafe(tk, tk.RetracePort, source, dest, run.width, CopyDirection::kForward);
  }
  for (int r = run.height - moved - 1; r >= 0; --r) {
    BlankChars(tk, run.start + static_cast<std::size_t>(r) * run.stride, run.width);
  }
}

// Moves columns left by n; the right n columns show blanks.
void ScrollRectLeft(Toolkit& tk, int top, int left, int bottom, int right, int cols, int page) {
  const int n16 = static_cast<std::uint16_t>(cols);  // tested against 0 and moves the source
  const int n8 = LowByte(cols);                      // counts the columns
  ScrollRun run;
  if (n16 == 0 || !PageRun(tk, top, left, bottom, right, page, run)) return;
  const int moved = std::max(run.width - n8, 0);
  const int blanked = std::min(n8, run.width);
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height; ++r, row_start += run.stride) {
    std::size_t source = row_start + 2 * static_cast<std::size_t>(n16);
    std::size_t dest = row_start;
    CopyCellsSafe(tk, tk.RetracePort, source, dest, moved, CopyDirection::kForward);
    BlankChars(tk, dest, blanked);
  }
}

// Moves columns right by n; the left n columns show blanks.
void ScrollRectRight(Toolkit& tk, int top, int left, int bottom, int right, int cols, int page) {
  const int n16 = static_cast<std::uint16_t>(cols);
  const int n8 = LowByte(cols);
  ScrollRun run;
  if (n16 == 0 || !PageRun(tk, top, left, bottom, right, page, run)) return;
  const int moved = std::max(run.width - n8, 0);
  const int blanked = std::min(n8, run.width);
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height; ++r, row_start += run.stride) {
    // Right to left, so each cell is read before it is overwritten.
    for (int c = run.width - 1; c >= run.width - moved; --c) {
      const std::size_t dest_offset = row_start + 2 * static_cast<std::size_t>(c);
      const std::size_t back = 2 * static_cast<std::size_t>(n16);
      std::size_t source = dest_offset >= back ? dest_offset - back : kPageBytes;
      std::size_t dest = dest_offset;
      CopyCellsSafe(tk, tk.RetracePort, source, dest, 1, CopyDirection::kBackward);
    }
    BlankChars(tk, row_start, blanked);
  }
}

}  // namespace fundlark
