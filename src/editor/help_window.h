// The help window (F1): a stored screen image shown over the editor until a key is pressed.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

void ShowHelp(EditorSession& ed);  // leaves the closing key in LastKey

}  // namespace fundlark
