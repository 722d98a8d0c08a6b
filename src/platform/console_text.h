// Console text services for the run loop's prompts, on the cell buffer: cursor
// positioning, text at the cursor that keeps the screen's attributes, clearing the screen
// with an attribute, and one edited line of input with echo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen.h"

namespace fundlark {

// Cursor to a 1-based row and column.
void ConsoleGoto(Screen& screen, int row, int col);
// Writes text at the cursor keeping attributes; the cursor moves on (to the next row at
// the right edge, staying on the last row at the bottom: the screen never scrolls).
void ConsoleWrite(Screen& screen, std::string_view text);
// Every cell a blank in the attribute; cursor to row 1, column 1.
void ConsoleClear(Screen& screen, std::uint8_t attr);
// The most characters a console line takes: the PC console's line input holds 254 and Enter.
constexpr std::size_t kMaxLineLength = 254;

// Reads one line typed at the cursor, at most max_length characters: printable characters,
// Backspace, Esc empties the line, Enter ends it (no new line is started). The line stays
// on the cursor's row and scrolls sideways when longer than the rest of the row.
std::string ConsoleReadLine(Console& console, std::size_t max_length = kMaxLineLength);

}  // namespace fundlark
