// Inserting a category row (F7) and deleting the row below the current one (Ctrl-F6), and
// the row moves they make, which undo and redo make too.
#pragma once

#include <optional>

#include "editor/editor_session.h"
#include "platform/pc_key.h"

namespace fundlark {

void InsertCategory(EditorSession& ed);
std::optional<PcKey> DeleteCategory(EditorSession& ed);  // the answer, when it asked

// Opens a blank category row at `row` (5 to LastRow + 1), the rows from there to the
// sentinel moving down one; false, with no change, when the grid has no room.
bool OpenCategoryRow(Worksheet& sheet, int row);
// Closes the category row `row` (5 to LastRow), the rows below it moving up one; false,
// with no change, for any other row.
bool CloseCategoryRow(Worksheet& sheet, int row);

}  // namespace fundlark
