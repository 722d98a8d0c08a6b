// The run loop around the editor: the slash prompt on row 25, the editor, and the
// "Do again? (Y/n)" question, until the answer is n.
#pragma once

#include <string_view>

#include "run/session.h"
#include "screen/prompt_row.h"

namespace fundlark {

inline constexpr std::string_view kAgainQuestion = "Do again? (Y/n)";

// Runs the editor until the user answers n or N to the question.
void RunLoop(Session& s);

}  // namespace fundlark
