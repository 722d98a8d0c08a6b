// Rectangle and string output on the cell buffer. Rectangles are top, left, bottom, right,
// 1-based; rows, columns, attributes and counts are taken from their low byte. Nothing is
// ever written outside the cell buffer, whatever the arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/toolkit.h"

namespace fundlark {

std::uint16_t RectCellCount(int top, int left, int bottom, int right);
// Styles 1 single, 2 double, 3 double horizontal, 4 double vertical; any other value v
// draws every frame cell as the character v.
void DrawBox(Toolkit& tk, int top, int left, int bottom, int right, int style, int attr);
void ClearRect(Toolkit& tk, int top, int left, int bottom, int right, int attr);
void PaintRect(Toolkit& tk, int top, int left, int bottom, int right, int attr);
// The save buffer holds one 16-bit word per cell, character low and attribute high, row
// after row; the routines never go past the buffer's end.
void SaveRect(Toolkit& tk, int top, int left, int bottom, int right, std::span<std::uint16_t> buffer);
// The rectangle's cells saved in a buffer of their own, for RestoreRect to put back.
std::vector<std::uint16_t> SavedRect(Toolkit& tk, int top, int left, int bottom, int right);
void RestoreRect(Toolkit& tk, int top, int left, int bottom, int right,
                 std::span<const std::uint16_t> buffer);
// page 255 = the active page; pages other than 0 have no cells here.
void ScrollRectUp(Toolkit& tk, int top, int left, int bottom, int right, int rows, int page);
void ScrollRectDown(Toolkit& tk, int top, int left, int bottom, int right, int rows, int page);
void ScrollRectLeft(Toolkit& tk, int top, int left, int bottom, int right, int cols, int page);
void ScrollRectRight(Toolkit& tk, int top, int left, int bottom, int right, int cols, int page);
// Writes text from the cursor's cell on, running on into the next row; the cursor does
// not move. Attribute 255 (or -1) keeps the attributes on screen.
void WriteString(Toolkit& tk, std::string_view text, int attr);
// The text without leading and trailing blanks and NUL bytes.
std::string TrimBlanks(std::string_view text);
// One byte of memory: only the BIOS data area (segment 0040h, or 0000h from 0400h) is kept.
int PeekByte(Toolkit& tk, int segment, int offset);
void PokeByte(Toolkit& tk, int segment, int offset, int value);
std::int16_t SmallerInt(std::int16_t a, std::int16_t b);

}  // namespace fundlark
