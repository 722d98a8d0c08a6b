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

// What the journal needs before the sheet is written to a file.
struct JournalBeforeSave {
  // False when another program changed the journal the save would replace and the user kept
  // that change: neither file is written.
  bool may_write = true;
  // Why the journal of the sheet being edited could not be read to go with the sheet to its
  // new file ("cannot read 2026.jnl: Permission denied"); the sheet is written all the same.
  std::string not_carried;
};
// Before the sheet is written to sheet_file: when that is another file than the sheet being
// edited, the journal is read now if it was not yet, so that it goes with the sheet; and a
// journal the save would replace that another program changed since it was read or written is
// replaced only after y to the replace question.
JournalBeforeSave ReadyJournalFor(EditorSession& ed, const std::string& sheet_file);
// Writes the journal beside a sheet file just written, when that file's journal differs from
// it: one holding other lines, or one the sheet had before it was replaced by a sheet that has
// none (which leaves it empty). A failure comes back with its reason; another program's
// change kept when asked comes back as changed.
WriteResult SaveJournalBeside(EditorSession& ed, const std::string& sheet_file);
// "Journal not carried over: cannot read 2026.jnl: Permission denied", said after a save
// whose sheet went to its new file without its journal.
std::string NotCarriedMessage(const std::string& why);
// Creates a new journal beside a rescue file just written, never replacing one; the journal
// is read first when it was not yet.
WriteResult RescueJournalBeside(EditorSession& ed, const std::string& rescue_file);

}  // namespace fundlark
