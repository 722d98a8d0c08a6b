// String output at the cursor, blank trimming, BIOS data-area bytes and the integer helper.
#include <algorithm>

#include "screen/adapter.h"
#include "screen/rect_ops.h"
#include "screen/video_access.h"

namespace fundlark {
namespace {

constexpr int kBiosSegment = 0x0040;
constexpr int kBiosLinearStart = 0x0400;  // the same bytes seen from segment 0
constexpr int kBiosBytes = 0x100;

bool IsTrimBlank(char c) { return c == ' ' || c == '\0'; }

// The data-area index a segment:offset pair names, or -1 when it names other memory.
int BiosIndex(int segment, int offset) {
  const int seg = segment & 0xFFFF;
  const int off = offset & 0xFFFF;
  if (seg == kBiosSegment && off < kBiosBytes) return off;
  if (seg == 0 && off >= kBiosLinearStart && off < kBiosLinearStart + kBiosBytes) {
    return off - kBiosLinearStart;
  }
  return -1;
}

}  // namespace

// Writes the text from the cursor's cell on without moving the cursor.
void WriteString(Toolkit& tk, std::string_view text, int attr) {
  EnsureDetected(tk);
  VideoMemory& video = tk.video();
  const std::uint8_t stride = BytesPerRow(tk);
  const std::uint8_t attr8 = LowByte(attr);
  // The cursor is 0-based: its row times the stride (8-bit operands) plus two per column.
  std::size_t dest = static_cast<std::uint16_t>(video.cursor_row * stride + 2 * video.cursor_col);
  for (char c : text) {
    if (dest >= kPageBytes) break;  // the page's end stops the text
    PutCell(tk, dest, static_cast<std::uint8_t>(c), attr8);
  }
}

// The text between its first and last byte that is neither a blank nor a NUL.
std::string TrimBlanks(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsTrimBlank);
  if (first == text.end()) return {};
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsTrimBlank).base();
  return std::string(first, last);
}

// A BIOS data-area byte; other memory reads as 0.
int PeekByte(Toolkit& tk, int segment, int offset) {
  const int index = BiosIndex(segment, offset);
  return index < 0 ? 0 : tk.video().bios_data[static_cast<std::size_t>(index)];
}

// Stores the low byte into the BIOS data area; other memory is left alone.
void PokeByte(Toolkit& tk, int segment, int offset, int value) {
  const int index = BiosIndex(segment, offset);
  if (index >= 0) tk.video().bios_data[static_cast<std::size_t>(index)] = LowByte(value);
}

// The smaller of two signed values, a when they are equal.
std::int16_t SmallerInt(std::int16_t a, std::int16_t b) { return b < a ? b : a; }

}  // namespace fundlark
