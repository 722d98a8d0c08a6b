// The date step at editor entry, the recalculation of YTD and TOTALS, and the quick save.
#pragma once

#include <string_view>

#include "editor/editor_session.h"
#include "worksheet/worksheet.h"

namespace fundlark {

void DateStep(EditorSession& ed);
void Recalculate(EditorSession& ed);
void QuickSave(EditorSession& ed);

}  // namespace fundlark
