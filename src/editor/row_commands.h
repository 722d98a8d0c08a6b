// Inserting a category row (F7) and deleting the row below the current one (Ctrl-F6).
#pragma once

#include <optional>

#include "editor/editor_session.h"
#include "platform/pc_key.h"

namespace fundlark {

void InsertCategory(EditorSession& ed);
std::optional<PcKey> DeleteCategory(EditorSession& ed);  // the answer, when it asked

}  // namespace fundlark
