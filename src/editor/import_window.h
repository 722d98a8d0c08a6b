// The import window: a statement's rows with their categories over the editor, where the
// user picks, leaves out and saves rules for rows, then commits them to the month cells as
// one undo step or closes the window with nothing changed.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "statements/import_rows.h"
#include "statements/rules.h"

namespace fundlark {

// What the window works on.
struct ImportWork {
  std::string file;  // the statement's name as spelt on disk, for the journal
  int year = 0;
  std::vector<ImportRow> rows;
  std::vector<Rule> rules;
};

// Shows the window until Enter commits or Esc closes it, and puts back what it covered; what
// the commit did ("41 rows added to 9 categories"), or empty when the window was closed.
std::string RunImportWindow(EditorSession& ed, ImportWork& work);

// Commits the rows that have a category: the cells, the journal lines and one undo step, and
// says what it did in message; false, with nothing changed, when a cell would go beyond its
// range (the message says which).
bool CommitImport(EditorSession& ed, const ImportWork& work, std::string& message);

}  // namespace fundlark
