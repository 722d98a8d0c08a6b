// The program's start-up: the screen cleared green on black, the display adapter found,
// the BIOS video control byte kept, the worksheet built and loaded.
#pragma once

#include <string>
#include <string_view>

#include "run/session.h"

namespace fundlark {

// The command tail without its leading blanks and tabs.
std::string StripLeadingBlanks(std::string_view tail);

// Runs the start-up steps in order and leaves the session ready for the first editor call.
void StartUp(Session& s);
// Writes the BIOS video control byte kept at start-up back.
void RestoreVideoControl(Session& s);

}  // namespace fundlark
