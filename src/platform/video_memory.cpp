// The in-memory page of screen cells and BIOS state.
#include "platform/video_memory.h"

namespace fundlark {

// Holds the text page as one row-major array of cells, seen either as bytes or as rows and
// columns. Word access is built from two byte accesses and so inherits their bounds check, while
// cell access checks row and column itself. Cursor, BIOS bytes and adapter answers are separate
// state that page writes leave alone.
AdapterAnswers AdapterAnswers::Colour() { return AdapterAnswers{}; }

AdapterAnswers AdapterAnswers::Monochrome() {
  AdapterAnswers answers;
  answers.combination_bl = 0x07;
  return answers;
}

VideoMemory::VideoMemory() {
  bios_data[0x4A] = kScreenCols;  // columns on screen
  // Words are stored low byte first: 00h then 10h reads as 1000h.
  bios_data[0x4C] = 0x00;         // page size 1000h bytes
  bios_data[0x4D] = 0x10;
  bios_data[0x63] = 0xD4;         // colour CRT controller at 3D4h
  bios_data[0x64] = 0x03;
  bios_data[0x87] = 0x60;         // video control byte
}

std::uint8_t VideoMemory::ReadByte(std::size_t offset) const {
  if (offset >= kPageBytes) return 0;
  // Offset 161 gives cell 80, row 1 column 0, and being odd, its attribute.
  const ScreenCell& cell = cells_[offset / 2];
  return (offset % 2 == 0) ? cell.ch : cell.attr;
}

void VideoMemory::WriteByte(std::size_t offset, std::uint8_t value) {
  if (offset >= kPageBytes) return;
  ScreenCell& cell = cells_[offset / 2];
  if (offset % 2 == 0) {
    cell.ch = value;
  } else {
    cell.attr = value;
  }
}

std::uint16_t VideoMemory::ReadWord(std::size_t offset) const {
  // At offset 3999 the high byte lies past the page and reads as 0.
  return static_cast<std::uint16_t>(ReadByte(offset) | (ReadByte(offset + 1) << 8));
}

void VideoMemory::WriteWord(std::size_t offset, std::uint16_t value) {
  WriteByte(offset, static_cast<std::uint8_t>(value & 0xFF));
  WriteByte(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

ScreenCell* VideoMemory::CellAt(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return nullptr;
  return &cells_[row * kScreenCols + col];
}

const ScreenCell* VideoMemory::CellAt(int row, int col) const {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return nullptr;
  return &cells_[row * kScreenCols + col];
}

void VideoMemory::HideCursor() {
  cursor_start = 0x20;
  cursor_end = 0x00;
}

void VideoMemory::ShowCursor() {
  cursor_start = 6;
  cursor_end = 7;
}

void VideoMemory::SetCursor(int row, int col) {
  // Clamped before narrowing, since -1 cast directly would become 255.
  cursor_row = static_cast<std::uint8_t>(row < 0 ? 0 : (row >= kScreenRows ? kScreenRows - 1 : row));
  cursor_col = static_cast<std::uint8_t>(col < 0 ? 0 : (col >= kScreenCols ? kScreenCols - 1 : col));
}

void VideoMemory::UseMonochrome() {
  // Only the low byte changes; 64h keeps 03h, so the port reads 3B4h.
  bios_data[0x63] = 0xB4;
  adapter = AdapterAnswers::Monochrome();
}

}  // namespace fundlark
