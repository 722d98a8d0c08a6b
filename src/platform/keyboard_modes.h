// The keyboard modes the program asks of a terminal while it runs: keypad transmit mode, in
// which the description's key strings hold, and on xterm-compatible terminals Alt sent as
// an Esc prefix, with the user's own setting saved first and put back at the end.
#pragma once

#include <string>

#include "platform/terminfo_probe.h"

namespace fundlark {

// The bytes that save the user's own settings and set the modes (when the terminal is first
// taken), the bytes that set them again without saving (after a stop and continue, when
// what is saved must stay the user's), and the bytes that put back what was saved.
struct KeyboardModes {
  std::string enter;
  std::string enter_again;
  std::string leave;
};

KeyboardModes KeyboardModesOf(const TerminalDescription& terminal);

}  // namespace fundlark
