// Clearing the cell buffer for the start-up's screen.
#pragma once

#include <cstdint>

#include "platform/video_memory.h"

namespace fundlark {

// Every cell a blank in the attribute; cursor to row 1, column 1.
void ConsoleClear(VideoMemory& video, std::uint8_t attr);

}  // namespace fundlark
