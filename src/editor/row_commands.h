// Inserting a category row (F7) and deleting the row below the current one (Ctrl-F6).
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

void InsertCategory(EditorSession& ed);
void DeleteCategory(EditorSession& ed);  // leaves the answer key in LastKey

}  // namespace fundlark
