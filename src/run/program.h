// One whole run of the program on a platform: start-up, run loop and exit, and the rescue
// when the session ends early.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/charset.h"
#include "platform/platform.h"
#include "run/session.h"

namespace fundlark {

// Runs the session from start-up to its end and returns the exit status, as below.
int RunSession(Session& s, const std::function<void()>& give_back_terminal, std::ostream& err);

// Runs the program and returns its exit status: 0 after the exit dialogue; after a
// hangup or a terminating signal, 1 or 128 + the signal. charset is the locale's, which
// the printable copies and what goes to err are written in. give_back_terminal is called
// before anything is written to err.
// import_file, when given, is imported once the worksheet is open.
int RunProgram(Platform platform, const std::string& command_tail, Charset charset,
               const std::function<void()>& give_back_terminal, std::ostream& err,
               const std::string& import_file = "");

}  // namespace fundlark
