// The spreadsheet editor procedure the run loop calls: action 0 or 1 opens the window at
// the cursor, 5 closes it and restores the screen under it, any other value resumes.
#pragma once

#include <cstdint>

#include "editor/editor_session.h"

namespace fundlark {

void SheetEditor(EditorSession& ed, std::int16_t& win_width, std::int16_t& win_height,
                 std::int16_t& edit_action);

}  // namespace fundlark
