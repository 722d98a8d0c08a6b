// The keyboard modes the program asks of a terminal while it runs: keypad transmit mode, in
// which the description's key strings hold, and on xterm-compatible terminals Alt sent as
// an Esc prefix, with the user's own setting saved first and put back at the end.
#pragma once

#include <string>

#include "platform/terminfo_probe.h"

namespace fundlark {

// The bytes that set the modes and the bytes that put them back as they were.
struct KeyboardModes {
  std::string enter;
  std::string leave;
};

KeyboardModes KeyboardModesOf(const TerminalDescription& terminal);

}  // namespace fundlark
