// Choosing each row's category, counting the rows, and the journal lines of a commit.
#include "statements/import_rows.h"

#include <set>

#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

// Gives each statement row a mark and, where a category is found, the sheet row it belongs to; the
// counts and the journal lines are then derived from those marks. One test decides whether a row
// adds to the sheet, and both later steps use it, so the number of adds equals the number of
// journal lines for the same rows. Sheet rows are held by number, so the sheet's category rows
// must stay in place between choosing and journalling.
bool SameLabel(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded; accented letters must match byte for byte.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

int CategoryRowOf(const Worksheet& sheet, std::string_view label) {
  const std::string_view wanted = TrimmedCell(label);
  // An empty label would otherwise match the first row with an empty label cell.
  if (wanted.empty()) return 0;
  for (int row = kFirstCategoryRow; row <= sheet.LastRow && row <= MaxRow; ++row) {
    // With duplicate labels the topmost row wins.
    if (SameLabel(TrimmedCell(sheet.Cell(kLabelCol, row)), wanted)) return row;
  }
  return 0;
}

std::vector<ImportRow> CategoriseRows(const Worksheet& sheet, const Statement& statement,
                                      const ImportSources& sources) {
  static const std::vector<JournalLine> kNoJournal;
  const std::vector<bool> imported =
      AlreadyImported(sources.journal != nullptr ? *sources.journal : kNoJournal, statement.rows);
  std::vector<ImportRow> rows;
  rows.reserve(statement.rows.size() + statement.unreadable.size());
  for (std::size_t i = 0; i < statement.rows.size(); ++i) {
    ImportRow out;
    out.row = statement.rows[i];
    const StatementRow& row = out.row;
    // The tests run in order and the first that holds decides, so a row of another year is marked
    // so even if it was imported before.
    if (row.date.year != sources.year) {
      out.mark = RowMark::kOtherYear;
    } else if (imported[i]) {
      out.mark = RowMark::kAlreadyImported;
    } else if (const std::optional<Rule> rule =
                   sources.rules != nullptr ? MatchRule(*sources.rules, row.description) : std::nullopt) {
      if (rule->category == kLeaveOutCategory) {
        out.mark = RowMark::kLeftOut;
      } else if ((out.sheet_row = CategoryRowOf(sheet, rule->category)) != 0) {
        out.mark = RowMark::kRule;
      }
    } else if (const std::optional<std::string> learned =
                   sources.learner != nullptr ? sources.learner->Suggest(row.description) : std::nullopt) {
      if ((out.sheet_row = CategoryRowOf(sheet, *learned)) != 0) out.mark = RowMark::kLearned;
    }
    rows.push_back(std::move(out));
  }
  // Unreadable rows follow all the others, so the result is not in line order.
  for (const UnreadableRow& bad : statement.unreadable) {
    ImportRow out;
    out.row.description = bad.text;
    out.row.line = bad.line;
    out.mark = RowMark::kUnreadable;
    out.reason = bad.reason;
    rows.push_back(std::move(out));
  }
  return rows;
}

bool Adds(const ImportRow& row) {
  return (row.mark == RowMark::kRule || row.mark == RowMark::kLearned || row.mark == RowMark::kByHand) &&
         row.sheet_row != 0;
}

ImportCounts CountRows(const std::vector<ImportRow>& rows) {
  ImportCounts counts;
  std::set<int> categories;
  for (const ImportRow& row : rows) {
    if (Adds(row)) {
      ++counts.adds;
      // A set, so three rows going to sheet rows 12, 12 and 15 count as three adds in two
      // categories.
      categories.insert(row.sheet_row);
      continue;
    }
    switch (row.mark) {
      case RowMark::kLeftOut: ++counts.left_out; break;
      case RowMark::kAlreadyImported: ++counts.already; break;
      case RowMark::kOtherYear: ++counts.other_year; break;
      case RowMark::kUnreadable: ++counts.unreadable; break;
      // Also takes rows marked by rule, learning or hand whose sheet_row is 0.
      default: ++counts.without; break;
    }
  }
  counts.categories = static_cast<int>(categories.size());
  return counts;
}

std::vector<JournalLine> JournalLinesFor(const Worksheet& sheet, const std::vector<ImportRow>& rows,
                                         std::string_view statement_file) {
  std::vector<JournalLine> lines;
  for (const ImportRow& row : rows) {
    if (!Adds(row)) continue;
    // The label is the sheet's own spelling, which may differ in case from the rule's.
    lines.push_back({row.row.date, row.row.cents, row.row.description,
                     std::string(TrimmedCell(sheet.Cell(kLabelCol, row.sheet_row))),
                     std::string(statement_file), row.row.id});
  }
  return lines;
}

}  // namespace fundlark
