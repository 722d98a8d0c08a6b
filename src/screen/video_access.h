// Cell-buffer addressing shared by the screen routines: row stride, cell offsets, the
// detection check every routine makes on entry, and the multi-cell moves and fills.
// Rows and columns given here are 1-based and taken from their low byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/toolkit.h"

namespace fundlark {

constexpr std::uint8_t kBlank = 0x20;

// The low byte of a toolkit argument.
constexpr std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// An 8-bit count (height, width) where 0 stands for 256.
constexpr int Count8(int value) {
  int count = value & 0xFF;
  return count == 0 ? 256 : count;
}

// Two bytes as a cell word: character low, attribute high.
constexpr std::uint16_t CellWord(std::uint8_t ch, std::uint8_t attr) {
  return static_cast<std::uint16_t>(ch | (attr << 8));
}

// Bytes from one row to the next: twice the columns, doubled in 8 bits.
std::uint8_t BytesPerRow(Toolkit& tk);

// Byte offset of the cell at 1-based (row, col) in a page with the given stride; the row
// term is formed from 8-bit operands, the column term in 16 bits.
std::size_t CellOffset(std::uint8_t stride, std::uint8_t row, std::uint8_t col);

// Runs adapter detection when no routine has yet.
void EnsureDetected(Toolkit& tk);

enum class CopyDirection { kForward, kBackward };

// Copies n cell words one at a time, ascending or descending; both offsets move n words.
void CopyCellsSafe(Toolkit& tk, std::uint16_t port, std::size_t& source, std::size_t& dest, int n,
                   CopyDirection direction);
// Stores the same cell word n times ascending; the offset moves n words.
void FillCellsSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint16_t word, int n);

}  // namespace fundlark
