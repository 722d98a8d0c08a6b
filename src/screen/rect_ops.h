// The drawing verbs on the screen: text at a row and column, frames, clearing, painting,
// copying a rectangle out and back, and the four scrolls. Rows and columns are 1-based;
// rectangles are top, left, bottom, right. Cells off the screen are left out, so no
// argument can reach past it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "screen/toolkit.h"

namespace fundlark {

constexpr std::uint8_t kBlank = 0x20;

// Writes text along a row from the column on, in the attribute, or keeping the attributes
// on screen for kKeepAttr; the row's end cuts it. The cursor does not move.
void WriteText(Screen& screen, int row, int col, std::string_view text, std::uint8_t attr = kKeepAttr);
// Styles 1 single, 2 double, 3 double horizontal, 4 double vertical; any other value v
// draws every frame cell as the character v.
void DrawBox(Screen& screen, int top, int left, int bottom, int right, int style, std::uint8_t attr);
// Blanks every cell, in the attribute or keeping the one on screen for kKeepAttr.
void ClearRect(Screen& screen, int top, int left, int bottom, int right, std::uint8_t attr);
// Sets every cell's attribute (kKeepAttr too is stored as it is).
void PaintRect(Screen& screen, int top, int left, int bottom, int right, std::uint8_t attr);
// The rectangle's cells, row after row, for RestoreRect to put back.
std::vector<ScreenCell> SavedRect(const Screen& screen, int top, int left, int bottom, int right);
// Puts cells back onto the rectangle row after row, as many as the buffer holds.
void RestoreRect(Screen& screen, int top, int left, int bottom, int right, std::span<const ScreenCell> cells);
// The contents move by n rows or columns inside the rectangle; the cells left behind show
// blanks in the attributes they had. Each scroll is noted on the screen for the next frame.
void ScrollRectUp(Screen& screen, int top, int left, int bottom, int right, int rows);
void ScrollRectDown(Screen& screen, int top, int left, int bottom, int right, int rows);
void ScrollRectLeft(Screen& screen, int top, int left, int bottom, int right, int cols);
void ScrollRectRight(Screen& screen, int top, int left, int bottom, int right, int cols);

}  // namespace fundlark
