// Placeholder until the row commands land.
#include "editor/row_commands.h"

namespace fundlark {
void InsertCategory(EditorSession&) {}
void DeleteCategory(EditorSession&) {}
}  // namespace fundlark
