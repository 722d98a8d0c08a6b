// The chart window (F4): where the money goes, by category and by month for the current
// row, over the editor until a key other than its own closes it.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

// Recalculates, shows the window, and puts back exactly what it covered. The closing key
// is used up.
void ShowChart(EditorSession& ed);

}  // namespace fundlark
