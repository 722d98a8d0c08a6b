// The program's start-up: the screen cleared green on black, the worksheet built and loaded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "run/session.h"

namespace fundlark {

// The command tail without its leading blanks and tabs.
std::string StripLeadingBlanks(std::string_view tail);

// Start-up cannot go on: a worksheet or category file is there but cannot be read. The
// text is the line for standard error.
struct StartUpStopped : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs the start-up steps in order and leaves the session ready for the first editor call.
// Throws StartUpStopped, with nothing loaded or written, when a file cannot be read.
void StartUp(Session& s);

}  // namespace fundlark
