// Clearing the screen for the start-up.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace fundlark {

// Every cell a blank in the attribute; cursor to row 1, column 1.
void ConsoleClear(Screen& screen, std::uint8_t attr);

}  // namespace fundlark
