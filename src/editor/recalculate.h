// The date step at editor entry, the recalculation of YTD and TOTALS, and the quick save.
#pragma once

#include <string_view>

#include "editor/editor_session.h"

namespace fundlark {

// Whether a category counts as income, added to the TOTALS row rather than taken from it:
// its label holds "+".
bool IsIncomeLabel(std::string_view label);
void DateStep(EditorSession& ed);
void Recalculate(EditorSession& ed);
// F9: the text store gathered, then the recalculation.
void RecalculateCommand(EditorSession& ed);
void QuickSave(EditorSession& ed);

}  // namespace fundlark
