// The import journal, NAME.jnl beside the sheet NAME.txt: one line per imported row (date,
// amount, description, category, statement file, the statement's own id) in the worksheet
// file's quoting; and the rule that tells which rows of a statement it already holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statements/statement.h"

namespace fundlark {

inline constexpr std::string_view kJournalExtension = ".jnl";

struct JournalLine {
  CivilDate date;
  std::int64_t cents = 0;
  std::string description;
  std::string category;        // the category's label
  std::string statement_file;  // the name of the file the row came from
  std::string id;              // the statement's own id; empty when it had none
  bool operator==(const JournalLine&) const = default;
};

struct JournalRead {
  bool ok = false;
  std::string error;  // "line 4 cannot be read"
  std::vector<JournalLine> lines;
};

// The journal beside a sheet file: its extension, when it has one, becomes ".jnl".
std::string JournalFileName(std::string_view sheet_file);
JournalRead ReadJournal(std::string_view bytes);
// The lines, each ending in CR LF.
std::string JournalText(const std::vector<JournalLine>& lines);
// "-42.10": the amount as the journal writes it.
std::string JournalAmountText(std::int64_t cents);

// For each row of the statement, whether the journal holds it already: a row with an id when
// a line holds that id; a row without, when the journal holds at least as many lines of the
// same date, amount and description as the statement has up to and including this row. So
// two identical rows of one day both import, and a statement overlapping an imported one
// adds only its new rows.
std::vector<bool> AlreadyImported(const std::vector<JournalLine>& journal,
                                  const std::vector<StatementRow>& rows);

}  // namespace fundlark
