// The cell buffer that stands in for PC text-mode video memory: one 80x25 page of
// character/attribute byte pairs, the BIOS cursor, the BIOS data-area bytes the program
// reads and writes, and the substitute answers to the display-adapter queries.
// Rows and columns here are 0-based, as the BIOS reports them; the toolkit above is 1-based.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fundlark {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr std::size_t kPageBytes = kScreenRows * kScreenCols * 2;  // 4000

// One screen cell: the character byte (code page 437) first, then the PC attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct ScreenCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

// What the display-adapter queries answer. The defaults describe a colour display
// (VGA colour: detection gives code 7); a monochrome terminal answers as a VGA with a
// monochrome display on the monochrome controller (code 6).
struct AdapterAnswers {
  bool status_bit7_toggles = false;     // port 3BAh bit 7 changes (Hercules card)
  std::uint8_t combination_al = 0x1A;   // AX=1A00h: AL as it comes back (1Ah = supported)
  std::uint8_t combination_bl = 0x08;   // active display code
  std::uint8_t ega_bl = 0x10;           // AH=12h BL=10h: BL unchanged (10h) = no EGA
  std::uint8_t ega_bh = 0x00;           // 0 colour mode, 1 monochrome mode
  std::uint8_t ega_cl = 0x00;           // configuration switch settings
  static AdapterAnswers Colour();
  static AdapterAnswers Monochrome();
};

class VideoMemory {
 public:
  VideoMemory();

  // Byte access to page 0 at a byte offset; anything outside the page is dropped on write
  // and reads as 0, so no caller can ever reach past the buffer.
  std::uint8_t ReadByte(std::size_t offset) const;
  void WriteByte(std::size_t offset, std::uint8_t value);
  std::uint16_t ReadWord(std::size_t offset) const;  // character low, attribute high
  void WriteWord(std::size_t offset, std::uint16_t value);

  // Cell access by 0-based row and column; nullptr outside the page.
  ScreenCell* CellAt(int row, int col);
  const ScreenCell* CellAt(int row, int col) const;
  const std::array<ScreenCell, kScreenRows * kScreenCols>& Cells() const { return cells_; }

  // Video BIOS state: mode and page query, cursor position and shape.
  std::uint8_t Columns() const { return kScreenCols; }
  std::uint8_t ActivePage() const { return 0; }
  std::uint8_t cursor_row = 0;   // 0-based
  std::uint8_t cursor_col = 0;   // 0-based
  std::uint8_t cursor_start = 6; // scan lines; start bit 5 set = hidden
  std::uint8_t cursor_end = 7;
  bool CursorHidden() const { return (cursor_start & 0x20) != 0; }
  void HideCursor();  // the BIOS hidden shape, start line 20h
  void ShowCursor();  // the standard underline shape, lines 6-7
  void SetCursor(int row, int col);  // 0-based, clamped into the page

  // BIOS data area, segment 0040h, offsets 00h-FFh: 63h controller port (D4h colour,
  // B4h monochrome), 4Ch page size word, 87h video control byte, all kept in memory.
  std::array<std::uint8_t, 256> bios_data{};
  AdapterAnswers adapter;
  void UseMonochrome();  // controller byte B4h and monochrome answers

 private:
  std::array<ScreenCell, kScreenRows * kScreenCols> cells_;
};

}  // namespace fundlark
