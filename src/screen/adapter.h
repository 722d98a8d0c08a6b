// Display adapter detection and the retrace-safe cell access the screen routines use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/toolkit.h"

namespace fundlark {

// Identifies the display adapter once per run and fixes VideoSegment and RetracePort; later
// calls return the cached code.
AdapterCode DetectAdapter(Toolkit& tk);
// True for the colour displays: CGA, EGA and MCGA with colour displays, VGA colour and the
// EGA in colour mode with both switch bits set.
bool IsColourDisplay(AdapterCode code);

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
