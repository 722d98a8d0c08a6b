// Placeholder until the editor lands: returns at once.
#include "editor/sheet_editor.h"

namespace fundlark {
void SheetEditor(EditorSession&, std::int16_t&, std::int16_t&, std::int16_t& edit_action) {
  if (edit_action == 0 || edit_action == 1) edit_action = 2;
  else if (edit_action == 5) edit_action = 1;
}
}  // namespace fundlark
