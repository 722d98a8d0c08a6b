// The editor's command loop: waits for a key, dispatches it, and quits on "/" or Esc.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

// Runs until the quit test ends the editor.
void CommandLoop(EditorSession& ed);
// Runs the command of the extended key in LastKey; typed-entry and F2 commands leave
// LastKey empty or Up/Down, which the dispatch runs next.
void Dispatch(EditorSession& ed);

}  // namespace fundlark
