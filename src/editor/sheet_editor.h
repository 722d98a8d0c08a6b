// The spreadsheet editor procedure the run loop calls: open the window at the cursor, resume
// it, or close it and restore the screen under it.
#pragma once

#include <cstdint>

#include "editor/editor_session.h"

namespace fundlark {

// What a call of SheetEditor does; the call leaves the action for the next one in its
// argument (an opening leaves kResume, a closing kReopen). The numbers are the run's codes.
enum class EditorAction : std::int16_t { kOpen = 0, kReopen = 1, kResume = 2, kClose = 5 };

// An opening lays the window out at the cursor with an inside of win_width by win_height.
void SheetEditor(EditorSession& ed, int win_width, int win_height, EditorAction& edit_action);

}  // namespace fundlark
