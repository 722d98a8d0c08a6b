// A statement's rows as the import window shows them: each with its category and where the
// category came from (a rule, learning, none), or why it is not added (left out, already
// imported, another year, unreadable); and the counts the window's lines show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statements/journal.h"
#include "statements/learning.h"
#include "statements/rules.h"
#include "statements/statement.h"
#include "worksheet/worksheet.h"

namespace fundlark {

enum class RowMark { kRule, kLearned, kByHand, kNone, kLeftOut, kAlreadyImported, kOtherYear, kUnreadable };

struct ImportRow {
  StatementRow row;
  RowMark mark = RowMark::kNone;
  int sheet_row = 0;  // the category's row when the row has one, else 0
  std::string reason;  // unreadable rows: why
};

// What the categories are chosen from.
struct ImportSources {
  int year = 0;
  const std::vector<Rule>* rules = nullptr;
  const CategoryLearner* learner = nullptr;
  const std::vector<JournalLine>* journal = nullptr;
};

// The category row whose trimmed label is the text (ASCII letter case ignored), else 0.
int CategoryRowOf(const Worksheet& sheet, std::string_view label);

// Every row of the statement with its category: another year's rows and those the journal
// holds first, then a rule, then a learned suggestion, else none. The unreadable rows follow.
std::vector<ImportRow> CategoriseRows(const Worksheet& sheet, const Statement& statement,
                                      const ImportSources& sources);

// True for the rows Enter adds: those with a category.
bool Adds(const ImportRow& row);

struct ImportCounts {
  int adds = 0;        // rows with a category
  int categories = 0;  // distinct categories among them
  int left_out = 0;
  int already = 0;
  int without = 0;     // rows with no category
  int other_year = 0;
  int unreadable = 0;
};
ImportCounts CountRows(const std::vector<ImportRow>& rows);

// The journal lines for the rows Enter adds.
std::vector<JournalLine> JournalLinesFor(const Worksheet& sheet, const std::vector<ImportRow>& rows,
                                         std::string_view statement_file);

}  // namespace fundlark
