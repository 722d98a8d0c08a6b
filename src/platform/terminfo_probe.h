// Looks up a terminal description without starting a screen, so that an unknown terminal
// type can be replaced before ncurses takes the terminal.
#pragma once

#include <string>

namespace fundlark {

// Whether the description of this terminal type exists and can address the cursor.
bool TerminalDescriptionUsable(const std::string& name, int fd);

}  // namespace fundlark
