// The commands that move the current cell and the view, and the go-to prompt.
#pragma once

#include "editor/editor_session.h"

namespace fundlark {

void MoveDown(EditorSession& ed);
void MoveUp(EditorSession& ed);
void MoveLeft(EditorSession& ed);
void MoveRight(EditorSession& ed);
void PageUp(EditorSession& ed);
void PageDown(EditorSession& ed);
void PageRight(EditorSession& ed);
void PageLeft(EditorSession& ed);
void FitLastPage(EditorSession& ed);
void GoHome(EditorSession& ed);
void GoToPrompt(EditorSession& ed);
// Moves the highlight to the current cell, changing the view only when the cell is out of it.
void BringIntoView(EditorSession& ed);

}  // namespace fundlark
