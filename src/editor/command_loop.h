// The editor's command loop: waits for a key, dispatches it, and quits on "/", Esc or Ctrl-C.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

// Runs until the quit test ends the editor.
void CommandLoop(EditorSession& ed);

}  // namespace fundlark
