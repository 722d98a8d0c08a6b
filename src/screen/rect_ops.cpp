// Rectangle primitives on page 0 of the cell buffer: cell count, frames, clearing,
// painting, saving and restoring. Rectangles are top, left, bottom, right, 1-based.
#include "screen/rect_ops.h"

#include <algorithm>

#include "screen/adapter.h"
#include "screen/video_access.h"

namespace fundlark {
namespace {

// The six frame characters of a box style.
struct FrameChars {
  std::uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

FrameChars FrameFor(std::uint8_t style) {
  switch (style) {
    case 1: return {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
    case 2: return {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
    case 3: return {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE};
    case 4: return {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD};
    default: return {style, style, style, style, style, style};
  }
}

// Start offset, height and width of a rectangle on page 0, as the loops run it.
struct RectRun {
  std::size_t start;
  std::uint8_t stride;
  int height;  // 1..256
  int width;   // 1..256
};

RectRun RunOf(Toolkit& tk, int top, int left, int bottom, int right) {
  const std::uint8_t stride = BytesPerRow(tk);
  return RectRun{CellOffset(stride, LowByte(top), LowByte(left)), stride, Count8(bottom - top + 1),
                 Count8(right - left + 1)};
}

}  // namespace

// Cells of a rectangle, each side counted modulo 256 as the save buffers are sized.
std::uint16_t RectCellCount(int top, int left, int bottom, int right) {
  const int height = (bottom - top + 1) & 0xFF;
  const int width = (right - left + 1) & 0xFF;
  return static_cast<std::uint16_t>(height * width);
}

// Frames the rectangle with the style's characters; the interior is not touched.
void DrawBox(Toolkit& tk, int top, int left, int bottom, int right, int style, int attr) {
  EnsureDetected(tk);
  const FrameChars frame = FrameFor(LowByte(style));
  const std::uint8_t attr8 = LowByte(attr);
  const RectRun run = RunOf(tk, top, left, bottom, right);
  const int inner_width = std::max(run.width - 2, 0);
  const int inner_height = std::max(run.height - 2, 0);
  const std::size_t right_term = 2 * static_cast<std::size_t>(run.width - 1);

  // Top row: corner, horizontal run, corner.
  std::size_t dest = run.start;
  PutCell(tk, dest, frame.top_left, attr8);
  for (int i = 0; i < inner_width; ++i) PutCell(tk, dest, frame.horizontal, attr8);
  dest = run.start + right_term;
  PutCell(tk, dest, frame.top_right, attr8);

  // Sides, row by row, left before right.
  std::size_t row_start = run.start;
  for (int r = 0; r < inner_height; ++r) {
    row_start += run.stride;
    dest = row_start;
    PutCell(tk, dest, frame.vertical, attr8);
    dest = row_start + right_term;
    PutCell(tk, dest, frame.vertical, attr8);
  }

  // Bottom row (on a one-row box it lands on the top row, as the frame has no height).
  row_start = run.start + static_cast<std::size_t>(run.height - 1) * run.stride;
  dest = row_start;
  PutCell(tk, dest, frame.bottom_left, attr8);
  for (int i = 0; i < inner_width; ++i) PutCell(tk, dest, frame.horizontal, attr8);
  dest = row_start + right_term;
  PutCell(tk, dest, frame.bottom_right, attr8);
}

// Blanks every cell, in the attribute or keeping the one on screen for 255.
void ClearRect(Toolkit& tk, int top, int left, int bottom, int right, int attr) {
  EnsureDetected(tk);
  const std::uint8_t attr8 = LowByte(attr);
  const RectRun run = RunOf(tk, top, left, bottom, right);
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height; ++r, row_start += run.stride) {
    std::size_t dest = row_start;
    if (attr8 == kKeepAttr) {
      for (int c = 0; c < run.width; ++c) PutCell(tk, dest, kBlank, attr8);
    } else {
      FillCellsSafe(tk, tk.RetracePort, dest, CellWord(kBlank, attr8), run.width);
    }
  }
}

// Sets every cell's attribute byte; 255 is stored as it is.
void PaintRect(Toolkit& tk, int top, int left, int bottom, int right, int attr) {
  EnsureDetected(tk);
  const std::uint8_t attr8 = LowByte(attr);  // 255 is an ordinary attribute here
  const RectRun run = RunOf(tk, top, left, bottom, right);
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height; ++r, row_start += run.stride) {
    std::size_t dest = row_start + 1;  // the attribute byte of the first cell
    for (int c = 0; c < run.width; ++c) {
      WriteCharSafe(tk, tk.RetracePort, dest, attr8);
      dest += 1;
    }
  }
}

// Copies the rectangle's cell words into the buffer, row after row.
void SaveRect(Toolkit& tk, int top, int left, int bottom, int right,
              std::span<std::uint16_t> buffer) {
  EnsureDetected(tk);
  const RectRun run = RunOf(tk, top, left, bottom, right);
  std::size_t next = 0;
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height && next < buffer.size(); ++r, row_start += run.stride) {
    std::size_t source = row_start;
    for (int c = 0; c < run.width && next < buffer.size(); ++c) {
      buffer[next++] = ReadCellSafe(tk, tk.RetracePort, source);
    }
  }
}

// A buffer of exactly the rectangle's cell count.
std::vector<std::uint16_t> SavedRect(Toolkit& tk, int top, int left, int bottom, int right) {
  std::vector<std::uint16_t> buffer(RectCellCount(top, left, bottom, right));
  SaveRect(tk, top, left, bottom, right, buffer);
  return buffer;
}

// Copies buffer words back onto the rectangle, row after row.
void RestoreRect(Toolkit& tk, int top, int left, int bottom, int right,
                 std::span<const std::uint16_t> buffer) {
  EnsureDetected(tk);
  const RectRun run = RunOf(tk, top, left, bottom, right);
  std::size_t next = 0;
  std::size_t row_start = run.start;
  for (int r = 0; r < run.height && next < buffer.size(); ++r, row_start += run.stride) {
    std::size_t dest = row_start;
    for (int c = 0; c < run.width && next < buffer.size(); ++c) {
      WriteCellSafe(tk, tk.RetracePort, dest, buffer[next++]);
    }
  }
}

}  // namespace fundlark
