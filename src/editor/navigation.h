// The commands that move the current cell and the view, and the go-to prompt.
#pragma once

#include <optional>
#include <string_view>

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
// The first category row from the one below cur_row on, wrapping round to row 5, whose label
// begins with the text (letter case aside): F5's search by name.
std::optional<int> FindCategory(const Worksheet& sheet, std::string_view text, int cur_row);
// Moves the highlight to the current cell, changing the view only when the cell is out of it.
void BringIntoView(EditorSession& ed);

}  // namespace fundlark
