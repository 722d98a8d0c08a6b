// The help window (F1): a stored screen image shown over the editor until a key is pressed.
#pragma once

#include "editor/editor_session.h"
#include "platform/pc_key.h"

namespace fundlark {

PcKey ShowHelp(EditorSession& ed);  // gives back the closing key

}  // namespace fundlark
