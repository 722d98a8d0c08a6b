// Placeholder until recalculation lands.
#include "editor/recalculate.h"

#include "editor/display.h"

namespace fundlark {
void DateStep(EditorSession&) {}
void Recalculate(EditorSession& ed) {
  RedrawGrid(ed);
  ShowAddrLine(ed);
}
void QuickSave(EditorSession&) {}
}  // namespace fundlark
