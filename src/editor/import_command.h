// F3 (and Alt-3): the statement's name asked on the prompt row, with Tab completing a name
// from the current directory, then the statement read, categorised and shown in the import
// window. A file that cannot be read as a statement, or an unreadable rules file or journal,
// gets a message naming it and why, and nothing changes.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_session.h"

namespace fundlark {

inline constexpr std::string_view kImportPrompt = "Import statement: ";

// The longest common beginning of the names the typed text begins (letter case aside), or
// the typed text when no name begins with it.
std::string CompletedName(const std::string& typed, const std::vector<std::string>& names);

// F3 in READY.
void ImportPrompt(EditorSession& ed);
// Imports the statement of that name (as spelt on the screen).
void ImportStatement(EditorSession& ed, const std::string& typed_name);

}  // namespace fundlark
