// Display adapter detection and the retrace-safe cell access the screen routines use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/toolkit.h"

namespace fundlark {

// Identifies the display adapter once per run (codes 1 to 11) and fixes VideoSegment and
// RetracePort; later calls return the cached code.
std::int16_t DetectAdapter(Toolkit& tk);
// True for the colour display codes 3, 5, 7, 9 and 10.
bool IsColourDisplay(std::int16_t monitor_type);

// Waits for the CRT retrace before an access when the port's low byte is non-zero; the
// terminal has no retrace to wait for, so it returns at once.
void RetraceWait(std::uint16_t port);

// Retrace-safe accesses at a byte offset of video page 0; each advances the offset.
std::uint8_t ReadCharSafe(Toolkit& tk, std::uint16_t port, std::size_t& source);
std::uint16_t ReadCellSafe(Toolkit& tk, std::uint16_t port, std::size_t& source);
void WriteCharSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint8_t value);
void WriteCellSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint16_t value);
// Attribute 255 writes the character only, stepping over the attribute byte.
void PutCell(Toolkit& tk, std::size_t& dest, std::uint8_t ch, std::uint8_t attr);

}  // namespace fundlark
