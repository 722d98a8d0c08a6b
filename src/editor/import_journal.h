// The session's import journal on disk: read at the first import, written beside the sheet
// each time the sheet is written and only after it, so that the journal never holds rows a
// saved sheet does not.
#pragma once

#include <string>

#include "editor/editor_session.h"
#include "platform/files.h"

namespace fundlark {

// The journal file's text: UTF-8 throughout, the category labels (code page 437 on the sheet)
// converted, as the descriptions already are.
const std::string& JournalFileText(const SessionJournal& journal);

// Reads the journal beside the sheet being edited, once a session; "" when it is read (or
// there is none yet), else the message why it cannot be ("Home.jnl: line 4 cannot be read").
std::string LoadJournal(EditorSession& ed);
// Writes the journal beside a sheet file just written, when it holds lines that file's
// journal lacks; a failure comes back with its reason.
WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file);
// Creates a new journal beside a rescue file just written, never replacing one.
WriteResult RescueJournalBeside(EditorSession& ed, const std::string& rescue_file);

}  // namespace fundlark
